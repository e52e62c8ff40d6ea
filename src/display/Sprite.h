#pragma once
#include <optional>

#include "display/DisplayObjectContainer.h"
#include "display/Graphics.h"

namespace display {

// A container that can draw and be dragged.
class Sprite : public DisplayObjectContainer {
public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    const Graphics* drawnGraphics() const override { return &graphics_; }
    std::optional<Rectangle> contentBounds() const override { return graphics_.bounds(); }

    // Follows the pointer until stopDrag, keeping the offset at which it was taken (or with
    // lockCenter, its origin on the pointer), inside `bounds` given in the parent's space.
    // The rectangle is the one given here; a zero width or height drags along one axis.
    void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
    void stopDrag();

private:
    Graphics graphics_;
};

}  // namespace display
