/*
 * Checks the help overlays from the player's side: turning their pages, closing them, dismissing
 * one for good and seeing the screen behind them. Each test starts its own game and finds the
 * overlay by walking the stage, so the same lookup serves the help of every screen visited. A
 * found overlay is kept in a shared pointer where the test later waits for it to leave the stage.
 * Taps on a page or button that has just appeared wait until a tap at its centre would land on it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GameScreen.h"
#include "KezMain.h"
#include "TutorialOverlay.h"
#include "display/DisplayObjectContainer.h"
#include "display/MovieClip.h"
#include "support/PlayThroughMore.h"

namespace {

using headless::StageHarness;
using testsupport::PlayThrough;

// Walks the whole stage tree and returns the first overlay that is actually shown; one that is on
// the stage but not shown is passed over. Null means no help is visible.
std::shared_ptr<TutorialOverlay> helpOnScreen(PlayThrough& play) {
    std::vector<std::shared_ptr<display::DisplayObject>> all;
    display::collectTree(play.harness().stagePtr(), all);
    for (auto& o : all)
        if (auto t = std::dynamic_pointer_cast<TutorialOverlay>(o); t && PlayThrough::isShown(*t))
            return t;
    return nullptr;
}

std::string clusterCorner(const std::shared_ptr<TutorialOverlay>& help) {
    auto c = std::dynamic_pointer_cast<display::MovieClip>(StageHarness::find(help, "clusterPos"));
    return c ? c->currentFrameLabel() : "<none>";
}

// The game screen's help, shown at every launch: twelve pages turned by taps, its buttons
// moving to the corner each page leaves free; CLOSE lets the game be played.
TEST(TutorialPlay, TheGameScreensHelpPagesTurnByTapsAndItsButtonsMove) {
    PlayThrough play;
    ASSERT_TRUE(play.playNewGame("Helpful", 1));
    play.deactivate();
    play.relaunch();
    ASSERT_TRUE(play.waitFor("gameScreen", 600));
    std::shared_ptr<TutorialOverlay> help;
    // The condition also stores the overlay it finds, so help is set once the wait succeeds.
    // Holding it keeps the object alive after it closes, which the onStage() wait at the end
    // needs.
    ASSERT_TRUE(play.waitUntil([&] { return (help = helpOnScreen(play)) != nullptr; },
                               "the game screen's help"));
    auto page = std::dynamic_pointer_cast<display::MovieClip>(
        StageHarness::find(help, "tuteWindow.tuteInner"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(play.waitUntil(
        [&] {
            auto b = page->stageBounds();
            return b && play.lands(b->x + b->width / 2, b->y + b->height / 2, *page);
        },
        "the help page taking taps"));
    play.shot("help1Page1");
    std::vector<std::string> corners;
    // Page and corner are recorded before the tap that turns the page. Tap 1 leads to page 2 and
    // tap 11 to page 12, so the twelfth tap falls on the last page and must change nothing.
    for (int p = 1; p <= 12; ++p) {
        EXPECT_EQ(page->currentFrame(), p);
        corners.push_back(clusterCorner(help));
        if (p == 7) play.shot("help2Page7");
        ASSERT_TRUE(play.tapOnObject(page)) << "page " << p;
        play.frames();
    }
    EXPECT_EQ(page->currentFrame(), 12) << "the last page stays";
    // One entry for each page in order: pages 1 to 6 and page 12 keep the buttons at the bottom
    // right, pages 7 to 11 at the top right.
    const std::vector<std::string> want = {
        "bottomRight", "bottomRight", "bottomRight", "bottomRight", "bottomRight", "bottomRight",
        "topRight",    "topRight",    "topRight",    "topRight",    "topRight",    "bottomRight"};
    EXPECT_EQ(corners, want);
    ASSERT_TRUE(play.tapOnObject(StageHarness::find(help, "clusterPos.buttonCluster.closeBtn")));
    ASSERT_TRUE(play.waitUntil([&] { return !help->onStage(); }, "the help closing"));
    ASSERT_TRUE(play.waitTappable("gameScreen.holderBTNs.storeBTN"));
}

// The store's help comes back at every visit until DON'T SHOW THIS AGAIN, which holds across a
// relaunch and leaves the other screens' help alone.
TEST(TutorialPlay, DontShowThisAgainDismissesOneScreensHelpForGood) {
    PlayThrough play;
    ASSERT_TRUE(play.playNewGame("Helpful", 1));
    // Two visits that end with a plain close show that closing alone does not dismiss the help;
    // only the third visit uses the forget button.
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.storeBTN"));
        ASSERT_TRUE(
            play.waitUntil([&] { return helpOnScreen(play) != nullptr; }, "the store's help", 30))
            << "visit " << visit;
        ASSERT_TRUE(play.closeHelp());
        ASSERT_TRUE(play.waitTappable("holderButtons.closeBtn"));
        ASSERT_TRUE(play.tapOn("holderButtons.closeBtn"));
        ASSERT_TRUE(play.settleOnGameScreen());
    }
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.storeBTN"));
    std::shared_ptr<TutorialOverlay> help;
    ASSERT_TRUE(play.waitUntil([&] { return (help = helpOnScreen(play)) != nullptr; },
                               "the store's help", 30));
    auto forget = StageHarness::find(help, "clusterPos.buttonCluster.forgetBtn");
    ASSERT_TRUE(play.waitUntil(
        [&] {
            // A button that was not found counts as having no bounds, so the wait fails with its
            // message rather than dereferencing null.
            auto b = forget ? forget->stageBounds() : std::nullopt;
            return b && play.lands(b->x + b->width / 2, b->y + b->height / 2, *forget);
        },
        "DON'T SHOW THIS AGAIN taking taps"));
    ASSERT_TRUE(play.tapOnObject(forget));
    ASSERT_TRUE(play.waitUntil([&] { return !help->onStage(); }, "the help closing"));
    ASSERT_TRUE(play.tapOn("holderButtons.closeBtn"));
    ASSERT_TRUE(play.settleOnGameScreen());

    play.deactivate();
    play.relaunch();
    ASSERT_TRUE(play.settleOnGameScreen());  // the game screen's own help still shows
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.storeBTN"));
    // An absence cannot be waited for, so a fixed run of frames gives the help its chance to
    // appear before the check.
    play.frames(30);
    EXPECT_FALSE(helpOnScreen(play)) << "the store's help came back";
    ASSERT_TRUE(play.waitTappable("homePage.GamesPage"));
    ASSERT_TRUE(play.tapOn("homePage.GamesPage"));
    EXPECT_TRUE(play.waitUntil([&] { return helpOnScreen(play) != nullptr; },
                               "a store page's own help", 30));
}

// At the lowest graphics quality a help page still dims what lies behind it, never hides it:
// the store shows through as it does at high.
TEST(TutorialPlay, AtLowQualityTheStoreShowsBehindItsHelp) {
    PlayThrough play;
    ASSERT_TRUE(play.playNewGame("Lowly", 1));
    const std::string S = "holderTopMenus.";
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.settingsMenuBTN"));
    ASSERT_TRUE(play.closeHelp());
    ASSERT_TRUE(play.waitTappable(S + ".qualButtons.LOW"));
    ASSERT_TRUE(play.tapOn(S + ".qualButtons.LOW"));
    ASSERT_TRUE(play.tapOn(S + ".closeBtn"));
    ASSERT_TRUE(play.settleOnGameScreen());
    // Confirms that the menu choice reached the stage; without it the low reading below could be
    // taken at another quality.
    ASSERT_EQ(play.harness().stage().quality(), "low");

    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.storeBTN"));
    ASSERT_TRUE(
        play.waitUntil([&] { return helpOnScreen(play) != nullptr; }, "the store's help", 30));
    play.frames(20);  // the help settled over the store
    play.shot("storeHelpLow");
    // Below the help's page and above its buttons lies only the store, dimmed.
    const auto page = play.boundsOf("tuteWindow");
    ASSERT_TRUE(page);
    // A strip 480 wide from 8 below the page down to y = 700. With a page at y 100 and 400 high it
    // starts at 508 and is 192 high.
    const display::Rectangle store{0, page->y + page->height + 8, 480,
                                   700 - (page->y + page->height + 8)};
    const double low = play.contrast(store), lowLight = play.brightness(store);
    // Quality is switched directly on the stage while the same help stays open, so both readings
    // cover the same strip and differ only in quality.
    play.harness().stage().setQuality("high");
    const double high = play.contrast(store), highLight = play.brightness(store);
    // Guards the comparison after it: if the strip were flat at high too, the ratio would prove
    // little. With a contrast of 20 at high, low has to exceed 15.
    EXPECT_GT(high, 5);
    EXPECT_GT(low, high * 0.75) << "the store behind the help is a flat fill at low";
    EXPECT_NEAR(lowLight, highLight, 8);
}

}  // namespace
