#include "display/render/Painter.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "display/Filters.h"
#include "display/Picture.h"
#include "display/PictureTools.h"
#include "display/TextField.h"
#include "display/render/Raster.h"
#include "display/render/RenderMath.h"

namespace display::render {

namespace {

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
        if (!src && !pic->inPieces()) return false;
        // paint_with_alpha's own mask: the alpha as a 16-bit colour, rounded.
        pixman_image_t* mask = nullptr;
        if (alpha < 1) {
            const pixman_color_t c{
                0, 0, 0, static_cast<uint16_t>(std::clamp(alpha, 0.0, 1.0) * 65535.0 + 0.5)};
            mask = pixman_image_create_solid_fill(&c);
        }
        const pixman_op_t how = copy ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
        if (pic->inPieces()) {
            // Only its pieces and its colour area have pixels; everywhere else it is clear.
            const Picture::Area& c = pic->colourArea();
            if (c.width > 0) {
                const PixelRect at{c.x + dx, c.y + dy, c.width, c.height};
                for (const PixelRect& p : pieces) {
                    const PixelRect r = intersect(at, p);
                    if (!r.empty())
                        pixman_image_composite32(how, pic->evenFill(), mask, target_, 0, 0, 0, 0,
                                                 r.x, r.y, r.width, r.height);
                }
            }
            for (const Picture::Piece& piece : pic->pieces()) {
                const PixelRect at{piece.area.x + dx, piece.area.y + dy, piece.area.width,
                                   piece.area.height};
                for (const PixelRect& p : pieces) {
                    const PixelRect r = intersect(at, p);
                    if (r.empty()) continue;
                    pixman_image_composite32(how, piece.pixels, mask, target_, r.x - at.x,
                                             r.y - at.y, 0, 0, r.x, r.y, r.width, r.height);
                }
            }
            if (mask) pixman_image_unref(mask);
            ++stats_.objectsDrawn;
            return true;
        }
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

    // Adds to the path the parts of `area` inside the clips; true when there are any.
    static bool addClipped(cairo_t* cr, const PixelRect& area, const PixelRect* clips, size_t n) {
        bool any = false;
        for (size_t k = 0; k < n; ++k) {
            const PixelRect r = intersect(area, clips[k]);
            if (r.empty()) continue;
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            any = true;
        }
        return any;
    }

    void blit(cairo_t* cr, const Picture& pic, const DrawOp& op, const PixelRect* clips, size_t n,
              double alpha, bool smoothing) {
        if (op.plain && pic.inPieces()) {
            // Each piece where it lies, and the colour area as its one pixel repeated, through
            // the clips they reach.
            const int dx = static_cast<int>(op.matrix.tx), dy = static_cast<int>(op.matrix.ty);
            const auto part = [&](const Picture::Area& a, cairo_surface_t* surface, bool repeat) {
                cairo_save(cr);
                if (addClipped(cr, {a.x + dx, a.y + dy, a.width, a.height}, clips, n)) {
                    cairo_clip(cr);
                    if (repeat && alpha >= 1) {
                        // An opaque blit of the colour is a fill of it: Cairo widens the colour
                        // to the 16 bits evenFill() has, and composites it as pixman does.
                        const uint32_t c = pic.evenColour();
                        const double a = (c >> 24) / 255.0;
                        const auto channel = [&](int shift) {
                            return ((c >> shift) & 0xFF) / 255.0 / a;
                        };
                        cairo_set_source_rgba(cr, channel(16), channel(8), channel(0), a);
                        cairo_paint(cr);
                    } else {
                        paintPicture(cr, surface, a.x, a.y, op, alpha, smoothing, repeat);
                    }
                }
                cairo_restore(cr);
            };
            if (pic.evenPattern() && pic.colourArea().width > 0)
                part(pic.colourArea(), pic.evenPattern(), true);
            for (const Picture::Piece& piece : pic.pieces()) part(piece.area, piece.surface, false);
            ++stats_.objectsDrawn;
            return;
        }
        if (op.plain && sparse(pic)) {
            // A picture mostly clear (a layer of bubbles across the screen) is copied only
            // where it has ink: the rest would cost as much and change nothing.
            // The inked rectangles it reaches make one clip of whole-pixel boxes, composited
            // in one call.
            const int dx = static_cast<int>(op.matrix.tx), dy = static_cast<int>(op.matrix.ty);
            bool any = false;
            cairo_save(cr);
            for (const auto& a : pic.inked())
                any = addClipped(cr, {a.x + dx, a.y + dy, a.width, a.height}, clips, n) || any;
            if (any) {
                cairo_clip(cr);
                paintPicture(cr, pic.surface, 0, 0, op, alpha, smoothing);
            }
            cairo_restore(cr);
            ++stats_.objectsDrawn;
            return;
        }
        // A picture kept in pieces is put together whole for a blit that filters it.
        cairo_surface_t* whole = pic.wholeSurface();
        if (!whole) return;
        cairo_save(cr);
        if (!op.plain) {
            // A turned or scaled picture is composited only over the whole pixels it can
            // reach: an axis-aligned clip is cheap, one under the turned matrix is a mask.
            for (size_t k = 0; k < n; ++k)
                cairo_rectangle(cr, clips[k].x, clips[k].y, clips[k].width, clips[k].height);
            cairo_clip(cr);
        }
        paintPicture(cr, whole, 0, 0, op, alpha, smoothing);
        cairo_restore(cr);
        cairo_surface_destroy(whole);
        ++stats_.objectsDrawn;
    }

    // Paints `surface`, whose first pixel lies at (x, y) of the op's picture (repeated all
    // over when `repeat`: the clip keeps it in place).
    void paintPicture(cairo_t* cr, cairo_surface_t* surface, int x, int y, const DrawOp& op,
                      double alpha, bool smoothing, bool repeat = false) {
        const cairo_matrix_t cm = toCairo(op.matrix);
        cairo_set_matrix(cr, &cm);
        cairo_set_source_surface(cr, surface, x, y);
        if (repeat) cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(cairo_get_source(cr), op.plain ? CAIRO_FILTER_NEAREST
                                                       : op.interim
                                                           ? interimFilterFor(quality_)
                                                           : filterFor(quality_, smoothing));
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

// Runs `paint` with a context on the pixels.
template <class Paint>
void onPixels(uint32_t* pixels, int width, int height, int strideBytes, Paint&& paint) {
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, strideBytes);
    cairo_t* cr = cairo_create(s);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
}

}  // namespace

void paintAll(uint32_t* pixels, int width, int height, int strideBytes,
              const std::vector<DrawOp>& ops, RenderQuality quality, double scale,
              Renderer::Stats& stats) {
    onPixels(pixels, width, height, strideBytes,
             [&](cairo_t* cr) { Painter(quality, scale, stats).ops(cr, ops); });
}

void paintRegions(uint32_t* pixels, int width, int height, int strideBytes,
                  const std::vector<DrawOp>& ops, const std::vector<PixelRect>& regions,
                  RenderQuality quality, double scale, Renderer::Stats& stats) {
    onPixels(pixels, width, height, strideBytes, [&](cairo_t* cr) {
        Painter(quality, scale, stats).ops(cr, ops, regions, pixels, strideBytes / 4);
    });
}

}  // namespace display::render
