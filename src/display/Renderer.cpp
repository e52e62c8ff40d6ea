#include "display/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "display/Bitmap.h"
#include "display/DisplayObject.h"
#include "display/DisplayObjectContainer.h"
#include "display/Filters.h"
#include "display/Picture.h"
#include "display/PictureTools.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/SvgShape.h"
#include "display/TextField.h"

namespace display {

namespace {

// Pictures of objects not drawn for this many frames are let go.
constexpr uint64_t FORGET_AFTER_FRAMES = 90;

double axisScale(const Matrix& m) {
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

bool alphaOnly(const ColorTransform& c) {
    return c.redMultiplier == 1 && c.greenMultiplier == 1 && c.blueMultiplier == 1 &&
           c.redOffset == 0 && c.greenOffset == 0 && c.blueOffset == 0 && c.alphaOffset == 0;
}

bool sameTransform(const ColorTransform& a, const ColorTransform& b) {
    return a.redMultiplier == b.redMultiplier && a.greenMultiplier == b.greenMultiplier &&
           a.blueMultiplier == b.blueMultiplier && a.alphaMultiplier == b.alphaMultiplier &&
           a.redOffset == b.redOffset && a.greenOffset == b.greenOffset &&
           a.blueOffset == b.blueOffset && a.alphaOffset == b.alphaOffset;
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

const Graphics* graphicsOf(const DisplayObject& o) {
    if (auto* s = dynamic_cast<const Shape*>(&o)) return &s->graphics();
    if (auto* s = dynamic_cast<const Sprite*>(&o)) return &s->graphics();
    return nullptr;
}

// Wraps a BitmapData as a Cairo surface without copying.
cairo_surface_t* surfaceOf(BitmapData& b) {
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(b.data()),
                                               CAIRO_FORMAT_ARGB32, b.width(), b.height(),
                                               b.strideBytes());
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

struct CacheEntry {
    std::weak_ptr<const EventDispatcher> owner;
    uint64_t version = 0;
    double scale = 0;
    RenderQuality quality = RenderQuality::High;
    PicturePtr picture;
    PicturePtr source;  // the picture the tinted copy was made from
    ColorTransform tintKey;
    PicturePtr tinted;
    uint64_t lastFrame = 0;
};

struct Frame {
    cairo_t* cr = nullptr;
    int width = 0, height = 0;
    double scale = 1;
    Matrix stageToDevice;
    double offsetX = 0, offsetY = 0;  // where the group being drawn sits on the target
    std::unordered_set<const DisplayObject*> masks;
};

}  // namespace

// Pictures live with the renderer, keyed by object; an entry whose object is gone is a miss.
struct Renderer::Cache {
    std::unordered_map<const DisplayObject*, CacheEntry> entries;
    uint64_t frame = 0;
};
using CacheStore = Renderer::Cache;

Renderer::Renderer() : cache_(std::make_unique<Cache>()) {}
Renderer::~Renderer() = default;

namespace {

class Walker {
public:
    Walker(Frame& f, CacheStore& store, RenderQuality q, Renderer::Stats& stats)
        : f_(f), store_(store), quality_(q), stats_(stats) {}

    void collectMasks(const DisplayObject& o) {
        if (auto m = o.mask()) f_.masks.insert(m.get());
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
            for (const auto& child : c->children()) collectMasks(*child);
        }
    }

    // Draws an object whose own space maps to the target's pixels by `m`.
    void node(const DisplayObject& o, const Matrix& m, const ColorTransform& parentCt,
              bool asMask = false) {
        if (!asMask && (!o.visible() || f_.masks.count(&o))) return;
        // A collapsed transform (a scale of 0) shows nothing, and Cairo must never be handed
        // it: a context given a matrix it cannot invert stops drawing for good.
        if (!finiteMatrix(m) || std::abs(m.a * m.d - m.b * m.c) < 1e-12) return;
        ColorTransform ct;
        if (!asMask) {
            ColorTransform own = o.colorTransform();
            own.alphaMultiplier *= std::isfinite(o.alpha()) ? o.alpha() : 1;
            ct = concatColorTransforms(parentCt, own);
            if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
        }
        const auto mask = asMask ? nullptr : o.mask();
        if (mask || (!asMask && !o.filters().empty())) {
            group(o, m, ct, mask);
        } else {
            contentAndChildren(o, m, ct, asMask);
        }
    }

    void contentAndChildren(const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                            bool asMask) {
        leaf(o, m, ct);
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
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

    void leaf(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
        if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
            bitmap(*b, m, ct);
            return;
        }
        const Graphics* g = graphicsOf(o);
        const TextField* tf = g ? nullptr : dynamic_cast<const TextField*>(&o);
        const SvgShape* svg = (g || tf) ? nullptr : dynamic_cast<const SvgShape*>(&o);
        if (g && g->commands().empty()) return;
        if (!g && !tf && !(svg && svg->valid())) return;

        const double scale = pictureScaleFor(axisScale(m));
        CacheEntry& e = entryFor(o);
        if (svg) {
            e.picture = svg->art()->picture(svg->elementId(), scale, quality_);
        } else {
            const uint64_t version = g ? g->revision() : tf->contentVersion();
            if (!e.picture || e.version != version || e.scale != scale || e.quality != quality_) {
                e.picture = rasterise(o, g, tf, scale);
                e.version = version;
                e.scale = scale;
                e.quality = quality_;
                if (e.picture) ++stats_.picturesMade;
            }
        }
        if (!e.picture) {
            // Drawings too large for a picture (a blocker far bigger than the screen) are
            // drawn straight each frame instead.
            if (!svg && alphaOnly(ct)) direct(g, tf, m, ct.alphaMultiplier);
            return;
        }
        const Picture* pic = e.picture.get();
        double paintAlpha = 1;
        if (alphaOnly(ct)) {
            paintAlpha = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
        } else {
            if (!e.tinted || e.source != e.picture || !sameTransform(e.tintKey, ct)) {
                e.tinted = transformedCopy(*e.picture, ct);
                e.source = e.picture;
                e.tintKey = ct;
            }
            pic = e.tinted.get();
        }
        blit(*pic, m, paintAlpha, true);
    }

    PicturePtr rasterise(const DisplayObject& o, const Graphics* g, const TextField* tf,
                         double scale) {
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
        (void)o;
        return pic;
    }

    void blit(const Picture& pic, const Matrix& m, double alpha, bool smoothing) {
        Matrix pm = m * translation(pic.originX, pic.originY) * scaling(1 / pic.scale);
        const bool plain = std::abs(pm.a - 1) < 1e-9 && std::abs(pm.d - 1) < 1e-9 &&
                           std::abs(pm.b) < 1e-9 && std::abs(pm.c) < 1e-9;
        if (plain) {
            // Whole pixels keep cached pictures as crisp as they were drawn.
            pm.a = pm.d = 1;
            pm.b = pm.c = 0;
            pm.tx = std::round(pm.tx);
            pm.ty = std::round(pm.ty);
        }
        cairo_t* cr = f_.cr;
        cairo_save(cr);
        if (!plain) {
            // A turned or scaled picture is composited only over the whole pixels it can
            // reach: an axis-aligned clip is cheap, one under the turned matrix is a mask.
            const Rectangle reach =
                pm.transformBounds({0, 0, double(pic.width()), double(pic.height())});
            const double l = std::max(0.0, std::floor(reach.left()) - 1);
            const double t = std::max(0.0, std::floor(reach.top()) - 1);
            const double r = std::min(double(f_.width), std::ceil(reach.right()) + 1);
            const double b = std::min(double(f_.height), std::ceil(reach.bottom()) + 1);
            if (r <= l || b <= t) {
                cairo_restore(cr);
                return;
            }
            cairo_rectangle(cr, l, t, r - l, b - t);
            cairo_clip(cr);
        }
        const cairo_matrix_t cm = toCairo(pm);
        cairo_set_matrix(cr, &cm);
        cairo_set_source_surface(cr, pic.surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr),
                                 plain ? CAIRO_FILTER_NEAREST : filterFor(quality_, smoothing));
        if (alpha >= 1)
            cairo_paint(cr);
        else
            cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
        ++stats_.objectsDrawn;
    }

    void direct(const Graphics* g, const TextField* tf, const Matrix& m, double alpha) {
        const auto bounds = g ? g->bounds() : tf->contentBounds();
        if (!bounds || !(alpha > 0)) return;
        cairo_t* cr = f_.cr;
        cairo_save(cr);
        const cairo_matrix_t cm = toCairo(m);
        cairo_set_matrix(cr, &cm);
        cairo_set_antialias(cr, antialiasFor(quality_));
        if (alpha < 1) cairo_push_group(cr);
        if (g) {
            drawGraphics(cr, *g);
        } else {
            tf->drawContent(cr);
        }
        if (alpha < 1) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, std::min(alpha, 1.0));
        }
        cairo_restore(cr);
        ++stats_.objectsDrawn;
    }

    void bitmap(const Bitmap& b, const Matrix& m, const ColorTransform& ct) {
        const auto& data = b.bitmapData();
        if (!data || data->empty()) return;
        cairo_surface_t* s = surfaceOf(*data);
        Picture view(s, 0, 0, 1);
        if (alphaOnly(ct)) {
            blit(view, m, std::clamp(ct.alphaMultiplier, 0.0, 1.0), b.smoothing());
        } else {
            const PicturePtr copy = transformedCopy(view, ct);
            blit(*copy, m, 1, b.smoothing());
        }
        // `view` lets go of the surface; the pixels stay the bitmap's.
    }

    // Draws an object through an offscreen group, for its mask and its filters.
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

        cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        const Matrix shift = translation(-x0, -y0);
        {
            Frame inner = f_;
            inner.cr = cairo_create(surf);
            inner.offsetX = f_.offsetX + x0;
            inner.offsetY = f_.offsetY + y0;
            Walker(inner, store_, quality_, stats_).contentAndChildren(o, shift * m, ct, false);
            cairo_destroy(inner.cr);
        }
        ++stats_.groups;
        cairo_surface_flush(surf);
        for (const auto& flt : o.filters()) {
            applyFilter(reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surf)), w, h,
                        cairo_image_surface_get_stride(surf), flt, f_.scale);
        }
        cairo_surface_mark_dirty(surf);

        cairo_t* cr = f_.cr;
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, surf, x0, y0);
        if (mask) {
            cairo_surface_t* ms = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            Frame mf = f_;
            mf.cr = cairo_create(ms);
            mf.offsetX = f_.offsetX + x0;
            mf.offsetY = f_.offsetY + y0;
            const Matrix md = translation(-mf.offsetX, -mf.offsetY) * f_.stageToDevice *
                              mask->concatenatedMatrix();
            Walker(mf, store_, quality_, stats_).node(*mask, md, ColorTransform{}, true);
            cairo_destroy(mf.cr);
            cairo_mask_surface(cr, ms, x0, y0);
            cairo_surface_destroy(ms);
        } else {
            cairo_paint(cr);
        }
        cairo_restore(cr);
        cairo_surface_destroy(surf);
    }

    Frame& f_;
    CacheStore& store_;
    RenderQuality quality_;
    Renderer::Stats& stats_;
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

}  // namespace

void Renderer::render(const DisplayObject& root, BitmapData& out, double scale) {
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    const int w = static_cast<int>(std::lround(Stage::WIDTH * scale));
    const int h = static_cast<int>(std::lround(Stage::HEIGHT * scale));
    if (out.width() != w || out.height() != h) out = BitmapData(w, h);
    std::fill(out.data(), out.data() + static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
    const Matrix stageToDevice = scaling(scale);
    Matrix m = stageToDevice * root.concatenatedMatrix();
    if (auto* stage = dynamic_cast<const Stage*>(&root)) {
        m = stageToDevice;  // the stage's own transform is the screen
        // The quality the game picks is the stage's, as the settings menu sets it.
        quality_ = renderQualityFromName(stage->quality());
    }

    stats_ = {};
    CacheStore& store = *cache_;
    ++store.frame;
    cairo_surface_t* s = surfaceOf(out);
    Frame f;
    f.cr = cairo_create(s);
    f.width = w;
    f.height = h;
    f.scale = scale;
    f.stageToDevice = stageToDevice;
    Walker walker(f, store, quality_, stats_);
    walker.collectMasks(root);
    walker.node(root, m, ColorTransform{});
    cairo_destroy(f.cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    forgetUnused(store);
}

void Renderer::drawObject(const DisplayObject& object, BitmapData& out, const Matrix& matrix) {
    if (out.empty()) return;
    stats_ = {};
    CacheStore& store = *cache_;
    ++store.frame;
    cairo_surface_t* s = surfaceOf(out);
    Frame f;
    f.cr = cairo_create(s);
    f.width = out.width();
    f.height = out.height();
    f.scale = std::max(axisScale(matrix), 1e-6);
    // Masks elsewhere on the stage are placed relative to the object as it stands there.
    f.stageToDevice = matrix * object.concatenatedMatrix().inverted();
    Walker walker(f, store, quality_, stats_);
    walker.collectMasks(object);
    // A snapshot of the object as it is made: its own place, colour, alpha, visibility, mask
    // and filters do not count, its children's all do.
    if (finiteMatrix(matrix) && std::abs(matrix.a * matrix.d - matrix.b * matrix.c) >= 1e-12) {
        walker.contentAndChildren(object, matrix, ColorTransform{}, false);
    }
    cairo_destroy(f.cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    forgetUnused(store);
}

}  // namespace display
