#pragma once
#include <cstddef>  // before BitmapData.h, which uses size_t
#include <memory>

#include "display/BitmapData.h"
#include "display/DisplayObject.h"

namespace display {

// Shows a BitmapData, which may be shared with other bitmaps and drawn into at any time.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
    const Bitmap* asBitmap() const override { return this; }

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> data) { data_ = std::move(data); }
    // Filtered drawing when scaled or turned (else nearest pixels).
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s) { smoothing_ = s; }

    std::optional<Rectangle> contentBounds() const override;
    bool hitTestContent(Point local) const override;
    bool isInteractive() const override { return false; }

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_ = false;
};

}  // namespace display
