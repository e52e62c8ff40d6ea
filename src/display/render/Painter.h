#pragma once
#include <cstdint>
#include <vector>

#include "display/RenderQuality.h"
#include "display/Renderer.h"
#include "display/render/DrawOp.h"

namespace display::render {

// Painting listed ops into a frame's pixels: Cairo for what is turned, scaled or drawn straight,
// pixman for blits on whole pixels. `pixels` are `width` x `height` premultiplied ARGB, rows
// `strideBytes` apart; `scale` is the render's (filters reach that many times further).

// Draws the ops over what the pixels hold.
void paintAll(uint32_t* pixels, int width, int height, int strideBytes,
              const std::vector<DrawOp>& ops, RenderQuality quality, double scale,
              Renderer::Stats& stats);

// Clears the regions (which must not overlap) and draws the ops again over them alone, each op
// once through a clip of all its pieces in them. What an opaque blit above hides is neither
// drawn nor cleared first, since the blit's pixels replace it.
void paintRegions(uint32_t* pixels, int width, int height, int strideBytes,
                  const std::vector<DrawOp>& ops, const std::vector<PixelRect>& regions,
                  RenderQuality quality, double scale, Renderer::Stats& stats);

}  // namespace display::render
