#pragma once
// A holder for one loaded picture (a snapshot, an imported background). Unloading drops the
// picture so its pixels are freed as soon as nothing else shows them.
#include <memory>

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Sprite.h"

class ImageLoader : public display::Sprite {
public:
    // Shows the picture in place of any picture loaded before.
    void load(std::shared_ptr<display::BitmapData> picture, bool smoothing = true);
    void unload();
    // The loaded picture's bitmap, null when none is loaded.
    std::shared_ptr<display::Bitmap> content() const { return content_.lock(); }

private:
    std::weak_ptr<display::Bitmap> content_;
};
