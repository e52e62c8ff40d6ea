#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GameScreen.h"
#include "IntroAnimations.h"
#include "KezMain.h"
#include "MenuScreens.h"
#include "Miv.h"
#include "StartCard.h"
#include "controllers/Kezmind.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/SaveLoadTestState.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "reuse/StdFaderIn.h"
#include "reuse/StdFaderOut.h"
#include "support/Shots.h"

namespace {

using headless::StageHarness;

// Points on screen of the pieces of page 4 (the incubator is drawn at half size).
constexpr double HEART_X = 310, HEART_Y = 235;
constexpr double STRIP_X = 190, STRIP_Y = 390;
constexpr double LATCH_X = 116, LATCH_Y = 612;
constexpr double LID_X = 240, LID_Y = 300;
constexpr double BOTTOM_X = 240, BOTTOM_Y = 620;

class MenuScreensTest : public ::testing::Test {
protected:
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    StageHarness h;
    std::shared_ptr<MenuScreens> screen;

    void SetUp() override { savetest::freshProcess(); }

    void show(bool gameOver) {
        KezMain::gameOver = gameOver;
        screen = h.stage().addChild(std::make_shared<MenuScreens>(gameOver));
        h.step();
    }
    std::string text(const std::string& name) const {
        auto tf = std::dynamic_pointer_cast<display::TextField>(StageHarness::find(screen, name));
        return tf ? tf->text() : "<missing>";
    }
    // Pages 1 to 3 and the choice of an incubator, up to page 4.
    void choose(int duru) {
        h.step(StdFaderIn::LAST_FRAME + 1);  // the fade-in over page 1 takes the first taps
        h.tap(240, 400);
        h.step();
        shot("MenuScreens2");
        h.tap(395, 760);
        h.step();
        shot("MenuScreens3");
        const double xs[] = {110, 240, 370};
        h.tap(xs[duru - 1], 590);
        h.step(StdFaderOut::LAST_FRAME + 2);
        ASSERT_EQ(screen->currentFrame(), 4);
        h.step(StdFaderIn::LAST_FRAME + 1);  // and the fade-in over page 4
    }
    // With MIV_SHOTS set, the stage as the player sees it, as a PNG in that folder.
    void shot(const std::string& name) { testsupport::shotOfStage(h.stage(), name); }
    std::shared_ptr<display::MovieClip> clip(const std::string& path) const {
        return screen->part(path);
    }
    int count(const std::string& effect) const {
        return static_cast<int>(
            std::count(fakes.sound->effects.begin(), fakes.sound->effects.end(), effect));
    }
    // Heart, tear strip and its animation: the latch is free.
    void openToLatch() {
        h.tap(HEART_X, HEART_Y);
        h.tap(STRIP_X, STRIP_Y);
        h.step(MenuScreens::STRIP_DONE_FRAME);
    }
};

TEST_F(MenuScreensTest, PagesTakeTheirTextsAndTheChoiceLeadsToThatHeart) {
    KezMain::soundStatus = "soundOn";
    show(true);
    EXPECT_EQ(screen->currentFrame(), 1);
    EXPECT_EQ(text("clickTapTF"), "CLICK / TAP");
    EXPECT_EQ(text("page1DetailsTF"), "Typical Lifespan: 240hrs\nItelligence: Emulated");
    auto sparkle = clip("backgroundMC.sparkle");
    const double sparkleX = sparkle->x(),
                 bubbleX = StageHarness::find(screen, "backgroundMC.bubbles1")->x();
    h.advanceMs(600);
    EXPECT_NE(sparkle->x(), sparkleX);
    EXPECT_LT(StageHarness::find(screen, "backgroundMC.bubbles1")->x(), bubbleX);

    h.tap(240, 400);  // anywhere on page 1
    EXPECT_EQ(screen->currentFrame(), 2);
    EXPECT_EQ(text("startMenu_welcomeHeaderTF"), "WELCOME");
    EXPECT_EQ(text("startMenu_nextBtnTF"), "NEXT");
    h.tap(100, 400);  // beside NEXT: nothing
    EXPECT_EQ(screen->currentFrame(), 2);
    EXPECT_TRUE(KezMain::gameOver);  // cleared with page 3, not before
    h.tap(395, 760);
    EXPECT_EQ(screen->currentFrame(), 3);
    EXPECT_EQ(text("startMenu_pickOneHeaderTF"), "PICK AN DURU");
    EXPECT_FALSE(KezMain::gameOver);
    EXPECT_FALSE(screen->gameOver);

    h.tap(370, 590);
    EXPECT_EQ(KezMain::duruSelection, 3);
    // The background rests from the choice on.
    const double restX = sparkle->x(),
                 restBubble = StageHarness::find(screen, "backgroundMC.bubbles1")->x();
    h.step(StdFaderOut::LAST_FRAME + 2);
    EXPECT_EQ(screen->currentFrame(), 4);
    EXPECT_EQ(clip("yourDuru.duruTop.activator.heartBeat.heart")->currentFrame(), 3);
    EXPECT_DOUBLE_EQ(StageHarness::find(screen, "backgroundMC.bubbles1")->x(), restBubble);
    EXPECT_EQ(text("congratsTF"), "CONGRATULATIONS, YOU CHOSE ONE!");
    ASSERT_TRUE(screen->huskMIV);
    EXPECT_TRUE(screen->huskMIV->isHusk());
    h.advanceMs(1200);
    EXPECT_DOUBLE_EQ(sparkle->x(), restX);
}

// Each phase opens only after the one before; pressing the lid stops the heartbeat.
TEST_F(MenuScreensTest, TheIncubatorOpensStepByStepAndNoStepCanBeSkipped) {
    KezMain::soundStatus = "soundOn";
    show(false);
    choose(1);
    auto latch = clip("yourDuru.duruBottom.releaseButton");
    auto lid = clip("yourDuru.duruTop");
    auto bottom = clip("yourDuru.duruBottom");
    const double latchY = latch->y(), lidY = lid->y(), bottomY = bottom->y();

    h.drag(LATCH_X, LATCH_Y, LATCH_X, LATCH_Y + 100);  // before the strip: the latch holds
    EXPECT_DOUBLE_EQ(latch->y(), latchY);
    h.tap(HEART_X, HEART_Y);
    auto beat = clip("yourDuru.duruTop.activator.heartBeat");
    EXPECT_TRUE(beat->isPlaying());
    h.step(40);
    EXPECT_GE(count("heartBeat"), 2);
    h.tap(STRIP_X, STRIP_Y);
    EXPECT_EQ(count("duruSlideClick"), 1);
    EXPECT_EQ(count("174628_steamHissShort"), 1);
    h.step(MenuScreens::STRIP_DONE_FRAME - 5);
    h.drag(LATCH_X, LATCH_Y, LATCH_X, LATCH_Y + 100);  // the strip is not through yet
    EXPECT_DOUBLE_EQ(latch->y(), latchY);
    h.drag(LID_X, LID_Y, LID_X, LID_Y - 100);  // nor can the lid move
    EXPECT_DOUBLE_EQ(lid->y(), lidY);
    h.step(5);

    // The latch, let go halfway: the phase ends all the same, and the lid's turn comes.
    h.drag(LATCH_X, LATCH_Y, LATCH_X, LATCH_Y + 40);
    EXPECT_GT(latch->y(), latchY);
    EXPECT_EQ(count("duruSlideClick"), 2);
    h.drag(BOTTOM_X, BOTTOM_Y, BOTTOM_X, BOTTOM_Y + 100);  // not the bottom yet
    EXPECT_DOUBLE_EQ(bottom->y(), bottomY);

    // The lid's masks hold still on screen while it rises, even before it is pressed.
    h.step();
    EXPECT_DOUBLE_EQ(StageHarness::find(lid, "shadowMask")->y(), 705);
    h.press(LID_X, LID_Y);
    EXPECT_FALSE(beat->isPlaying());
    h.move(LID_X, LID_Y - 100);
    h.step();
    const double d = lid->y() - lidY;
    EXPECT_DOUBLE_EQ(d, -200);
    EXPECT_DOUBLE_EQ(StageHarness::find(lid, "shadowMask")->y(), 705 - d);
    EXPECT_DOUBLE_EQ(StageHarness::find(lid, "backLipMask")->y(), -339.5 - d);
    h.move(LID_X, LID_Y - 340);  // past the bound while held: the lid is off
    h.step();
    EXPECT_EQ(lid->currentFrame(), 2);
    h.release(LID_X, LID_Y - 340);

    h.drag(BOTTOM_X, BOTTOM_Y, BOTTOM_X, BOTTOM_Y + 60);
    EXPECT_GT(bottom->y(), bottomY);
    EXPECT_TRUE(clip("congratsText")->isPlaying());
}

TEST_F(MenuScreensTest, TheLatchPulledPastItsBoundOpensWhileStillHeld) {
    show(false);
    choose(2);
    openToLatch();
    auto latch = clip("yourDuru.duruBottom.releaseButton");
    h.press(LATCH_X, LATCH_Y);
    h.move(LATCH_X, LATCH_Y + 200);
    h.step();
    EXPECT_GT(latch->y(), MenuScreens::LATCH_DONE_Y);
    EXPECT_TRUE(latch->isPlaying());  // its own animation: the phase is over
    h.release(LATCH_X, LATCH_Y + 200);
}

TEST_F(MenuScreensTest, TheCongratulationHandsOverToTheStartCardWithKindAndIncubator) {
    show(false);
    choose(2);
    openToLatch();
    h.drag(LATCH_X, LATCH_Y, LATCH_X, LATCH_Y + 200);
    h.drag(LID_X, LID_Y, LID_X, LID_Y - 50);  // let go low: the lid comes off all the same
    h.drag(BOTTOM_X, BOTTOM_Y, BOTTOM_X, BOTTOM_Y + 30);
    h.step(MenuScreens::CONGRATS_DONE_FRAME + 2);
    EXPECT_FALSE(screen->parentRaw());
    EXPECT_EQ(screen->numChildren(), 0);
    ASSERT_EQ(h.stage().numChildren(), 1);
    auto card = std::dynamic_pointer_cast<StartCard>(h.stage().getChildAt(0));
    ASSERT_TRUE(card);
    EXPECT_EQ(KezMain::duruSelection, 2);
}

// From the first launch to a pet alive on the game screen, through every screen.
TEST_F(MenuScreensTest, ANewGameRunsIntroMenuPagesStartCardAndGameScreenToALivingPet) {
    auto root = h.stage().addChild(std::make_shared<KezMain>());
    h.stage().activate();
    h.step(IntroAnimations::LAST_FRAME + 1);
    ASSERT_TRUE(root->menuScreen);
    screen = root->menuScreen;
    choose(3);
    shot("MenuScreens4");
    openToLatch();
    h.drag(LATCH_X, LATCH_Y, LATCH_X, LATCH_Y + 200);
    h.press(LID_X, LID_Y);
    h.move(LID_X, LID_Y - 150);
    h.step();
    shot("MenuScreens4Lid");
    h.move(LID_X, LID_Y - 340);
    h.release(LID_X, LID_Y - 340);
    h.drag(BOTTOM_X, BOTTOM_Y, BOTTOM_X, BOTTOM_Y + 30);
    h.step(20);
    shot("MenuScreens4Open");

    h.step(MenuScreens::CONGRATS_DONE_FRAME + 2 - 20);
    std::shared_ptr<StartCard> card;
    for (int i = 0; i < root->numChildren() && !card; ++i)
        card = std::dynamic_pointer_cast<StartCard>(root->getChildAt(i));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->parentRaw(), root.get());
    card->nameField->setText("Bolt");
    h.step(StdFaderIn::LAST_FRAME + 1);
    h.tap(380, 710);  // BEGIN
    h.step(3);
    ASSERT_TRUE(root->gameScreen);
    EXPECT_EQ(root->gameScreen->parentRaw(), root.get());
    ASSERT_TRUE(root->gameScreen->miv);
    EXPECT_FALSE(root->gameScreen->miv->isHusk());
    EXPECT_EQ(KezMain::yourKezName, "Bolt");
    EXPECT_EQ(KezMain::duruSelection, 3);
    EXPECT_FALSE(KezMain::newGame);
    EXPECT_FALSE(card->parentRaw());
    ASSERT_TRUE(root->gameScreen->miv->Kez);
    h.step(30);
    shot("MenuScreensThenGameScreen");
    EXPECT_TRUE(Kezmind::MIVisCharged());
}

}  // namespace

namespace {

// Nothing of a step lingers once it is done: the dropped latch is gone within a few frames, the
// lid's shadow leaves with the lid, and the bottom's arrow bobs clear of the congratulation.
TEST_F(MenuScreensTest, EachStepOfTheOpeningEndsClean) {
    show(false);
    choose(1);
    openToLatch();
    auto latch = clip("yourDuru.duruBottom.releaseButton");
    h.drag(LATCH_X, LATCH_Y, LATCH_X, LATCH_Y + 200);
    h.step(5);
    EXPECT_DOUBLE_EQ(latch->getChildAt(0)->alpha(), 0);

    auto lid = clip("yourDuru.duruTop");
    h.drag(LID_X, LID_Y, LID_X, LID_Y - 340);
    h.step();
    ASSERT_EQ(lid->currentFrame(), 2);
    for (const char* shade : {"shadowMask", "rimShadowMask", "backLipMask"})
        EXPECT_FALSE(StageHarness::find(lid, shade)->visible()) << shade;

    auto hint = clip("dragHint");
    auto congrats = StageHarness::find(screen, "congratsText.textMC.congratsTF");
    ASSERT_TRUE(hint && congrats);
    ASSERT_TRUE(hint->visible());
    const double wordsTop = congrats->stageBounds()->top();
    // The bottom's own shell, not the latch that hangs below it.
    const double eggBottom = clip("yourDuru.duruBottom")->getChildAt(0)->stageBounds()->bottom();
    for (int f = 0; f < 30; ++f) {
        h.step();
        const auto b = *hint->stageBounds();
        EXPECT_LE(b.bottom() + 4, wordsTop) << "frame " << f;
        EXPECT_GE(b.top(), eggBottom) << "frame " << f;
    }
}

}  // namespace
