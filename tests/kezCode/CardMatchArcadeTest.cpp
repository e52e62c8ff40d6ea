/*
 * Takes one arcade through a whole visit on a headless stage: a tap opens the MEMORY tab, then
 * each of its two tiles is launched, played a little and closed, with taps at stage points. The
 * same arcade lives through both rounds, so the second launch also depends on the first close
 * having emptied the game holder. Counter tallies an event heard on the arcade's holder, which
 * must have come once per round by the time its game is closed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "IGM/Arcade.h"
#include "KezMain.h"
#include "PlayerInfo.h"
#include "controllers/ArrayController.h"
#include "display/Sprite.h"
#include "games/MiniMemoryCardGame.h"
#include "games/MiniRepeaterGame.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

namespace {

struct Counter {
    int n = 0;
    void hear(display::Event&) { ++n; }
};

// Both memory games launched from the arcade's MEMORY tab, played a little and left.
TEST(CardMatchArcadeTest, BothMemoryGamesLaunchFromTheArcadeAndHandItBackOnClose) {
    headless::TempPrefDir prefs;
    headless::FakeServices services;
    headless::StageHarness h;
    KezMain::resetRecordForTests();
    KezMain::helpStatus = "helpOff";
    PlayerInfo::resetForTests();
    auto built = ArrayController().setupStartingArrays();
    KezMain::workshopInventory = built.workshopInventory;
    KezMain::consumableInventory = built.consumableInventory;
    for (const char* g : {"Game001", "Game003"}) KezMain::workshopInventory[3][1][0]->push_back(g);
    // Read before the first launch and compared after the last close: leaving a game unfinished
    // must not change the balance.
    const kez::Number balance = KezMain::currentDataBits;

    auto holderIGM = std::make_shared<display::Sprite>();
    h.stage().addChild(holderIGM);
    auto shows = std::make_shared<Counter>();
    holderIGM->addEventListener("showBottomMenuOnGameLaunch", shows, &Counter::hear);
    auto arcade = std::make_shared<Arcade>(19, 19);
    holderIGM->addChild(arcade);
    h.step();
    // The leading 19s are the arcade's own position, as passed to its constructor, so the tap
    // lands at (133, 169).
    h.tap(19 + 32 + 56 + 26, 19 + 150);  // the MEMORY tab
    ASSERT_EQ(arcade->gamesHolder()->numChildren(), 2);

    for (int tile = 0; tile < 2; ++tile) {
        SCOPED_TRACE(tile);
        auto cell = arcade->gamesHolder()->getChildAt(tile);
        // Cell positions are relative to the arcade, hence the added 19; the further 20 lands
        // inside the tile, not on its edge.
        h.tap(19 + cell->x() + 20, 19 + cell->y() + 20);
        ASSERT_EQ(arcade->miniGameHolder()->numChildren(), 1);
        auto game =
            std::dynamic_pointer_cast<MiniGameMaster>(arcade->miniGameHolder()->getChildAt(0));
        ASSERT_TRUE(game);
        h.tap(180, 560);  // START, at the same stage point as standing alone
        if (auto cards = std::dynamic_pointer_cast<MiniMemoryCardGame>(game)) {
            EXPECT_EQ(tile, 0);
            EXPECT_EQ(cards->cardsLeft, 36);
            EXPECT_EQ(h.objectAt(75, 126), cards->cards()[0]);
        } else {
            auto repeater = std::dynamic_pointer_cast<MiniRepeaterGame>(game);
            ASSERT_TRUE(repeater);
            h.tap(240, 420);  // GROW
            h.tap(240, 514);  // START
            ASSERT_TRUE(repeater->gameBoard);
            h.advanceMs(2000);
        }
        h.tap(50, 680);  // CLOSE
        EXPECT_EQ(arcade->miniGameHolder()->numChildren(), 0);
        // The counter is never reset, so it must read 1 after the first game and 2 after the
        // second.
        EXPECT_EQ(shows->n, tile + 1);
        EXPECT_TRUE(arcade->gamesHolder()->visible());
        EXPECT_FALSE(services.ads->bannerShown);
    }
    EXPECT_EQ(KezMain::currentDataBits, balance);
}

}  // namespace
