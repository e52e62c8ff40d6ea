/*
 * Shows one picture at a time, as a child bitmap.
 */
#include "reuse/ImageLoader.h"

void ImageLoader::load(std::shared_ptr<display::BitmapData> picture, bool smoothing) {
    unload();
    auto b = std::make_shared<display::Bitmap>(std::move(picture), smoothing);
    addChild(b);
    content_ = b;
}

void ImageLoader::unload() {
    // content_ does not own the bitmap; this lock keeps it alive through its removal.
    if (auto b = content_.lock()) {
        b->setBitmapData(nullptr);
        removeChild(b.get());
    }
    content_.reset();
}
