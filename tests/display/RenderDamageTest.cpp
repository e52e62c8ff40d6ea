#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "display/Bitmap.h"
#include "display/Fonts.h"
#include "display/Renderer.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/SvgShape.h"
#include "display/TextField.h"
#include "platform/Assets.h"

namespace {

using namespace display;

constexpr uint32_t COLORS[] = {0xFF5A5F, 0x3CD67A, 0x33ACCD, 0xFFD23F, 0x1B2432, 0xE9EEF2};

void drawSomething(Graphics& g, std::mt19937& rng) {
    std::uniform_real_distribution<double> pos(-20, 120), size(4, 60);
    g.clear();
    g.lineStyle(rng() % 3 == 0 ? 0 : 2, 0x0E141C);
    g.beginFill(COLORS[rng() % 6], rng() % 4 == 0 ? 0.6 : 1);
    if (rng() % 2)
        g.drawRoundRect(pos(rng), pos(rng), size(rng), size(rng), 10, 10);
    else
        g.drawCircle(pos(rng), pos(rng), size(rng) / 2);
    g.endFill();
}

// Only the differing pixels are counted, so a failure says how far off it is.
long differingPixels(const BitmapData& a, const BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.getPixel32(x, y) != b.getPixel32(x, y);
    return n;
}

class RenderDamage : public ::testing::TestWithParam<double> {
protected:
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    // The same frames, one drawn over the last, one from nothing, and one op by op with
    // nothing left out for being hidden.
    Renderer damaged, full, everything;
    BitmapData kept, fresh, reference;

    // Draws the frame all three ways; returns the pixels the damaged render drew again.
    long both() {
        damaged.update(*root, kept, GetParam());
        full.render(*root, fresh, GetParam());
        reference = BitmapData(fresh.width(), fresh.height());
        everything.drawObject(*root, reference, Matrix{GetParam(), 0, 0, GetParam(), 0, 0});
        EXPECT_EQ(differingPixels(fresh, reference), 0);
        return damaged.lastStats().pixelsDrawn;
    }
};

TEST_P(RenderDamage, RandomChangesOverManyFramesDrawWhatAFullRedrawDraws) {
    registerFonts(platform::assetPath("fonts"));
    std::mt19937 rng(1234);
    auto art = SvgCache::shared().artFromData(
        "damageArt", R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="40">
          <rect id="plate" x="2" y="2" width="56" height="36" rx="8" fill="#263447"/>
          <circle id="dot" cx="30" cy="20" r="12" fill="#FFD23F"/></svg>)");
    auto pixels = std::make_shared<BitmapData>(24, 24, 0xFF33ACCDu);

    // An opaque ground under everything, and an opaque panel that moves over the rest and
    // turns translucent: what they hide is neither drawn nor cleared.
    auto ground = root->addChild(std::make_shared<Shape>());
    ground->graphics().beginFill(0x1B2432);
    ground->graphics().drawRect(0, 0, 480, 800);
    std::vector<std::shared_ptr<DisplayObject>> objects;
    std::vector<std::shared_ptr<Sprite>> holders;
    for (int i = 0; i < 6; ++i) {
        auto holder = root->addChild(std::make_shared<Sprite>());
        holder->setX(20 + (i % 3) * 150);
        holder->setY(40 + (i / 3) * 380);
        holders.push_back(holder);
    }
    auto makeObject = [&](int kind) -> std::shared_ptr<DisplayObject> {
        switch (kind) {
            case 0: {
                auto s = std::make_shared<Shape>();
                drawSomething(s->graphics(), rng);
                return s;
            }
            case 1: {
                auto t = std::make_shared<TextField>();
                t->setFieldSize(120, 24);
                t->setText("Charge " + std::to_string(rng() % 100) + "%");
                return t;
            }
            case 2:
                return std::make_shared<SvgShape>(art, rng() % 2 ? "plate" : "dot");
            default:
                return std::make_shared<Bitmap>(pixels, rng() % 2 == 0);
        }
    };
    for (int i = 0; i < 30; ++i) {
        auto o = holders[rng() % holders.size()]->addChild(makeObject(static_cast<int>(rng() % 4)));
        o->setX(static_cast<double>(rng() % 200) - 40);
        o->setY(static_cast<double>(rng() % 300) - 40);
        objects.push_back(o);
    }
    // A layer mostly clear, as bubbles drawn across the screen: copied and damaged only where
    // it has ink.
    auto bubbles = root->addChild(std::make_shared<Shape>());
    bubbles->graphics().beginFill(0xE9EEF2, 0.7);
    for (int i = 0; i < 14; ++i)
        bubbles->graphics().drawCircle(20 + (i * 83) % 420, 30 + (i * 151) % 700, 6 + i % 9);
    bubbles->graphics().endFill();
    objects.push_back(bubbles);
    auto panel = holders[1]->addChild(std::make_shared<Shape>());
    panel->graphics().beginFill(0xE9EEF2);
    panel->graphics().drawRoundRect(0, 0, 300, 420, 24, 24);
    objects.push_back(panel);
    // A layer mostly clear but solid where it has ink, as hills far apart.
    auto hills = root->addChild(std::make_shared<Shape>());
    hills->graphics().beginFill(0x3CD67A);
    hills->graphics().drawRect(0, 560, 480, 120);
    hills->graphics().drawRect(300, 100, 130, 130);
    hills->graphics().endFill();
    objects.push_back(hills);

    // A dimming layer, one translucent colour over a large stretch (and a clear margin), as
    // under a help page.
    auto dim = root->addChild(std::make_shared<Shape>());
    dim->graphics().beginFill(0x0E141C, 0.55);
    dim->graphics().drawRect(40, 300, 400, 260);
    dim->graphics().beginFill(0x000000, 0);
    dim->graphics().drawRect(20, 280, 440, 300);
    objects.push_back(dim);

    auto maskShape = root->addChild(std::make_shared<Shape>());
    maskShape->graphics().beginFill(0xFFFFFF);
    maskShape->graphics().drawCircle(0, 0, 70);
    maskShape->setX(240);
    maskShape->setY(420);
    holders[4]->setMask(maskShape);

    both();
    ASSERT_EQ(differingPixels(kept, fresh), 0);
    for (int frame = 1; frame <= 120; ++frame) {
        const int changes = static_cast<int>(rng() % 4);  // some frames change nothing
        for (int c = 0; c < changes; ++c) {
            auto& o = objects[rng() % objects.size()];
            switch (rng() % 12) {
                case 0:
                    o->setX(o->x() + static_cast<double>(rng() % 21) - 10.3);
                    break;
                case 1:
                    o->setRotation(static_cast<double>(rng() % 90) - 45);
                    break;
                case 2:
                    o->setScaleX(0.5 + (rng() % 10) / 7.0);
                    break;
                case 3:
                    o->setVisible(!o->visible());
                    break;
                case 4:
                    o->setAlpha((rng() % 5) / 4.0);
                    break;
                case 5:
                    o->setColorTransform(rng() % 2 ? ColorTransform{}
                                                   : ColorTransform::tint(COLORS[rng() % 6], 0.5));
                    break;
                case 6:
                    if (auto s = std::dynamic_pointer_cast<Shape>(o))
                        drawSomething(s->graphics(), rng);
                    if (auto t = std::dynamic_pointer_cast<TextField>(o))
                        t->setText(std::to_string(rng() % 100000) + " dataBits");
                    if (rng() % 2) pixels->setPixel32(static_cast<int>(rng() % 24), 3, 0xFFFF0000u);
                    break;
                case 7: {
                    GlowFilter glow;
                    glow.color = COLORS[rng() % 6];
                    glow.blurX = glow.blurY = 4 + static_cast<double>(rng() % 8);
                    holders[rng() % holders.size()]->setFilters(
                        rng() % 3 ? std::vector<BitmapFilter>{} : std::vector<BitmapFilter>{glow});
                    break;
                }
                case 8:
                    holders[rng() % holders.size()]->addChild(o);  // to the top of another holder
                    break;
                case 9: {
                    auto& h = holders[rng() % holders.size()];
                    if (h->numChildren() > 1)
                        h->setChildIndex(h->getChildAt(h->numChildren() - 1), 0);
                    break;
                }
                case 10:
                    if (auto p = o->parent()) {
                        p->removeChild(o);
                    } else {
                        holders[rng() % holders.size()]->addChild(o);
                    }
                    break;
                default:
                    maskShape->setX(maskShape->x() + static_cast<double>(rng() % 31) - 15);
                    holders[rng() % holders.size()]->setY(holders[0]->y() +
                                                          static_cast<double>(rng() % 7) - 3);
                    break;
            }
        }
        both();
        ASSERT_EQ(differingPixels(kept, fresh), 0) << "frame " << frame;
    }
    // Once every scale has held long enough for its final picture, still frames draw nothing.
    for (int frame = 0; frame < 10; ++frame) both();
    EXPECT_EQ(differingPixels(kept, fresh), 0);
    EXPECT_EQ(both(), 0);
    EXPECT_EQ(damaged.lastStats().objectsDrawn, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, RenderDamage, ::testing::Values(1.0, 2.25));

TEST(RenderDamageRegions, WhatAnOpaquePanelHidesShowsOnceItTurnsTranslucent) {
    auto root = std::make_shared<Sprite>();
    auto bg = root->addChild(std::make_shared<Shape>());
    bg->graphics().beginFill(0x1B2432);
    bg->graphics().drawRect(0, 0, 480, 800);
    auto dot = root->addChild(std::make_shared<Shape>());
    dot->graphics().beginFill(0xFFD23F);
    dot->graphics().drawCircle(0, 0, 8);
    dot->setX(60);
    dot->setY(60);
    auto panel = root->addChild(std::make_shared<Shape>());
    panel->graphics().beginFill(0x33ACCD);
    panel->graphics().drawRoundRect(0, 0, 400, 600, 30, 30);
    panel->setX(40);
    panel->setY(100);
    Renderer r, full, everything;
    BitmapData out, fresh;
    auto same = [&] {
        r.update(*root, out, 1.5);
        full.render(*root, fresh, 1.5);
        BitmapData reference(fresh.width(), fresh.height());
        everything.drawObject(*root, reference, Matrix{1.5, 0, 0, 1.5, 0, 0});
        return differingPixels(out, fresh) + differingPixels(fresh, reference);
    };
    EXPECT_EQ(same(), 0);
    EXPECT_EQ(fresh.getPixel32(330, 450), 0xFF33ACCDu);
    dot->setX(220);  // under the panel
    dot->setY(300);
    EXPECT_EQ(same(), 0);
    EXPECT_EQ(out.getPixel32(330, 450), 0xFF33ACCDu);
    panel->setAlpha(0.5);
    EXPECT_EQ(same(), 0);
    EXPECT_NE(out.getPixel32(330, 450), fresh.getPixel32(330, 300));  // the dot shows through
    EXPECT_NE(out.getPixel32(330, 450) >> 24, 0u);
    panel->setX(100);  // half off the dot, opaque again
    panel->setAlpha(1);
    EXPECT_EQ(same(), 0);
    panel->setColorTransform(ColorTransform::tint(0xFF5A5F, 0.5));
    EXPECT_EQ(same(), 0);
}

TEST(RenderDamageRegions, AStillFrameDrawsNothingAndAMoveDrawsOnlyWhereTheObjectWasAndIs) {
    auto root = std::make_shared<Sprite>();
    auto bg = root->addChild(std::make_shared<Shape>());
    bg->graphics().beginFill(0x1B2432);
    bg->graphics().drawRect(0, 0, 480, 800);
    auto dot = root->addChild(std::make_shared<Shape>());
    dot->graphics().beginFill(0xFFD23F);
    dot->graphics().drawRect(0, 0, 10, 10);
    dot->setX(100);
    dot->setY(100);
    Renderer r;
    BitmapData out;
    EXPECT_EQ(r.update(*root, out, 2).size(), 1u);  // the first frame is drawn whole
    EXPECT_TRUE(r.update(*root, out, 2).empty());
    EXPECT_EQ(r.lastStats().objectsDrawn, 0);
    EXPECT_EQ(r.lastStats().pixelsDrawn, 0);

    dot->setX(300);
    const auto& damage = r.update(*root, out, 2);
    long pixels = 0;
    for (const auto& d : damage) pixels += static_cast<long>(d.width) * d.height;
    EXPECT_EQ(damage.size(), 2u);
    EXPECT_LT(pixels, 2 * 24 * 24);  // the old and the new place, each 20 px and a pixel round
    EXPECT_EQ(out.getPixel32(605, 205), 0xFFFFD23Fu);
    EXPECT_EQ(out.getPixel32(205, 205), 0xFF1B2432u);

    // Another target, or the same one at another scale, is drawn whole.
    BitmapData other;
    EXPECT_EQ(r.update(*root, other, 2).size(), 1u);
    EXPECT_EQ(r.update(*root, other, 1).size(), 1u);
}

}  // namespace

namespace {

// A window resized from 1x to 2.25x and back: its pictures are made again at the new scale
// once (never a second time some frames later), the frames settle on exactly what a full redraw
// at that scale draws, and a still frame after that draws nothing.
TEST(RenderDamageRegions, AfterANewScaleThePicturesAreMadeOnceAndTheFrameSettlesOnAFullRedraw) {
    registerFonts(platform::assetPath("fonts"));
    std::mt19937 rng(99);
    auto root = std::make_shared<Sprite>();
    for (int i = 0; i < 60; ++i) {
        auto s = root->addChild(std::make_shared<Shape>());
        drawSomething(s->graphics(), rng);
        s->setX((i % 6) * 75.0);
        s->setY((i / 6) * 75.0);
        if (i % 10 == 0) {  // a still object of a scale of its own
            s->setScaleX(1.5);
            s->setScaleY(1.5);
        }
    }
    auto label = root->addChild(std::make_shared<TextField>());
    label->setFieldSize(200, 30);
    label->setText("Charge 42% left");
    Renderer r;
    BitmapData out;
    for (int i = 0; i < 3; ++i) r.update(*root, out, 1);
    for (double scale : {2.25, 1.0}) {
        int made = 0, frames = 0;
        for (; frames < 40; ++frames) {
            r.update(*root, out, scale);
            if (r.lastStats().picturesMade == 0 && frames > 0) break;
            made += r.lastStats().picturesMade;
        }
        EXPECT_LT(frames, 40) << "pictures still being made at " << scale;
        EXPECT_EQ(made, 61) << "every picture made once at " << scale;
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(r.update(*root, out, scale).empty()) << "frame " << i << " at " << scale;
            EXPECT_EQ(r.lastStats().picturesMade, 0);
        }
        Renderer full;
        BitmapData fresh;
        full.render(*root, fresh, scale);
        EXPECT_EQ(differingPixels(out, fresh), 0) << "at " << scale;
    }
}

}  // namespace

namespace {

// Art for a new window size is made off the frame loop at the best quality, tinted and plain:
// the frames drawn meanwhile show the old pictures scaled, and once the last one is in, the frame
// is exactly a full redraw at that scale.
TEST(RenderDamageRegions, ArtMadeOffTheLoopAfterAResizeSettlesOnAFullRedraw) {
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='480' height='800'>"
        "<rect id='sky' x='0' y='0' width='480' height='800' fill='#3a6ea5'/>"
        "<circle id='sun' cx='240' cy='300' r='120' fill='#f0c020' fill-opacity='0.8'/>"
        "<path id='hill' d='M0 800 Q240 480 480 800 Z' fill='#2e8b57' stroke='#113' "
        "stroke-width='3'/></svg>";
    auto art = SvgCache::shared().artFromData("resize-settle", svg);
    ASSERT_TRUE(art);
    auto root = std::make_shared<Stage>();
    Stage& stage = *root;
    stage.setQuality("best");
    for (const char* id : {"sky", "sun", "hill"}) {
        auto s = stage.addChild(std::make_shared<SvgShape>(art, id));
        if (std::string(id) == "sun") s->setColorTransform(ColorTransform::tint(0xff4400, 0.5));
    }
    // Into a frame of the renderer's own, and as the window draws: into pixels it is given,
    // painted whole when they are new (a new window surface), which must not make the art on
    // the frame loop either.
    for (bool windowSurface : {false, true}) {
        SCOPED_TRACE(windowSurface ? "window surface" : "own frame");
        Renderer r;
        BitmapData out;
        const auto frame = [&](double scale, bool whole) {
            if (!windowSurface) return r.update(stage, out, scale);
            const int w = static_cast<int>(std::lround(480 * scale)),
                      h = static_cast<int>(std::lround(800 * scale));
            if (out.width() != w || out.height() != h) out = BitmapData(w, h);
            return r.update(stage, Renderer::Target{out.data(), w, h, out.strideBytes()}, scale,
                            whole);
        };
        frame(1, true);
        // Growing or shrinking, the art comes over several frames: the first frame at a new
        // scale shows the old pictures scaled (the worker may well have finished by the time it
        // is asked, so what the frame shows tells, not what is still pending).
        for (double scale : {1.5, 2.25, 1.25}) {
            frame(scale, true);
            const BitmapData first = out;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while ((SvgCache::shared().picturesPending() > 0 || !frame(scale, false).empty()) &&
                   std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            EXPECT_EQ(SvgCache::shared().picturesPending(), 0) << "at " << scale;
            Renderer full;
            BitmapData fresh;
            full.setQuality(RenderQuality::Best);
            full.render(stage, fresh, scale);
            EXPECT_EQ(differingPixels(out, fresh), 0) << "at " << scale;
            EXPECT_GT(differingPixels(first, fresh), 0) << "made on the frame loop at " << scale;
        }
        SvgCache::shared().clear();
        art = SvgCache::shared().artFromData("resize-settle", svg);
        stage.removeChildren();
        for (const char* id : {"sky", "sun", "hill"}) {
            auto s = stage.addChild(std::make_shared<SvgShape>(art, id));
            if (std::string(id) == "sun")
                s->setColorTransform(ColorTransform::tint(0xff4400, 0.5));
        }
    }
}

// Art slow to make for a new window size is drawn scaled from its old pictures for as long as it
// takes: none of them is turned into a still picture of its own meanwhile, which at the best
// quality's filter cost more than making the art, only to be thrown away when it comes in.
TEST(RenderDamageRegions, ArtStillBeingMadeIsDrawnScaledWithoutStillCopiesOfTheOldPictures) {
    std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='480' height='800'><defs>"
        "<filter id='soft' x='-0.2' y='-0.2' width='1.4' height='1.4'>"
        "<feGaussianBlur stdDeviation='40'/></filter></defs>";
    for (int i = 0; i < 3; ++i)
        svg += "<rect id='haze" + std::to_string(i) + "' x='" + std::to_string(10 + i * 3) +
               "' y='20' width='440' height='760' fill='#3a6ea5' fill-opacity='0.3' "
               "filter='url(#soft)'/>";
    svg += "</svg>";
    auto art = SvgCache::shared().artFromData("slow-haze", svg);
    ASSERT_TRUE(art);
    auto stage = std::make_shared<Stage>();
    stage->setQuality("best");
    for (int i = 0; i < 3; ++i)
        stage->addChild(std::make_shared<SvgShape>(art, "haze" + std::to_string(i)));
    Renderer r;
    BitmapData out;
    for (int i = 0; i < 2; ++i) r.update(*stage, out, 1);
    int pendingFrames = 0, made = 0;
    for (int i = 0; i < 16; ++i) {
        r.update(*stage, out, 2.25);
        if (i == 0 || SvgCache::shared().picturesPending() == 0) continue;
        ++pendingFrames;
        made += r.lastStats().picturesMade;
    }
    std::printf("frames drawn while the art was made: %d\n", pendingFrames);
    EXPECT_EQ(made, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((SvgCache::shared().picturesPending() > 0 || !r.update(*stage, out, 2.25).empty()) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Renderer full;
    BitmapData fresh;
    full.setQuality(RenderQuality::Best);
    full.render(*stage, fresh, 2.25);
    EXPECT_EQ(differingPixels(out, fresh), 0);
    SvgCache::shared().clear();
}

// Growing the window, the new pictures of a screen of large layers take more than the store's
// budget for the new scale, on top of the old ones still shown until they are in: each is made
// once, none let go before it is shown and made again, and the frame settles on a full redraw.
TEST(RenderDamageRegions, LargeArtForANewSizeIsMadeOnceWhileTheOldIsStillShown) {
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='480' height='800'>";
    constexpr int LAYERS = 10;  // at 2.25x, 7.8 MB each: more than 8 frames' worth together
    for (int i = 0; i < LAYERS; ++i)
        svg += "<rect id='layer" + std::to_string(i) + "' x='" + std::to_string(i) +
               "' y='0' width='470' height='800' fill='#" + std::to_string(100000 + i * 7919) +
               "' fill-opacity='0.5'/>";
    svg += "</svg>";
    auto art = SvgCache::shared().artFromData("large-layers", svg);
    ASSERT_TRUE(art);
    auto stage = std::make_shared<Stage>();
    for (int i = 0; i < LAYERS; ++i)
        stage->addChild(std::make_shared<SvgShape>(art, "layer" + std::to_string(i)));
    Renderer r;
    BitmapData out;
    for (int i = 0; i < 2; ++i) r.update(*stage, out, 1);
    const int before = SvgCache::shared().rasterisations();
    r.update(*stage, out, 2.25);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((SvgCache::shared().picturesPending() > 0 || !r.update(*stage, out, 2.25).empty()) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(SvgCache::shared().rasterisations() - before, LAYERS);
    EXPECT_EQ(SvgCache::shared().pictureBudget(), 8u * 1080 * 1800 * 4) << "as at that scale";
    Renderer full;
    BitmapData fresh;
    full.render(*stage, fresh, 2.25);
    EXPECT_EQ(differingPixels(out, fresh), 0);
    SvgCache::shared().clear();
}

// A scene whose subtrees hold still long enough for their listings to be used again: a change
// deep inside one, or above it, must still be drawn.
struct DeepScene {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> outer, middle, inner, sibling;
    std::shared_ptr<Shape> dot, elsewhere;
    std::shared_ptr<TextField> label;
    std::shared_ptr<Bitmap> bitmap;
    std::shared_ptr<BitmapData> pixels = std::make_shared<BitmapData>(16, 16, 0xFF3CD67Au);

    DeepScene() {
        registerFonts(platform::assetPath("fonts"));
        auto ground = root->addChild(std::make_shared<Shape>());
        ground->graphics().beginFill(0x1B2432);
        ground->graphics().drawRect(0, 0, 480, 800);
        outer = root->addChild(std::make_shared<Sprite>());
        outer->setX(40);
        outer->setY(60);
        middle = outer->addChild(std::make_shared<Sprite>());
        middle->setY(30);
        inner = middle->addChild(std::make_shared<Sprite>());
        inner->setX(20);
        dot = inner->addChild(std::make_shared<Shape>());
        dot->graphics().beginFill(0xFFD23F);
        dot->graphics().drawCircle(30, 30, 24);
        label = inner->addChild(std::make_shared<TextField>());
        label->setFieldSize(140, 24);
        label->setText("Charge 80%");
        label->setY(40);
        bitmap = inner->addChild(std::make_shared<Bitmap>(pixels));
        bitmap->setX(100);
        sibling = root->addChild(std::make_shared<Sprite>());
        sibling->setY(400);
        auto plate = sibling->addChild(std::make_shared<Shape>());
        plate->graphics().beginFill(0x33ACCD);
        plate->graphics().drawRoundRect(0, 0, 300, 120, 16, 16);
        elsewhere = root->addChild(std::make_shared<Shape>());
        elsewhere->graphics().beginFill(0xFFFFFF);
        elsewhere->graphics().drawRect(0, 0, 90, 200);
        elsewhere->setX(300);
        elsewhere->setY(50);
    }
};

TEST(RenderDamageRegions, AChangeDeepInASubtreeThatHeldStillIsDrawnAsAFullRedrawDrawsIt) {
    GlowFilter glow;
    glow.color = 0xFF5A5F;
    glow.blurX = glow.blurY = 6;
    struct Case {
        const char* name;
        std::function<void(DeepScene&)> before, change;
    };
    const auto none = [](DeepScene&) {};
    const Case cases[] = {
        {"move", none, [](DeepScene& s) { s.dot->setX(13); }},
        {"turn", none, [](DeepScene& s) { s.dot->setRotation(30); }},
        {"alpha", none, [](DeepScene& s) { s.dot->setAlpha(0.4); }},
        {"colour", none,
         [](DeepScene& s) { s.dot->setColorTransform(ColorTransform::tint(0x33ACCD, 0.5)); }},
        {"hide", none, [](DeepScene& s) { s.dot->setVisible(false); }},
        {"show", [](DeepScene& s) { s.dot->setVisible(false); },
         [](DeepScene& s) { s.dot->setVisible(true); }},
        {"filters", none, [&](DeepScene& s) { s.inner->setFilters({glow}); }},
        {"masked", none, [](DeepScene& s) { s.inner->setMask(s.elsewhere); }},
        {"its mask moves", [](DeepScene& s) { s.inner->setMask(s.elsewhere); },
         [](DeepScene& s) { s.elsewhere->setX(90); }},
        {"serves as a mask", none, [](DeepScene& s) { s.sibling->setMask(s.dot); }},
        {"text", none, [](DeepScene& s) { s.label->setText("Charge 20%"); }},
        {"drawing", none,
         [](DeepScene& s) {
             s.dot->graphics().beginFill(0xFF5A5F);
             s.dot->graphics().drawRect(0, 0, 20, 20);
         }},
        {"bitmap pixels", none, [](DeepScene& s) { s.pixels->setPixel32(3, 3, 0xFFFF0000u); }},
        {"bitmap smoothing", [](DeepScene& s) { s.bitmap->setScaleX(2.5); },
         [](DeepScene& s) { s.bitmap->setSmoothing(true); }},
        {"bitmap replaced", none,
         [](DeepScene& s) {
             s.bitmap->setBitmapData(std::make_shared<BitmapData>(16, 16, 0xFFFF5A5Fu));
         }},
        {"child added", none,
         [](DeepScene& s) {
             auto extra = s.inner->addChild(std::make_shared<Shape>());
             extra->graphics().beginFill(0xE9EEF2);
             extra->graphics().drawRect(0, 0, 10, 10);
         }},
        {"child removed", none, [](DeepScene& s) { s.inner->removeChild(s.dot); }},
        {"reordered", none, [](DeepScene& s) { s.inner->setChildIndex(s.dot, 2); }},
        {"moved to another parent", none, [](DeepScene& s) { s.sibling->addChild(s.dot); }},
        {"above: alpha", none, [](DeepScene& s) { s.outer->setAlpha(0.5); }},
        {"above: colour", none,
         [](DeepScene& s) { s.outer->setColorTransform(ColorTransform::tint(0xFF5A5F, 0.6)); }},
        {"above: move", none, [](DeepScene& s) { s.middle->setX(7); }},
        {"above: scale", none, [](DeepScene& s) { s.outer->setScaleX(1.5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeepScene s;
        c.before(s);
        Renderer r, full, everything;
        BitmapData out, fresh;
        auto differing = [&] {
            r.update(*s.root, out, 2);
            full.render(*s.root, fresh, 2);
            BitmapData reference(fresh.width(), fresh.height());
            everything.drawObject(*s.root, reference, Matrix{2, 0, 0, 2, 0, 0});
            return differingPixels(out, reference) + differingPixels(fresh, reference);
        };
        for (int frame = 0; frame < 3; ++frame) ASSERT_EQ(differing(), 0);
        ASSERT_GT(r.lastStats().subtreesReused, 0);
        const BitmapData held = out;
        c.change(s);
        EXPECT_EQ(differing(), 0);
        EXPECT_GT(differingPixels(held, out), 0);  // the change shows
        // And the frames after it, while its pictures settle and its subtree holds still again.
        for (int frame = 0; frame < 12; ++frame) EXPECT_EQ(differing(), 0) << "frame " << frame;
    }
}

}  // namespace
