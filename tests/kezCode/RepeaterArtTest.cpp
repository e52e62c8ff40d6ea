#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "display/BitmapData.h"
#include "display/Renderer.h"
#include "reuse/GameSymbols.h"
#include "headless/StageHarness.h"

namespace {

// The pixels of a box of the rendered stage.
std::vector<std::uint32_t> pixels(headless::StageHarness& h, int x0, int y0, int w, int hgt) {
    display::BitmapData out;
    display::Renderer().render(h.stage(), out);
    std::vector<std::uint32_t> px;
    for (int y = y0; y < y0 + hgt; ++y)
        for (int x = x0; x < x0 + w; ++x) px.push_back(out.getPixel32(x, y));
    return px;
}

double brightness(const std::vector<std::uint32_t>& px) {
    double sum = 0;
    for (auto p : px) sum += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
    return sum / static_cast<double>(px.size());
}

TEST(RepeaterArtTest, PadsAreApartInPlaceAndColourAndLightUpBrighter) {
    headless::StageHarness h;
    auto board = GameSymbols::library().create("RepeaterGameBoard");
    h.stage().addChild(board);
    struct Pad {
        const char* name;
        int x, y;
    } pads[] = {{"red", 148, 228}, {"blue", 333, 228}, {"green", 148, 403}, {"yellow", 333, 403}};
    std::vector<std::uint32_t> centres;
    for (const auto& p : pads) {
        auto pad = board->getChildByNameAs<display::MovieClip>(p.name);
        ASSERT_TRUE(pad) << p.name;
        const double rest = brightness(pixels(h, p.x - 40, p.y - 40, 80, 80));
        centres.push_back(pixels(h, p.x + 50, p.y + 50, 1, 1)[0]);
        pad->gotoAndStop(3);
        const double lit = brightness(pixels(h, p.x - 40, p.y - 40, 80, 80));
        EXPECT_GT(lit, rest * 1.4) << p.name;
        pad->gotoAndStop(1);
        // Each pad takes its own taps, and only there.
        EXPECT_EQ(h.objectAt(p.x, p.y), pad) << p.name;
    }
    for (std::size_t a = 0; a < centres.size(); ++a)
        for (std::size_t b = a + 1; b < centres.size(); ++b)
            EXPECT_NE(centres[a], centres[b]) << pads[a].name << " " << pads[b].name;
}

}  // namespace
