// The stasis capsule: it pauses the game at once, swallows taps, offers its wake button only
// once shut, and un-pauses and removes itself when it has opened again.
#include <gtest/gtest.h>

#include "BaseBrain.h"
#include "KezMain.h"
#include "StasisPodCube.h"
#include "StasisPodSphere.h"
#include "controllers/Kezmind.h"
#include "display/BitmapData.h"
#include "display/MouseEvent.h"
#include "display/Renderer.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "headless/StageHarness.h"
#include "reuse/StdInvisBtn.h"

namespace {

class StasisPodTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        Kezmind::resetStatics();
        BaseBrain::resetStats();
        holder = std::make_shared<display::Sprite>();
        holder->setY(390);
        h.stage().addChild(holder);
        // Something under the pod that would answer a tap.
        under = std::make_shared<StdInvisBtn>(0, 0, 480, 800);
        h.stage().addChildAt(under, 0);
        under->addEventListener(display::MouseEvent::CLICK, std::weak_ptr<void>(under),
                                [this](display::Event&) { ++tapsUnder; });
    }

    template <class Pod>
    std::shared_ptr<Pod> addPod() {
        auto pod = std::make_shared<Pod>();
        holder->addChild(pod);
        return pod;
    }
    // The centre of the wake button's box on the screen.
    display::Point wakePoint(const StasisPod& pod) {
        return pod.localToGlobal({pod.btnX + pod.btnW / 2, pod.btnY + pod.btnH / 2});
    }
    void runTo(const StasisPod& pod, int frame) {
        for (int i = 0; i < 400 && pod.currentFrame() < frame && pod.parent(); ++i) h.step();
    }

    headless::StageHarness h;
    std::shared_ptr<display::Sprite> holder;
    std::shared_ptr<StdInvisBtn> under;
    int tapsUnder = 0;
};

TEST_F(StasisPodTest, EachPodHasItsPlaceTimelineAndLabels) {
    auto sphere = addPod<StasisPodSphere>();
    auto cube = addPod<StasisPodCube>();
    EXPECT_EQ(sphere->x(), 82);
    EXPECT_EQ(sphere->y(), -8);
    EXPECT_EQ(cube->x(), 115);
    EXPECT_EQ(cube->y(), 34);
    EXPECT_EQ(cube->blockerX, -30);
    EXPECT_EQ(cube->btnY, -332);
    for (StasisPod* pod :
         {static_cast<StasisPod*>(sphere.get()), static_cast<StasisPod*>(cube.get())}) {
        EXPECT_GE(pod->totalFrames(), 180);
        EXPECT_EQ(pod->frameOfLabel("activate"), pod->currentFrame());
        EXPECT_GT(pod->frameOfLabel("podded"), pod->frameOfLabel("activate"));
        EXPECT_LT(pod->frameOfLabel("podded"), StasisPod::SHUT_FRAME);
        EXPECT_GT(pod->frameOfLabel("deactivate"), StasisPod::SHUT_FRAME);
        EXPECT_LT(pod->frameOfLabel("deactivate"), StasisPod::OPEN_FRAME);
        EXPECT_EQ(pod->blocker->width(), 480);
        EXPECT_EQ(pod->blocker->height(), 800);
    }
}

TEST_F(StasisPodTest, ClosesPausedWakesOnlyWhenShutAndLeavesUnpaused) {
    auto pod = addPod<StasisPodSphere>();
    EXPECT_TRUE(KezMain::gamePaused);
    const auto wake = wakePoint(*pod);
    h.tap(wake.x, wake.y);  // still closing: the blocker takes it
    h.tap(240, 700);
    EXPECT_EQ(tapsUnder, 0);
    EXPECT_FALSE(pod->wakeBtn);
    runTo(*pod, StasisPod::SHUT_FRAME);
    h.step(5);
    EXPECT_EQ(pod->currentFrame(), StasisPod::SHUT_FRAME);  // rests shut
    ASSERT_TRUE(pod->wakeBtn);
    EXPECT_TRUE(KezMain::gamePaused);
    h.tap(wake.x, wake.y);
    EXPECT_FALSE(pod->wakeBtn);
    EXPECT_TRUE(KezMain::gamePaused);  // until the capsule has opened
    EXPECT_GE(pod->currentFrame(), pod->frameOfLabel("deactivate"));
    runTo(*pod, StasisPod::OPEN_FRAME);
    EXPECT_FALSE(KezMain::gamePaused);
    EXPECT_FALSE(pod->parent());
    EXPECT_EQ(holder->numChildren(), 0);
    h.tap(240, 700);
    EXPECT_EQ(tapsUnder, 1);
}

TEST_F(StasisPodTest, ARelaunchInStasisShowsTheShutPodAtOnce) {
    KezMain::gamePaused = true;  // left in the pod, restored from the save
    auto pod = addPod<StasisPodCube>();
    pod->gotoAndPlay("podded");
    h.step(StasisPod::SHUT_FRAME - pod->frameOfLabel("podded"));
    EXPECT_EQ(pod->currentFrame(), StasisPod::SHUT_FRAME);
    ASSERT_TRUE(pod->wakeBtn);
    EXPECT_TRUE(KezMain::gamePaused);
    const auto wake = wakePoint(*pod);
    h.tap(wake.x, wake.y);
    runTo(*pod, StasisPod::OPEN_FRAME);
    EXPECT_FALSE(KezMain::gamePaused);
}

TEST_F(StasisPodTest, AnHourInThePodCostsNothingButTheHour) {
    auto kez = std::make_shared<Kezmind>();
    KezMain::referenceTime = h.clock().nowMs();
    kez->giveLife("Bolt", 0, 0, KezMain::referenceTime);
    kez->updateSystemStats();
    const auto charge = Kezmind::currentCharge;
    const auto dust = Kezmind::dustBuildup;
    auto pod = addPod<StasisPodSphere>();
    h.clock().advance(3600 * 1000);
    kez->internalTaskManager();
    EXPECT_EQ(Kezmind::currentCharge, charge);
    EXPECT_EQ(Kezmind::dustBuildup, dust);
    EXPECT_NEAR(Kezmind::getAge(), 3600 * 1000, 1000);
    // Woken: the next tick is charged only for the time since the pod opened.
    runTo(*pod, StasisPod::SHUT_FRAME);
    const auto wake = wakePoint(*pod);
    h.tap(wake.x, wake.y);
    runTo(*pod, StasisPod::OPEN_FRAME);
    kez->internalTaskManager();
    EXPECT_GT(Kezmind::currentCharge, charge - 1000);
}

}  // namespace

namespace {

// As the halves slide shut and open again, neither reaches the screen's edge: a margin of the
// room shows beside each, in the holder's place on the game screen.
TEST_F(StasisPodTest, TheHalvesKeepClearOfTheScreensEdges) {
    holder->setX(-92);
    holder->setY(552);
    display::Renderer renderer;
    auto check = [&](StasisPod& pod) {
        for (int f = 2; f <= 180; f += 3) {
            pod.gotoAndStop(f);
            for (const char* half : {"lidLeft", "lidRight"}) {
                auto lid = pod.getChildByName(half);
                ASSERT_TRUE(lid) << half;
                display::BitmapData px(480, 800);
                renderer.drawObject(*lid, px, lid->concatenatedMatrix());
                int touching = 0;
                for (int y = 0; y < 800; y += 2)
                    for (int x : {0, 4, 8, 471, 475, 479})
                        if ((px.getPixel32(x, y) >> 24) > 0) ++touching;
                EXPECT_EQ(touching, 0) << half << " at frame " << f;
            }
        }
    };
    check(*addPod<StasisPodSphere>());
    holder->removeChildren();
    check(*addPod<StasisPodCube>());
}

}  // namespace
