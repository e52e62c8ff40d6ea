/*
 * Stateless inline helpers, in which an empty rectangle means no pixels and matrices are compared
 * without tolerance.
 */
#pragma once
// The small sums the render stages share: rectangles of pixels, matrices and colour transforms.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "display/ColorTransform.h"
#include "display/Geometry.h"
#include "display/Renderer.h"

namespace display::render {

inline PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const int r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
    // Edges that only touch share no pixel: spans 0 to 10 and 10 to 20 give l = r = 10, hence
    // empty.
    if (r <= l || btm <= t) return {};
    return {l, t, r - l, btm - t};
}

inline PixelRect unite(const PixelRect& a, const PixelRect& b) {
    // An empty rectangle must not stretch the result towards its corner.
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

// Widened before multiplying, so the product is worked out as a long.
inline long area(const PixelRect& r) {
    return r.empty() ? 0 : static_cast<long>(r.width) * r.height;
}

// The longer of the two transformed unit axes: a 3, b 4, c 0, d 2 gives 5.
inline double axisScale(const Matrix& m) {
    if (m.b == 0 && m.c == 0) return std::max(std::abs(m.a), std::abs(m.d));  // not turned
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

// The alpha multiplier is not looked at, so a transform that changes nothing passes too.
inline bool alphaOnly(const ColorTransform& c) {
    return c.redMultiplier == 1 && c.greenMultiplier == 1 && c.blueMultiplier == 1 &&
           c.redOffset == 0 && c.greenOffset == 0 && c.blueOffset == 0 && c.alphaOffset == 0;
}

inline bool finiteMatrix(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

inline bool sameMatrix(const Matrix& a, const Matrix& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// Filled by position: Cairo's order is xx, yx, xy, yy, x0, y0.
inline cairo_matrix_t toCairo(const Matrix& m) {
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

inline Matrix translation(double x, double y) {
    return {1, 0, 0, 1, x, y};
}
inline Matrix scaling(double s) {
    return {s, 0, 0, s, 0, 0};
}

}  // namespace display::render
