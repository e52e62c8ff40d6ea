/*
 * Answers questions about a picture's pixels and can trade its single surface for smaller pieces.
 * The scans inked, opaque, even and solid each run once and keep their result, guarded by a flag,
 * so they describe the pixels as they were at the first call. A blit can use them to skip clear
 * parts or to treat opaque and one-coloured parts more cheaply. compact runs all four while the
 * surface exists, then copies the inked areas into pieces, keeps one even colour apart and
 * releases the surface. wholeSurface puts the picture together again from those parts.
 */
#include "display/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace display {

Picture::~Picture() {
    // The pixman images only borrow the memory of their cairo surfaces, so each image is released
    // before the surface under it.
    if (evenPattern_) cairo_surface_destroy(evenPattern_);
    for (Piece& p : pieces_) {
        pixman_image_unref(p.pixels);
        cairo_surface_destroy(p.surface);
    }
    if (evenFill_) pixman_image_unref(evenFill_);
    if (pixels_) pixman_image_unref(pixels_);
    if (surface) cairo_surface_destroy(surface);
}

pixman_image_t* Picture::pixels() const {
    // Also the way out for a compacted picture: it has neither surface nor pixels_, so the result
    // is null and the caller has to work from the pieces.
    if (pixels_ || !surface || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return pixels_;
    // Drawing that cairo still holds back must reach memory before the pixels are read directly.
    // The image made below is a view of that same memory, not a copy.
    cairo_surface_flush(surface);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    if (!data) return nullptr;
    pixels_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width(), height(), data,
                                       cairo_image_surface_get_stride(surface));
    return pixels_;
}

int Picture::width() const {
    // compact records the size in width_ and height_, as there is no surface left to ask
    // afterwards.
    return surface ? cairo_image_surface_get_width(surface) : width_;
}
int Picture::height() const {
    return surface ? cairo_image_surface_get_height(surface) : height_;
}

size_t Picture::heldBytes() const {
    return inPieces_ ? pieceBytes_ : bytes();
}

namespace {

// The bounds of the ink within x0..x1 by y0..y1, which holds some: a run of tiles shrunk to what
// it really covers, so a round bubble moving by a pixel damages little more than itself.
Picture::Area inkBounds(const unsigned char* data, int stride, int x0, int y0, int x1, int y1) {
    // The bounds start inside out, so the first row with ink sets them all. With no ink they would
    // stay that way and give a negative size, hence the demand that the range holds some.
    int left = x1, right = x0, top = y1, bottom = y0;
    for (int y = y0; y < y1; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        int first = x0;
        while (first < x1 && !(row[first] >> 24)) ++first;
        if (first == x1) continue;
        // Needs no lower bound: the pixel at first has ink and stops the search.
        int last = x1 - 1;
        while (!(row[last] >> 24)) --last;
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace

namespace {
// The side of the square tiles ink is looked for in.
constexpr int INK_TILE = 32;
}  // namespace

const std::vector<Picture::Area>& Picture::inked() const {
    if (inkedFound_ || !surface) return inked_;
    // Set before the work, so a surface without readable data is not tried again.
    inkedFound_ = true;
    constexpr int TILE = INK_TILE;
    cairo_surface_flush(surface);
    const int w = width(), h = height();
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data) return inked_;
    for (int ty = 0; ty < h; ty += TILE) {
        const int th = std::min(TILE, h - ty);
        int runStart = -1;
        // The loop takes one step past the right edge, where ink stays false and closes a run that
        // reaches it. For a width of 70 the tiles start at 0, 32 and 64; the step at 96 ends the
        // run, cut back to 70.
        for (int tx = 0;; tx += TILE) {
            bool ink = false;
            if (tx < w) {
                const int tw = std::min(TILE, w - tx);
                for (int y = ty; y < ty + th && !ink; ++y) {
                    const auto* row = reinterpret_cast<const uint32_t*>(
                        data + static_cast<ptrdiff_t>(y) * stride);
                    for (int x = tx; x < tx + tw; ++x)
                        if (row[x] >> 24) {
                            ink = true;
                            break;
                        }
                }
            }
            if (ink && runStart < 0) runStart = tx;
            if (!ink && runStart >= 0) {
                inked_.push_back(inkBounds(data, stride, runStart, ty, std::min(tx, w), ty + th));
                runStart = -1;
            }
            if (tx >= w) break;
        }
    }
    return inked_;
}

namespace {

// The longest run of the middle row whose pixels all go together (`alike(first, pixel)`, with
// `first` the run's first pixel), grown up and down while every row keeps it: panels and
// backgrounds, whose corners may be round, come out nearly whole. Empty when no pixel of the
// row starts a run.
template <class Alike>
Picture::Area middleRun(cairo_surface_t* surface, int w, int h, Alike alike) {
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || w <= 0 || h <= 0 || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return {};
    auto row = [&](int y) {
        return reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    };
    const int mid = h / 2;
    const uint32_t* r = row(mid);
    int bestX = 0, bestW = 0;
    for (int x = 0; x < w;) {
        // Comparing a pixel with itself asks whether it may start a run at all. For opaque a
        // see-through pixel fails here; for even each pixel passes, so a clear stretch can win
        // too.
        if (!alike(r[x], r[x])) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < w && alike(r[start], r[x])) ++x;
        // Strictly longer, so the leftmost of equal runs is kept.
        if (x - start > bestW) {
            bestX = start;
            bestW = x - start;
        }
    }
    if (bestW <= 0) return {};
    const uint32_t first = r[bestX];
    // Rows are held against the first pixel of the middle row, so the whole area agrees with one
    // pixel. A filled panel of 100 by 40 with corners of radius 8 starts from row 20 and grows
    // over rows 8 to 31, giving 0, 8, 100, 24.
    auto keeps = [&](int y) {
        const uint32_t* p = row(y);
        for (int x = bestX; x < bestX + bestW; ++x)
            if (!alike(first, p[x])) return false;
        return true;
    };
    int top = mid, bottom = mid + 1;
    while (top > 0 && keeps(top - 1)) --top;
    while (bottom < h && keeps(bottom)) ++bottom;
    return {bestX, top, bestW, bottom - top};
}

}  // namespace

const Picture::Area& Picture::opaque() const {
    if (opaqueFound_ || !surface) return opaque_;
    opaqueFound_ = true;
    opaque_ = middleRun(surface, width(), height(),
                        [](uint32_t, uint32_t px) { return (px >> 24) == 0xFF; });
    return opaque_;
}

const Picture::Area& Picture::even() const {
    if (evenFound_ || !surface) return even_;
    evenFound_ = true;
    even_ = middleRun(surface, width(), height(),
                      [](uint32_t first, uint32_t px) { return px == first; });
    if (even_.width > 0) {
        const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
        // Cairo gives the stride in bytes; the pixels are indexed as 32-bit words.
        const int stride = cairo_image_surface_get_stride(surface) / 4;
        evenColour_ = data[static_cast<ptrdiff_t>(even_.y) * stride + even_.x];
    }
    return even_;
}

pixman_image_t* Picture::evenFill() const {
    if (evenFill_) return evenFill_;
    // Called for evenColour_, which it fills in. After compact it returns at once and the colour
    // found earlier is used.
    even();
    // Premultiplied, as the pixels are; 8 bits widen to 16 exactly.
    const auto wide = [&](int shift) {
        // 0x80 becomes 0x8080 and 0xFF becomes 0xFFFF.
        return static_cast<uint16_t>(((evenColour_ >> shift) & 0xFF) * 257);
    };
    const pixman_color_t c{wide(16), wide(8), wide(0), wide(24)};
    evenFill_ = pixman_image_create_solid_fill(&c);
    return evenFill_;
}

const std::vector<Picture::Area>& Picture::solid() const {
    if (solidFound_ || !surface) return solid_;
    solidFound_ = true;
    constexpr int TILE = 32;
    constexpr size_t MOST = 16;
    cairo_surface_flush(surface);
    const int w = width(), h = height();
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return solid_;
    std::vector<Area> open;  // runs of the tile row above, grown down while the next row has them
    std::vector<Area> found;
    // Only whole tiles count, so a strip narrower than 32 at the right or bottom is left out: the
    // areas may miss opaque pixels but never take in one that is not.
    for (int ty = 0; ty + TILE <= h; ty += TILE) {
        std::vector<Area> runs;
        int runStart = -1;
        for (int tx = 0;; tx += TILE) {
            // A tile that would pass the right edge counts as not full, which closes an open run.
            // For a width of 100 the tile at 96 fails and the run from 0 ends 96 wide.
            bool full = tx + TILE <= w;
            for (int y = ty; y < ty + TILE && full; ++y) {
                const auto* row =
                    reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
                for (int x = tx; x < tx + TILE; ++x)
                    if ((row[x] >> 24) != 0xFF) {
                        full = false;
                        break;
                    }
            }
            if (full && runStart < 0) runStart = tx;
            if (!full && runStart >= 0) {
                runs.push_back({runStart, ty, tx - runStart, TILE});
                runStart = -1;
            }
            if (tx + TILE > w) break;
        }
        std::vector<Area> next;
        for (Area r : runs) {
            auto same = std::find_if(open.begin(), open.end(), [&](const Area& o) {
                return o.x == r.x && o.width == r.width;
            });
            // Only a run with the same left edge and width continues the one above. Runs 96 wide
            // at rows 0 and 32 become one area 64 high; a run of another width starts its own.
            if (same != open.end()) {
                r.y = same->y;
                r.height += same->height;
                open.erase(same);
            }
            next.push_back(r);
        }
        // Whatever is left in open found no match in this row and can grow no further.
        found.insert(found.end(), open.begin(), open.end());
        open = std::move(next);
    }
    found.insert(found.end(), open.begin(), open.end());
    // Largest first, so the cut to MOST drops the areas that matter least.
    std::sort(found.begin(), found.end(), [](const Area& a, const Area& b) {
        return static_cast<long>(a.width) * a.height > static_cast<long>(b.width) * b.height;
    });
    if (found.size() > MOST) found.resize(MOST);
    solid_ = std::move(found);
    return solid_;
}

namespace {

// Whether pixels [from, to) of a row are all clear: colour and alpha nought.
bool clearRun(const uint32_t* row, int from, int to) {
    // An empty range counts as clear, which clearOutside relies on when a span reaches the edge.
    uint32_t any = 0;
    for (int x = from; x < to; ++x) any |= row[x];
    return any == 0;
}

const uint32_t* rowOf(const unsigned char* data, int stride, int y) {
    return reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
}

// The area shrunk to the pixels in it that are not clear; empty when it has none.
Picture::Area shrunkToPixels(const unsigned char* data, int stride, Picture::Area a) {
    // Rows go first. Once one with a pixel is found, the column loops are sure to stop before the
    // width runs out. The whole pixel is tested here, not just its alpha as in inkBounds.
    while (a.height > 0 && clearRun(rowOf(data, stride, a.y), a.x, a.x + a.width)) {
        ++a.y;
        --a.height;
    }
    while (a.height > 0 && clearRun(rowOf(data, stride, a.y + a.height - 1), a.x, a.x + a.width))
        --a.height;
    if (a.height <= 0) return {};
    const auto columnClear = [&](int x) {
        for (int y = a.y; y < a.y + a.height; ++y)
            if (rowOf(data, stride, y)[x]) return false;
        return true;
    };
    while (a.width > 0 && columnClear(a.x)) {
        ++a.x;
        --a.width;
    }
    while (a.width > 0 && columnClear(a.x + a.width - 1)) --a.width;
    return a;
}

// Whether every pixel outside the areas is clear.
bool clearOutside(const unsigned char* data, int stride, int w, int h,
                  const std::vector<Picture::Area>& areas) {
    std::vector<std::pair<int, int>> spans;
    for (int y = 0; y < h; ++y) {
        spans.clear();
        for (const Picture::Area& a : areas)
            if (y >= a.y && y < a.y + a.height) spans.push_back({a.x, a.x + a.width});
        // Sorted by left edge, so one sweep checks just the gaps. In a row 100 wide, spans 10 to
        // 40 and 30 to 60 leave 0 to 10 and 60 to 100 to look at; the max below copes with the
        // overlap.
        std::sort(spans.begin(), spans.end());
        const uint32_t* row = rowOf(data, stride, y);
        int x = 0;
        for (const auto& [from, to] : spans) {
            if (from > x && !clearRun(row, x, from)) return false;
            x = std::max(x, to);
        }
        if (!clearRun(row, x, w)) return false;
    }
    return true;
}

}  // namespace

// Returns true once the picture is in pieces. The members that describe the picture's form change
// only after each piece has been made, so on a false return the surface is still there and the
// picture draws as before.
bool Picture::compact() {
    // Smaller pictures, or pixels in too many pieces, save too little for a blit in pieces.
    constexpr long LEAST_PIXELS = 256 * 256;
    constexpr size_t MOST_PIECES = 256;
    if (inPieces_) return true;
    if (!surface || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return false;
    const int w = width(), h = height();
    if (static_cast<long>(w) * h < LEAST_PIXELS) return false;
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (!data) return false;
    // What blits ask of the pixels, found while they are whole.
    const auto& ink = inked();
    // Called only to store their results: once the surface is gone these scans can no longer run,
    // and return what they found here.
    opaque();
    solid();
    const Area e = even();
    // A stretch of one colour that is not clear is kept as that colour alone; the inked areas
    // lose what it covers, as up to four bands around it, each shrunk to its pixels.
    const bool coloured = (evenColour_ != 0) && e.width > 0 && e.height > 0;
    std::vector<Area> areas;
    for (const Area& a : ink) {
        // The overlap of the inked area with the even one; it is empty when l reaches r or t
        // reaches b, and the area is then kept whole.
        const int l = std::max(a.x, e.x), t = std::max(a.y, e.y);
        const int r = std::min(a.x + a.width, e.x + e.width);
        const int b = std::min(a.y + a.height, e.y + e.height);
        if (!coloured || l >= r || t >= b) {
            areas.push_back(a);
            continue;
        }
        // Above, below, left and right, without overlap. An area of 0, 0, 100, 100 around an even
        // one of 20, 30, 40, 50 gives 0, 0, 100, 30, then 0, 80, 100, 20, then 0, 30, 20, 50 and
        // 60, 30, 40, 50.
        for (const Area band :
             {Area{a.x, a.y, a.width, t - a.y}, Area{a.x, b, a.width, a.y + a.height - b},
              Area{a.x, t, l - a.x, b - t}, Area{r, t, a.x + a.width - r, b - t}}) {
            if (band.width <= 0 || band.height <= 0) continue;
            const Area inside = shrunkToPixels(data, stride, band);
            if (inside.width > 0) areas.push_back(inside);
        }
    }
    if (areas.size() > MOST_PIECES) return false;
    long kept = 0;
    for (const Area& a : areas) kept += static_cast<long>(a.width) * a.height;
    // The pieces may hold at most half the pixels: of 512 by 512, that is 131072. The even area is
    // not counted, as it costs a single colour.
    if (kept * 2 > static_cast<long>(w) * h) return false;
    // The areas are found by alpha: a pixel outside them with colour but no alpha (never made
    // by drawing, but possible) would be lost, so the picture stays whole.
    std::vector<Area> covered = areas;
    if (coloured) covered.push_back(e);
    if (!clearOutside(data, stride, w, h, covered)) return false;
    std::vector<Piece> pieces;
    size_t bytes = 0;
    bool failed = false;
    for (const Area& a : areas) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, a.width, a.height);
        unsigned char* to = cairo_image_surface_get_data(s);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || !to) {
            cairo_surface_destroy(s);
            failed = true;
            break;
        }
        const int toStride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < a.height; ++y) {
            // Copied row by row, since the stride of the piece differs from that of the picture; a
            // pixel takes 4 bytes.
            const unsigned char* from =
                data + static_cast<ptrdiff_t>(a.y + y) * stride + static_cast<ptrdiff_t>(a.x) * 4;
            std::copy(from, from + static_cast<ptrdiff_t>(a.width) * 4,
                      to + static_cast<ptrdiff_t>(y) * toStride);
        }
        cairo_surface_mark_dirty(s);
        pixman_image_t* px = pixman_image_create_bits(PIXMAN_a8r8g8b8, a.width, a.height,
                                                      reinterpret_cast<uint32_t*>(to), toStride);
        // Stored before px is checked, so that the clean-up below also releases the surface of a
        // piece whose image could not be made.
        pieces.push_back({a, s, px});
        bytes += static_cast<size_t>(toStride) * static_cast<size_t>(a.height);
        if (!px) {
            failed = true;
            break;
        }
    }
    if (failed) {
        for (Piece& p : pieces) {
            if (p.pixels) pixman_image_unref(p.pixels);
            cairo_surface_destroy(p.surface);
        }
        return false;
    }
    width_ = w;
    height_ = h;
    pieces_ = std::move(pieces);
    pieceBytes_ = bytes;
    if (coloured) {
        colourArea_ = e;
        evenPattern_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        if (unsigned char* px = cairo_image_surface_get_data(evenPattern_)) {
            *reinterpret_cast<uint32_t*>(px) = evenColour_;
            cairo_surface_mark_dirty(evenPattern_);
        }
    }
    inPieces_ = true;
    // The view goes before the surface whose memory it borrows. Both pointers are cleared, as the
    // destructor releases whatever is still set and a null surface sends width and height to the
    // stored size.
    if (pixels_) pixman_image_unref(pixels_);
    pixels_ = nullptr;
    cairo_surface_destroy(surface);
    surface = nullptr;
    return true;
}

cairo_surface_t* Picture::wholeSurface() const {
    // Either way the caller gets a reference of its own to destroy. Here it shares the picture's
    // own surface, so drawing on it changes the picture; the surface built below is a separate
    // copy.
    if (surface) return cairo_surface_reference(surface);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width(), height());
    unsigned char* data = cairo_image_surface_get_data(s);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || !data) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    const int stride = cairo_image_surface_get_stride(s);
    // A new image surface starts out clear, so only the even area and the pieces need writing.
    // They do not overlap, and their order does not matter.
    for (int y = colourArea_.y; y < colourArea_.y + colourArea_.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        std::fill(row + colourArea_.x, row + colourArea_.x + colourArea_.width, evenColour_);
    }
    for (const Piece& p : pieces_) {
        const unsigned char* from = cairo_image_surface_get_data(p.surface);
        const int fromStride = cairo_image_surface_get_stride(p.surface);
        for (int y = 0; y < p.area.height; ++y) {
            const unsigned char* row = from + static_cast<ptrdiff_t>(y) * fromStride;
            std::copy(row, row + static_cast<ptrdiff_t>(p.area.width) * 4,
                      data + static_cast<ptrdiff_t>(p.area.y + y) * stride +
                          static_cast<ptrdiff_t>(p.area.x) * 4);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

double pictureScaleFor(double wanted) {
    // A scale that is zero, negative or not finite has no usable logarithm and falls back to 1.
    if (!std::isfinite(wanted) || wanted <= 0) return 1;
    // Rounds up to the next quarter power of two, so nearby scales share one value and the picture
    // is not made smaller than wanted within the limits. 1.5 gives 2.34 quarter steps, rounded to
    // 3, and so about 1.68. The small subtraction keeps a scale already on a step, such as 2, from
    // being pushed to the next by rounding error.
    const double steps = std::ceil(std::log2(wanted) * 4 - 1e-6);
    return std::clamp(std::exp2(steps / 4), 1.0 / 64, 64.0);
}

}  // namespace display
