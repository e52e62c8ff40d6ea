#pragma once
#include <vector>

#include "display/Renderer.h"
#include "display/render/DrawOp.h"

namespace display::render {

// The regions of a frame to draw again when its ops go from `before` to `now`: wherever an op
// changed, appeared, went away or moved in the drawing order, before and after. They are joined
// when that costs little, held within `frame`, never overlap, and take in whole any turned or
// scaled picture they reach (filtered sampling cut short would come out a shade off).
std::vector<PixelRect> damageBetween(const std::vector<DrawOp>& before,
                                     const std::vector<DrawOp>& now, const PixelRect& frame);

}  // namespace display::render
