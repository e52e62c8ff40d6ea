/*
 * Draws small display trees into a bitmap and checks single pixels, along with the renderer's
 * counts of pictures made and objects drawn. The fixture keeps one root, one renderer and one
 * output bitmap for a whole test, so a second draw() shows what the renderer reuses from the first
 * and what it makes again. Colours are read back premultiplied by alpha, which is why a
 * half-transparent red has a red value near 128 and not 255. The tests at the end check the colour
 * and blur arithmetic without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "display/Bitmap.h"
#include "display/Filters.h"
#include "display/Renderer.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/SvgShape.h"

namespace {

using namespace display;

// The four helpers split a 0xAARRGGBB pixel: 0xFF1B2432 gives alpha 255, red 27, green 36 and blue
// 50.
uint32_t A(uint32_t p) {
    return p >> 24;
}
uint32_t R(uint32_t p) {
    return (p >> 16) & 0xFF;
}
uint32_t G(uint32_t p) {
    return (p >> 8) & 0xFF;
}
uint32_t B(uint32_t p) {
    return p & 0xFF;
}

std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t color,
                            double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(color, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

class RenderScene : public ::testing::Test {
protected:
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    Renderer renderer;
    BitmapData out;
    void draw(double scale = 1) { renderer.render(*root, out, scale); }
};

TEST_F(RenderScene, FilledRectLandsUnderNestedTransformsAtScaleTwo) {
    auto parent = root->addChild(std::make_shared<Sprite>());
    parent->setX(10);
    parent->setY(20);
    parent->setScaleX(2);
    parent->setScaleY(2);
    auto child = parent->addChild(rect(0, 0, 10, 10, 0xFF0000));
    // The child's offset is in its parent's units, so it lands at 10 + 5 * 2 = 20 across and 20 +
    // 5 * 2 = 30 down, and its side of 10 becomes 20.
    child->setX(5);
    child->setY(5);
    draw(2);
    ASSERT_EQ(out.width(), 960);
    ASSERT_EQ(out.height(), 1600);
    // Stage rect (20, 30)-(40, 50), so device pixels (40, 60)-(80, 100).
    EXPECT_EQ(out.getPixel32(40, 60), 0xFFFF0000u);
    EXPECT_EQ(out.getPixel32(79, 99), 0xFFFF0000u);
    EXPECT_EQ(out.getPixel32(39, 60), 0u);
    EXPECT_EQ(out.getPixel32(80, 99), 0u);
    EXPECT_EQ(out.getPixel32(79, 100), 0u);
}

TEST_F(RenderScene, AlphaMultipliesDownTheTree) {
    auto parent = root->addChild(std::make_shared<Sprite>());
    parent->setAlpha(0.5);
    auto child = parent->addChild(rect(0, 0, 10, 10, 0xFF0000));
    child->setAlpha(0.5);
    draw();
    // The two alphas multiply to 0.25, and 0.25 * 255 is about 64. Red has the same value because
    // it is premultiplied.
    const uint32_t p = out.getPixel32(5, 5);
    EXPECT_NEAR(A(p), 64, 2);
    EXPECT_NEAR(R(p), 64, 2);
    EXPECT_EQ(G(p), 0u);
}

TEST_F(RenderScene, TintReplacesColourAndKeepsTransparency) {
    auto group = root->addChild(std::make_shared<Sprite>());
    group->addChild(rect(0, 0, 10, 10, 0xE9EEF2, 0.5));
    group->addChild(rect(20, 0, 10, 10, 0x101820));
    // An amount of 1 sets the colour multipliers to 0 and makes the tint the whole colour, while
    // alpha is left alone. Both rectangles therefore turn the same colour, and the first stays
    // half transparent.
    group->setColorTransform(ColorTransform::tint(0x33ACCD, 1));
    draw();
    const uint32_t half = out.getPixel32(5, 5);
    EXPECT_NEAR(A(half), 128, 1);
    // Premultiplied: the tint colour at half strength.
    EXPECT_NEAR(R(half), 0x33 / 2, 2);
    EXPECT_NEAR(G(half), 0xAC / 2, 2);
    EXPECT_NEAR(B(half), 0xCD / 2, 2);
    EXPECT_EQ(out.getPixel32(25, 5), 0xFF33ACCDu);
    EXPECT_EQ(out.getPixel32(15, 5), 0u);  // clear stays clear

    // A partial tint mixes: 0.5 of white toward black.
    group->setColorTransform(ColorTransform::tint(0x000000, 0.5));
    group->removeChildAt(1);
    group->addChild(rect(20, 0, 10, 10, 0xFFFFFF));
    draw();
    EXPECT_NEAR(R(out.getPixel32(25, 5)), 128, 1);
}

TEST_F(RenderScene, ColourOffsetsAndMultipliersConcatenate) {
    auto outer = root->addChild(std::make_shared<Sprite>());
    auto inner = outer->addChild(std::make_shared<Sprite>());
    inner->addChild(rect(0, 0, 10, 10, 0x0000FF));
    ColorTransform addRed;
    addRed.redOffset = 255;
    inner->setColorTransform(addRed);
    ColorTransform halveBlue;
    halveBlue.blueMultiplier = 0.5;
    // The inner transform works on the shape first and the outer one on its result. Red goes from
    // 0 to 255 and is then multiplied by 1; blue starts at 255 and is halved to 127.5.
    outer->setColorTransform(halveBlue);
    draw();
    const uint32_t p = out.getPixel32(5, 5);
    EXPECT_EQ(R(p), 255u);
    EXPECT_EQ(G(p), 0u);
    EXPECT_NEAR(B(p), 128, 1);
    EXPECT_EQ(A(p), 255u);
}

TEST_F(RenderScene, MaskClipsAndIsNotDrawnItself) {
    auto big = root->addChild(std::make_shared<Sprite>());
    big->addChild(rect(0, 0, 100, 100, 0x00FF00));
    auto mask = root->addChild(rect(20, 20, 10, 10, 0xFF0000));
    big->setMask(mask);
    draw();
    EXPECT_EQ(out.getPixel32(25, 25), 0xFF00FF00u);
    EXPECT_EQ(out.getPixel32(5, 5), 0u);
    EXPECT_EQ(out.getPixel32(50, 50), 0u);
    // Moving the mask moves the window.
    mask->setX(40);
    draw();
    EXPECT_EQ(out.getPixel32(25, 25), 0u);
    // The mask's rectangle spans x 20 to 30 in its own space, so moving it by 40 puts the window
    // at 60 to 70.
    EXPECT_EQ(out.getPixel32(65, 25), 0xFF00FF00u);
    // Taking the mask away shows it as itself again, and all of what it cut; a new one cuts at
    // once, and so does one that comes with a child added later.
    big->setMask(nullptr);
    draw();
    EXPECT_EQ(out.getPixel32(65, 25), 0xFFFF0000u);
    EXPECT_EQ(out.getPixel32(5, 5), 0xFF00FF00u);
    // `late` ends at x 64, inside the mask's 60 to 70, so the two samples differ once it is on the
    // stage: 62 is blue, while 66 shows the green of `big` underneath. Red there would mean the
    // mask was still being drawn.
    auto late = std::make_shared<Sprite>();
    late->addChild(rect(0, 0, 64, 100, 0x0000FF));
    late->setMask(mask);
    draw();
    EXPECT_EQ(out.getPixel32(66, 25), 0xFFFF0000u);  // `late` is not on the stage yet
    root->addChild(late);
    draw();
    EXPECT_EQ(out.getPixel32(62, 25), 0xFF0000FFu);
    EXPECT_EQ(out.getPixel32(66, 25), 0xFF00FF00u);  // the mask is not drawn as itself
    EXPECT_EQ(out.getPixel32(30, 90), 0xFF00FF00u);
}

TEST_F(RenderScene, GlowSpreadsBeyondTheShapeAndShadowFallsAside) {
    auto s = root->addChild(rect(50, 50, 20, 20, 0xFFFFFF));
    GlowFilter glow;
    glow.color = 0xFF0000;
    glow.blurX = glow.blurY = 8;
    glow.strength = 2;
    glow.quality = 2;
    s->setFilters({glow});
    draw();
    EXPECT_EQ(out.getPixel32(60, 60), 0xFFFFFFFFu);  // the shape stays on top
    // Three pixels outside the shape's left edge at 50, so within reach of the blur of 8; x 20 is
    // thirty pixels away and must stay clear.
    const uint32_t near = out.getPixel32(47, 60);
    EXPECT_GT(A(near), 40u);
    EXPECT_EQ(R(near), A(near));  // pure red, premultiplied
    EXPECT_EQ(G(near), 0u);
    EXPECT_EQ(out.getPixel32(20, 60), 0u);  // but not far

    DropShadowFilter shadow;
    shadow.distance = 10;
    shadow.angle = 0;  // to the right
    shadow.blurX = shadow.blurY = 2;
    // The new list replaces the glow. The shadow covers x 60 to 80, so 75 lies past the shape's
    // right edge at 70 and shows shadow alone, while 45 on the other side has to be empty.
    s->setFilters({shadow});
    draw();
    EXPECT_GT(A(out.getPixel32(75, 60)), 200u);
    EXPECT_EQ(A(out.getPixel32(45, 60)), 0u);
}

// Counts pixels that are neither clear nor opaque. With an opaque fill on a clear background these
// can come from smoothed edges alone, so the count tells whether antialiasing took place.
int softPixels(const BitmapData& b) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const uint32_t a = A(b.getPixel32(x, y));
            if (a != 0 && a != 255) ++n;
        }
    return n;
}

TEST_F(RenderScene, LowQualityDrawsNoAntialiasedEdges) {
    auto s = root->addChild(std::make_shared<Shape>());
    s->graphics().beginFill(0x3CD67A);
    s->graphics().drawCircle(40.3, 40.7, 25.5);
    s->graphics().endFill();
    s->setRotation(10);
    // High comes first to prove that this circle does have soft edges. The same renderer then has
    // to give up that picture when the quality changes, or the second count would not be 0.
    renderer.setQuality(RenderQuality::High);
    draw();
    EXPECT_GT(softPixels(out), 20);
    renderer.setQuality(RenderQuality::Low);
    draw();
    EXPECT_EQ(softPixels(out), 0);
}

TEST(RenderStage, FollowsTheStagesQuality) {
    auto stage = std::make_shared<Stage>();
    auto s = stage->addChild(std::make_shared<Shape>());
    s->graphics().beginFill(0x3CD67A);
    s->graphics().drawCircle(40.3, 40.7, 25.5);
    Renderer r;
    BitmapData out;
    // The renderer's own setQuality() is not called here: render() takes the quality from the
    // stage it is given.
    stage->setQuality("low");
    r.render(*stage, out);
    EXPECT_EQ(r.quality(), RenderQuality::Low);
    EXPECT_EQ(softPixels(out), 0);
    stage->setQuality("best");
    r.render(*stage, out);
    EXPECT_EQ(r.quality(), RenderQuality::Best);
    EXPECT_GT(softPixels(out), 20);
}

TEST_F(RenderScene, ShapesAreRasterisedOnceAndRedrawnOnlyWhenTheyChange) {
    auto s = root->addChild(rect(0, 0, 30, 30, 0xFFD23F));
    draw();
    EXPECT_EQ(renderer.lastStats().picturesMade, 1);
    s->setX(100);
    s->setRotation(30);
    draw();
    EXPECT_EQ(renderer.lastStats().picturesMade, 0);  // a transform alone keeps the picture
    EXPECT_EQ(renderer.lastStats().objectsDrawn, 1);
    // rect() has already ended its fill, yet the added path still counts as a change and the
    // picture is made again.
    s->graphics().drawRect(40, 0, 5, 5);
    draw();
    EXPECT_EQ(renderer.lastStats().picturesMade, 1);
    draw(2);  // another scale wants a sharper picture
    EXPECT_EQ(renderer.lastStats().picturesMade, 1);
    renderer.setQuality(RenderQuality::Best);
    draw(2);
    EXPECT_EQ(renderer.lastStats().picturesMade, 1);
}

// A hit area (a fill with no opacity) leaves every pixel as it was, so no picture is made for
// it, however far it is scaled; once it is given a colour it is drawn.
TEST_F(RenderScene, AHitAreaMakesNoPictureUntilItHasInk) {
    auto hit = root->addChild(std::make_shared<Shape>());
    hit->graphics().beginFill(0x000000, 0);
    hit->graphics().drawRect(0, 0, 40, 40);
    hit->graphics().endFill();
    // At this scale a picture of the area would be 40 * 18 * 2.25 = 1620 pixels on each side, with
    // nothing to see in it.
    hit->setScaleX(18);
    hit->setScaleY(18);
    draw(2.25);
    EXPECT_EQ(renderer.lastStats().picturesMade, 0);
    EXPECT_EQ(out.getPixel32(100, 100), 0u);
    hit->graphics().beginFill(0xFF5A5F, 1);
    hit->graphics().drawRect(0, 0, 10, 10);
    draw(2.25);
    EXPECT_EQ(out.getPixel32(100, 100), 0xFFFF5A5Fu);
    hit->graphics().clear();
    hit->graphics().lineStyle(2, 0xFFFFFF, 0);
    hit->graphics().drawRect(0, 0, 10, 10);
    draw(2.25);
    EXPECT_EQ(out.getPixel32(100, 100), 0u);
}

TEST_F(RenderScene, DrawingsTooLargeForAPictureAreDrawnStraight) {
    // A picture of this would be 40000 pixels on each side, or 6.4 billion bytes at four bytes a
    // pixel. The sample is the middle of the 480 by 800 stage.
    root->addChild(rect(-20000, -20000, 40000, 40000, 0x1B2432));
    draw();
    EXPECT_EQ(out.getPixel32(240, 400), 0xFF1B2432u);
    EXPECT_EQ(renderer.lastStats().objectsDrawn, 1);
}

TEST_F(RenderScene, HiddenTransparentAndCollapsedObjectsDrawNothingAndStopNothing) {
    root->addChild(rect(0, 0, 10, 10, 0xFF0000))->setVisible(false);
    root->addChild(rect(20, 0, 10, 10, 0xFF0000))->setAlpha(0);
    // A scale of 0 gives a matrix with no inverse, and a cairo context that is handed one stays in
    // an error state and draws nothing more. The green rectangle added last shows that later
    // objects still get drawn.
    root->addChild(rect(40, 0, 10, 10, 0xFF0000))->setScaleX(0);
    auto glowing = root->addChild(rect(60, 0, 10, 10, 0xFF0000));
    glowing->setScaleY(0);
    glowing->setFilters({GlowFilter{}});
    draw();
    EXPECT_EQ(out.getPixel32(5, 5), 0u);
    EXPECT_EQ(out.getPixel32(25, 5), 0u);
    EXPECT_EQ(renderer.lastStats().objectsDrawn, 0);
    root->addChild(rect(80, 0, 10, 10, 0x00FF00));  // drawn after them all the same
    draw();
    EXPECT_EQ(out.getPixel32(85, 5), 0xFF00FF00u);
}

TEST_F(RenderScene, SvgArtIsRasterisedOnceForEveryInstance) {
    SvgCache::shared().clear();
    auto art = SvgCache::shared().artFromData(
        "plates", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
          <rect id="plate" x="0" y="0" width="40" height="40" fill="#FF5A5F"/></svg>)");
    for (int i = 0; i < 5; ++i) {
        auto shape = root->addChild(std::make_shared<SvgShape>(art, "plate"));
        shape->setX(i * 50);
    }
    draw();
    draw();
    EXPECT_EQ(SvgCache::shared().rasterisations(), 1);
    EXPECT_EQ(out.getPixel32(220, 20), 0xFFFF5A5Fu);
    draw(2);
    EXPECT_EQ(SvgCache::shared().rasterisations(), 2);
}

TEST_F(RenderScene, BitmapsShowTheirPixelsAndDrawObjectUsesTheObjectsOwnSpace) {
    auto data = std::make_shared<BitmapData>(4, 4, 0xFF0000FFu);
    auto bmp = root->addChild(std::make_shared<Bitmap>(data));
    bmp->setX(10);
    bmp->setY(10);
    draw();
    EXPECT_EQ(out.getPixel32(11, 11), 0xFF0000FFu);
    EXPECT_EQ(out.getPixel32(9, 9), 0u);

    BitmapData snap(8, 8);
    // The bitmap sits at (10, 10) on the stage, yet its first pixel lands at (0, 0): the object's
    // own position is left out, and the matrix argument alone places it.
    renderer.drawObject(*bmp, snap);
    EXPECT_EQ(snap.getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(snap.getPixel32(5, 5), 0u);
    Matrix twice{2, 0, 0, 2, 0, 0};
    renderer.drawObject(*bmp, snap, twice);
    EXPECT_EQ(snap.getPixel32(7, 7), 0xFF0000FFu);
    // Its own alpha and visibility are not part of the snapshot.
    bmp->setAlpha(0.5);
    bmp->setVisible(false);
    BitmapData again(8, 8);
    renderer.drawObject(*bmp, again);
    EXPECT_EQ(again.getPixel32(1, 1), 0xFF0000FFu);
}

TEST_F(RenderScene, BitmapSmoothingFiltersOnlyWhenAsked) {
    auto data = std::make_shared<BitmapData>(2, 1);
    data->setPixel32(0, 0, 0xFF000000u);
    data->setPixel32(1, 0, 0xFFFFFFFFu);
    auto bmp = root->addChild(std::make_shared<Bitmap>(data));
    // Two pixels at 8.5 make 17 columns, the range the loop below reads. The border between black
    // and white falls in the middle of column 8, where blending would show if smoothing were on.
    bmp->setScaleX(8.5);
    bmp->setScaleY(4);
    draw();
    auto midGrey = [&] {
        int n = 0;
        for (int x = 0; x < 17; ++x) {
            const uint32_t r = R(out.getPixel32(x, 1));
            if (r > 20 && r < 235) ++n;
        }
        return n;
    };
    EXPECT_EQ(midGrey(), 0);  // nearest pixels: black then white
    bmp->setSmoothing(true);
    draw();
    EXPECT_GT(midGrey(), 2);
}

TEST(ColorTransformMath, AppliedToPremultipliedPixels) {
    BitmapData b(2, 1);
    b.setPixel32(0, 0, 0x80400000u);  // red at half alpha, premultiplied
    b.setPixel32(1, 0, 0x00000000u);
    // The first pixel has alpha 128 and premultiplied red 64, so its true red is about 128.
    // Halving alpha gives 64, which makes red 128 * 64 / 255 = 32 and the full green offset 64.
    // The transform has to work on the true colour and premultiply again afterwards.
    ColorTransform ct;
    ct.greenOffset = 255;
    ct.alphaMultiplier = 0.5;
    applyColorTransform(b, ct);
    EXPECT_NEAR(A(b.getPixel32(0, 0)), 64, 1);
    EXPECT_NEAR(R(b.getPixel32(0, 0)), 32, 1);
    EXPECT_NEAR(G(b.getPixel32(0, 0)), 64, 1);
    EXPECT_EQ(b.getPixel32(1, 0), 0u);  // clear stays clear without an alpha offset
}

TEST(BoxBlur, SpreadsAndKeepsTheTotal) {
    std::vector<uint8_t> plane(21 * 1, 0);
    plane[10] = 210;
    // A radius of 3 averages seven pixels, so the 210 spreads as 210 / 7 = 30 over positions 7 to
    // 13 and adds up to 210 again. Position 6 is just out of reach.
    boxBlurAlpha(plane.data(), 21, 1, 21, 3, 0, 1);
    EXPECT_EQ(plane[10], 30);
    EXPECT_EQ(plane[7], 30);
    EXPECT_EQ(plane[6], 0);
}

}  // namespace

namespace {

TEST(Tint, AddsTheRoundedColourShareAndHoldsTheAmountToZeroToOne) {
    const auto t = display::ColorTransform::tint(0xCC2200, 0.2);
    EXPECT_DOUBLE_EQ(t.redMultiplier, 0.8);
    EXPECT_DOUBLE_EQ(t.redOffset, 41);   // 204 * 0.2 = 40.8
    EXPECT_DOUBLE_EQ(t.greenOffset, 7);  // 34 * 0.2 = 6.8
    EXPECT_DOUBLE_EQ(t.blueOffset, 0);
    EXPECT_DOUBLE_EQ(t.alphaMultiplier, 1);
    EXPECT_DOUBLE_EQ(display::ColorTransform::tint(0x0000FF, 0.5).blueOffset, 128);  // half up
    EXPECT_TRUE(display::ColorTransform::tint(0xFFFFFF, 0).isIdentity());
    // An amount of 7 is held to 1, so nothing of the old colour is left and the offset is the full
    // red, 0x10.
    const auto over = display::ColorTransform::tint(0x102030, 7);
    EXPECT_DOUBLE_EQ(over.redMultiplier, 0);
    EXPECT_DOUBLE_EQ(over.redOffset, 0x10);
    // A NaN amount counts as no tint, which keeps NaN out of the multipliers and offsets.
    EXPECT_TRUE(display::ColorTransform::tint(0x102030, std::nan("")).isIdentity());
}

}  // namespace
