#pragma once
#include <cairo.h>

#include "display/ColorTransform.h"
#include "display/Picture.h"
#include "display/RenderQuality.h"

namespace display {
class Graphics;
class TextField;
}  // namespace display

namespace display::render {

// Drawing into Cairo surfaces, which both the pictures the lister makes and the painter's
// straight drawings need.

// The drawing commands of a Shape or Sprite: fills by the even-odd rule, as the commands
// mean them, and round-jointed lines.
void drawGraphics(cairo_t* cr, const Graphics& g);

// A copy of a picture with a colour transform applied to its pixels (kept in pieces too where
// the picture is and the copy stays mostly clear); an empty picture when there is no memory
// for it.
PicturePtr transformedCopy(const Picture& src, const ColorTransform& ct);

// A drawing (`g`) or a text field's content (`tf`) rasterised into a picture at `scale`; null
// when it is empty or too large for one.
PicturePtr rasterise(const Graphics* g, const TextField* tf, double scale, RenderQuality quality);

}  // namespace display::render
