#pragma once
#include <cairo.h>

#include <optional>

#include "display/Geometry.h"
#include "display/Picture.h"
#include "display/RenderQuality.h"

namespace display {

// The device-pixel rectangle a picture of local `bounds` takes at `scale`, with a pixel of room
// for antialiased edges, on the grid of whole pixels of that scale.
struct PictureGrid {
    int x0 = 0, y0 = 0, width = 0, height = 0;
};
std::optional<PictureGrid> pictureGridFor(const Rectangle& bounds, double scale);

// A cleared ARGB32 surface for that grid and a context on it mapping local units to its
// pixels, with the antialiasing of `quality`. The caller destroys the context.
PicturePtr newPicture(const PictureGrid& grid, double scale);
cairo_t* pictureContext(const Picture& picture, RenderQuality quality);

// Cairo's antialiasing for a quality level.
cairo_antialias_t antialiasFor(RenderQuality q);
cairo_filter_t filterFor(RenderQuality q, bool smoothing = true);
// The filter for a picture made at another scale, shown scaled only until its own is made
// (after the window is resized): never one that costs more than bilinear, since shrinking a
// whole screen's pictures with the best filter takes many times a frame.
cairo_filter_t interimFilterFor(RenderQuality q);

}  // namespace display
