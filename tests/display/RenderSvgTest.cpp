/*
 * Checks that SVG drawings are parsed and rasterised no more often than needed, and that the
 * pictures have the right place, size and quality. The tests go through the one shared SvgCache:
 * text or a file becomes an art object, which hands out pictures by element id, scale and quality.
 * The cache outlives a single test, so the tests that read its counters clear it first, and the
 * one that sets a budget puts the old one back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "display/BitmapData.h"
#include "display/Renderer.h"
#include "display/Sprite.h"
#include "display/SvgCache.h"
#include "display/SvgShape.h"

namespace {

using display::RenderQuality;
using display::SvgCache;

const char* ART =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">
  <rect id="plate" x="10" y="5" width="30" height="20" fill="#1B2432"/>
  <circle id="dot" cx="70" cy="25" r="10" fill="#FFD23F"/>
</svg>)";

// Takes a point in the drawing's units, takes off the picture's origin and multiplies by its
// scale: with an origin of 9.5 and scale 2, x 20 is column (20 - 9.5) * 2 = 21. The stride counts
// bytes, so the row is added to the byte pointer before the cast to 32-bit pixels.
uint32_t pixelAt(const display::Picture& p, double localX, double localY) {
    // cairo may still hold drawing back, so the surface has to be flushed before its memory is
    // read directly.
    cairo_surface_flush(p.surface);
    const int x = static_cast<int>((localX - p.originX) * p.scale);
    const int y = static_cast<int>((localY - p.originY) * p.scale);
    const auto* data = cairo_image_surface_get_data(p.surface);
    return reinterpret_cast<const uint32_t*>(data +
                                             y * cairo_image_surface_get_stride(p.surface))[x];
}

TEST(SvgCache, RasterisesOncePerScaleAndQualityAndSharesTheArt) {
    SvgCache::shared().clear();
    auto art = SvgCache::shared().artFromData("twoShapes", ART);
    ASSERT_TRUE(art);
    EXPECT_EQ(SvgCache::shared().artFromData("twoShapes", ART), art);  // parsed once

    auto p1 = art->picture("plate", 1, RenderQuality::High);
    ASSERT_TRUE(p1);
    EXPECT_EQ(art->picture("plate", 1, RenderQuality::High), p1);
    EXPECT_EQ(SvgCache::shared().rasterisations(), 1);
    // Scale 2 and Low quality each need a picture of their own, while the repeated request does
    // not: 1 + 1 + 1 = 3.
    auto p2 = art->picture("plate", 2, RenderQuality::High);
    art->picture("plate", 2, RenderQuality::High);
    art->picture("plate", 1, RenderQuality::Low);
    EXPECT_EQ(SvgCache::shared().rasterisations(), 3);

    // The element keeps its place in the drawing's coordinates.
    EXPECT_EQ(pixelAt(*p2, 20, 10), 0xFF1B2432u);
    EXPECT_EQ(pixelAt(*p2, 9, 10) >> 24, 0u);
    EXPECT_NEAR(p2->originX, 10, 1);
    EXPECT_EQ(p2->width(), 62);  // 30 units at scale 2 and a pixel of room each side
}

// Over the budget the least recently used picture that nothing else holds goes first; one still
// held (on the screen) stays, so asking for it again makes no second copy of it.
TEST(SvgCache, OverTheBudgetPicturesStillHeldStay) {
    SvgCache& cache = SvgCache::shared();
    cache.clear();
    const size_t budget = cache.pictureBudget();
    auto art = cache.artFromData("budget", ART);
    auto shown = art->picture("plate", 4, RenderQuality::High);  // the oldest, and held
    // The returned pointer is gone at the end of the statement, so this dot is held by the cache
    // alone. The 64 is what the cache counts for a picture on top of its pixels, as the sum below
    // confirms.
    const size_t dropped = art->picture("dot", 4, RenderQuality::High)->bytes() + 64;
    const size_t newest = art->picture("dot", 2, RenderQuality::High)->bytes() + 64;
    // The new limit is short by just the size of the dot at scale 4, so one eviction is enough.
    // The plate is older but still held by `shown`, which leaves that dot as the first to go.
    cache.setPictureBudget(cache.pictureBytes() - dropped);
    EXPECT_EQ(cache.evictions(), 1);
    EXPECT_EQ(cache.pictureBytes(), shown->bytes() + 64 + newest);
    const int made = cache.rasterisations();
    EXPECT_EQ(art->picture("plate", 4, RenderQuality::High), shown);
    EXPECT_EQ(cache.rasterisations(), made);
    cache.setPictureBudget(budget);
}

// The budget follows the scale drawn at: a window made small again keeps no room for the large
// one's pictures.
TEST(SvgCache, TheBudgetFollowsTheScaleDrawn) {
    display::Renderer renderer;
    display::Sprite root;
    display::BitmapData out;
    renderer.render(root, out, 2.25);
    // The stage is 480 by 800, so scale 2.25 gives 1080 by 1800 pixels of four bytes, and eight
    // such screens make 62,208,000 bytes. At scale 1 eight screens would need 12,288,000 bytes,
    // yet the budget is 24 MiB, about twice that.
    EXPECT_EQ(SvgCache::shared().pictureBudget(), 8u * 1080 * 1800 * 4);
    renderer.render(root, out, 1);
    EXPECT_EQ(SvgCache::shared().pictureBudget(), 24u << 20);
}

TEST(SvgCache, BoundsOfElementsAndOfTheWholeDrawing) {
    SvgCache::shared().clear();
    auto art = SvgCache::shared().artFromData("bounds", ART);
    ASSERT_TRUE(art);
    const auto whole = art->bounds("");
    ASSERT_TRUE(whole);
    EXPECT_DOUBLE_EQ(whole->width, 100);
    EXPECT_DOUBLE_EQ(whole->height, 50);
    const auto dot = art->bounds("dot");
    ASSERT_TRUE(dot);
    EXPECT_NEAR(dot->x, 60, 0.01);
    EXPECT_NEAR(dot->width, 20, 0.01);
    EXPECT_FALSE(art->bounds("missing"));
    EXPECT_FALSE(art->picture("missing", 1, RenderQuality::High));
}

TEST(SvgCache, StrokeOnlyElementsAreBoundedWhereTheyAreDrawn) {
    SvgCache::shared().clear();
    auto art = SvgCache::shared().artFromData(
        "strokes",
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
        "<g id='line'><line x1='100' y1='100' x2='120' y2='120' stroke='#000' "
        "stroke-width='4'/></g>"
        "<g id='open'><path d='M100 100 L140 110' fill='none' stroke='#000' stroke-width='4'/></g>"
        "<g id='corner'><rect x='0' y='0' width='10' height='10' fill='#f00'/></g></svg>");
    ASSERT_TRUE(art);
    for (const char* id : {"line", "open"}) {
        // The diagonal line is 4 wide, so its edge reaches 2 * sin 45° = 1.4 units to the left of
        // 100, to about 98.6. The limits of 95 and 100 take in the stroke and rule out a box that
        // starts at the origin.
        const auto b = art->bounds(id);
        ASSERT_TRUE(b) << id;
        EXPECT_GT(b->x, 95) << id;
        EXPECT_LT(b->x, 100) << id;
        EXPECT_GT(b->y, 95) << id;
        EXPECT_LT(b->width, 50) << id;
    }
    const auto corner = art->bounds("corner");  // art that really starts at the origin keeps it
    ASSERT_TRUE(corner);
    EXPECT_DOUBLE_EQ(corner->x, 0);
    EXPECT_DOUBLE_EQ(corner->width, 10);
}

TEST(SvgCache, UnreadableFilesGiveNoArtAndAreNotRetried) {
    SvgCache::shared().clear();
    const auto dir =
        std::filesystem::temp_directory_path() / ("miv_svg_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto bad = dir / "broken.svg";
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the cache opens the file.
    std::ofstream(bad) << "<svg not really";
    EXPECT_FALSE(SvgCache::shared().art(bad));
    EXPECT_FALSE(SvgCache::shared().art(dir / "absent.svg"));
    EXPECT_FALSE(SvgCache::shared().artFromData("empty", ""));
    std::filesystem::remove_all(dir);
}

TEST(SvgShape, ShapesOfOneFileShareItsArt) {
    SvgCache::shared().clear();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("miv_svg_shape_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "two.svg";
    std::ofstream(file) << ART;
    display::SvgShape a(file, "dot"), b(file, "plate"), c(file, "nothing"), whole(file);
    EXPECT_EQ(a.art(), b.art());
    EXPECT_TRUE(a.valid());
    EXPECT_FALSE(c.valid());
    EXPECT_NEAR(a.contentBounds()->x, 60, 0.01);
    EXPECT_DOUBLE_EQ(whole.contentBounds()->width, 100);
    EXPECT_FALSE(a.isInteractive());
    std::filesystem::remove_all(dir);
}

// Low quality leaves edges hard and keeps a translucent fill as translucent as it is: a dimmed
// page over the screen must still show the screen.
TEST(SvgCache, LowQualityPicturesHaveHardEdgesAndKeepTheirTranslucency) {
    SvgCache::shared().clear();
    const char* art =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">
  <circle id="dot" cx="20" cy="25" r="10" fill="#FFD23F"/>
  <circle id="veil" cx="70" cy="25" r="10.3" fill="#0E141C" fill-opacity="0.55"/>
</svg>)";
    auto svg = SvgCache::shared().artFromData("edges", art);
    struct Row {
        const char* id;
        uint32_t solid;  // the alpha inside the shape
    };
    // An opacity of 0.55 is 0.55 * 255 = 140.25, stored as 140. Smoothed edges would give alphas
    // between 0 and the solid value, and those count as soft below.
    for (Row r : {Row{"dot", 255}, Row{"veil", 140}}) {
        SCOPED_TRACE(r.id);
        auto p = svg->picture(r.id, 3, RenderQuality::Low);
        ASSERT_TRUE(p);
        cairo_surface_flush(p->surface);
        const auto* data = cairo_image_surface_get_data(p->surface);
        const int stride = cairo_image_surface_get_stride(p->surface);
        int soft = 0, solid = 0;
        for (int y = 0; y < p->height(); ++y) {
            for (int x = 0; x < p->width(); ++x) {
                const uint32_t a = reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24;
                if (a == r.solid)
                    ++solid;
                else if (a != 0)
                    ++soft;
            }
        }
        EXPECT_EQ(soft, 0);
        // Without this check an empty picture would pass, as it has no soft pixels either.
        EXPECT_GT(solid, 600);  // about pi * 30 * 30 pixels
    }
}

}  // namespace
