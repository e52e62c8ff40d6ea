/*
 * Renders a memory card on a headless stage and compares the pixels of its 19 frames pair by pair,
 * then checks that a face stays within the card's cell.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "display/BitmapData.h"
#include "display/Renderer.h"
#include "games/Card.h"
#include "headless/StageHarness.h"

namespace {

// The pixels of a box of the rendered stage.
std::vector<std::uint32_t> pixels(headless::StageHarness& h, int x0, int y0, int w, int hgt) {
    // The whole stage is rendered anew on each call, and the box is then read row by row, so two
    // results with the same box match index by index.
    display::BitmapData out;
    display::Renderer().render(h.stage(), out);
    std::vector<std::uint32_t> px;
    for (int y = y0; y < y0 + hgt; ++y)
        for (int x = x0; x < x0 + w; ++x) px.push_back(out.getPixel32(x, y));
    return px;
}

// Both lists must have the same length, since b is read at every index of a.
int differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

TEST(MemoryCardArtTest, TheBackAndEighteenFacesAllDifferWithinTheCard) {
    headless::StageHarness h;
    auto card = h.stage().addChild(std::make_shared<Card>());
    card->setX(100);
    card->setY(100);
    std::vector<std::vector<std::uint32_t>> frames;
    for (int f = 1; f <= 19; ++f) {
        card->gotoAndStop(f);
        // The box runs from 71 to 128 and from 58 to 141, centred on the card at (100, 100) and
        // inside its cell. It holds 58 * 84 = 4872 pixels, so more than 150 differing ones is
        // about 3 percent.
        frames.push_back(pixels(h, 71, 58, 58, 84));
    }
    for (std::size_t a = 0; a < frames.size(); ++a)
        for (std::size_t b = a + 1; b < frames.size(); ++b)
            EXPECT_GT(differing(frames[a], frames[b]), 150) << "frames " << a + 1 << ", " << b + 1;
    // Nothing is drawn outside the card's 66 x 90 cell.
    card->gotoAndStop(2);
    auto bounds = card->getBounds(h.stagePtr().get());
    EXPECT_GE(bounds.x, 100 - 33);
    EXPECT_LE(bounds.x + bounds.width, 100 + 33);
    EXPECT_GE(bounds.y, 100 - 45);
    EXPECT_LE(bounds.y + bounds.height, 100 + 45);
}

}  // namespace
