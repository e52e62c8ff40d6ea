#pragma once
#include <cstddef>  // before BitmapData.h, which uses size_t
#include <cstdint>
#include <memory>
#include <vector>

#include "display/BitmapData.h"
#include "display/Geometry.h"
#include "display/RenderQuality.h"

namespace display {

class DisplayObject;
namespace render {
class PictureCache;
}

// A rectangle of whole pixels of a rendered frame.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool operator==(const PixelRect&) const = default;
};

// Draws a display tree with Cairo into a 480 x 800 picture at any scale. Shapes, texts and
// artwork are rasterised once per scale and quality and then blitted with their transform;
// a changed drawing makes a new picture, a moved one does not. Colour transforms and alpha are
// concatenated down the tree; masks and filters draw their object into a group first.
//
// Each frame is first listed (what is drawn where, with which picture), then drawn. `update`
// compares the list with the one of the frame before and draws again only where they differ.
// The stages live in display/render: the lister, the picture cache, the damage between two
// frames and the painter.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Drawing the stage takes the stage's quality; other roots use the one set here.
    RenderQuality quality() const { return quality_; }
    void setQuality(RenderQuality q) { quality_ = q; }

    // Draws `root` (the stage, or any object at its place on the stage) into `out`, which is
    // made 480*scale x 800*scale when it has another size and is cleared first.
    void render(const DisplayObject& root, BitmapData& out, double scale = 1);
    // The same picture as render(), drawn over the last frame this renderer drew into `out`
    // (which must still hold it): only the regions whose drawing changed are cleared and drawn
    // again. Returns those regions, none when nothing changed; the whole frame when `out`, the
    // root, the scale or the quality is not the one of the last frame.
    const std::vector<PixelRect>& update(const DisplayObject& root, BitmapData& out,
                                         double scale = 1);
    // Pixels that are not a BitmapData, such as a window's own surface: `width` x `height`
    // premultiplied ARGB32 pixels in rows `strideBytes` apart, which nothing but this renderer
    // writes to between its frames.
    struct Target {
        uint32_t* pixels = nullptr;
        int width = 0, height = 0, strideBytes = 0;
    };
    // The same as update() and render() into such pixels, which must be 480*scale x 800*scale
    // (nothing is drawn otherwise); `whole` draws the whole frame.
    const std::vector<PixelRect>& update(const DisplayObject& root, const Target& out, double scale,
                                         bool whole = false);
    // Draws one object over what `out` holds, in the object's own space mapped by `matrix`
    // into the pixels of `out`: the object as it is made, without its own place, colour
    // transform, alpha, visibility, mask or filters (its children keep theirs).
    void drawObject(const DisplayObject& object, BitmapData& out, const Matrix& matrix = {});

    struct Stats {
        int objectsDrawn = 0;    // leaves blitted or painted in the last frame
        int picturesMade = 0;    // pictures rasterised in the last frame
        int groups = 0;          // offscreen groups (masks, filters) in the last frame
        long pixelsDrawn = 0;    // pixels of the frame cleared and drawn again
        int subtreesReused = 0;  // subtrees whose last listing was used again, not walked
    };
    const Stats& lastStats() const { return stats_; }

private:
    struct Retained;
    // `full` paints the whole frame; `spread` lets pictures for a new scale come over several
    // frames (the old ones drawn scaled meanwhile), as a frame drawn over the last may.
    void draw(const DisplayObject& root, BitmapData& out, double scale, bool full, bool spread);
    void draw(const DisplayObject& root, const Target& out, double scale, bool full, bool spread);

    RenderQuality quality_ = RenderQuality::High;
    Stats stats_;
    std::unique_ptr<render::PictureCache> cache_;
    std::unique_ptr<Retained> last_;
    std::vector<PixelRect> damage_;
};

}  // namespace display
