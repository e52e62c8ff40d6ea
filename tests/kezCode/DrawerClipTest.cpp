// The battery drawer's clips inside a life-stage clip: the socket and the stacked cells report
// a full compartment, the drawer shows the fitted caddy and the corrosion, and the expulsion
// picture shows what was put in.
#include <gtest/gtest.h>

#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "mivTypes/SVSynthMIV__base.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"

using display::MovieClip;

namespace {

class DrawerClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        Kezmind::resetStatics();
        Kezmind::hasCharge = true;
    }
    std::shared_ptr<SVSynthMIV__base> freshPet() {
        if (clip) h.stage().removeChild(clip);
        clip = std::dynamic_pointer_cast<SVSynthMIV__base>(
            ItemsForCompiler::createClip(ItemsForCompiler::MIV_TYPES + "SVSynthMIV_adult"));
        h.stage().addChild(clip);
        h.step();
        clip->stop();
        return clip;
    }
    std::shared_ptr<MovieClip> socket() { return clip->clipPart("chargerAnimation.batterySocket"); }

    headless::FakeServices services;
    headless::StageHarness h;
    std::shared_ptr<SVSynthMIV__base> clip;
};

TEST_F(DrawerClipTest, SingleBatteriesFillTheCompartmentAndThreeStackedCellsDo) {
    KezMain::compartmentFull = true;
    freshPet();
    EXPECT_FALSE(KezMain::compartmentFull);  // a new socket is empty whatever was said before
    socket()->gotoAndStop("Battery07");
    EXPECT_TRUE(KezMain::compartmentFull);
    socket()->gotoAndStop(1);
    EXPECT_FALSE(KezMain::compartmentFull);
    // Stackable cells: the charger steps the stack once per cell.
    socket()->gotoAndStop("Battery02");
    EXPECT_FALSE(KezMain::compartmentFull);
    auto cells = clip->clipPart("chargerAnimation.batterySocket.InstalledBattery");
    ASSERT_TRUE(cells);
    cells->nextFrame();
    cells->nextFrame();
    EXPECT_FALSE(KezMain::compartmentFull);
    cells->nextFrame();
    EXPECT_EQ(cells->currentFrame(), 4);
    EXPECT_TRUE(KezMain::compartmentFull);
}

TEST_F(DrawerClipTest, TheDrawerShowsTheFittedCaddyAndItsCorrosion) {
    struct Case {
        std::string caddy;
        double corrosion;
        int frame;
    };
    for (const Case& c : std::vector<Case>{{"Stock", 0, 1},
                                           {"Drawer001", 19, 1},
                                           {"Drawer002", 20, 2},
                                           {"Stock", 55, 5},
                                           {"Drawer001", 100, 10}}) {
        SCOPED_TRACE(c.caddy + " " + std::to_string(c.corrosion));
        Kezmind::currentBatteryCaddy = c.caddy;
        Kezmind::drawerCorrosion = c.corrosion;
        freshPet();
        EXPECT_EQ(clip->clipPart("chargerAnimation.batterySocket.caddyTop")->currentLabel(),
                  c.caddy);
        EXPECT_EQ(clip->clipPart("chargerAnimation.batterySocket.caddyBottom")->currentLabel(),
                  c.caddy);
        EXPECT_EQ(clip->clipPart("chargerAnimation.batterySocket.caddyBottom.drawerCorrosion")
                      ->currentFrame(),
                  c.frame);
    }
}

TEST_F(DrawerClipTest, SpentBatteriesAreExpelledOncePerCharge) {
    freshPet();
    clip->gotoAndStop("charger");
    auto poop = clip->clipPart("cellPooper.poop");
    ASSERT_TRUE(poop);
    // Three stacked cells of one type.
    KezMain::amountOfBatteriesInDrawer = 3;
    KezMain::previouslyEatenBatteries = "Battery03";
    clip->doPoops();
    EXPECT_EQ(poop->currentLabel(), "Battery03");
    EXPECT_EQ(clip->clipPart("cellPooper.poop.batteryType")->currentFrame(), 3);
    EXPECT_EQ(KezMain::amountOfBatteriesInDrawer, 0);
    EXPECT_EQ(KezMain::previouslyEatenBatteries, "");
    EXPECT_TRUE(clip->cellPooperMC->visible());
    // A count without a known battery shows the plain cell; a rechargeable stays in.
    KezMain::amountOfBatteriesInDrawer = 1;
    Kezmind::usingRechargableBattery = true;
    clip->doPoops();
    EXPECT_EQ(poop->currentFrame(), 1);
    EXPECT_EQ(KezMain::amountOfBatteriesInDrawer, 0);
    EXPECT_FALSE(clip->cellPooperMC->visible());
}

}  // namespace
