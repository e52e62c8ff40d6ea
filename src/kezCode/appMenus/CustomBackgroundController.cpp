#include "appMenus/CustomBackgroundController.h"

#include "display/Bitmap.h"
#include "platform/Services.h"

CustomBackgroundController::CustomBackgroundController() = default;

CustomBackgroundController::~CustomBackgroundController() {
    *alive_ = false;
}

void CustomBackgroundController::loadExternalBackground() {
    loadBackgroundFile.clear();
    std::weak_ptr<bool> alive = alive_;
    platform::services().imagePicker->pick([this, alive](const platform::PickResult& result) {
        auto a = alive.lock();
        if (!a || !*a) return;
        selectBackgroundHandler(result);
    });
}

void CustomBackgroundController::selectBackgroundHandler(const platform::PickResult& result) {
    // A cancelled or unsupported picker leaves the flag unset: the page keeps waiting.
    if (!result.chosen()) return;
    loadBackgroundFile = result.path;
    loadExternalBackgroundCompleteHandler();
}

void CustomBackgroundController::loadExternalBackgroundCompleteHandler() {
    // The file is read whole and decoded; the decoder refuses huge or broken pictures by
    // their header before it holds any pixels.
    platform::DecodedImage image = platform::decodeImageFile(loadBackgroundFile);
    if (!image.ok()) {
        lastRefusal = image.error;
        refusalPending = true;
        return;
    }
    loadBackgroundBytesHandler(image);
}

void CustomBackgroundController::loadBackgroundBytesHandler(platform::DecodedImage& image) {
    lastRefusal = platform::ImageError::None;
    auto data = std::make_shared<display::BitmapData>(std::move(image.bitmap));
    setImageForOpeningInCropper(std::make_shared<display::Bitmap>(data));
}

void CustomBackgroundController::setImageForOpeningInCropper(
    std::shared_ptr<display::DisplayObject> image) {
    tempBackground = std::move(image);
    tempImageLoaded = true;
}
