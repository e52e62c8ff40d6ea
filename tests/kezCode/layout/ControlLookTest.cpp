// The header CLOSE of every in-game menu looks the same: one red plate, one size, inside its
// panel's border, with its label beneath.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/BitmapData.h"
#include "display/Renderer.h"
#include "headless/ScreenTour.h"

namespace {

bool closeRed(uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return std::abs(r - 0xFF) < 8 && std::abs(g - 0x5A) < 8 && std::abs(b - 0x5F) < 8;
}

struct Box {
    int left = 9999, top = 9999, right = -1, bottom = -1;
};

TEST(ControlLookTest, EveryInGameMenuHasTheSameCloseInsideItsPanel) {
    Box first;
    bool seenFirst = false;
    int menus = 0;
    for (const auto& screen : headless::tourScreens()) {
        if (screen.name != "storeHome" && screen.name != "workshopHome" &&
            screen.name != "charger" && screen.name != "arcade")
            continue;
        ++menus;
        headless::TourRig rig;
        screen.open(rig);
        display::BitmapData shot;
        display::Renderer().render(rig.stage(), shot, 1);
        // The plate's red, in the menus' top right corner.
        Box b;
        for (int y = 90; y < 200; ++y)
            for (int x = 402; x < 480; ++x)
                if (closeRed(shot.getPixel32(x, y))) {
                    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
                }
        ASSERT_GE(b.right, 0) << screen.name << ": no red CLOSE plate";
        if (!seenFirst) {
            first = b;
            seenFirst = true;
        }
        EXPECT_EQ(b.right - b.left, first.right - first.left) << screen.name << " width";
        EXPECT_EQ(b.bottom - b.top, first.bottom - first.top) << screen.name << " height";
        // Right of the plate's outline lies the panel, dark, before its border: the plate does
        // not reach the border.
        const uint32_t beyond = shot.getPixel32(b.right + 6, (b.top + b.bottom) / 2);
        const int lum = ((beyond >> 16) & 0xFF) + ((beyond >> 8) & 0xFF) + (beyond & 0xFF);
        EXPECT_LT(lum, 3 * 0x40) << screen.name << ": the plate meets the panel's border";
        // The label lies beneath the plate, not on it: white ink below the plate's bottom.
        int ink = 0;
        for (int y = b.bottom + 3; y < b.bottom + 20; ++y)
            for (int x = b.left; x <= b.right; ++x) ink += (shot.getPixel32(x, y) & 0xFF) > 0xC0;
        EXPECT_GT(ink, 20) << screen.name << ": no label beneath CLOSE";
    }
    EXPECT_EQ(menus, 4);
}

}  // namespace
