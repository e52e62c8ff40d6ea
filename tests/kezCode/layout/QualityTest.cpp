// Every screen of the layout checks drawn at each graphics quality against the same screen at
// high: the levels differ only in smoothing, so no content may go missing or change colour.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "display/BitmapData.h"
#include "display/Renderer.h"
#include "headless/ScreenTour.h"

namespace {

constexpr int BLOCK = 16;
constexpr double MOST_LEVELS = 32;  // per channel, of a block's mean colour

struct BlockFault {
    int x = -1, y = -1;
    double levels = 0;
};

// The block whose mean colour differs most between the two pictures (of one size).
BlockFault worstBlock(const display::BitmapData& a, const display::BitmapData& b) {
    BlockFault worst;
    for (int by = 0; by + BLOCK <= a.height(); by += BLOCK) {
        for (int bx = 0; bx + BLOCK <= a.width(); bx += BLOCK) {
            std::array<double, 3> sum{};
            for (int y = by; y < by + BLOCK; ++y) {
                for (int x = bx; x < bx + BLOCK; ++x) {
                    const uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
                    for (int c = 0; c < 3; ++c) {
                        const int shift = 16 - 8 * c;
                        sum[c] += static_cast<int>((p >> shift) & 0xFF) -
                                  static_cast<int>((q >> shift) & 0xFF);
                    }
                }
            }
            for (double s : sum) {
                const double mean = std::abs(s) / (BLOCK * BLOCK);
                if (mean > worst.levels) worst = {bx, by, mean};
            }
        }
    }
    return worst;
}

TEST(QualityTest, EveryQualityDrawsTheSameScreens) {
    for (const auto& screen : headless::tourScreens()) {
        headless::TourRig rig;
        screen.open(rig);
        display::Renderer renderer;
        display::BitmapData high, other;
        rig.stage().setQuality("high");
        renderer.render(rig.stage(), high);
        for (const char* level : {"low", "medium", "best"}) {
            rig.stage().setQuality(level);
            renderer.render(rig.stage(), other);
            const BlockFault f = worstBlock(other, high);
            EXPECT_LE(f.levels, MOST_LEVELS)
                << screen.name << " at " << level << ": the block at (" << f.x << ", " << f.y
                << ") differs from high by " << f.levels << " levels";
        }
    }
}

}  // namespace
