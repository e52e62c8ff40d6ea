#pragma once
// Picks a picture file with the system's picker, reads and decodes it, and leaves the picture
// in tempBackground with tempImageLoaded set. It never calls the menu: the menu watches the flag.
#include <filesystem>
#include <future>
#include <memory>

#include "display/DisplayObject.h"
#include "platform/ImageDecoder.h"
#include "platform/ImagePicker.h"

class CustomBackgroundController {
public:
    static constexpr const char* FILTER_DESCRIPTION = "Images: (*.jpeg, *.jpg, *.gif, *.png)";
    static constexpr const char* FILTER_EXTENSIONS = "*.jpeg; *.jpg; *.gif; *.png";

    // The import window is the screen's size; a picture is decoded no larger than what covers
    // it twice over, which is as sharp as the cropper ever shows it.
    static constexpr int IMPORT_FIT_WIDTH = 2 * 480;
    static constexpr int IMPORT_FIT_HEIGHT = 2 * 800;
    // How long one frame waits for a decode under way before it goes on drawing.
    static constexpr int POLL_WAIT_MS = 20;

    CustomBackgroundController();
    ~CustomBackgroundController();

    // Takes a finished decode (the page calls it every frame while it waits for a picture).
    void poll();
    bool decoding() const { return decoding_.valid(); }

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
    // The file chosen, decoding off the game thread.
    std::future<platform::DecodedImage> decoding_;
    // The picker's answer may come after the menu has gone; it then lands nowhere.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
