/*
 * Opens the arcade in a holder on a headless stage, taps its tabs, tiles and controls, and checks
 * the grid, the header, the page arrows and three counted events. What the grid shows depends on
 * two statics of KezMain, the chosen game type and the inventory of owned games, so SetUp fills
 * the inventories before an arcade is opened. A tile's name is the class of the game it launches;
 * that game runs in a holder of its own while the grid and the controls are hidden.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "IGM/Arcade.h"
#include "IGM/ArcadeController.h"
#include "KezMain.h"
#include "PlayerInfo.h"
#include "TutorialOverlay.h"
#include "controllers/ArrayController.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "games/MiniGameMaster.h"
#include "games/MiniLightsOffGame.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

namespace {

using display::DisplayObject;
using display::TextField;

struct Counter {
    int n = 0;
    void hear(display::Event&) { ++n; }
};

// The arcade in a stand-in for the game screen's in-game menu holder, which hears the events
// the arcade and its games send up.
class ArcadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        // With help on, opening the arcade would put a tutorial overlay on top of the stage, as
        // the last test shows, and the taps would meet that first.
        KezMain::helpStatus = "helpOff";
        PlayerInfo::resetForTests();
        auto built = ArrayController().setupStartingArrays();
        KezMain::consumableInventory = built.consumableInventory;
        KezMain::workshopInventory = built.workshopInventory;
        holderIGM = std::make_shared<display::Sprite>();
        holderIGM->setName("holderIGM");
        h.stage().addChild(holderIGM);
        holderIGM->addEventListener(Arcade::TOGGLE_TOP_MENU_ICONS, toggles, &Counter::hear);
        holderIGM->addEventListener(ArcadeController::HIDE_BOTTOM_MENU, hides, &Counter::hear);
        holderIGM->addEventListener("showBottomMenuOnGameLaunch", shows, &Counter::hear);
    }
    // Appends to the list the inventory itself holds, so an arcade that is already open sees the
    // new game at its next rebuild. Nothing is taken out again; only SetUp starts a fresh
    // inventory.
    void own(std::initializer_list<const char*> games) {
        for (const char* g : games) KezMain::workshopInventory[3][1][0]->push_back(g);
    }
    std::shared_ptr<Arcade> open() {
        // The position must match the offset in tapLocal, or the taps miss: tapLocal(415, 135)
        // lands at stage (434, 154).
        auto a = std::make_shared<Arcade>(19, 19);
        holderIGM->addChild(a);
        h.step();
        return a;
    }
    // Arcade-local points on the stage.
    void tapLocal(double x, double y) { h.tap(x + 19, y + 19); }
    std::string text(const std::shared_ptr<Arcade>& a, const std::string& part) {
        auto tf = std::dynamic_pointer_cast<TextField>(a->bgPart(part));
        return tf ? tf->text() : "<none>";
    }
    static std::string tabX(int i) { return std::to_string(32 + 56 * i); }

    // Members are built from the top down and destroyed in reverse, so the preference folder and
    // the fake services are there before the stage and outlive it.
    headless::TempPrefDir prefs;
    headless::FakeServices services;
    headless::StageHarness h;
    std::shared_ptr<display::Sprite> holderIGM;
    std::shared_ptr<Counter> toggles = std::make_shared<Counter>();
    std::shared_ptr<Counter> hides = std::make_shared<Counter>();
    std::shared_ptr<Counter> shows = std::make_shared<Counter>();
};

TEST_F(ArcadeTest, OwnedGamesOfTheTypeFillTheCellsInListOrder) {
    struct Case {
        std::initializer_list<const char*> owned;
        std::vector<std::string> tiles;  // class names, cell by cell
        std::vector<std::string> labels;
    };
    // Owning Game003 before Game001 must still show MEMORY first: the order of the arcade's list
    // counts, not that of the purchases. The last case owns games of other types, which leave this
    // tab empty.
    const Case cases[] = {
        {{"Game003"}, {"MiniRepeaterGame"}, {"REPEATER"}},
        {{"Game003", "Game001"},
         {"MiniMemoryCardGame", "MiniRepeaterGame"},
         {"MEMORY", "REPEATER"}},
        {{"Game004", "Game002"}, {}, {}},
    };
    for (const Case& c : cases) {
        // Called again by hand to drop the games owned in the case before. The new holder goes on
        // the stage above the old one, which the end of the loop has emptied.
        SetUp();
        own(c.owned);
        auto a = open();
        tapLocal(32 + 56 * 1 + 26, 150);  // the MEMORY tab
        ASSERT_EQ(KezMain::gameType, "MEMORY");
        auto grid = a->gamesHolder();
        ASSERT_EQ(grid->numChildren(), static_cast<int>(c.tiles.size()));
        for (size_t i = 0; i < c.tiles.size(); ++i) {
            auto tile = grid->getChildAt(static_cast<int>(i));
            EXPECT_EQ(tile->name(), c.tiles[i]);
            // Tiles run from x 42 with a gap of 5: for a tile 60 wide, the second would stand at
            // 107.
            EXPECT_DOUBLE_EQ(tile->x(), 42 + (tile->width() + 5) * static_cast<double>(i));
            EXPECT_DOUBLE_EQ(tile->y(), 230);
            auto label = std::dynamic_pointer_cast<display::DisplayObjectContainer>(tile)
                             ->getChildByNameAs<TextField>("name_TF");
            ASSERT_TRUE(label);
            EXPECT_EQ(label->text(), c.labels[i]);
            EXPECT_FALSE(label->mouseEnabled());
        }
        EXPECT_EQ(text(a, "subHeaderTF"), "MEMORY GAMES - PAGE 1");
        EXPECT_FALSE(a->bgPart("btnNext")->visible());
        EXPECT_FALSE(a->bgPart("btnPrev")->visible());
        holderIGM->removeChildren();
    }
}

TEST_F(ArcadeTest, TabsChooseTheTypeAndTheStripAroundThemOnlyRebuilds) {
    own({"Game004"});
    auto a = open();
    auto marker = std::dynamic_pointer_cast<display::MovieClip>(a->bgPart("setGameTypeGRAPHIC"));
    EXPECT_EQ(KezMain::gameType, "PUZZLE");
    EXPECT_EQ(marker->currentLabel(), "PUZZLE");
    EXPECT_EQ(text(a, "btnCloseTF"), "CLOSE");
    ASSERT_EQ(a->gamesHolder()->numChildren(), 1);
    EXPECT_EQ(a->gamesHolder()->getChildAt(0)->name(), "MiniLightsOffGame");

    tapLocal(32 + 56 * 3 + 26, 150);  // SKILL: nothing listed
    EXPECT_EQ(KezMain::gameType, "SKILL");
    EXPECT_EQ(marker->currentLabel(), "SKILL");
    EXPECT_EQ(a->gamesHolder()->numChildren(), 0);
    EXPECT_EQ(text(a, "subHeaderTF"), "SKILL GAMES - PAGE 1");

    tapLocal(32 + 56 * 2 + 26, 150);  // CHALLENGE, with Match 3 not owned yet
    EXPECT_EQ(a->gamesHolder()->numChildren(), 0);
    // Added while the tab is open, so the grid doesn't show it yet. The tap on the rim rebuilds
    // for the type already chosen and brings the tile in.
    own({"Game002"});
    tapLocal(29, 115);  // the strip's rim, outside every tab
    EXPECT_EQ(KezMain::gameType, "CHALLENGE");
    EXPECT_EQ(marker->currentLabel(), "CHALLENGE");
    ASSERT_EQ(a->gamesHolder()->numChildren(), 1);
    EXPECT_EQ(a->gamesHolder()->getChildAt(0)->name(), "MiniMatch3Game");
}

TEST_F(ArcadeTest, EachOpeningStartsOnPuzzlePageOne) {
    auto a = open();
    tapLocal(32 + 56 * 4 + 26, 150);
    EXPECT_EQ(KezMain::gameType, "ACTION");
    // The type is static and still says ACTION after this, so the next arcade has to set it back
    // itself.
    a->closeThis(nullptr);
    auto b = open();
    EXPECT_EQ(KezMain::gameType, "PUZZLE");
    EXPECT_EQ(b->aController->currentPageIndex, 0);
    EXPECT_EQ(text(b, "subHeaderTF"), "PUZZLE GAMES - PAGE 1");
}

TEST_F(ArcadeTest, OnlyTheCloseControlSendsTheToggleEvent) {
    auto a = open();
    tapLocal(415, 135);
    EXPECT_EQ(toggles->n, 1);
    EXPECT_EQ(holderIGM->numChildren(), 0);
    EXPECT_EQ(a->numChildren(), 0);

    auto b = open();
    b->closeThis(nullptr);
    EXPECT_EQ(toggles->n, 1);
    EXPECT_EQ(holderIGM->numChildren(), 0);
}

TEST_F(ArcadeTest, LaunchHidesTheArcadeAndLeavingShowsItAsItWas) {
    own({"Game004"});
    auto a = open();
    auto tile = a->gamesHolder()->getChildAt(0);
    tapLocal(42 + 30, 230 + 40);
    EXPECT_EQ(hides->n, 1);
    for (auto part : {std::static_pointer_cast<DisplayObject>(a->gamesHolder()),
                      std::static_pointer_cast<DisplayObject>(a->arcadeBG()),
                      std::static_pointer_cast<DisplayObject>(a->blocker),
                      std::static_pointer_cast<DisplayObject>(a->closeBtn)})
        EXPECT_FALSE(part->visible());
    ASSERT_EQ(a->miniGameHolder()->numChildren(), 1);
    auto game = std::dynamic_pointer_cast<MiniLightsOffGame>(a->miniGameHolder()->getChildAt(0));
    ASSERT_TRUE(game);
    EXPECT_TRUE(services.ads->bannerShown);
    // The hidden close control is deaf.
    tapLocal(415, 135);
    EXPECT_EQ(toggles->n, 0);

    h.tap(290 + 55, 120 + 265 + 50);  // BACK in the start box
    EXPECT_EQ(shows->n, 1);
    EXPECT_EQ(a->miniGameHolder()->numChildren(), 0);
    EXPECT_FALSE(services.ads->bannerShown);
    EXPECT_TRUE(a->gamesHolder()->visible());
    EXPECT_TRUE(a->closeBtn->visible());
    ASSERT_EQ(a->gamesHolder()->numChildren(), 1);
    EXPECT_EQ(a->gamesHolder()->getChildAt(0), tile);  // no rebuild
    tapLocal(415, 135);
    EXPECT_EQ(toggles->n, 1);
}

TEST_F(ArcadeTest, AGameThatCannotBeMadeLeavesTheArcadeUsable) {
    own({"Game004"});
    auto a = open();
    // Launching goes by the tile's name, so an unknown name stands for a game that can't be built.
    // Nothing may be hidden in that case, or the player would be left with an empty arcade.
    a->gamesHolder()->getChildAt(0)->setName("NoSuchGame");
    tapLocal(42 + 30, 230 + 40);
    EXPECT_EQ(hides->n, 0);
    EXPECT_EQ(a->miniGameHolder()->numChildren(), 0);
    EXPECT_TRUE(a->gamesHolder()->visible());
    tapLocal(415, 135);
    EXPECT_EQ(toggles->n, 1);
}

TEST_F(ArcadeTest, ClosingWithAGameRunningTakesItsBannerAndClockAlong) {
    own({"Game004"});
    auto a = open();
    tapLocal(42 + 30, 230 + 40);
    auto game = std::dynamic_pointer_cast<MiniGameMaster>(a->miniGameHolder()->getChildAt(0));
    ASSERT_TRUE(game);
    h.tap(170 + 55, 120 + 265 + 50);  // START: the difficulty menu
    h.tap(142 + 98, 438 + 26);        // its START: play
    EXPECT_TRUE(game->clockRunning());
    a->closeThis(nullptr);
    EXPECT_FALSE(game->clockRunning());
    EXPECT_FALSE(services.ads->bannerShown);
    EXPECT_EQ(toggles->n, 0);
}

TEST_F(ArcadeTest, ArrowsFollowWhereTheLastRebuildEnded) {
    auto a = open();
    auto& c = *a->aController;
    // e is the index where the rebuild ended and l the length of the list. The cases fit a page of
    // 16: up to 16 is the first page, and e equal to l is the last. 17 of 20 is neither, so both
    // arrows show; 16 of 16 is both, so neither does.
    struct Case {
        int e, l;
        bool first, last;
    };
    // Each case starts from flags that the case must overwrite, except the last (E > L).
    const Case cases[] = {{2, 2, true, true},     {20, 20, false, true}, {10, 20, true, false},
                          {17, 20, false, false}, {16, 16, true, true},  {16, 17, true, false}};
    for (const Case& k : cases) {
        c.firstPage = !k.first;
        c.lastPage = !k.last;
        c.currentItemIndex = k.e;
        c.currentItemArray.assign(k.l, "Game004");
        c.checkWhichPageWeAreOn();
        EXPECT_EQ(c.firstPage, k.first) << k.e << " of " << k.l;
        EXPECT_EQ(c.lastPage, k.last) << k.e << " of " << k.l;
        EXPECT_EQ(a->bgPart("btnPrev")->visible(), !k.first);
        EXPECT_EQ(a->bgPart("btnNext")->visible(), !k.last);
    }
    // An end beyond the list, 32 of 3, must leave both flags as they are set here.
    c.firstPage = false;
    c.lastPage = true;
    c.currentItemIndex = 32;
    c.currentItemArray.assign(3, "Game004");
    c.checkWhichPageWeAreOn();
    EXPECT_FALSE(c.firstPage);
    EXPECT_TRUE(c.lastPage);

    // The previous-page arrow never leads before the first page.
    display::MouseEvent click(display::MouseEvent::CLICK);
    a->bgPart("btnPrev")->setVisible(true);
    // Sent straight to the part instead of tapped, so no hit test comes in between; the page index
    // must stop at 0.
    a->bgPart("btnPrev")->dispatchEvent(click);
    EXPECT_EQ(c.currentPageIndex, 0);
    a->bgPart("btnNext")->dispatchEvent(click);
    EXPECT_EQ(c.currentPageIndex, 1);
    EXPECT_EQ(text(a, "subHeaderTF"), "PUZZLE GAMES - PAGE 2");
}

}  // namespace

namespace {

TEST_F(ArcadeTest, HelpPagesShowOverEverythingWhileHelpIsOn) {
    KezMain::helpStatus = "helpOn";
    open();
    // The last child of the stage is drawn on top, so the overlay has to be there, outside the
    // arcade's holder.
    auto top = h.stage().getChildAt(h.stage().numChildren() - 1);
    auto tute = std::dynamic_pointer_cast<TutorialOverlay>(top);
    ASSERT_TRUE(tute);
    EXPECT_EQ(tute->whatScreen, "arcade");
    KezMain::helpStatus = "helpOff";
    holderIGM->removeChildren();
    // The overlay is a child of the stage, not of the holder just emptied, so it is taken off
    // separately; left there, it would fail the check below.
    tute->removeThis();
    open();
    EXPECT_FALSE(std::dynamic_pointer_cast<TutorialOverlay>(
        h.stage().getChildAt(h.stage().numChildren() - 1)));
}

}  // namespace
