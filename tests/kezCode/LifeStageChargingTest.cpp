// The pet's side of charging: the charger segment, the wait at the charge frame, the drawer
// opening and closing, the recharge cable and the charger screen it talks to, in a display tree
// shaped like the game's (clip < wrapper < pet display < pet holder < game screen < root).
#include <gtest/gtest.h>

#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "Miv.h"
#include "controllers/Kezmind.h"
#include "display/MouseEvent.h"
#include "display/Stage.h"
#include "mivTypes/SVSynthMIV__base.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"

using display::MovieClip;

namespace {

std::shared_ptr<MovieClip> clipOf(const std::string& name, int frames,
                                  std::vector<display::FrameLabel> labels = {}) {
    auto c =
        std::make_shared<MovieClip>(display::TimelineDescription{frames, std::move(labels), {}});
    c->setName(name);
    c->stop();
    return c;
}

class StandInCharger : public MovieClip, public SVSynthMIV__base::ChargerScreen {
public:
    StandInCharger() {
        setName("charger");
        hitTester = addChild(clipOf("hitTester", 2, {{"SVSynthMIV", 2}}));
        rechargeButton = addChild(clipOf("rechargeButton", 1));
        rechargeButton->setVisible(false);
    }
    void updateChargeReadout() override {
        ++readouts;
        KezMain::chargingMode = true;
    }
    void removeRCListener() override { ++listenerDrops; }
    void closeAfterInitialRecharge() override {
        ++closes;
        KezMain::chargingMode = false;
    }
    std::shared_ptr<MovieClip> hitTester, rechargeButton;
    int readouts = 0, listenerDrops = 0, closes = 0;
};

class StandInScreen : public display::Sprite,
                      public Miv::Screen,
                      public SVSynthMIV__base::GameScreenEnd {
public:
    void setMenusVisible(bool) override {}
    void cleanIGMHolder() override { ++igmCleans; }
    void cleanHolderTopMenus() override { ++topCleans; }
    void removeGameScreenListeners() override {}
    void removeGameScreen() override { ++removals; }
    int igmCleans = 0, topCleans = 0, removals = 0;
};

class LifeStageChargingTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        Kezmind::resetStatics();
        Kezmind::hasCharge = true;
        KezMain::sitting = false;
        KezMain::lifeStage = GetParam();
        root = h.stage().addChild(std::make_shared<display::Sprite>());
        screen = root->addChild(std::make_shared<StandInScreen>());
        auto igm = screen->addChild(std::make_shared<display::Sprite>());
        igm->setName("holderIGM");
        charger = igm->addChild(std::make_shared<StandInCharger>());
        auto holder = screen->addChild(std::make_shared<display::Sprite>());
        auto pet = holder->addChild(std::make_shared<display::Sprite>());
        auto wrapper = pet->addChild(std::make_shared<display::Sprite>());
        clip = std::dynamic_pointer_cast<SVSynthMIV__base>(
            ItemsForCompiler::createClip(ItemsForCompiler::MIV_TYPES + "SVSynthMIV_" + GetParam()));
        ASSERT_TRUE(clip);
        wrapper->addChild(clip);
        h.step();
    }

    int chargeFrame() const {
        const std::string& s = GetParam();
        return s == "larva" ? 826 : s == "young" ? 828 : s == "adult" ? 930 : 906;
    }
    // Opens the charger and plays the pet to its charge frame.
    void reachChargeFrame() {
        KezMain::chargingMode = true;
        clip->gotoAndPlay(SVSynthMIV__base::CHOICE_FRAME);
        ASSERT_EQ(clip->currentLabel(), "charger");
        for (int i = 0; i < 200 && clip->isPlaying(); ++i) h.step();
        ASSERT_EQ(clip->currentFrame(), chargeFrame());
    }
    void tapMonitor() {
        display::MouseEvent click(display::MouseEvent::CLICK);
        clip->part("chargerAnimation.chargeMonitor")->dispatchEvent(click);
    }
    std::string eyes() { return clip->clipPart("head.eyes.eyeState")->currentLabel(); }
    std::shared_ptr<MovieClip> drawer() { return clip->clipPart("chargerAnimation"); }

    headless::FakeServices services;
    headless::StageHarness h;
    std::shared_ptr<display::Sprite> root;
    std::shared_ptr<StandInScreen> screen;
    std::shared_ptr<StandInCharger> charger;
    std::shared_ptr<SVSynthMIV__base> clip;
};

TEST_P(LifeStageChargingTest, OpeningTheDrawerThrowsARechargeableAwayAndShuttingItResumes) {
    Kezmind::usingRechargableBattery = true;
    Kezmind::currentRechargeableBAttery = "Battery08";
    Kezmind::chargesLeft = 3;
    Kezmind::diminishing = 2;
    reachChargeFrame();
    EXPECT_EQ(eyes(), "sleep");
    EXPECT_FALSE(clip->part("head.chargePanel")->visible());
    EXPECT_TRUE(KezMain::standAloneAnimation);
    // The cable plugs in and makes the charger ready to recharge.
    h.step(30);
    EXPECT_TRUE(Kezmind::readyToRecharge);
    EXPECT_TRUE(charger->rechargeButton->visible());
    EXPECT_EQ(charger->readouts, 1);
    // A tap opens the drawer: from now on batteries may be dropped on it.
    tapMonitor();
    h.step(30);
    EXPECT_EQ(drawer()->currentFrame(), 30);
    EXPECT_EQ(charger->hitTester->currentLabel(), "SVSynthMIV");
    EXPECT_FALSE(charger->rechargeButton->visible());
    EXPECT_FALSE(Kezmind::usingRechargableBattery);
    EXPECT_EQ(Kezmind::currentRechargeableBAttery, "");
    EXPECT_EQ(Kezmind::chargesLeft, 0);
    EXPECT_EQ(Kezmind::diminishing, 0);
    EXPECT_EQ(charger->listenerDrops, 1);
    EXPECT_EQ(clip->clipPart("rechargeWire")->currentFrame(), 1);
    // A single battery goes in (as the charger does it), then a tap shuts the drawer.
    KezMain::previousDragItem = "Battery05";
    clip->clipPart("chargerAnimation.batterySocket")->gotoAndStop("Battery05");
    EXPECT_TRUE(KezMain::compartmentFull);
    KezMain::amountOfBatteriesInDrawer = 1;
    KezMain::previouslyEatenBatteries = "Battery05";
    tapMonitor();
    h.step(30);
    EXPECT_EQ(drawer()->currentFrame(), 60);
    EXPECT_EQ(charger->hitTester->currentFrame(), 1);
    EXPECT_EQ(KezMain::previousDragItem, "");
    h.step(3);
    EXPECT_GT(clip->currentFrame(), chargeFrame());
    EXPECT_TRUE(clip->part("head.chargePanel")->visible());
    EXPECT_EQ(charger->closes, 0);
    // With the charger still open the next choice charges again and expels what went in.
    for (int i = 0; i < 400 && clip->currentFrame() > SVSynthMIV__base::CHOICE_FRAME; ++i) h.step();
    for (int i = 0; i < 400 && clip->currentLabel() != "charger"; ++i) h.step();
    ASSERT_EQ(clip->currentLabel(), "charger");
    for (int i = 0; i < 200 && clip->isPlaying(); ++i) h.step();
    EXPECT_EQ(clip->clipPart("cellPooper.poop")->currentLabel(), "Battery05");
    EXPECT_EQ(KezMain::amountOfBatteriesInDrawer, 0);
    EXPECT_EQ(KezMain::previouslyEatenBatteries, "");
    // The drawer opens again from where it was shut.
    tapMonitor();
    h.step(30);
    EXPECT_EQ(drawer()->currentFrame(), 30);
    EXPECT_EQ(charger->hitTester->currentLabel(), "SVSynthMIV");
}

TEST_P(LifeStageChargingTest, ClosingTheChargerWhileWaitingPlaysOnAndLeavesTheDrawerShut) {
    reachChargeFrame();
    h.step(5);
    EXPECT_EQ(clip->currentFrame(), chargeFrame());
    KezMain::chargingMode = false;
    h.step(2);
    EXPECT_GT(clip->currentFrame(), chargeFrame());
    // A tap on the monitor after the wait no longer opens the drawer.
    Kezmind::usingRechargableBattery = true;
    tapMonitor();
    h.step(35);
    EXPECT_EQ(drawer()->currentFrame(), 1);
    EXPECT_TRUE(Kezmind::usingRechargableBattery);
}

TEST_P(LifeStageChargingTest, ARechargeablePutInClosesTheDrawerWithTheCongratulation) {
    reachChargeFrame();
    tapMonitor();
    h.step(30);
    ASSERT_EQ(drawer()->currentFrame(), 30);
    // What the charger does when a rechargeable battery is dropped in.
    Kezmind::usingRechargableBattery = true;
    KezMain::chargingMode = false;
    h.step(32);
    EXPECT_EQ(charger->closes, 1);
    bool shown = false;
    for (int i = 0; i < h.stage().numChildren(); ++i)
        shown = shown || std::dynamic_pointer_cast<MessageBox>(h.stage().getChildAt(i));
    EXPECT_TRUE(shown);
    h.step(3);
    EXPECT_GT(clip->currentFrame(), chargeFrame());
}

INSTANTIATE_TEST_SUITE_P(Stages, LifeStageChargingTest,
                         ::testing::Values("larva", "young", "adult", "mature"));

}  // namespace
