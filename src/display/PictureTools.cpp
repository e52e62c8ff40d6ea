#include "display/PictureTools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace display {

namespace {
// Pictures beyond this many pixels a side are cut: nothing on a 480 x 800 screen at the
// largest scale needs more, and hostile sizes must not allocate gigabytes.
constexpr int MAX_SIDE = 8192;
}  // namespace

std::optional<PictureGrid> pictureGridFor(const Rectangle& b, double scale) {
    if (!(scale > 0) || !std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.width) ||
        !std::isfinite(b.height)) {
        return std::nullopt;
    }
    const double l = std::floor(b.left() * scale) - 1;
    const double t = std::floor(b.top() * scale) - 1;
    const double r = std::ceil(b.right() * scale) + 1;
    const double btm = std::ceil(b.bottom() * scale) + 1;
    if (r - l > MAX_SIDE || btm - t > MAX_SIDE || std::abs(l) > 1e8 || std::abs(t) > 1e8) {
        return std::nullopt;
    }
    return PictureGrid{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
                       static_cast<int>(btm - t)};
}

PicturePtr newPicture(const PictureGrid& g, double scale) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, g.width, g.height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return std::make_shared<Picture>(s, g.x0 / scale, g.y0 / scale, scale);
}

cairo_t* pictureContext(const Picture& p, RenderQuality quality) {
    cairo_t* cr = cairo_create(p.surface);
    cairo_translate(cr, -p.originX * p.scale, -p.originY * p.scale);
    cairo_scale(cr, p.scale, p.scale);
    cairo_set_antialias(cr, antialiasFor(quality));
    return cr;
}

cairo_antialias_t antialiasFor(RenderQuality q) {
    switch (q) {
        case RenderQuality::Low:
            return CAIRO_ANTIALIAS_NONE;
        case RenderQuality::Medium:
            return CAIRO_ANTIALIAS_FAST;
        case RenderQuality::High:
            return CAIRO_ANTIALIAS_GOOD;
        case RenderQuality::Best:
            return CAIRO_ANTIALIAS_BEST;
    }
    return CAIRO_ANTIALIAS_GOOD;
}

cairo_filter_t filterFor(RenderQuality q, bool smoothing) {
    if (!smoothing || q == RenderQuality::Low) return CAIRO_FILTER_NEAREST;
    // Bilinear is what pictures near their own size need; the slower filters only pay off
    // when they shrink a lot, which the best level allows for.
    return q == RenderQuality::Best ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR;
}

cairo_filter_t interimFilterFor(RenderQuality q) {
    return q == RenderQuality::Low ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR;
}

}  // namespace display
