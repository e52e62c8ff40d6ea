#include <gtest/gtest.h>

#include "GameScreen.h"
#include "KezMain.h"
#include "StasisPod.h"
#include "StasisPodSphere.h"
#include "controllers/Kezmind.h"
#include "controllers/WalletController.h"
#include "support/PlayThroughMore.h"

namespace {

using testsupport::PlayThrough;

constexpr double HOUR = 60 * 60 * 1000.0;

class StasisPlay : public ::testing::Test {
protected:
    PlayThrough play;

    // A new pet and the stasis capsule bought for it; the capsule costs more than a new
    // player holds, so the wallet is topped up as a purchase first.
    void buyCapsule() {
        ASSERT_TRUE(play.playNewGame("Dozy", 1));
        WalletController::updateDataBits(20000, true, false);
        EXPECT_FALSE(play.shown("gameScreen.topIcons.stasisBtn"));
        ASSERT_TRUE(testsupport::buyInStore(play, "UpgradesPage", "STASIS", "Stasis001"));
        ASSERT_TRUE(play.waitTappable("gameScreen.topIcons.stasisBtn"));
    }

    std::shared_ptr<StasisPod> pod() const { return play.root()->gameScreen->stasisPod; }

    // Waits for the pod to shut and offer its wake button.
    ::testing::AssertionResult waitForWakeButton() {
        return play.waitUntil(
            [&] {
                auto p = pod();
                if (!p || !p->wakeBtn || !p->wakeBtn->onStage()) return false;
                auto b = p->wakeBtn->stageBounds();
                return b && play.lands(b->x + b->width / 2, b->y + b->height / 2, *p->wakeBtn);
            },
            "the pod's wake button taking taps", 10 * 30);
    }
};

TEST_F(StasisPlay, APetInThePodLosesNothingWhileTimePassesAndWakesWhenTapped) {
    buyCapsule();
    play.shot("stasis1Button");
    ASSERT_TRUE(play.tapOn("gameScreen.topIcons.stasisBtn"));
    ASSERT_TRUE(pod());
    EXPECT_TRUE(std::dynamic_pointer_cast<StasisPodSphere>(pod())) << "a larva gets the sphere";
    EXPECT_TRUE(KezMain::gamePaused);
    // While it closes, taps fall on the pod's blocker: the store does not open.
    play.frames(10);
    play.tapAt(420, 755);
    play.frames(5);
    EXPECT_FALSE(play.find("homePage"));
    ASSERT_TRUE(waitForWakeButton());
    play.shot("stasis2Shut");

    const int charge = Kezmind::currentCharge;
    const double dust = Kezmind::dustLevel;
    const double age = Kezmind::getAge();
    play.skipTime(HOUR, 5000);
    EXPECT_EQ(Kezmind::currentCharge, charge) << "time in the pod is charged to nobody";
    EXPECT_EQ(Kezmind::dustLevel, dust);
    // The pet ages on the wall clock (each skipped step also plays a frame).
    EXPECT_GE(Kezmind::getAge(), age + HOUR);
    EXPECT_LT(Kezmind::getAge(), age + HOUR + 60 * 1000.0);
    EXPECT_TRUE(Kezmind::hasCharge);

    ASSERT_TRUE(play.tapOnObject(pod()->wakeBtn));
    ASSERT_TRUE(
        play.waitUntil([&] { return !pod() || !pod()->onStage(); }, "the pod opening", 10 * 30));
    EXPECT_FALSE(KezMain::gamePaused);
    ASSERT_TRUE(play.settleOnGameScreen());
    play.shot("stasis3Awake");
    // Awake, the pet's life runs again.
    play.skipTime(5 * 60 * 1000.0, 5000);
    EXPECT_LT(Kezmind::currentCharge, charge);
    EXPECT_TRUE(Kezmind::hasCharge);
    // And the store opens again from the bottom bar.
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.storeBTN"));
    ASSERT_TRUE(play.closeHelp());
    EXPECT_TRUE(play.waitFor("homePage"));
}

TEST_F(StasisPlay, APetLeftInThePodIsStillInItAfterARelaunch) {
    buyCapsule();
    ASSERT_TRUE(play.tapOn("gameScreen.topIcons.stasisBtn"));
    ASSERT_TRUE(waitForWakeButton());
    const int charge = Kezmind::currentCharge;
    play.deactivate();
    play.quit();
    play.clock().advance(HOUR);
    play.launch();
    ASSERT_TRUE(play.waitFor("gameScreen", 600));
    ASSERT_TRUE(play.closeHelp());
    ASSERT_TRUE(waitForWakeButton());
    play.shot("stasis4Relaunched");
    EXPECT_TRUE(KezMain::gamePaused);
    play.skipTime(10 * 60 * 1000.0, 5000);
    EXPECT_EQ(Kezmind::currentCharge, charge);
    ASSERT_TRUE(play.tapOnObject(pod()->wakeBtn));
    ASSERT_TRUE(play.waitUntil([&] { return !KezMain::gamePaused; }, "the pod opening", 10 * 30));
    play.skipTime(5 * 60 * 1000.0, 5000);
    EXPECT_LT(Kezmind::currentCharge, charge);
}

}  // namespace
