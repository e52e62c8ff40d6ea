#include "display/render/Lister.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "display/Bitmap.h"
#include "display/DisplayObject.h"
#include "display/DisplayObjectContainer.h"
#include "display/Filters.h"
#include "display/Picture.h"
#include "display/PictureTools.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/SvgCache.h"
#include "display/SvgShape.h"
#include "display/TextField.h"
#include "display/render/PictureCache.h"
#include "display/render/Raster.h"
#include "display/render/RenderMath.h"

namespace display::render {

void collectMasks(const DisplayObject& o, std::unordered_set<const DisplayObject*>& masks) {
    if (o.hasMask())
        if (auto m = o.mask()) masks.insert(m.get());
    if (auto* c = o.asContainer()) {
        for (const auto& child : c->children()) collectMasks(*child, masks);
    }
}

const std::unordered_set<const DisplayObject*>& MaskSet::of(const DisplayObject& root) {
    const auto rootOwner = root.weak_from_this();
    if (root_ != &root || rootOwner_.owner_before(rootOwner) ||
        rootOwner.owner_before(rootOwner_) || epoch_ != DisplayObject::shapeEpoch()) {
        std::unordered_set<const DisplayObject*> found;
        collectMasks(root, found);
        if (found != masks_) ++version_;
        masks_ = std::move(found);
        root_ = &root;
        rootOwner_ = rootOwner;
        epoch_ = DisplayObject::shapeEpoch();
    }
    return masks_;
}

SubtreeMemo& SubtreeMemos::of(const DisplayObject& o) {
    SubtreeMemo* found = nullptr;
    // One container more or fewer than in the last frame puts the next one a step off.
    for (size_t at = next_; at < lastOrder_.size() && at <= next_ + 1; ++at)
        if (lastOrder_[at].first == &o) {
            found = lastOrder_[at].second;
            next_ = at + 1;
            break;
        }
    SubtreeMemo& m = found ? *found : memos_[&o];
    order_.emplace_back(&o, &m);
    auto self = o.weak_from_this();
    if (m.owner.owner_before(self) || self.owner_before(m.owner) || m.owner.expired()) {
        m = SubtreeMemo{};  // another object now lives at this address, or a new one
        m.owner = self;
    }
    return m;
}

void SubtreeMemos::nextFrame(uint64_t frame) {
    frame_ = frame;
    lastOrder_.swap(order_);
    order_.clear();
    next_ = 0;
    if (frame_ - swept_ < 10) return;
    swept_ = frame_;
    lastOrder_.clear();  // it may point at memos let go below
    for (auto it = memos_.begin(); it != memos_.end();) {
        if (frame_ - it->second.lastUsed > FORGET_AFTER_FRAMES || it->second.owner.expired())
            it = memos_.erase(it);
        else
            ++it;
    }
}

namespace {

// What a listing gathers for the memos of the containers it passes through: the cache entries
// it used and the contents it saw, in order, so that a container's share is one run of each;
// and how many things it met on their way to a picture of their own.
struct Gathered {
    std::vector<CacheEntry*> entries;
    std::vector<SubtreeMemo::Content> contents;
    int unsettled = 0;
};

// Whether every drawing, text and bitmap of a memo is still as it was listed. Its objects are
// all alive: the subtree has not changed since.
bool contentsHold(const SubtreeMemo& memo) {
    using Kind = SubtreeMemo::Content::Kind;
    for (const auto& c : memo.contents) {
        switch (c.kind) {
            case Kind::Drawing:
                if (static_cast<const Graphics*>(c.source)->revision() != c.version) return false;
                break;
            case Kind::Text:
                if (static_cast<const TextField*>(c.source)->contentVersion() != c.version)
                    return false;
                break;
            case Kind::Bitmap: {
                const auto* b = static_cast<const Bitmap*>(c.source);
                const auto& data = b->bitmapData();
                if (data.get() != c.data || (data && data->version() != c.version) ||
                    b->smoothing() != c.smoothing)
                    return false;
                break;
            }
        }
    }
    return true;
}

// Whether a blit's matrix is a translation, near enough that no pixel would show it.
bool nearlyPlain(const Matrix& pm) {
    constexpr double eps = 2e-4;
    return std::abs(pm.a - 1) < eps && std::abs(pm.d - 1) < eps && std::abs(pm.b) < eps &&
           std::abs(pm.c) < eps;
}

// Walks the tree and lists what a frame draws, making the pictures it needs on the way.
class Lister {
public:
    Lister(Frame& f, PictureCache& store, RenderQuality q, Renderer::Stats& stats,
           std::vector<DrawOp>& out, Gathered& gathered, bool useMemos = true)
        : f_(f),
          store_(store),
          quality_(q),
          stats_(stats),
          out_(out),
          gathered_(gathered),
          useMemos_(useMemos && f.memos) {}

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
        } else if (!asMask && useMemos_ && o.asContainer()) {
            memoised(o, m, ct);
        } else {
            contentAndChildren(o, m, ct, asMask);
        }
    }

    // A container's subtree: its last listing again when nothing it depends on changed, else
    // listed afresh.
    void memoised(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
        SubtreeMemo& memo = f_.memos->of(o);
        const bool same = memo.revision == o.subtreeRevision() && sameMatrix(memo.matrix, m) &&
                          memo.ct == ct && memo.width == f_.width && memo.height == f_.height &&
                          memo.scale == f_.scale && memo.offsetX == f_.offsetX &&
                          memo.offsetY == f_.offsetY &&
                          sameMatrix(memo.stageToDevice, f_.stageToDevice) &&
                          memo.quality == quality_ && memo.masksVersion == f_.masksVersion;
        // One left unused too long may point at entries the cache let go since.
        const bool fresh = f_.memos->frame() - memo.lastUsed <= SubtreeMemos::FORGET_AFTER_FRAMES;
        memo.lastUsed = f_.memos->frame();
        if (same && memo.ready && fresh && contentsHold(memo)) {
            ++stats_.subtreesReused;
            out_.insert(out_.end(), memo.ops.begin(), memo.ops.end());
            // Marked now and then, often enough that the cache never lets them go (the memo
            // itself goes first once it is not used).
            if (f_.memos->frame() - memo.marked >= SubtreeMemos::MARK_EVERY_FRAMES) {
                for (CacheEntry* e : memo.entries) e->lastFrame = f_.memos->frame();
                memo.marked = f_.memos->frame();
            }
            gathered_.entries.insert(gathered_.entries.end(), memo.entries.begin(),
                                     memo.entries.end());
            gathered_.contents.insert(gathered_.contents.end(), memo.contents.begin(),
                                      memo.contents.end());
            return;
        }
        const size_t ops0 = out_.size(), entries0 = gathered_.entries.size(),
                     contents0 = gathered_.contents.size();
        const int unsettled0 = gathered_.unsettled;
        contentAndChildren(o, m, ct, false);
        // Kept only for a subtree that held still since the last frame, so one that changes
        // every frame copies nothing.
        memo.ready = same && gathered_.unsettled == unsettled0;
        memo.ops.clear();
        memo.entries.clear();
        memo.contents.clear();
        if (memo.ready) {
            memo.ops.assign(out_.begin() + static_cast<ptrdiff_t>(ops0), out_.end());
            memo.entries.assign(gathered_.entries.begin() + static_cast<ptrdiff_t>(entries0),
                                gathered_.entries.end());
            memo.contents.assign(gathered_.contents.begin() + static_cast<ptrdiff_t>(contents0),
                                 gathered_.contents.end());
        }
        memo.marked = f_.memos->frame();  // its entries were all just used
        memo.revision = o.subtreeRevision();
        memo.matrix = m;
        memo.ct = ct;
        memo.width = f_.width;
        memo.height = f_.height;
        memo.scale = f_.scale;
        memo.offsetX = f_.offsetX;
        memo.offsetY = f_.offsetY;
        memo.stageToDevice = f_.stageToDevice;
        memo.quality = quality_;
        memo.masksVersion = f_.masksVersion;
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
    // The object's cache entry, gathered for the memos of the containers above it.
    CacheEntry& entry(const DisplayObject& o) {
        CacheEntry& e = store_.entryFor(o);
        gathered_.entries.push_back(&e);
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
        using Kind = SubtreeMemo::Content::Kind;
        if (g) gathered_.contents.push_back({Kind::Drawing, g, nullptr, g->revision()});
        if (tf) gathered_.contents.push_back({Kind::Text, tf, nullptr, tf->contentVersion()});
        if (g && (g->commands().empty() || g->inkless())) return;  // nothing to see
        if (!g && !tf && !(svg && svg->valid())) return;

        // A picture is made at the object's own device scale once that holds still, so a still
        // blit is a plain copy at any window size; while the scale moves, steps of it are
        // counted from the render's scale.
        CacheEntry& e = entry(o);
        const double scale = pictureScale(e, axisScale(m), f_.scale);
        if (scale != e.exactScale) ++gathered_.unsettled;  // still counting its frames
        const uint64_t version = svg ? 0 : g ? g->revision() : tf->contentVersion();
        const bool sameArt = e.picture && e.version == version && e.quality == quality_;
        // Made for another render scale, with the same content: it may be drawn scaled while
        // this frame's time for making pictures has run out.
        const bool forNewScale =
            sameArt && e.scale != scale && e.madeFor != f_.scale && f_.spreadRemakes;
        const bool canWait = forNewScale && !store_.roomToRemake();
        if (canWait && !svg) ++gathered_.unsettled;
        if (svg && forNewScale) {
            // Art for the new scale is made off the frame loop, kept here once it is done; a
            // tinted one waits for room in the frame's time, as its tinted copy is made here.
            auto made = alphaOnly(ct) || store_.roomToRemake()
                            ? svg->art()->pictureWhenMade(svg->elementId(), scale, quality_)
                            : std::nullopt;
            if (made) {
                e.picture = std::move(*made);
                e.scale = scale;
                e.madeFor = f_.scale;
            } else {
                ++gathered_.unsettled;  // drawn scaled until its picture comes in
            }
        } else if ((!sameArt || e.scale != scale) && !canWait) {
            const auto t0 = std::chrono::steady_clock::now();
            if (svg) {
                e.picture = svg->art()->picture(svg->elementId(), scale, quality_);
            } else {
                e.picture = rasterise(g, tf, scale, quality_);
                if (e.picture) ++stats_.picturesMade;
            }
            e.version = version;
            e.scale = scale;
            e.madeFor = f_.scale;
            e.quality = quality_;
            store_.madePicture(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
        const bool interim = e.scale != scale;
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
                const auto t0 = std::chrono::steady_clock::now();
                e.tinted = transformedCopy(*e.picture, ct);
                store_.madePicture(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count());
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
        if (!plain && !still) ++gathered_.unsettled;  // turned, not yet held
        // A picture shown scaled only until its own comes in is never turned into one held: that
        // would cost as much as making its own, at a filter that may cost many times more.
        if (!plain && still && !interim) {
            const bool kept = e.held && e.heldSource == shown && sameMatrix(e.heldLinear, linear);
            if (kept || turnInto(e, *shown, linear, filterFor(quality_, true), stats_)) {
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
        op.interim = interim;
        op.alpha = paintAlpha;
        op.bounds = r;
    }

    static Matrix linearPart(Matrix m) {
        m.tx = m.ty = 0;
        return m;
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

    void bitmap(const Bitmap& b, const Matrix& m, const ColorTransform& ct) {
        const auto& data = b.bitmapData();
        gathered_.contents.push_back({SubtreeMemo::Content::Kind::Bitmap, &b, data.get(),
                                      data ? data->version() : 0, b.smoothing()});
        if (!data || data->empty()) return;
        Matrix pm = m;
        CacheEntry& e = entry(b);
        const Matrix linear = linearPart(pm);
        const bool still = linearHolds(e, linear);
        const bool plain = snap(pm);
        if (!plain && !still) ++gathered_.unsettled;  // turned, not yet held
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
                made = turnInto(e, copy ? *copy : source, linear,
                                filterFor(quality_, b.smoothing()), stats_);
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
            Lister(inner, store_, quality_, stats_, op.inner, gathered_, useMemos_)
                .contentAndChildren(o, shift * m, ct, false);
        }
        if (mask) {
            // The mask is drawn where it stands, which may be outside this subtree.
            ++gathered_.unsettled;
            op.masked = true;
            Frame mf = f_;
            mf.width = w;
            mf.height = h;
            mf.offsetX = f_.offsetX + x0;
            mf.offsetY = f_.offsetY + y0;
            const Matrix md = translation(-mf.offsetX, -mf.offsetY) * f_.stageToDevice *
                              mask->concatenatedMatrix();
            Lister(mf, store_, quality_, stats_, op.maskOps, gathered_, false)
                .node(*mask, md, ColorTransform{}, true);
        }
        CacheEntry& e = entry(o);
        if (!e.group || !sameDrawing(e.group->op, op)) {
            e.group = std::make_shared<GroupMemo>();
            e.group->op = op;
        }
        op.memo = e.group;
        out_.push_back(std::move(op));
    }

    Frame& f_;
    PictureCache& store_;
    RenderQuality quality_;
    Renderer::Stats& stats_;
    std::vector<DrawOp>& out_;
    Gathered& gathered_;
    bool useMemos_;
};

}  // namespace

void listTree(const DisplayObject& root, const Matrix& m, Frame& f, PictureCache& cache,
              RenderQuality quality, Renderer::Stats& stats, std::vector<DrawOp>& out) {
    DisplayObject::listingStarts();
    // The picture cache's count of frames, as the entries it marks carry it.
    if (f.memos) f.memos->nextFrame(cache.entryFor(root).lastFrame);
    Gathered gathered;
    Lister(f, cache, quality, stats, out, gathered).node(root, m, ColorTransform{});
}

void listContent(const DisplayObject& object, const Matrix& m, Frame& f, PictureCache& cache,
                 RenderQuality quality, Renderer::Stats& stats, std::vector<DrawOp>& out) {
    Gathered gathered;
    Lister(f, cache, quality, stats, out, gathered, false)
        .contentAndChildren(object, m, ColorTransform{}, false);
}

}  // namespace display::render
