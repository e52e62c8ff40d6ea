// The purchase page frames its picture once, and PURCHASE, the quantity panel and the
// confirmation stand beside the picture, not on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/BitmapData.h"
#include "display/Renderer.h"
#include "headless/ScreenTour.h"

namespace {

TEST(PurchaseFrameTest, ThePictureHasOneFrameAndNothingLiesOnIt) {
    for (const char* name : {"purchaseBattery", "purchaseDecal", "purchaseCore",
                             "purchaseBatteryHowMany", "purchaseDecalConfirm"}) {
        SCOPED_TRACE(name);
        const auto* s = headless::tourScreen(name);
        ASSERT_TRUE(s);
        headless::TourRig rig;
        s->open(rig);
        auto pic = rig.h().find("purchasePage.itemPic");
        ASSERT_TRUE(pic && pic->stageBounds());
        const auto p = *pic->stageBounds();
        for (const char* beside : {"purchasePage.purchasePlate", "purchasePage.confirmPopup"}) {
            auto o = rig.h().find(beside);
            if (!o || !o->visible() || !o->stageBounds()) continue;
            EXPECT_FALSE(o->stageBounds()->intersects(p)) << beside;
        }
        // Just outside the picture's own plate the page's panel shows its plain fill: no second
        // frame lies behind the picture.
        auto panel = rig.h().find("purchasePage.panel");
        ASSERT_TRUE(panel);
        display::BitmapData px(480, 800);
        display::Renderer().drawObject(*panel, px, panel->concatenatedMatrix());
        const uint32_t plain = px.getPixel32(static_cast<int>(p.right()) + 6, 500);
        for (const auto& at : {std::pair<double, double>{p.left() - 3, p.top() + p.height / 2},
                               {p.left() + p.width / 2, p.bottom() + 3},
                               {p.left() + 10, p.bottom() + 3}})
            EXPECT_EQ(px.getPixel32(static_cast<int>(at.first), static_cast<int>(at.second)), plain)
                << at.first << ", " << at.second;
    }
}

}  // namespace
