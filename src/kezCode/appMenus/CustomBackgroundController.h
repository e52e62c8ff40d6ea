#pragma once
// Picks a picture file with the system's picker, reads and decodes it, and leaves the picture
// in tempBackground with tempImageLoaded set. It never calls the menu: the menu watches the flag.
#include <filesystem>
#include <memory>

#include "display/DisplayObject.h"
#include "platform/ImageDecoder.h"
#include "platform/ImagePicker.h"

class CustomBackgroundController {
public:
    static constexpr const char* FILTER_DESCRIPTION = "Images: (*.jpeg, *.jpg, *.gif, *.png)";
    static constexpr const char* FILTER_EXTENSIONS = "*.jpeg; *.jpg; *.gif; *.png";

    CustomBackgroundController();
    ~CustomBackgroundController();

    void loadExternalBackground();
    void selectBackgroundHandler(const platform::PickResult& result);
    void loadExternalBackgroundCompleteHandler();
    void loadBackgroundBytesHandler(platform::DecodedImage& image);
    void setImageForOpeningInCropper(std::shared_ptr<display::DisplayObject> image);

    bool tempImageLoaded = false;
    std::filesystem::path loadBackgroundFile;
    std::shared_ptr<display::DisplayObject> tempBackground;
    // Why the last chosen file gave no picture (None after a picture or a cancel).
    platform::ImageError lastRefusal = platform::ImageError::None;
    bool refusalPending = false;

private:
    // The picker's answer may come after the menu has gone; it then lands nowhere.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
