#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/DisplayObjectContainer.h"
#include "reuse/DataBitCoinBonus.h"
#include "support/PlayThrough.h"

namespace {

class ServiceBayPlay : public ::testing::Test {
protected:
    testsupport::PlayThrough play;

    void SetUp() override {
        ASSERT_TRUE(play.playNewGame());
        openBay();
    }
    // A returning player whose pet wears and who owns some kits, back on the bay menu.
    void comeBackWith(const std::function<void()>& change) {
        ASSERT_TRUE(play.tapOn("workshop.closeBtn"));
        ASSERT_TRUE(play.returnWith(change));
        openBay();
    }
    static void ownKits(const char* reference, int n) {
        for (int i = 0; i < n; ++i) KezMain::consumableInventory[1]->push_back(reference);
    }
    static int kits(const char* reference) {
        const auto& k = *KezMain::consumableInventory[1];
        return static_cast<int>(std::count(k.begin(), k.end(), reference));
    }
    std::string badge1() { return play.textOf("serviceBay.cornerCount1.howMany"); }
    // The bonus: paid into the wallet with the coins shown over everything.
    bool coinsShown() {
        for (const auto& c : play.harness().stage().children())
            if (std::dynamic_pointer_cast<DataBitCoinBonus>(c)) return true;
        return false;
    }
    ::testing::AssertionResult backToMenu() {
        auto r = play.tapOn("serviceBay.backBtn");
        if (!r) return r;
        return play.waitFor("serviceBay.serviceBtns.Fan", 5);
    }

    void openBay() {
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

TEST_F(ServiceBayPlay, FanDustingSlidesTheCoverSpraysAndPaysTheBonus) {
    comeBackWith([] {
        Kezmind::dustBuildup = 50;
        ownKits("Repairkit001", 2);
    });
    const double balance = KezMain::currentDataBits;
    ASSERT_TRUE(play.tapOn("serviceBay.serviceBtns.Fan"));
    ASSERT_TRUE(play.waitFor("serviceBay.asset.cover"));
    EXPECT_EQ(badge1(), "2");
    play.shot("serviceBay2Fan");
    // Slide the cover to the right: the can comes out, and the player is held.
    auto cover = play.boundsOf("serviceBay.asset.cover");
    ASSERT_TRUE(cover);
    ASSERT_TRUE(play.dragFrom("serviceBay.asset.cover", cover->x + cover->width / 2,
                              cover->y + cover->height / 2, 160, 0));
    ASSERT_TRUE(play.waitTappable("serviceBay.asset.sprayCan.can", 40));
    play.shot("serviceBay3FanOpen");
    // HOME and CLOSE are held while the cover is open.
    for (const char* way : {"homeBtn", "workshop.closeBtn"}) {
        play.tapOver(way);
        EXPECT_EQ(play.messages(),
                  std::vector<std::string>{"You should close the fan cover fully before leaving."})
            << way;
        ASSERT_TRUE(play.dismissMessage());
    }
    ASSERT_TRUE(play.shown("serviceBay.asset.cover"));
    ASSERT_TRUE(play.tapOn("serviceBay.asset.sprayCan.can"));
    EXPECT_EQ(Kezmind::dustBuildup, 0);
    EXPECT_EQ(kits("Repairkit001"), 1);
    EXPECT_EQ(badge1(), "1");
    EXPECT_DOUBLE_EQ(KezMain::currentDataBits, balance + 150);
    EXPECT_TRUE(coinsShown());
    play.shot("serviceBay4FanSprayed");
    // Shut again, and the way back is open.
    cover = play.boundsOf("serviceBay.asset.cover");
    ASSERT_TRUE(play.dragFrom("serviceBay.asset.cover", cover->x + cover->width / 2,
                              cover->y + cover->height / 2, -200, 0));
    EXPECT_TRUE(backToMenu());
}

}  // namespace
