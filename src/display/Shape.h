#pragma once
#include "display/DisplayObject.h"
#include "display/Graphics.h"

namespace display {

// Drawn content only: it takes no taps itself, a tap on it goes to its holder.
class Shape : public DisplayObject {
public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    const Graphics* drawnGraphics() const override { return &graphics_; }
    std::optional<Rectangle> contentBounds() const override { return graphics_.bounds(); }
    bool isInteractive() const override { return false; }

private:
    Graphics graphics_;
};

}  // namespace display
