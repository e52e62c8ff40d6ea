#include <gtest/gtest.h>

#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/DisplayObjectContainer.h"
#include "support/PlayThrough.h"

namespace {

class ServiceBayPlay : public ::testing::Test {
protected:
    testsupport::PlayThrough play;

    void SetUp() override {
        ASSERT_TRUE(play.playNewGame());
        ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.workshopBTN"));
        ASSERT_TRUE(play.closeHelp());
        ASSERT_TRUE(play.waitTappable("homePage.ServicePage"));
        ASSERT_TRUE(play.tapOn("homePage.ServicePage"));
        ASSERT_TRUE(play.closeHelp());
        ASSERT_TRUE(play.waitFor("serviceBayHolder"));
    }
};

bool overlap(const display::Rectangle& a, const display::Rectangle& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST_F(ServiceBayPlay, TheMenuLiesBelowThePageHeaderAndEveryButtonTakesTheTap) {
    play.shot("serviceBay1Menu");
    auto panel = play.boundsOf("serviceBay.panel");
    ASSERT_TRUE(panel);
    for (const char* above : {"homeBtn", "servicePageHeaderTF", "workshopMenuBtnHomeTF"}) {
        auto b = play.boundsOf(above);
        ASSERT_TRUE(b) << above;
        EXPECT_FALSE(overlap(*panel, *b)) << "the bay is drawn over " << above;
    }
    for (const char* b : {"serviceBtns.Fan", "serviceBtns.HDD", "serviceBtns.CPU",
                          "serviceBtns.Board", "serviceBtns.Drawer", "Service", "Overhaul"}) {
        SCOPED_TRACE(b);
        EXPECT_TRUE(play.waitTappable(std::string("serviceBay.") + b, 5));
    }
    EXPECT_TRUE(play.waitTappable("homeBtn", 5));
}

}  // namespace
