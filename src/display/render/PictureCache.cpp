#include "display/render/PictureCache.h"

#include <cmath>

#include "display/DisplayObject.h"
#include "display/SvgCache.h"
#include "display/render/RenderMath.h"

namespace display::render {

namespace {

// Pictures of objects not drawn for this many frames are let go.
constexpr uint64_t FORGET_AFTER_FRAMES = 90;

// Frames an object's scale must hold before its picture is made at exactly that scale; while
// it changes (a tween) the pictures come in steps, so that not every frame makes one.
constexpr int STILL_AFTER_FRAMES = 8;

// A scale held still, rounded so finely that a picture made at it still blits as a plain copy
// (a few hundredths of a pixel across the largest picture) while instances of the same art
// whose matrices differ in the last bits share one picture.
double heldScale(double wanted) {
    return std::exp2(std::round(std::log2(wanted) * 8192) / 8192);
}

}  // namespace

CacheEntry& PictureCache::entryFor(const DisplayObject& o) {
    CacheEntry& e = entries_[&o];
    auto self = o.weak_from_this();
    if (e.owner.owner_before(self) || self.owner_before(e.owner) || e.owner.expired()) {
        e = CacheEntry{};  // another object now lives at this address, or a new one
        e.owner = self;
    }
    e.lastFrame = frame_;
    return e;
}

void PictureCache::forgetUnused() {
    if (frame_ % 30 != 0) return;
    const size_t before = entries_.size();
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastFrame > FORGET_AFTER_FRAMES || it->second.owner.expired()) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // The art's pictures only they held can go now, where the art's budget is spent.
    if (entries_.size() != before) SvgCache::shared().trim();
}

double pictureScale(CacheEntry& e, double wanted, double frameScale) {
    const double relative = wanted / frameScale;
    if (e.wanted < 0) {
        e.stillFrames = STILL_AFTER_FRAMES;  // first seen: as it stands
    } else if (wanted != e.wanted && !(std::abs(relative - e.relative) <= 1e-9 * e.relative)) {
        e.stillFrames = 0;
    } else if (e.stillFrames < STILL_AFTER_FRAMES) {
        ++e.stillFrames;
    }
    if (e.exactFor != wanted) {
        e.exactScale = heldScale(wanted);
        e.exactFor = wanted;
    }
    e.wanted = wanted;
    e.relative = relative;
    return e.stillFrames >= STILL_AFTER_FRAMES ? e.exactScale
                                               : frameScale * pictureScaleFor(wanted / frameScale);
}

bool linearHolds(CacheEntry& e, const Matrix& linear) {
    if (e.linearFrames < 0) {
        e.linearFrames = STILL_AFTER_FRAMES;  // first seen: as it stands
    } else if (!sameMatrix(linear, e.linear)) {
        e.linearFrames = 0;
    } else if (e.linearFrames < STILL_AFTER_FRAMES) {
        ++e.linearFrames;
    }
    e.linear = linear;
    return e.linearFrames >= STILL_AFTER_FRAMES;
}

bool turnInto(CacheEntry& e, const Picture& source, const Matrix& linear, cairo_filter_t filter,
              Renderer::Stats& stats) {
    e.held.reset();
    e.heldSource.reset();
    e.heldBitmap.reset();
    const Rectangle b =
        linear.transformBounds({0, 0, double(source.width()), double(source.height())});
    const double l = std::floor(b.left()) - 1, t = std::floor(b.top()) - 1;
    const double w = std::ceil(b.right()) + 1 - l, h = std::ceil(b.bottom()) + 1 - t;
    if (!(w > 0) || !(h > 0) || w > 8192 || h > 8192) return false;
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_t* cr = cairo_create(s);
    const cairo_matrix_t cm = toCairo(translation(-l, -t) * linear);
    cairo_set_matrix(cr, &cm);
    cairo_surface_t* whole = source.wholeSurface();  // put together if kept in pieces
    if (whole) {
        cairo_set_source_surface(cr, whole, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), filter);
        cairo_paint(cr);
        cairo_surface_destroy(whole);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    e.held = std::make_shared<Picture>(s, 0, 0, 1);
    // A layer held at a scale of its own keeps only what it covers, as its picture does.
    if (source.inPieces()) e.held->compact();
    e.heldLinear = linear;
    e.heldX = static_cast<int>(l);
    e.heldY = static_cast<int>(t);
    ++stats.picturesMade;
    return true;
}

}  // namespace display::render
