#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "display/DisplayObject.h"
#include "display/SvgCache.h"

namespace display {

// Shows an SVG drawing, or one element of it by id, in the drawing's own coordinates (so the
// element keeps its place relative to the registration point). The art is shared through the
// SvgCache; a shape takes no taps itself, like any drawn content.
class SvgShape : public DisplayObject {
public:
    SvgShape(const std::filesystem::path& file, std::string elementId = "");
    explicit SvgShape(std::shared_ptr<SvgArt> art, std::string elementId = "");
    const SvgShape* asSvgShape() const override { return this; }

    const std::shared_ptr<SvgArt>& art() const { return art_; }
    const std::string& elementId() const { return elementId_; }
    // False when the file could not be read or the id is not in it; such a shape draws nothing.
    bool valid() const { return bounds_.has_value(); }

    std::optional<Rectangle> contentBounds() const override { return bounds_; }
    bool isInteractive() const override { return false; }

private:
    std::shared_ptr<SvgArt> art_;
    std::string elementId_;
    std::optional<Rectangle> bounds_;
};

}  // namespace display
