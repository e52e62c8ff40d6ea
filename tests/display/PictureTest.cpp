// A picture kept compact (only its pieces with pixels, a stretch of one colour as that colour)
// must draw exactly what the whole picture draws, through every way a picture is drawn.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "display/Picture.h"
#include "display/PictureTools.h"
#include "display/render/DrawOp.h"
#include "display/render/Painter.h"
#include "display/render/PictureCache.h"
#include "display/render/Raster.h"
#include "display/render/RenderMath.h"

namespace {

using namespace display;
using namespace display::render;

// The frame is larger than the 640 x 540 test pictures, so ground can show beside them.
constexpr int W = 700, H = 560;

// A picture of `w` x `h` pixels drawn by `draw` on a context in its pixels.
template <class Draw>
PicturePtr drawn(int w, int h, Draw draw) {
    PicturePtr p = newPicture({0, 0, w, h}, 1);
    cairo_t* cr = pictureContext(*p, RenderQuality::High);
    draw(cr);
    cairo_destroy(cr);
    // Cairo may hold drawing back, so it must be flushed before the pixels are read through the
    // data pointer.
    cairo_surface_flush(p->surface);
    return p;
}

// A few soft round bubbles and an opaque square (which a plain blit copies rather than blends)
// across a mostly clear layer.
void bubbles(cairo_t* cr) {
    // Fractional centres and radii leave partly covered pixels round each bubble, so alpha varies
    // along the edges even for the opaque one.
    const struct {
        double x, y, r;
        double red, green, blue, alpha;
    } dots[] = {{60.3, 50.7, 30.2, 0.2, 0.6, 0.9, 0.5},
                {400.5, 90.25, 55, 1, 1, 1, 0.3},
                {250, 300.5, 12.7, 0.9, 0.2, 0.1, 1},
                {590.2, 420.8, 70.1, 0.4, 0.9, 0.5, 0.8},
                {120.9, 460.1, 40, 0.1, 0.1, 0.1, 0.65}};
    for (const auto& d : dots) {
        cairo_set_source_rgba(cr, d.red, d.green, d.blue, d.alpha);
        cairo_arc(cr, d.x, d.y, d.r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.8, 0.7, 0.1);
    // Whole coordinates put the square's edges on pixel borders, so no pixel of it is partly
    // covered.
    cairo_rectangle(cr, 300, 150, 80, 80);
    cairo_fill(cr);
}

// A dimming veil of one colour with soft edges, and a dot of ink beside it.
void veil(cairo_t* cr) {
    cairo_set_source_rgba(cr, 14 / 255.0, 20 / 255.0, 28 / 255.0, 0.55);
    // Inside, all pixels share one value, which makes the even stretch. The fractional corner and
    // size leave a rim with other alphas, which cannot be kept as that colour.
    cairo_rectangle(cr, 10.5, 6.25, 540.3, 500.6);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 0.3, 0.2, 0.9);
    // The veil ends at x = 10.5 + 540.3 = 550.8 and the dot begins at 610.4 - 18 = 592.4, so clear
    // pixels lie between the two.
    cairo_arc(cr, 610.4, 520.6, 18, 0, 2 * M_PI);
    cairo_fill(cr);
}

// An opaque gradient under everything, so that every blend shows.
PicturePtr ground() {
    return drawn(W, H, [](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, W, H);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.9, 0.3, 0.2);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.1, 0.5, 0.8);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    });
}

DrawOp pictureOp(const PicturePtr& p, const Matrix& m, bool plain, double alpha, bool interim) {
    DrawOp op;
    op.kind = DrawOp::Kind::Picture;
    op.picture = p;
    op.matrix = m;
    op.plain = plain;
    op.alpha = alpha;
    op.interim = interim;
    // The bounds take in the whole frame rather than the picture's extent, so they hold for
    // whatever matrix is passed.
    op.bounds = {0, 0, W, H};
    return op;
}

std::vector<uint32_t> pixelsOf(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const auto* data = cairo_image_surface_get_data(s);
    std::vector<uint32_t> px;
    // Rows are copied one by one because the stride may be longer than the width; padding bytes
    // must not enter the comparison.
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        px.insert(px.end(), row, row + w);
    }
    return px;
}

std::vector<uint32_t> pixelsOf(const Picture& p) {
    // wholeSurface hands over a reference that is released here, whether the picture is in pieces
    // or still whole.
    cairo_surface_t* s = p.wholeSurface();
    std::vector<uint32_t> px = pixelsOf(s);
    cairo_surface_destroy(s);
    return px;
}

// The frame the ops paint: whole, or only over a few regions of a frame drawn before.
std::vector<uint32_t> frame(const std::vector<DrawOp>& ops, RenderQuality q, bool inRegions) {
    // Both frames of a comparison start from the same fill. When painting in regions, the pixels
    // outside them are compared too, so a blit that strays over an edge shows up.
    std::vector<uint32_t> px(static_cast<size_t>(W) * H, 0xFF336699u);
    Renderer::Stats stats;
    if (inRegions) {
        // The regions do not touch one another, and their edges run through the drawings. With the
        // first blit, for instance, the second bubble spans y from about 42 to 152, so the region
        // ending at 70 cuts it.
        const std::vector<PixelRect> regions = {
            {0, 0, W, 70}, {40, 120, 330, 210}, {420, 100, 250, 440}, {0, 380, 200, 180}};
        paintRegions(px.data(), W, H, W * 4, ops, regions, q, 1, stats);
    } else {
        paintAll(px.data(), W, H, W * 4, ops, q, 1, stats);
    }
    return px;
}

// The same drawing twice: one picture kept whole, the other compact.
struct Pair {
    const char* name;
    // Both are whole when pairs() returns; a test calls compact() on the second one itself.
    PicturePtr whole, compact;
};

std::vector<Pair> pairs() {
    std::vector<Pair> out;
    for (auto [name, draw] : {std::pair{"bubbles", &bubbles}, std::pair{"veil", &veil}}) {
        // The drawing is made twice because compact() changes a picture in place. A shared pointer
        // to one picture would compare it with itself.
        Pair p{name, drawn(640, 540, draw), drawn(640, 540, draw)};
        out.push_back(p);
    }
    return out;
}

TEST(CompactPicture, KeepsOnlyWhatHasPixelsAndGivesTheSamePixelsWhole) {
    for (const Pair& p : pairs()) {
        SCOPED_TRACE(p.name);
        // Taken while the picture still has its full surface. Afterwards heldBytes must be below a
        // quarter of this, while bytes keeps reporting the full size.
        const size_t wholeBytes = p.compact->heldBytes();
        ASSERT_TRUE(p.compact->compact());
        EXPECT_FALSE(p.compact->surface);
        EXPECT_LT(p.compact->heldBytes() * 4, wholeBytes);
        EXPECT_EQ(p.compact->bytes(), wholeBytes);
        EXPECT_EQ(p.compact->width(), 640);
        EXPECT_EQ(p.compact->height(), 540);
        EXPECT_EQ(pixelsOf(*p.compact), pixelsOf(*p.whole));
        // What blits ask of it stays as the whole picture found it.
        const auto same = [](const Picture::Area& a, const Picture::Area& b) {
            return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
        };
        ASSERT_EQ(p.compact->inked().size(), p.whole->inked().size());
        for (size_t k = 0; k < p.whole->inked().size(); ++k)
            EXPECT_TRUE(same(p.compact->inked()[k], p.whole->inked()[k]));
        EXPECT_TRUE(same(p.compact->opaque(), p.whole->opaque()));
        EXPECT_TRUE(same(p.compact->even(), p.whole->even()));
        EXPECT_EQ(p.compact->evenColour(), p.whole->evenColour());
        ASSERT_EQ(p.compact->solid().size(), p.whole->solid().size());
        // The veil's colour is kept as its colour alone; the bubbles' even stretch is clear.
        EXPECT_EQ(p.compact->colourArea().width > 0, std::string(p.name) == "veil");
    }
}

TEST(CompactPicture, StaysWholeWhenSmallMostlyInkedOrWithColourOutsideItsInk) {
    const struct {
        const char* name;
        PicturePtr picture;
    } rows[] = {
        {"small", drawn(200, 200, bubbles)},
        {"mostly inked", drawn(640, 540,
                               [](cairo_t* cr) {
                                   cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.5);
                                   // The disc spans x from 20 to 620 and is cut off at the top and
                                   // bottom, so leaving out the clear corners would save little.
                                   cairo_arc(cr, 320, 270, 300, 0, 2 * M_PI);
                                   cairo_fill(cr);
                               })},
        {"colour without alpha", drawn(640, 540,
                                       [](cairo_t* cr) {
                                           cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.5);
                                           // One small disc on a clear layer resembles the
                                           // bubbles, which do compact, so the refusal has to come
                                           // from the stray pixel written below.
                                           cairo_arc(cr, 100, 100, 30, 0, 2 * M_PI);
                                           cairo_fill(cr);
                                       })},
    };
    // Not drawable, but a picture's pixels are not trusted to be well made.
    auto* data =
        reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(rows[2].picture->surface));
    // This is row 400, column 500, in rows of 640 pixels. Its alpha is 0 but its colour is not,
    // and it lies far from the disc. Keeping only the inked pieces would lose it and change the
    // pixels.
    data[400 * 640 + 500] = 0x00102030u;
    // Cairo has to be told of pixels written behind its back, or it may go on using what it had
    // before.
    cairo_surface_mark_dirty(rows[2].picture->surface);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<uint32_t> before = pixelsOf(*r.picture);
        // A refusal must leave the picture as it was, with its surface kept and its pixels
        // unchanged.
        EXPECT_FALSE(r.picture->compact());
        EXPECT_TRUE(r.picture->surface);
        EXPECT_EQ(pixelsOf(*r.picture), before);
    }
}

TEST(CompactPicture, DrawsWhatTheWholePictureDrawsThroughEveryBlit) {
    // In radians, about 20 degrees. The matrix built from its sine and cosine turns without
    // scaling.
    const double turn = 0.35;
    // plain is set only for moves by whole pixels, where pixels map one to one. The other rows
    // resample, so a filter reads neighbours across the borders of pieces and of the one-colour
    // stretch, where a seam would show.
    const struct {
        const char* name;
        Matrix m;
        bool plain;
        double alpha;
        bool interim;
    } blits[] = {
        {"plain", translation(13, 7), true, 1, false},
        {"plain off the edge, translucent", translation(-20, 30), true, 0.45, false},
        {"scaled down", {0.73, 0, 0, 0.73, 5.5, 3.25}, false, 1, false},
        {"scaled up, translucent", {1.6, 0, 0, 1.3, -200.5, -90}, false, 0.7, false},
        {"scaled for a new size meanwhile", {0.5, 0, 0, 0.5, 40, 60}, false, 1, true},
        {"turned",
         {std::cos(turn), std::sin(turn), -std::sin(turn), std::cos(turn), 150, -20},
         false,
         1,
         false},
    };
    const PicturePtr under = ground();
    for (Pair& p : pairs()) {
        ASSERT_TRUE(p.compact->compact());
        // A picture goes through 6 blits, 4 qualities and 2 ways of painting, which makes 48
        // comparisons of two frames each.
        for (const auto& b : blits) {
            for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High,
                                    RenderQuality::Best}) {
                for (bool inRegions : {false, true}) {
                    SCOPED_TRACE(std::string(p.name) + ", " + b.name + ", quality " +
                                 std::to_string(static_cast<int>(q)) +
                                 (inRegions ? ", in regions" : ", whole frame"));
                    const auto ops = [&](const PicturePtr& pic) {
                        // The opaque ground is painted first, so an error in alpha changes the
                        // final colour too.
                        return std::vector<DrawOp>{
                            pictureOp(under, {}, true, 1, false),
                            pictureOp(pic, b.m, b.plain, b.alpha, b.interim)};
                    };
                    EXPECT_EQ(frame(ops(p.compact), q, inRegions),
                              frame(ops(p.whole), q, inRegions));
                }
            }
        }
    }
}

TEST(CompactPicture, TintedTurnedHeldAndMaskedCopiesAreTheWholePictures) {
    ColorTransform keepsClear;
    // Only colour changes here. A clear pixel keeps alpha 0 and so stays clear, which lets the
    // copy remain in pieces.
    keepsClear.redMultiplier = 0.4;
    keepsClear.greenOffset = 60;
    ColorTransform fillsClear;
    // A clear pixel gets alpha 0 + 40, so the copy has ink even where the compact picture holds no
    // pixels. Those gaps must be filled in the copy.
    fillsClear.alphaOffset = 40;
    fillsClear.blueOffset = -30;
    const PicturePtr under = ground();
    for (Pair& p : pairs()) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(p.compact->compact());
        for (const ColorTransform& ct : {keepsClear, fillsClear}) {
            const PicturePtr a = transformedCopy(*p.compact, ct), b = transformedCopy(*p.whole, ct);
            EXPECT_EQ(pixelsOf(*a), pixelsOf(*b));
        }
        EXPECT_TRUE(transformedCopy(*p.compact, keepsClear)->inPieces());
        // A turn held still is made once from the picture.
        CacheEntry held, heldWhole;
        Renderer::Stats stats;
        // Besides turning by about 18 degrees, this shrinks slightly: sqrt(0.9 * 0.9 + 0.3 * 0.3)
        // is about 0.95.
        const Matrix turn{0.9, 0.3, -0.3, 0.9, 0, 0};
        ASSERT_TRUE(turnInto(held, *p.compact, turn, CAIRO_FILTER_GOOD, stats));
        ASSERT_TRUE(turnInto(heldWhole, *p.whole, turn, CAIRO_FILTER_GOOD, stats));
        EXPECT_EQ(pixelsOf(*held.held), pixelsOf(*heldWhole.held));
        // Bubbles stay mostly clear turned; a turned veil is no longer one even stretch.
        EXPECT_EQ(held.held->inPieces(), std::string(p.name) == "bubbles");
        // In a group with a glow, cut by a mask that is itself compact.
        const auto group = [&](const PicturePtr& pic) {
            DrawOp g;
            g.kind = DrawOp::Kind::Group;
            // The group starts at (20, 10) and ends at (680, 550), inside the frame but short of
            // its edges, so its offset takes part in placing the content and the mask.
            g.x0 = 20;
            g.y0 = 10;
            g.w = 660;
            g.h = 540;
            g.bounds = {20, 10, 660, 540};
            // A glow spreads beyond the ink it comes from, so it reaches into areas that a compact
            // picture leaves out.
            g.filters = {GlowFilter{}};
            g.inner = {pictureOp(pic, translation(3, 4), true, 0.8, false)};
            g.masked = true;
            // The same picture serves as content and as mask, but under different matrices, so
            // their pieces do not line up. Where the mask holds no pixels it must count as clear
            // and hide the content.
            g.maskOps = {pictureOp(pic, {1.1, 0, 0, 0.9, -10, 25}, false, 1, false)};
            return std::vector<DrawOp>{pictureOp(under, {}, true, 1, false), g};
        };
        for (bool inRegions : {false, true})
            EXPECT_EQ(frame(group(p.compact), RenderQuality::High, inRegions),
                      frame(group(p.whole), RenderQuality::High, inRegions));
    }
}

}  // namespace
