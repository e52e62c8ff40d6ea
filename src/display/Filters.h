#pragma once
#include <cstddef>  // before BitmapData.h, which uses size_t
#include <cstdint>

#include "display/BitmapData.h"
#include "display/BitmapFilter.h"
#include "display/ColorTransform.h"

namespace display {

// Pixel work of the renderer on premultiplied ARGB32 pixels (BitmapData, Cairo image surfaces).

// The transform `inner` is applied first, then `outer`: what a child's transform becomes under
// its parent's.
ColorTransform concatColorTransforms(const ColorTransform& outer, const ColorTransform& inner);

// Applies a colour transform to `count` premultiplied pixels in place.
void applyColorTransform(uint32_t* pixels, size_t count, const ColorTransform& ct);
void applyColorTransform(BitmapData& bitmap, const ColorTransform& ct);

// A box blur of an 8-bit alpha plane (`stride` bytes a row), `passes` times, with box radii in
// pixels; a radius of 0 leaves that direction as it is.
void boxBlurAlpha(uint8_t* alpha, int width, int height, int stride, int radiusX, int radiusY,
                  int passes);

// How far a filter draws beyond its object, in pixels at `scale` device pixels per stage unit.
struct FilterPadding {
    int left = 0, top = 0, right = 0, bottom = 0;
};
FilterPadding filterPadding(const BitmapFilter& f, double scale);

// Runs a glow or drop shadow over `pixels` (width x height, rows of `stride` bytes), which
// holds the object drawn with room around it: the blurred shape in the filter's colour goes
// under the object (outer), or over it inside its edge (inner).
void applyFilter(uint32_t* pixels, int width, int height, int stride, const BitmapFilter& f,
                 double scale);

}  // namespace display
