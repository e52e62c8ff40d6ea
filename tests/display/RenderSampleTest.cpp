/*
 * Builds one display tree by hand, renders it at scale 1 and sends the pixels through the PNG
 * encoder to disk. Two helpers make the styled parts, a rounded panel and a wrapping markup text
 * field, and the test hangs them with vector art, a scroll bar and plain shapes under a single
 * root. Children are placed relative to their parent, so moving the panel carries its title, text,
 * bar and buttons along. No pixel is compared with a reference: the checks cover the font loading,
 * the encoded length and the length of the file written.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "display/Fonts.h"
#include "display/Renderer.h"
#include "display/ScrollBar.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/SvgShape.h"
#include "display/TextField.h"
#include "platform/Assets.h"
#include "platform/PngEncoder.h"

namespace {

using namespace display;

// The shape is drawn from local 0,0 and the sprite itself is moved to x, y, so children added to
// the result count from the panel's corner.
std::shared_ptr<Sprite> plate(double x, double y, double w, double h, uint32_t color) {
    auto s = std::make_shared<Sprite>();
    s->setX(x);
    s->setY(y);
    s->graphics().lineStyle(3, 0x0E141C);
    s->graphics().beginFill(color);
    s->graphics().drawRoundRect(0, 0, w, h, 24, 24);
    s->graphics().endFill();
    return s;
}

std::shared_ptr<TextField> label(const std::string& markup, double size, bool bold, double w,
                                 double h) {
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.size = size;
    f.bold = bold;
    f.color = 0xF4F8FB;
    tf->setDefaultTextFormat(f);
    tf->setFieldSize(w, h);
    tf->setWordWrap(true);
    tf->setMultiline(true);
    tf->setHtmlText(markup);
    return tf;
}

// A screen-like scene, written as a PNG: kept where MIV_RENDER_SAMPLE names a file, so that it
// can be looked at, else written to a temporary folder and checked for size only.
TEST(RenderSample, GameLikeScreenEncodesAsPng) {
    ASSERT_TRUE(registerFonts(platform::assetPath("fonts")));
    auto root = std::make_shared<Sprite>();
    auto bg = root->addChild(std::make_shared<Shape>());
    for (int i = 0; i < 16; ++i) {
        // Each band adds 2 to red and 3 to green and blue per step. At i = 15 that gives 0x4C778F,
        // so no channel overflows into its neighbour; more bands or larger steps must keep that
        // true.
        const uint32_t c = 0x2E4A62 + ((i * 2) << 16) + ((i * 3) << 8) + i * 3;
        bg->graphics().beginFill(c);
        bg->graphics().drawRect(0, i * 50, 480, 50);
        bg->graphics().endFill();
    }
    auto panel = root->addChild(plate(12, 100, 456, 420, 0x1B2432));
    auto title = panel->addChild(
        label("<p align=\"center\">SELECT GRAPHICS QUALITY</p>", 28, true, 436, 40));
    title->setX(10);
    title->setY(12);
    // The markup mixes nested tags, a list, named and numeric entities and a bare ampersand, so
    // one field takes the parser through all of them.
    auto body = panel->addChild(
        label("<font color=\"#FFD23F\">1500</font> dataBits<br/><li>Charge your <b>MIV</b></li>"
              "<li><i>Clean</i> the <u>fan</u> &amp; drawer</li>Fish & Chips &#33; "
              "This long line wraps across the panel so that the scroll bar has lines to scroll "
              "through and the player can read them all.",
              18, false, 380, 150));
    body->setX(20);
    body->setY(70);
    auto bar = panel->addChild(std::make_shared<ScrollBar>());
    // The text ends at x = 20 + 380 = 400, which leaves a gap of 10; top and height match the text
    // field's.
    bar->setX(410);
    bar->setY(70);
    bar->setSize(31, 150);
    bar->setArrowHeight(21);
    bar->setScrollTarget(body);

    // The cache is shared by the whole process, so pictures left by earlier tests are dropped
    // first.
    SvgCache::shared().clear();
    auto art = SvgCache::shared().artFromData("sampleButton", R"(
<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60">
  <rect id="plate" x="1.5" y="1.5" width="57" height="57" rx="8" fill="#263447" stroke="#0E141C" stroke-width="3"/>
  <g id="gear" fill="#F4F8FB"><circle cx="30" cy="30" r="14"/><circle cx="30" cy="30" r="6" fill="#263447"/></g>
</svg>)");
    // The same two pieces of art are shown plain, tinted, glowing and turned, at x = 40, 140, 240
    // and 340.
    for (int i = 0; i < 4; ++i) {
        auto button = panel->addChild(std::make_shared<Sprite>());
        button->setX(40 + i * 100);
        button->setY(260);
        button->addChild(std::make_shared<SvgShape>(art, "plate"));
        button->addChild(std::make_shared<SvgShape>(art, "gear"));
        if (i == 1) button->setColorTransform(ColorTransform::tint(0x3CD67A, 0.6));
        if (i == 2) {
            GlowFilter g;
            g.color = 0x33ACCD;
            g.blurX = g.blurY = 10;
            g.quality = 2;
            button->setFilters({g});
        }
        if (i == 3) button->setRotation(15);
    }
    // Centred on x = 240, half the width of the background: 170 + 140 / 2, 195 + 90 / 2, and the
    // circles 18 to either side.
    auto pet = root->addChild(std::make_shared<Shape>());
    pet->graphics().lineStyle(3, 0x0E141C);
    pet->graphics().beginFill(0xE9EEF2);
    pet->graphics().drawEllipse(170, 560, 140, 120);
    pet->graphics().endFill();
    pet->graphics().beginFill(0x101820);
    pet->graphics().drawRoundRect(195, 585, 90, 60, 20, 20);
    pet->graphics().endFill();
    pet->graphics().lineStyle(0);
    pet->graphics().beginFill(0x33ACCD);
    pet->graphics().drawCircle(222, 612, 9);
    pet->graphics().drawCircle(258, 612, 9);
    pet->graphics().endFill();

    Renderer r;
    BitmapData out;
    r.render(*root, out, 1);
    const auto png = platform::encodePng(out);
    ASSERT_GT(png.size(), 1000u);
    const char* keep = std::getenv("MIV_RENDER_SAMPLE");
    // The process id keeps test runs going on at the same time from writing to one temporary file.
    const auto path = keep ? std::filesystem::path(keep)
                           : std::filesystem::temp_directory_path() /
                                 ("miv_render_sample_" + std::to_string(::getpid()) + ".png");
    {
        // The inner block closes the stream, which flushes it, before the size is read below.
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(png.data()),
                static_cast<std::streamsize>(png.size()));
    }
    EXPECT_EQ(std::filesystem::file_size(path), png.size());
    if (!keep) std::filesystem::remove(path);
}

}  // namespace
