#include "display/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "display/Bitmap.h"
#include "display/DisplayObject.h"
#include "display/DisplayObjectContainer.h"
#include "display/Filters.h"
#include "display/Picture.h"
#include "display/PictureTools.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/SvgCache.h"
#include "display/SvgShape.h"
#include "display/TextField.h"

namespace display {

namespace {

// Pictures of objects not drawn for this many frames are let go.
constexpr uint64_t FORGET_AFTER_FRAMES = 90;

double axisScale(const Matrix& m) {
    if (m.b == 0 && m.c == 0) return std::max(std::abs(m.a), std::abs(m.d));  // not turned
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

bool alphaOnly(const ColorTransform& c) {
    return c.redMultiplier == 1 && c.greenMultiplier == 1 && c.blueMultiplier == 1 &&
           c.redOffset == 0 && c.greenOffset == 0 && c.blueOffset == 0 && c.alphaOffset == 0;
}

bool finiteMatrix(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

cairo_matrix_t toCairo(const Matrix& m) {
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

Matrix translation(double x, double y) {
    return {1, 0, 0, 1, x, y};
}
Matrix scaling(double s) {
    return {s, 0, 0, s, 0, 0};
}

void setRgba(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                          (rgb & 0xFF) / 255.0,
                          std::clamp(std::isfinite(alpha) ? alpha : 1, 0.0, 1.0));
}

// The drawing commands of a Shape or Sprite: fills by the even-odd rule, as the commands
// mean them, and round-jointed lines.
void drawGraphics(cairo_t* cr, const Graphics& g) {
    bool fillOn = false, lineOn = false;
    uint32_t fillColor = 0, lineColor = 0;
    double fillAlpha = 1, lineAlpha = 1, lineWidth = 0;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    auto flush = [&] {
        if (fillOn) {
            setRgba(cr, fillColor, fillAlpha);
            cairo_fill_preserve(cr);
        }
        if (lineOn) {
            setRgba(cr, lineColor, lineAlpha);
            cairo_set_line_width(cr, lineWidth);
            cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
    };
    auto ensurePoint = [&] {
        if (!cairo_has_current_point(cr)) cairo_move_to(cr, 0, 0);
    };
    using K = GraphicsCommand::Kind;
    for (const GraphicsCommand& c : g.commands()) {
        const double* v = c.v;
        bool finite = true;
        for (double x : c.v) finite = finite && std::isfinite(x);
        if (!finite) continue;
        switch (c.kind) {
            case K::BeginFill:
                flush();
                fillOn = true;
                fillColor = c.color;
                fillAlpha = c.alpha;
                break;
            case K::EndFill:
                flush();
                fillOn = false;
                break;
            case K::LineStyle:
                flush();
                lineOn = v[0] > 0;
                lineWidth = v[0];
                lineColor = c.color;
                lineAlpha = c.alpha;
                break;
            case K::MoveTo:
                cairo_move_to(cr, v[0], v[1]);
                break;
            case K::LineTo:
                ensurePoint();
                cairo_line_to(cr, v[0], v[1]);
                break;
            case K::CurveTo: {
                ensurePoint();
                double x0, y0;
                cairo_get_current_point(cr, &x0, &y0);
                cairo_curve_to(cr, x0 + 2.0 / 3 * (v[0] - x0), y0 + 2.0 / 3 * (v[1] - y0),
                               v[2] + 2.0 / 3 * (v[0] - v[2]), v[3] + 2.0 / 3 * (v[1] - v[3]), v[2],
                               v[3]);
                break;
            }
            case K::Rect:
                cairo_rectangle(cr, v[0], v[1], v[2], v[3]);
                break;
            case K::RoundRect: {
                const double x = std::min(v[0], v[0] + v[2]), y = std::min(v[1], v[1] + v[3]);
                const double w = std::abs(v[2]), h = std::abs(v[3]);
                const double rx = std::clamp(v[4] / 2, 0.0, w / 2);
                const double ry = std::clamp(v[5] / 2, 0.0, h / 2);
                if (rx <= 0 || ry <= 0) {
                    cairo_rectangle(cr, x, y, w, h);
                    break;
                }
                cairo_new_sub_path(cr);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, rx, ry);
                const double W = w / rx, H = h / ry;
                cairo_arc(cr, W - 1, 1, 1, -M_PI / 2, 0);
                cairo_arc(cr, W - 1, H - 1, 1, 0, M_PI / 2);
                cairo_arc(cr, 1, H - 1, 1, M_PI / 2, M_PI);
                cairo_arc(cr, 1, 1, 1, M_PI, 3 * M_PI / 2);
                cairo_restore(cr);
                cairo_close_path(cr);
                break;
            }
            case K::Circle:
                cairo_new_sub_path(cr);
                cairo_arc(cr, v[0], v[1], std::abs(v[2]), 0, 2 * M_PI);
                cairo_close_path(cr);
                break;
            case K::Ellipse: {
                const double w = std::abs(v[2]) / 2, h = std::abs(v[3]) / 2;
                if (w <= 0 || h <= 0) break;
                cairo_new_sub_path(cr);
                cairo_save(cr);
                cairo_translate(cr, std::min(v[0], v[0] + v[2]) + w,
                                std::min(v[1], v[1] + v[3]) + h);
                cairo_scale(cr, w, h);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                cairo_close_path(cr);
                break;
            }
        }
    }
    flush();
}

// A copy of a picture with a colour transform applied to its pixels.
PicturePtr transformedCopy(const Picture& src, const ColorTransform& ct) {
    const int w = src.width(), h = src.height();
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(src.surface);
    const int ss = cairo_image_surface_get_stride(src.surface);
    const int ds = cairo_image_surface_get_stride(s);
    const unsigned char* from = cairo_image_surface_get_data(src.surface);
    unsigned char* to = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y) {
        std::copy(from + static_cast<ptrdiff_t>(y) * ss,
                  from + static_cast<ptrdiff_t>(y) * ss + w * 4,
                  to + static_cast<ptrdiff_t>(y) * ds);
        applyColorTransform(reinterpret_cast<uint32_t*>(to + static_cast<ptrdiff_t>(y) * ds),
                            static_cast<size_t>(w), ct);
    }
    cairo_surface_mark_dirty(s);
    return std::make_shared<Picture>(s, src.originX, src.originY, src.scale);
}

struct GroupMemo;

struct CacheEntry {
    std::weak_ptr<const EventDispatcher> owner;
    std::shared_ptr<GroupMemo> group;  // the last drawing of its group, and what it came to
    uint64_t version = 0;
    double scale = 0;
    RenderQuality quality = RenderQuality::High;
    PicturePtr picture;
    PicturePtr source;  // the picture the tinted copy was made from
    ColorTransform tintKey;
    PicturePtr tinted;
    uint64_t lastFrame = 0;
    double wanted = -1;                    // the device scale it was last drawn at
    int stillFrames = 0;                   // frames that scale has held
    double exactFor = -1, exactScale = 0;  // the last scale wanted, rounded to hold still
    // A turned or stretched picture whose turn holds still is turned once into `held` and
    // blitted as a plain copy from then on.
    Matrix linear;
    int linearFrames = -1;
    PicturePtr heldSource;
    Matrix heldLinear;
    PicturePtr held;
    int heldX = 0, heldY = 0;  // where the held picture's first pixel sits from the blit's origin
    // For a bitmap: the pixels and colour the held picture was made from.
    std::shared_ptr<BitmapData> heldBitmap;
    uint64_t heldVersion = 0;
    ColorTransform heldCt;
    bool heldSmoothing = false;
};

// Frames an object's scale must hold before its picture is made at exactly that scale; while
// it changes (a tween) the pictures come in steps, so that not every frame makes one.
constexpr int STILL_AFTER_FRAMES = 8;

// A scale held still, rounded so finely that a picture made at it still blits as a plain copy
// (a few hundredths of a pixel across the largest picture) while instances of the same art
// whose matrices differ in the last bits share one picture.
double heldScale(double wanted) {
    return std::exp2(std::round(std::log2(wanted) * 8192) / 8192);
}

// Whether a blit's matrix is a translation, near enough that no pixel would show it.
bool nearlyPlain(const Matrix& pm) {
    constexpr double eps = 2e-4;
    return std::abs(pm.a - 1) < eps && std::abs(pm.d - 1) < eps && std::abs(pm.b) < eps &&
           std::abs(pm.c) < eps;
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const int r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
    if (r <= l || btm <= t) return {};
    return {l, t, r - l, btm - t};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

long area(const PixelRect& r) {
    return r.empty() ? 0 : static_cast<long>(r.width) * r.height;
}

// One thing drawn in a frame, with everything its pixels depend on, so that two frames can be
// compared op by op.
struct DrawOp {
    enum class Kind { Picture, Bitmap, Direct, Group };
    Kind kind = Kind::Picture;
    const DisplayObject* object = nullptr;
    std::weak_ptr<const EventDispatcher> owner;
    PixelRect bounds;  // the pixels it can touch on the surface it is drawn into
    Matrix matrix;     // pictures: picture pixels to target; the rest: object space to target
    double alpha = 1;
    bool plain = false;
    bool smoothing = true;
    PicturePtr picture;                  // Picture
    std::shared_ptr<BitmapData> bitmap;  // Bitmap
    ColorTransform ct;                   // Bitmap (applied when drawn)
    uint64_t version = 0;                // Bitmap, Direct
    const Graphics* graphics = nullptr;  // Direct
    const TextField* text = nullptr;     // Direct
    // Group: its surface on the target, its filters, what is drawn into it and the mask.
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<BitmapFilter> filters;
    std::vector<DrawOp> inner;
    bool masked = false;
    std::vector<DrawOp> maskOps;
    std::shared_ptr<GroupMemo> memo;
};

// A group's drawing and the picture it composited to: unchanged drawings reuse the picture, so a
// still glow is not blurred again every frame.
struct GroupMemo {
    DrawOp op;
    PicturePtr result;
};

bool sameOwner(const DrawOp& a, const DrawOp& b) {
    return a.object == b.object && !a.owner.owner_before(b.owner) &&
           !b.owner.owner_before(a.owner) && !a.owner.expired();
}

bool sameMatrix(const Matrix& a, const Matrix& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool sameOps(const std::vector<DrawOp>& a, const std::vector<DrawOp>& b);

// Whether two ops draw the same pixels.
bool sameDrawing(const DrawOp& a, const DrawOp& b) {
    if (a.kind != b.kind || !sameOwner(a, b) || !(a.bounds == b.bounds) ||
        !sameMatrix(a.matrix, b.matrix) || a.alpha != b.alpha || a.plain != b.plain ||
        a.smoothing != b.smoothing)
        return false;
    switch (a.kind) {
        case DrawOp::Kind::Picture:
            return a.picture == b.picture;
        case DrawOp::Kind::Bitmap:
            return a.bitmap == b.bitmap && a.version == b.version && a.ct == b.ct;
        case DrawOp::Kind::Direct:
            return a.version == b.version;
        case DrawOp::Kind::Group:
            return a.x0 == b.x0 && a.y0 == b.y0 && a.w == b.w && a.h == b.h &&
                   a.filters == b.filters && a.masked == b.masked && sameOps(a.inner, b.inner) &&
                   sameOps(a.maskOps, b.maskOps);
    }
    return false;
}

bool sameOps(const std::vector<DrawOp>& a, const std::vector<DrawOp>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!sameDrawing(a[i], b[i])) return false;
    return true;
}

struct Frame {
    int width = 0, height = 0;
    double scale = 1;  // the render's own scale: pictures are made at it
    Matrix stageToDevice;
    double offsetX = 0, offsetY = 0;  // where the group being listed sits on the target
    const std::unordered_set<const DisplayObject*>* masks = nullptr;  // objects serving as masks
};

// Adds the objects that serve as masks in a tree.
void collectMasks(const DisplayObject& o, std::unordered_set<const DisplayObject*>& masks) {
    if (o.hasMask())
        if (auto m = o.mask()) masks.insert(m.get());
    if (auto* c = o.asContainer()) {
        for (const auto& child : c->children()) collectMasks(*child, masks);
    }
}

}  // namespace

// Pictures live with the renderer, keyed by object; an entry whose object is gone is a miss.
struct Renderer::Cache {
    std::unordered_map<const DisplayObject*, CacheEntry> entries;
    uint64_t frame = 0;
};
using CacheStore = Renderer::Cache;

// What the last frame drew, to compare the next one with.
struct Renderer::Retained {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    const DisplayObject* root = nullptr;
    std::weak_ptr<const EventDispatcher> rootOwner;
    RenderQuality quality = RenderQuality::High;
    std::vector<DrawOp> ops;
    // The objects serving as masks in the tree last drawn, and the shape it had.
    const DisplayObject* masksRoot = nullptr;
    std::weak_ptr<const EventDispatcher> masksRootOwner;
    uint64_t masksEpoch = 0;
    std::unordered_set<const DisplayObject*> masks;
};

Renderer::Renderer() : cache_(std::make_unique<Cache>()), last_(std::make_unique<Retained>()) {}
Renderer::~Renderer() = default;

namespace {

// Walks the tree and lists what a frame draws, making the pictures it needs on the way.
class Lister {
public:
    Lister(Frame& f, CacheStore& store, RenderQuality q, Renderer::Stats& stats,
           std::vector<DrawOp>& out)
        : f_(f), store_(store), quality_(q), stats_(stats), out_(out) {}

    // Lists an object whose own space maps to the target's pixels by `m`.
    void node(const DisplayObject& o, const Matrix& m, const ColorTransform& parentCt,
              bool asMask = false) {
        if (!asMask && (!o.visible() || (!f_.masks->empty() && f_.masks->count(&o)))) return;
        // A collapsed transform (a scale of 0) shows nothing, and Cairo must never be handed
        // it: a context given a matrix it cannot invert stops drawing for good.
        if (!finiteMatrix(m) || std::abs(m.a * m.d - m.b * m.c) < 1e-12) return;
        ColorTransform ct;
        if (!asMask) {
            if (o.alpha() == 1 && o.colorTransform().isIdentity()) {
                ct = parentCt;  // most objects: as their parent
            } else {
                ColorTransform own = o.colorTransform();
                own.alphaMultiplier *= std::isfinite(o.alpha()) ? o.alpha() : 1;
                ct = concatColorTransforms(parentCt, own);
            }
            if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
        }
        const auto mask = asMask || !o.hasMask() ? nullptr : o.mask();
        if (mask || (!asMask && !o.filters().empty())) {
            group(o, m, ct, mask);
        } else {
            contentAndChildren(o, m, ct, asMask);
        }
    }

    void contentAndChildren(const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                            bool asMask) {
        leaf(o, m, ct);
        if (auto* c = o.asContainer()) {
            for (const auto& child : c->children()) {
                if (asMask && !child->visible()) continue;
                node(*child, m * child->transformMatrix(), ct, false);
            }
        }
    }

private:
    CacheEntry& entryFor(const DisplayObject& o) {
        CacheEntry& e = store_.entries[&o];
        auto self = o.weak_from_this();
        if (e.owner.owner_before(self) || self.owner_before(e.owner) || e.owner.expired()) {
            e = CacheEntry{};  // another object now lives at this address, or a new one
            e.owner = self;
        }
        e.lastFrame = store_.frame;
        return e;
    }

    DrawOp& add(const DisplayObject& o, DrawOp::Kind kind) {
        DrawOp& op = out_.emplace_back();
        op.kind = kind;
        op.object = &o;
        op.owner = o.weak_from_this();
        return op;
    }

    // The pixels of the target a picture's pixels reach under `pm`; empty when none.
    PixelRect reach(const Matrix& pm, int w, int h, bool plain) const {
        PixelRect r;
        if (plain) {
            r = {static_cast<int>(pm.tx), static_cast<int>(pm.ty), w, h};
        } else {
            const Rectangle b = pm.transformBounds({0, 0, double(w), double(h)});
            const double l = std::floor(b.left()) - 1, t = std::floor(b.top()) - 1;
            const double rr = std::ceil(b.right()) + 1, btm = std::ceil(b.bottom()) + 1;
            if (!(rr > l) || !(btm > t) || l > 1e8 || t > 1e8 || rr < -1e8 || btm < -1e8) return {};
            const double cl = std::max(l, -1e8), ct = std::max(t, -1e8);
            r = {static_cast<int>(cl), static_cast<int>(ct),
                 static_cast<int>(std::min(rr, 1e8) - cl),
                 static_cast<int>(std::min(btm, 1e8) - ct)};
        }
        return intersect(r, targetRect());
    }

    PixelRect targetRect() const { return {0, 0, f_.width, f_.height}; }

    void leaf(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
        if (auto* b = o.asBitmap()) {
            bitmap(*b, m, ct);
            return;
        }
        const Graphics* g = o.drawnGraphics();
        const TextField* tf = g ? nullptr : o.asTextField();
        const SvgShape* svg = (g || tf) ? nullptr : o.asSvgShape();
        if (g && g->commands().empty()) return;
        if (!g && !tf && !(svg && svg->valid())) return;

        // A picture is made at the object's own device scale once that holds still, so a still
        // blit is a plain copy at any window size; while the scale moves, steps of it are
        // counted from the render's scale.
        CacheEntry& e = entryFor(o);
        const double wanted = axisScale(m);
        if (e.wanted < 0) {
            e.stillFrames = STILL_AFTER_FRAMES;  // first seen: as it stands
        } else if (wanted != e.wanted) {
            e.stillFrames = 0;
        } else if (e.stillFrames < STILL_AFTER_FRAMES) {
            ++e.stillFrames;
        }
        if (e.exactFor != wanted) {
            e.exactScale = heldScale(wanted);
            e.exactFor = wanted;
        }
        e.wanted = wanted;
        const double scale = e.stillFrames >= STILL_AFTER_FRAMES
                                 ? e.exactScale
                                 : f_.scale * pictureScaleFor(wanted / f_.scale);
        if (svg) {
            if (!e.picture || e.scale != scale || e.quality != quality_) {
                e.picture = svg->art()->picture(svg->elementId(), scale, quality_);
                e.scale = scale;
                e.quality = quality_;
            }
        } else {
            const uint64_t version = g ? g->revision() : tf->contentVersion();
            if (!e.picture || e.version != version || e.scale != scale || e.quality != quality_) {
                e.picture = rasterise(g, tf, scale);
                e.version = version;
                e.scale = scale;
                e.quality = quality_;
                if (e.picture) ++stats_.picturesMade;
            }
        }
        if (!e.picture) {
            // Drawings too large for a picture (a blocker far bigger than the screen) are
            // drawn straight each frame instead.
            if (!svg && alphaOnly(ct)) {
                const auto bounds = g ? g->bounds() : tf->contentBounds();
                const double alpha = ct.alphaMultiplier;
                if (!bounds || !(alpha > 0)) return;
                DrawOp& op = add(o, DrawOp::Kind::Direct);
                op.graphics = g;
                op.text = tf;
                op.version = g ? g->revision() : tf->contentVersion();
                op.matrix = m;
                op.alpha = alpha;
                op.bounds = targetRect();
            }
            return;
        }
        const Picture* pic = e.picture.get();
        PicturePtr shown = e.picture;
        double paintAlpha = 1;
        if (alphaOnly(ct)) {
            paintAlpha = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
        } else {
            if (!e.tinted || e.source != e.picture || !(e.tintKey == ct)) {
                e.tinted = transformedCopy(*e.picture, ct);
                e.source = e.picture;
                e.tintKey = ct;
            }
            shown = e.tinted;
            pic = shown.get();
        }
        Matrix pm = m * translation(pic->originX, pic->originY) * scaling(1 / pic->scale);
        const Matrix linear = linearPart(pm);
        const bool still = linearHolds(e, linear);
        bool plain = snap(pm);
        if (!plain && still) {
            const bool kept = e.held && e.heldSource == shown && sameMatrix(e.heldLinear, linear);
            if (kept || turnInto(e, *shown, linear, filterFor(quality_, true))) {
                e.heldSource = shown;
                pm = translation(pm.tx + e.heldX, pm.ty + e.heldY);
                plain = snap(pm);
                shown = e.held;
                pic = shown.get();
            }
        }
        const PixelRect r = reach(pm, pic->width(), pic->height(), plain);
        if (r.empty()) return;
        if (pic->inked().empty()) return;  // a hit area or a clear layer draws nothing
        DrawOp& op = add(o, DrawOp::Kind::Picture);
        op.picture = std::move(shown);
        op.matrix = pm;
        op.plain = plain;
        op.alpha = paintAlpha;
        op.bounds = r;
    }

    static Matrix linearPart(Matrix m) {
        m.tx = m.ty = 0;
        return m;
    }

    // Counts the frames a blit's turn and scale have held; true once they have held long enough.
    static bool linearHolds(CacheEntry& e, const Matrix& linear) {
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

    // Makes `source` turned and scaled by `linear` into whole pixels, as e.held.
    bool turnInto(CacheEntry& e, const Picture& source, const Matrix& linear,
                  cairo_filter_t filter) {
        e.held.reset();
        e.heldSource.reset();
        e.heldBitmap.reset();
        const Rectangle b =
            linear.transformBounds({0, 0, double(source.width()), double(source.height())});
        const double l = std::floor(b.left()) - 1, t = std::floor(b.top()) - 1;
        const double w = std::ceil(b.right()) + 1 - l, h = std::ceil(b.bottom()) + 1 - t;
        if (!(w > 0) || !(h > 0) || w > 8192 || h > 8192) return false;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w),
                                                        static_cast<int>(h));
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return false;
        }
        cairo_t* cr = cairo_create(s);
        const cairo_matrix_t cm = toCairo(translation(-l, -t) * linear);
        cairo_set_matrix(cr, &cm);
        cairo_set_source_surface(cr, source.surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), filter);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        e.held = std::make_shared<Picture>(s, 0, 0, 1);
        e.heldLinear = linear;
        e.heldX = static_cast<int>(l);
        e.heldY = static_cast<int>(t);
        ++stats_.picturesMade;
        return true;
    }

    // A blit that is a plain translation lands on whole pixels, which keeps cached pictures as
    // crisp as they were drawn.
    static bool snap(Matrix& pm) {
        const bool plain = nearlyPlain(pm);
        if (plain) {
            pm.a = pm.d = 1;
            pm.b = pm.c = 0;
            pm.tx = std::round(pm.tx);
            pm.ty = std::round(pm.ty);
            if (std::abs(pm.tx) > 1e8 || std::abs(pm.ty) > 1e8) return false;
        }
        return plain;
    }

    PicturePtr rasterise(const Graphics* g, const TextField* tf, double scale) {
        const auto bounds = g ? g->bounds() : tf->contentBounds();
        if (!bounds) return nullptr;
        const auto grid = pictureGridFor(*bounds, scale);
        if (!grid) return nullptr;
        PicturePtr pic = newPicture(*grid, scale);
        if (!pic) return nullptr;
        cairo_t* cr = pictureContext(*pic, quality_);
        if (g)
            drawGraphics(cr, *g);
        else
            tf->drawContent(cr);
        cairo_destroy(cr);
        return pic;
    }

    void bitmap(const Bitmap& b, const Matrix& m, const ColorTransform& ct) {
        const auto& data = b.bitmapData();
        if (!data || data->empty()) return;
        Matrix pm = m;
        CacheEntry& e = entryFor(b);
        const Matrix linear = linearPart(pm);
        const bool still = linearHolds(e, linear);
        const bool plain = snap(pm);
        const double alpha = alphaOnly(ct) ? std::clamp(ct.alphaMultiplier, 0.0, 1.0) : 1;
        if (!plain && still) {
            // A scaled or turned bitmap that holds still (a picture filling the screen) is
            // scaled once, until its pixels or colour change.
            const ColorTransform tint = alphaOnly(ct) ? ColorTransform{} : ct;
            const bool kept = e.held && e.heldBitmap == data && e.heldVersion == data->version() &&
                              e.heldCt == tint && e.heldSmoothing == b.smoothing() &&
                              sameMatrix(e.heldLinear, linear);
            bool made = kept;
            if (!kept) {
                cairo_surface_t* view = cairo_image_surface_create_for_data(
                    reinterpret_cast<unsigned char*>(
                        const_cast<uint32_t*>(std::as_const(*data).data())),
                    CAIRO_FORMAT_ARGB32, data->width(), data->height(), data->strideBytes());
                Picture source(view, 0, 0, 1);
                const PicturePtr copy = alphaOnly(ct) ? nullptr : transformedCopy(source, ct);
                made =
                    turnInto(e, copy ? *copy : source, linear, filterFor(quality_, b.smoothing()));
                if (made) {
                    e.heldBitmap = data;
                    e.heldVersion = data->version();
                    e.heldCt = tint;
                    e.heldSmoothing = b.smoothing();
                }
            }
            if (made) {
                Matrix hm = translation(pm.tx + e.heldX, pm.ty + e.heldY);
                const bool heldPlain = snap(hm);
                const PixelRect r = reach(hm, e.held->width(), e.held->height(), heldPlain);
                if (r.empty()) return;
                DrawOp& op = add(b, DrawOp::Kind::Picture);
                op.picture = e.held;
                op.matrix = hm;
                op.plain = heldPlain;
                op.alpha = alpha;
                op.bounds = r;
                return;
            }
        }
        const PixelRect r = reach(pm, data->width(), data->height(), plain);
        if (r.empty()) return;
        DrawOp& op = add(b, DrawOp::Kind::Bitmap);
        op.bitmap = data;
        op.version = data->version();
        op.matrix = pm;
        op.plain = plain;
        op.smoothing = b.smoothing();
        op.alpha = alpha;
        if (!alphaOnly(ct)) op.ct = ct;
        op.bounds = r;
    }

    // An object with a mask or filters is drawn through an offscreen group.
    void group(const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
               const std::shared_ptr<DisplayObject>& mask) {
        const auto local = o.boundsIn(&o);
        if (!local) return;
        Rectangle dev = m.transformBounds(*local);
        FilterPadding pad;
        for (const auto& flt : o.filters()) {
            const FilterPadding p = filterPadding(flt, f_.scale);
            pad.left += p.left;
            pad.top += p.top;
            pad.right += p.right;
            pad.bottom += p.bottom;
        }
        // The group covers the object and its filters' reach, within the target (with room
        // for blurs that reach in from outside it).
        const double l = std::max(std::floor(dev.left()) - pad.left, -double(pad.left + pad.right));
        const double t = std::max(std::floor(dev.top()) - pad.top, -double(pad.top + pad.bottom));
        const double r =
            std::min(std::ceil(dev.right()) + pad.right, double(f_.width + pad.left + pad.right));
        const double btm = std::min(std::ceil(dev.bottom()) + pad.bottom,
                                    double(f_.height + pad.top + pad.bottom));
        if (!(r > l) || !(btm > t) || r - l > 8192 || btm - t > 8192) return;
        const int x0 = static_cast<int>(l), y0 = static_cast<int>(t);
        const int w = static_cast<int>(r - l), h = static_cast<int>(btm - t);
        const PixelRect shown = intersect({x0, y0, w, h}, targetRect());
        if (shown.empty()) return;

        DrawOp op;
        op.kind = DrawOp::Kind::Group;
        op.object = &o;
        op.owner = o.weak_from_this();
        op.bounds = shown;
        op.x0 = x0;
        op.y0 = y0;
        op.w = w;
        op.h = h;
        op.filters = o.filters();
        const Matrix shift = translation(-x0, -y0);
        {
            Frame inner = f_;
            inner.width = w;
            inner.height = h;
            inner.offsetX = f_.offsetX + x0;
            inner.offsetY = f_.offsetY + y0;
            Lister(inner, store_, quality_, stats_, op.inner)
                .contentAndChildren(o, shift * m, ct, false);
        }
        if (mask) {
            op.masked = true;
            Frame mf = f_;
            mf.width = w;
            mf.height = h;
            mf.offsetX = f_.offsetX + x0;
            mf.offsetY = f_.offsetY + y0;
            const Matrix md = translation(-mf.offsetX, -mf.offsetY) * f_.stageToDevice *
                              mask->concatenatedMatrix();
            Lister(mf, store_, quality_, stats_, op.maskOps)
                .node(*mask, md, ColorTransform{}, true);
        }
        CacheEntry& e = entryFor(o);
        if (!e.group || !sameDrawing(e.group->op, op)) {
            e.group = std::make_shared<GroupMemo>();
            e.group->op = op;
        }
        op.memo = e.group;
        out_.push_back(std::move(op));
    }

    Frame& f_;
    CacheStore& store_;
    RenderQuality quality_;
    Renderer::Stats& stats_;
    std::vector<DrawOp>& out_;
};

// Draws listed ops onto a Cairo context.
class Painter {
public:
    Painter(RenderQuality q, double scale, Renderer::Stats& stats)
        : quality_(q), scale_(scale), stats_(stats) {}

    // Draws the ops over what the context's target holds, each through the context's clip.
    void ops(cairo_t* cr, const std::vector<DrawOp>& list) {
        pixman_image_t* outer = target_;
        target_ = nullptr;  // a group's surface: every op goes through its context
        for (const DrawOp& op : list) one(cr, op, &op.bounds, 1);
        target_ = outer;
    }
    // Only the ops over the regions (which must not overlap), each clipped to them: what an
    // opaque blit above hides is not drawn, nor cleared first, since the blit's pixels replace
    // it. Each op is painted once through a clip of all its pieces in every region: a few calls
    // a frame, however many regions there are.
    void ops(cairo_t* cr, const std::vector<DrawOp>& list, const std::vector<PixelRect>& regions,
             uint32_t* pixels, int stridePixels) {
        cairo_surface_t* out = cairo_get_target(cr);
        target_ =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, cairo_image_surface_get_width(out),
                                     cairo_image_surface_get_height(out), pixels, stridePixels * 4);
        regionOps(cr, list, regions, pixels, stridePixels);
        if (target_) pixman_image_unref(target_);
        target_ = nullptr;
    }

private:
    void regionOps(cairo_t* cr, const std::vector<DrawOp>& list,
                   const std::vector<PixelRect>& regions, uint32_t* pixels, int stridePixels) {
        covers_.clear();
        todo_.clear();
        pieces_.clear();
        for (size_t i = list.size(); i-- > 0;) {
            const DrawOp& op = list[i];
            // Only blits that land on whole pixels may be cut: filtered sampling cut short
            // would come out a shade off.
            const bool exact = op.plain || op.kind == DrawOp::Kind::Group;
            const size_t first = pieces_.size();
            for (const PixelRect& region : regions) {
                const PixelRect r = intersect(op.bounds, region);
                if (r.empty()) continue;
                const size_t from = pieces_.size();
                pieces_.push_back(r);
                cutAway(pieces_, from, covers_, exact);
            }
            if (pieces_.size() == first) continue;
            const PixelRect c = opaqueCover(op);
            todo_.push_back({i, first, pieces_.size(), c});
            for (const PixelRect& region : regions) addCover(intersect(c, region));
            // A mostly clear layer's solid pieces hide what lies under them too.
            if (op.kind == DrawOp::Kind::Picture && op.plain && op.alpha >= 1 && op.picture &&
                sparse(*op.picture)) {
                const int dx = static_cast<int>(op.matrix.tx), dy = static_cast<int>(op.matrix.ty);
                for (const auto& a : op.picture->solid()) {
                    const PixelRect s =
                        intersect({a.x + dx, a.y + dy, a.width, a.height}, op.bounds);
                    for (const PixelRect& region : regions) addCover(intersect(s, region));
                }
            }
        }
        const size_t clearFrom = pieces_.size();
        for (const PixelRect& region : regions) {
            const size_t from = pieces_.size();
            pieces_.push_back(region);
            cutAway(pieces_, from, covers_, true);
        }
        for (size_t k = clearFrom; k < pieces_.size(); ++k) {
            const PixelRect& clear = pieces_[k];
            for (int y = clear.y; y < clear.bottom(); ++y) {
                uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(stridePixels);
                std::fill(row + clear.x, row + clear.right(), 0u);
            }
        }
        pieces_.resize(clearFrom);
        for (size_t k = todo_.size(); k-- > 0;) {
            const Todo& t = todo_[k];
            const DrawOp& op = list[t.op];
            // Where its own pixels are opaque they are copied, not blended.
            copied_.clear();
            blended_.clear();
            for (size_t p = t.from; p < t.to; ++p) {
                const PixelRect piece = pieces_[p];
                const PixelRect solid = intersect(piece, t.cover);
                if (solid == piece) {
                    copied_.push_back(piece);
                } else if (solid.empty() || area(solid) < MIN_COVER) {
                    blended_.push_back(piece);
                } else {
                    copied_.push_back(solid);
                    const size_t from = pieces_.size();
                    pieces_.push_back(piece);
                    cutAway(pieces_, from, {solid}, true);
                    blended_.insert(blended_.end(), pieces_.begin() + static_cast<ptrdiff_t>(from),
                                    pieces_.end());
                    pieces_.resize(from);
                }
            }
            const bool exact = op.plain || op.kind == DrawOp::Kind::Group;
            paintPieces(cr, op, copied_, true, exact);
            paintPieces(cr, op, blended_, false, exact);
        }
    }

    // Paints an op through a clip of the pieces: all at once where it lands on whole pixels, one
    // by one where a filtered blit would turn many rectangles into a slow mask. A picture or a
    // group on whole pixels skips the context and goes to pixman box by box, which is what the
    // context would end up doing, for a fraction of the calls.
    void paintPieces(cairo_t* cr, const DrawOp& op, const std::vector<PixelRect>& pieces, bool copy,
                     bool exact) {
        if (pieces.empty()) return;
        if (target_ && straight(op, pieces, copy)) return;
        const size_t step = exact ? pieces.size() : 1;
        for (size_t k = 0; k < pieces.size(); k += step) {
            cairo_save(cr);
            for (size_t q = k; q < k + step; ++q)
                cairo_rectangle(cr, pieces[q].x, pieces[q].y, pieces[q].width, pieces[q].height);
            cairo_clip(cr);
            if (copy) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            one(cr, op, pieces.data() + k, step);
            cairo_restore(cr);
        }
    }

    // Keeps `c` among the covers, largest first: those cut the most away before the pieces
    // run out.
    void addCover(const PixelRect& c) {
        if (area(c) < MIN_COVER) return;
        auto at = std::find_if(covers_.begin(), covers_.end(),
                               [&](const PixelRect& o) { return area(o) < area(c); });
        covers_.insert(at, c);
    }

    // A plain blit of a picture, or a group's result, composited onto the target box by box.
    // False when the op needs the context.
    bool straight(const DrawOp& op, const std::vector<PixelRect>& pieces, bool copy) {
        const Picture* pic = nullptr;
        PicturePtr result;  // a group's, held while it is painted
        int dx = 0, dy = 0;
        double alpha = 1;
        if (op.kind == DrawOp::Kind::Picture && op.plain && op.picture) {
            pic = op.picture.get();
            dx = static_cast<int>(op.matrix.tx);
            dy = static_cast<int>(op.matrix.ty);
            alpha = op.alpha;
        } else if (op.kind == DrawOp::Kind::Group) {
            result = groupResult(op);
            if (!result) return true;
            pic = result.get();
            dx = op.x0;
            dy = op.y0;
        } else {
            return false;
        }
        pixman_image_t* src = pic->pixels();
        if (!src) return false;
        // paint_with_alpha's own mask: the alpha as a 16-bit colour, rounded.
        pixman_image_t* mask = nullptr;
        if (alpha < 1) {
            const pixman_color_t c{
                0, 0, 0, static_cast<uint16_t>(std::clamp(alpha, 0.0, 1.0) * 65535.0 + 0.5)};
            mask = pixman_image_create_solid_fill(&c);
        }
        const pixman_op_t how = copy ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
        const PixelRect whole{dx, dy, pic->width(), pic->height()};
        // Where the picture is all one colour, that colour is composited without reading the
        // picture, and a clear stretch blended over is nothing to do.
        const Picture::Area& e = pic->even();
        PixelRect even;
        if (static_cast<long>(e.width) * e.height >= MIN_COVER)
            even = {e.x + dx, e.y + dy, e.width, e.height};
        const bool clear = (pic->evenColour() >> 24) == 0 && !copy;
        const auto composite = [&](pixman_image_t* from, const PixelRect& r) {
            pixman_image_composite32(how, from, mask, target_, r.x - dx, r.y - dy, 0, 0, r.x, r.y,
                                     r.width, r.height);
        };
        const auto box = [&](const PixelRect& r) {
            const PixelRect in = intersect(r, even);
            if (in.empty()) {
                composite(src, r);
                return;
            }
            if (!clear) composite(pic->evenFill(), in);
            if (in == r) return;
            // The bands around it, from the picture.
            if (in.y > r.y) composite(src, {r.x, r.y, r.width, in.y - r.y});
            if (in.bottom() < r.bottom())
                composite(src, {r.x, in.bottom(), r.width, r.bottom() - in.bottom()});
            if (in.x > r.x) composite(src, {r.x, in.y, in.x - r.x, in.height});
            if (in.right() < r.right())
                composite(src, {in.right(), in.y, r.right() - in.right(), in.height});
        };
        if (op.kind == DrawOp::Kind::Picture && sparse(*pic)) {
            // Only where it has ink: the rest would cost as much and change nothing. Most of
            // a layer's ink lies away from the pieces of a small change.
            PixelRect reach = pieces.front();
            for (const PixelRect& p : pieces) reach = unite(reach, p);
            for (const auto& a : pic->inked()) {
                const PixelRect ink{a.x + dx, a.y + dy, a.width, a.height};
                if (intersect(ink, reach).empty()) continue;
                for (const PixelRect& p : pieces) {
                    const PixelRect r = intersect(ink, p);
                    if (!r.empty()) box(r);
                }
            }
        } else {
            for (const PixelRect& p : pieces) {
                const PixelRect r = intersect(whole, p);
                if (!r.empty()) box(r);
            }
        }
        if (mask) pixman_image_unref(mask);
        ++stats_.objectsDrawn;
        return true;
    }

    // Opaque rectangles smaller than this hide too little to be worth the cuts they make.
    static constexpr long MIN_COVER = 48 * 48;
    // Beyond this many pieces an op is drawn over what is hidden rather than cut further.
    static constexpr size_t MAX_PIECES = 12;

    // Takes from pieces[first..] what the covers hide: pieces hidden whole are dropped, and
    // (when they may be cut) the rest lose the covered part, as up to four bands around it.
    static void cutAway(std::vector<PixelRect>& pieces, size_t first,
                        const std::vector<PixelRect>& covers, bool cut) {
        for (const PixelRect& c : covers) {
            for (size_t k = first; k < pieces.size();) {
                const PixelRect p = pieces[k];
                const PixelRect in = intersect(p, c);
                if (in.empty()) {
                    ++k;
                    continue;
                }
                if (in == p) {
                    pieces.erase(pieces.begin() + static_cast<ptrdiff_t>(k));
                    continue;
                }
                const size_t bands = (in.y > p.y) + (in.bottom() < p.bottom()) + (in.x > p.x) +
                                     (in.right() < p.right());
                if (!cut || pieces.size() - first - 1 + bands > MAX_PIECES) {
                    ++k;
                    continue;
                }
                pieces.erase(pieces.begin() + static_cast<ptrdiff_t>(k));
                auto add = [&](int x, int y, int w, int h) {
                    if (w > 0 && h > 0)
                        pieces.insert(pieces.begin() + static_cast<ptrdiff_t>(k++), {x, y, w, h});
                };
                add(p.x, p.y, p.width, in.y - p.y);
                add(p.x, in.bottom(), p.width, p.bottom() - in.bottom());
                add(p.x, in.y, in.x - p.x, in.height);
                add(in.right(), in.y, p.right() - in.right(), in.height);
            }
        }
    }

    // The pixels an op paints fully opaque, whatever lay under them.
    static PixelRect opaqueCover(const DrawOp& op) {
        if (op.kind != DrawOp::Kind::Picture || !op.plain || !op.picture || op.alpha < 1) return {};
        const Picture::Area& a = op.picture->opaque();
        return intersect({a.x + static_cast<int>(op.matrix.tx),
                          a.y + static_cast<int>(op.matrix.ty), a.width, a.height},
                         op.bounds);
    }

    // Draws an op over the pieces of the target given (the clip is the caller's).
    void one(cairo_t* cr, const DrawOp& op, const PixelRect* clips, size_t n) {
        switch (op.kind) {
            case DrawOp::Kind::Picture:
                blit(cr, *op.picture, op, clips, n, op.alpha, true);
                break;
            case DrawOp::Kind::Bitmap: {
                cairo_surface_t* s = cairo_image_surface_create_for_data(
                    reinterpret_cast<unsigned char*>(
                        const_cast<uint32_t*>(std::as_const(*op.bitmap).data())),
                    CAIRO_FORMAT_ARGB32, op.bitmap->width(), op.bitmap->height(),
                    op.bitmap->strideBytes());
                Picture view(s, 0, 0, 1);
                if (alphaOnly(op.ct)) {
                    blit(cr, view, op, clips, n, op.alpha, op.smoothing);
                } else {
                    const PicturePtr copy = transformedCopy(view, op.ct);
                    blit(cr, *copy, op, clips, n, 1, op.smoothing);
                }
                break;  // `view` lets go of the surface; the pixels stay the bitmap's
            }
            case DrawOp::Kind::Direct:
                direct(cr, op);
                break;
            case DrawOp::Kind::Group:
                group(cr, op);
                break;
        }
    }

    void blit(cairo_t* cr, const Picture& pic, const DrawOp& op, const PixelRect* clips, size_t n,
              double alpha, bool smoothing) {
        if (op.plain && sparse(pic)) {
            // A picture mostly clear (a layer of bubbles across the screen) is copied only
            // where it has ink: the rest would cost as much and change nothing.
            // The inked rectangles it reaches make one clip of whole-pixel boxes, composited
            // in one call.
            const int dx = static_cast<int>(op.matrix.tx), dy = static_cast<int>(op.matrix.ty);
            bool any = false;
            cairo_save(cr);
            for (const auto& a : pic.inked()) {
                const PixelRect ink{a.x + dx, a.y + dy, a.width, a.height};
                for (size_t k = 0; k < n; ++k) {
                    const PixelRect r = intersect(ink, clips[k]);
                    if (r.empty()) continue;
                    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
                    any = true;
                }
            }
            if (any) {
                cairo_clip(cr);
                paintPicture(cr, pic, op, alpha, smoothing);
            }
            cairo_restore(cr);
            ++stats_.objectsDrawn;
            return;
        }
        cairo_save(cr);
        if (!op.plain) {
            // A turned or scaled picture is composited only over the whole pixels it can
            // reach: an axis-aligned clip is cheap, one under the turned matrix is a mask.
            for (size_t k = 0; k < n; ++k)
                cairo_rectangle(cr, clips[k].x, clips[k].y, clips[k].width, clips[k].height);
            cairo_clip(cr);
        }
        paintPicture(cr, pic, op, alpha, smoothing);
        cairo_restore(cr);
        ++stats_.objectsDrawn;
    }

    void paintPicture(cairo_t* cr, const Picture& pic, const DrawOp& op, double alpha,
                      bool smoothing) {
        const cairo_matrix_t cm = toCairo(op.matrix);
        cairo_set_matrix(cr, &cm);
        cairo_set_source_surface(cr, pic.surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr),
                                 op.plain ? CAIRO_FILTER_NEAREST : filterFor(quality_, smoothing));
        if (alpha >= 1)
            cairo_paint(cr);
        else
            cairo_paint_with_alpha(cr, alpha);
    }

    // Whether a picture's ink covers little of it, in few enough pieces to copy one by one.
    static bool sparse(const Picture& pic) {
        const long whole = static_cast<long>(pic.width()) * pic.height();
        if (whole < 256 * 256) return false;
        const auto& areas = pic.inked();
        if (areas.size() > 96) return false;
        long inked = 0;
        for (const auto& a : areas) inked += static_cast<long>(a.width) * a.height;
        return inked * 10 < whole * 6;
    }

    void direct(cairo_t* cr, const DrawOp& op) {
        cairo_save(cr);
        const cairo_matrix_t cm = toCairo(op.matrix);
        cairo_set_matrix(cr, &cm);
        cairo_set_antialias(cr, antialiasFor(quality_));
        if (op.alpha < 1) cairo_push_group(cr);
        if (op.graphics) {
            drawGraphics(cr, *op.graphics);
        } else {
            op.text->drawContent(cr);
        }
        if (op.alpha < 1) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, std::min(op.alpha, 1.0));
        }
        cairo_restore(cr);
        ++stats_.objectsDrawn;
    }

    // The group's content composited, once while its drawing stays the same.
    PicturePtr groupResult(const DrawOp& op) {
        PicturePtr result = op.memo ? op.memo->result : nullptr;
        if (!result) {
            result = composite(op);
            if (op.memo) op.memo->result = result;
        }
        return result;
    }

    void group(cairo_t* cr, const DrawOp& op) {
        PicturePtr result = groupResult(op);
        if (!result) return;
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, result->surface, op.x0, op.y0);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    // The group's content with its filters, cut by its mask: what is painted over the target.
    PicturePtr composite(const DrawOp& op) {
        cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, op.w, op.h);
        {
            cairo_t* inner = cairo_create(surf);
            ops(inner, op.inner);
            cairo_destroy(inner);
        }
        ++stats_.groups;
        cairo_surface_flush(surf);
        for (const auto& flt : op.filters) {
            applyFilter(reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surf)), op.w, op.h,
                        cairo_image_surface_get_stride(surf), flt, scale_);
        }
        cairo_surface_mark_dirty(surf);
        if (op.masked) {
            cairo_surface_t* ms = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, op.w, op.h);
            cairo_t* mc = cairo_create(ms);
            ops(mc, op.maskOps);
            cairo_destroy(mc);
            cairo_surface_t* cut = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, op.w, op.h);
            cairo_t* cc = cairo_create(cut);
            cairo_set_source_surface(cc, surf, 0, 0);
            cairo_mask_surface(cc, ms, 0, 0);
            cairo_destroy(cc);
            cairo_surface_destroy(ms);
            cairo_surface_destroy(surf);
            surf = cut;
        }
        cairo_surface_flush(surf);
        return std::make_shared<Picture>(surf, 0, 0, 1);
    }

    RenderQuality quality_;
    double scale_;
    Renderer::Stats& stats_;
    struct Todo {
        size_t op;
        size_t from, to;  // its pieces
        PixelRect cover;  // what it paints opaque
    };
    std::vector<PixelRect> covers_;
    std::vector<Todo> todo_;
    std::vector<PixelRect> pieces_;
    std::vector<PixelRect> copied_, blended_;
    pixman_image_t* target_ = nullptr;  // the frame, for blits straight onto whole pixels
};

void forgetUnused(CacheStore& store) {
    if (store.frame % 30 != 0) return;
    for (auto it = store.entries.begin(); it != store.entries.end();) {
        if (store.frame - it->second.lastFrame > FORGET_AFTER_FRAMES ||
            it->second.owner.expired()) {
            it = store.entries.erase(it);
        } else {
            ++it;
        }
    }
}

// The regions where two frames differ. Ops are matched by the object that drew them; a pixel
// must be drawn again when any op over it changed, appeared, went away or changed its place in
// the drawing order. Matched ops that keep their order are the longest run of old positions
// that rises through the new list; every other one counts as moved.
// The pixels an op can change: a plain blit only changes where its picture has ink.
void addTouched(const DrawOp& op, std::vector<PixelRect>& rects) {
    constexpr size_t MAX_AREAS = 256;  // beyond this, the bounds cost less to handle
    if (op.kind == DrawOp::Kind::Picture && op.plain && op.picture) {
        const auto& areas = op.picture->inked();
        if (areas.size() <= MAX_AREAS) {
            const int dx = static_cast<int>(op.matrix.tx), dy = static_cast<int>(op.matrix.ty);
            for (const auto& a : areas) {
                const PixelRect r = intersect({a.x + dx, a.y + dy, a.width, a.height}, op.bounds);
                if (!r.empty()) rects.push_back(r);
            }
            return;
        }
    }
    rects.push_back(op.bounds);
}

// A picture blitted on whole pixels that only moved changes, per inked area, what the area covers
// before and after: one rectangle each, as the two mostly overlap.
bool addMoved(const DrawOp& a, const DrawOp& b, std::vector<PixelRect>& rects) {
    constexpr size_t MAX_AREAS = 256;
    if (a.kind != DrawOp::Kind::Picture || b.kind != DrawOp::Kind::Picture || !a.plain ||
        !b.plain || !a.picture || a.picture != b.picture || a.alpha != b.alpha)
        return false;
    const auto& areas = a.picture->inked();
    if (areas.size() > MAX_AREAS) return false;
    const int ax = static_cast<int>(a.matrix.tx), ay = static_cast<int>(a.matrix.ty);
    const int bx = static_cast<int>(b.matrix.tx), by = static_cast<int>(b.matrix.ty);
    for (const auto& p : areas) {
        const PixelRect was = intersect({p.x + ax, p.y + ay, p.width, p.height}, a.bounds);
        const PixelRect is = intersect({p.x + bx, p.y + by, p.width, p.height}, b.bounds);
        const PixelRect both = unite(was, is);
        if (area(both) <= area(was) + area(is)) {
            if (!both.empty()) rects.push_back(both);
        } else {
            if (!was.empty()) rects.push_back(was);
            if (!is.empty()) rects.push_back(is);
        }
    }
    return true;
}

std::vector<PixelRect> changes(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now) {
    std::vector<PixelRect> rects;
    // Most frames list the same objects in the same order: those pair off in step, and only
    // what is left is matched through a table.
    size_t same = 0;
    while (same < before.size() && same < now.size() && before[same].object == now[same].object &&
           sameOwner(before[same], now[same])) {
        if (!sameDrawing(before[same], now[same]) && !addMoved(before[same], now[same], rects)) {
            addTouched(before[same], rects);
            addTouched(now[same], rects);
        }
        ++same;
    }
    if (same == before.size() && same == now.size()) return rects;
    std::unordered_map<const DisplayObject*, size_t> oldIndex;
    oldIndex.reserve(before.size() - same);
    for (size_t i = same; i < before.size(); ++i) oldIndex.emplace(before[i].object, i);
    std::vector<char> oldUsed(before.size(), 0);
    std::vector<std::pair<size_t, size_t>> matched;  // (new index, old index)
    for (size_t j = same; j < now.size(); ++j) {
        auto it = oldIndex.find(now[j].object);
        if (it != oldIndex.end() && !oldUsed[it->second] && sameOwner(before[it->second], now[j])) {
            oldUsed[it->second] = 1;
            matched.emplace_back(j, it->second);
        } else {
            addTouched(now[j], rects);
        }
    }
    for (size_t i = same; i < before.size(); ++i)
        if (!oldUsed[i]) addTouched(before[i], rects);

    // Longest increasing run of old indexes, in new order.
    std::vector<size_t> tails, tailAt, prev(matched.size(), SIZE_MAX);
    for (size_t k = 0; k < matched.size(); ++k) {
        const size_t v = matched[k].second;
        size_t lo = 0, hi = tails.size();
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (tails[mid] < v)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo > 0) prev[k] = tailAt[lo - 1];
        if (lo == tails.size()) {
            tails.push_back(v);
            tailAt.push_back(k);
        } else {
            tails[lo] = v;
            tailAt[lo] = k;
        }
    }
    std::vector<char> inOrder(matched.size(), 0);
    for (size_t k = tailAt.empty() ? SIZE_MAX : tailAt.back(); k != SIZE_MAX; k = prev[k])
        inOrder[k] = 1;
    for (size_t k = 0; k < matched.size(); ++k) {
        const DrawOp& a = before[matched[k].second];
        const DrawOp& b = now[matched[k].first];
        if (!inOrder[k] || (!sameDrawing(a, b) && !addMoved(a, b, rects))) {
            addTouched(a, rects);
            addTouched(b, rects);
        }
    }
    return rects;
}

// Joins rectangles that overlap or lie so close that one covers both for little more, and
// keeps their number small: a few larger rectangles clip and clear faster than many.
std::vector<PixelRect> merged(std::vector<PixelRect> rects, const PixelRect& frame) {
    std::vector<PixelRect> out;
    for (PixelRect r : rects) {
        r = intersect(r, frame);
        if (r.empty()) continue;
        bool joined = true;
        while (joined) {
            joined = false;
            for (size_t i = 0; i < out.size(); ++i) {
                const PixelRect u = unite(out[i], r);
                if (!intersect(out[i], r).empty() ||
                    area(u) <= (area(out[i]) + area(r)) * 17 / 16 + 256) {
                    r = u;
                    out.erase(out.begin() + static_cast<ptrdiff_t>(i));
                    joined = true;
                    break;
                }
            }
        }
        out.push_back(r);
    }
    if (out.size() > 16) {
        // Join the pair that grows least, again and again: each rectangle keeps its best
        // partner, so a join only looks again at the rows it touched.
        const auto grow = [](const PixelRect& a, const PixelRect& b) {
            return area(unite(a, b)) - area(a) - area(b);
        };
        std::vector<size_t> partner(out.size());
        std::vector<long> cost(out.size());
        const auto refresh = [&](size_t i) {
            cost[i] = LONG_MAX;
            for (size_t j = 0; j < out.size(); ++j) {
                if (j == i) continue;
                const long g = grow(out[i], out[j]);
                if (g < cost[i]) {
                    cost[i] = g;
                    partner[i] = j;
                }
            }
        };
        for (size_t i = 0; i < out.size(); ++i) refresh(i);
        while (out.size() > 16) {
            size_t a = 0;
            for (size_t i = 1; i < out.size(); ++i)
                if (cost[i] < cost[a]) a = i;
            const size_t i = std::min(a, partner[a]), j = std::max(a, partner[a]);
            out[i] = unite(out[i], out[j]);
            out.erase(out.begin() + static_cast<ptrdiff_t>(j));
            cost.erase(cost.begin() + static_cast<ptrdiff_t>(j));
            partner.erase(partner.begin() + static_cast<ptrdiff_t>(j));
            for (size_t k = 0; k < out.size(); ++k) {
                if (k == i) continue;
                if (partner[k] == i || partner[k] == j) {
                    refresh(k);
                    continue;
                }
                if (partner[k] > j) --partner[k];
                const long g = grow(out[k], out[i]);
                if (g < cost[k]) {
                    cost[k] = g;
                    partner[k] = i;
                }
            }
            refresh(i);
        }
    }
    // Each rectangle is drawn on its own, so none may overlap another (what lies in both would
    // be blended twice).
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < out.size() && !joined; ++i)
            for (size_t j = i + 1; j < out.size() && !joined; ++j)
                if (!intersect(out[i], out[j]).empty()) {
                    out[i] = unite(out[i], out[j]);
                    out.erase(out.begin() + static_cast<ptrdiff_t>(j));
                    joined = true;
                }
    }
    return out;
}

}  // namespace

void Renderer::render(const DisplayObject& root, BitmapData& out, double scale) {
    draw(root, out, scale, true);
}

const std::vector<PixelRect>& Renderer::update(const DisplayObject& root, BitmapData& out,
                                               double scale) {
    draw(root, out, scale, false);
    return damage_;
}

void Renderer::draw(const DisplayObject& root, BitmapData& out, double scale, bool full) {
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    const int w = static_cast<int>(std::lround(Stage::WIDTH * scale));
    const int h = static_cast<int>(std::lround(Stage::HEIGHT * scale));
    if (out.width() != w || out.height() != h) {
        out = BitmapData(w, h);
        full = true;
    }
    // The art's pictures grow with the square of the scale: the budget keeps room for about as
    // many of them at any size (eight frames' worth, never less than it is).
    const size_t frameBytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (SvgCache::shared().pictureBudget() < 8 * frameBytes)
        SvgCache::shared().setPictureBudget(8 * frameBytes);
    const Matrix stageToDevice = scaling(scale);
    Matrix m = stageToDevice * root.concatenatedMatrix();
    if (auto* stage = root.asStage()) {
        m = stageToDevice;  // the stage's own transform is the screen
        // The quality the game picks is the stage's, as the settings menu sets it.
        quality_ = renderQualityFromName(stage->quality());
    }

    stats_ = {};
    CacheStore& store = *cache_;
    ++store.frame;
    Frame f;
    f.width = w;
    f.height = h;
    f.scale = scale;
    f.stageToDevice = stageToDevice;
    Retained& last = *last_;
    std::vector<DrawOp> ops;
    ops.reserve(last.ops.size() + 16);
    // Which objects serve as masks changes only with the tree's shape or a mask.
    const auto rootOwner = root.weak_from_this();
    if (last.masksRoot != &root || last.masksRootOwner.owner_before(rootOwner) ||
        rootOwner.owner_before(last.masksRootOwner) ||
        last.masksEpoch != DisplayObject::shapeEpoch()) {
        last.masks.clear();
        collectMasks(root, last.masks);
        last.masksRoot = &root;
        last.masksRootOwner = rootOwner;
        last.masksEpoch = DisplayObject::shapeEpoch();
    }
    f.masks = &last.masks;
    Lister lister(f, store, quality_, stats_, ops);
    lister.node(root, m, ColorTransform{});

    uint32_t* pixels = out.data();
    full = full || last.pixels != pixels || last.width != w || last.height != h ||
           last.root != &root || last.rootOwner.owner_before(rootOwner) ||
           rootOwner.owner_before(last.rootOwner) || last.quality != quality_;
    const PixelRect frame{0, 0, w, h};
    damage_.clear();
    if (full) {
        damage_.push_back(frame);
    } else {
        damage_ = merged(changes(last.ops, ops), frame);
        // Filtered sampling steps along each row from where the row starts, so a turned or
        // scaled picture cut by a damaged rectangle would come out a shade off the whole one:
        // a rectangle that reaches such a picture takes in all of it.
        for (bool grown = true; grown;) {
            grown = false;
            for (const DrawOp& op : ops) {
                if (op.plain || op.kind == DrawOp::Kind::Group || op.kind == DrawOp::Kind::Direct)
                    continue;
                for (PixelRect& d : damage_) {
                    if (intersect(d, op.bounds).empty() || unite(d, op.bounds) == d) continue;
                    d = unite(d, op.bounds);
                    grown = true;
                }
            }
            if (grown) damage_ = merged(damage_, frame);
        }
    }

    if (!damage_.empty()) {
        cairo_surface_t* s = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, w, h, out.strideBytes());
        cairo_t* cr = cairo_create(s);
        Painter painter(quality_, scale, stats_);
        painter.ops(cr, ops, damage_, pixels, out.strideBytes() / 4);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        cairo_surface_destroy(s);
        for (const PixelRect& d : damage_) stats_.pixelsDrawn += area(d);
    }

    last.pixels = pixels;
    last.width = w;
    last.height = h;
    last.root = &root;
    last.rootOwner = rootOwner;
    last.quality = quality_;
    last.ops = std::move(ops);
    forgetUnused(store);
}

void Renderer::drawObject(const DisplayObject& object, BitmapData& out, const Matrix& matrix) {
    if (out.empty()) return;
    stats_ = {};
    CacheStore& store = *cache_;
    ++store.frame;
    Frame f;
    f.width = out.width();
    f.height = out.height();
    f.scale = std::max(axisScale(matrix), 1e-6);
    // Masks elsewhere on the stage are placed relative to the object as it stands there.
    f.stageToDevice = matrix * object.concatenatedMatrix().inverted();
    std::vector<DrawOp> ops;
    std::unordered_set<const DisplayObject*> masks;
    collectMasks(object, masks);
    f.masks = &masks;
    Lister lister(f, store, quality_, stats_, ops);
    // A snapshot of the object as it is made: its own place, colour, alpha, visibility, mask
    // and filters do not count, its children's all do.
    if (finiteMatrix(matrix) && std::abs(matrix.a * matrix.d - matrix.b * matrix.c) >= 1e-12) {
        lister.contentAndChildren(object, matrix, ColorTransform{}, false);
    }
    uint32_t* pixels = out.data();
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, out.width(), out.height(),
        out.strideBytes());
    cairo_t* cr = cairo_create(s);
    Painter painter(quality_, f.scale, stats_);
    painter.ops(cr, ops);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    forgetUnused(store);
}

}  // namespace display
