/*
 * Gives a bitmap its extent in its own space, one unit per pixel from the origin, for the base
 * class's bounds and hit tests.
 */
#include "display/Bitmap.h"

#include <cmath>

namespace display {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing)
    : data_(std::move(data)), smoothing_(smoothing) {}

std::optional<Rectangle> Bitmap::contentBounds() const {
    if (!data_ || data_->empty()) return std::nullopt;
    return Rectangle{0, 0, static_cast<double>(data_->width()),
                     static_cast<double>(data_->height())};
}

bool Bitmap::hitTestContent(Point p) const {
    if (!data_ || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    // Right and bottom edges are outside: width 10 takes 9.9, not 10.
    return p.x >= 0 && p.y >= 0 && p.x < data_->width() && p.y < data_->height();
}

}  // namespace display
