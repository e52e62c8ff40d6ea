// The service bay's frame holds what it frames: the kit counters stay inside its bottom border
// and the drawer's plate below its top bar, on the menu and on every bay screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/DisplayObjectContainer.h"
#include "headless/ScreenTour.h"

namespace {

TEST(BayFrameTest, CountersAndPlatesStayInsideTheBayFrame) {
    for (const char* name :
         {"ServicePage", "bayFan", "bayHDD", "bayCPU", "bayBoard", "bayDrawer"}) {
        SCOPED_TRACE(name);
        const auto* s = headless::tourScreen(name);
        ASSERT_TRUE(s);
        headless::TourRig rig;
        s->open(rig);
        auto bay = rig.h().find("serviceBayHolder.serviceBay");
        ASSERT_TRUE(bay);
        auto panel = rig.at(bay, "panel");
        ASSERT_TRUE(panel && panel->stageBounds());
        const auto frame = *panel->stageBounds();
        // The frame's outline and its top bar, as drawn at the bay's scale.
        const double k = frame.width / 470, border = 3 * k, topBar = 10 * k;
        int counters = 0;
        for (const char* c : {"cornerCount1", "cornerCount2", "cornerCount3"}) {
            auto badge = rig.at(bay, c);
            ASSERT_TRUE(badge) << c;
            const auto b = badge->stageBounds();
            if (!badge->visible() || !b || b->left() >= frame.right()) continue;  // unused
            ++counters;
            EXPECT_LE(b->bottom(), frame.bottom() - border) << c;
        }
        EXPECT_GE(counters, 1);
        if (auto drawer = rig.at(bay, "drawer")) {
            EXPECT_GE(drawer->stageBounds()->top(), frame.top() + topBar);
        }
    }
}

}  // namespace
