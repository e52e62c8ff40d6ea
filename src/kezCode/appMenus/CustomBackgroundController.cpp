#include "appMenus/CustomBackgroundController.h"

#include <chrono>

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
    // A cancelled picker leaves the flag unset: the page keeps waiting. Without any picker
    // the player is told so, and may try again once one is installed.
    if (result.kind == platform::PickResult::Kind::Unsupported) {
        lastRefusal = platform::ImageError::None;
        refusalPending = true;
        return;
    }
    if (!result.chosen()) return;
    loadBackgroundFile = result.path;
    loadExternalBackgroundCompleteHandler();
}

void CustomBackgroundController::loadExternalBackgroundCompleteHandler() {
    // The file is read whole and decoded off the game thread; the decoder refuses huge or
    // broken pictures by their header before it holds any pixels.
    if (decoding_.valid()) decoding_.wait();
    decoding_ = std::async(std::launch::async, [file = loadBackgroundFile] {
        return platform::decodeImageFile(file,
                                         platform::FitSize{IMPORT_FIT_WIDTH, IMPORT_FIT_HEIGHT});
    });
    poll();
}

void CustomBackgroundController::poll() {
    if (!decoding_.valid() ||
        decoding_.wait_for(std::chrono::milliseconds(POLL_WAIT_MS)) != std::future_status::ready)
        return;
    platform::DecodedImage image = decoding_.get();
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
