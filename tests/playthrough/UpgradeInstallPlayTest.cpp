/*
 * Follows a bought drive and a bought program from the store into the workshop, checking both the
 * game's state and the picture drawn for each part. The fixture buys the two items before every
 * test, and fitDrive() then replaces the stock drive, which the install test does before opening
 * its own page. Results are read from the static members of Kezmind and KezMain, while ownership
 * is judged by what the page shows and by its brightness.
 */
#include <gtest/gtest.h>

#include <string>

#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "controllers/WalletController.h"
#include "display/DisplayObjectContainer.h"
#include "playthrough/StoreRoad.h"
#include "playthrough/WorkshopRoad.h"
#include "support/PlayThrough.h"

namespace {

// These names double as the child names under programButtonsGreyed, so each one is appended to
// that path to reach its button.
const char* const PROGRAMS[] = {"Program01autoDefrag", "Program02memManager", "Program03spaceSaver",
                                "Program04overclock",  "Program05optimizer",  "Program06biosFlash",
                                "Program07autoUpdate", "Program08drivers",    "Program09debugger"};

class UpgradeInstallPlay : public ::testing::Test {
protected:
    testsupport::PlayThrough play;

    void SetUp() override {
        ASSERT_TRUE(play.playNewGame());
        // The two purchases below cost 27000 together at the prices listed in StorePlayTest.cpp,
        // so 60000 covers them.
        ASSERT_TRUE(play.returnWith([] { WalletController::updateDataBits(60000, true, true); }));
        ASSERT_TRUE(playroad::openStore(play));
        ASSERT_TRUE(playroad::buy(play, "UpgradesPage", "STORAGE", "Hdd001"));
        ASSERT_TRUE(playroad::buy(play, "ProgramsPage", "BASIC_PROGRAMS", "Program01autoDefrag"));
        ASSERT_TRUE(playroad::closeStore(play));
    }
    // The bought drive fitted by hand, each step as drawn.
    void fitDrive() {
        ASSERT_TRUE(playroad::openWorkshopPage(play, "UpgradePage"));
        ASSERT_TRUE(play.waitTappable("upgradeWindow.buttons.Hdd"));
        play.shot("workshop4Upgrade");
        ASSERT_TRUE(play.tapOn("upgradeWindow.buttons.Hdd"));
        ASSERT_TRUE(showsComponent("Stock"));
        ASSERT_TRUE(play.waitTappable("cycleThroughComponents.nextItem"));
        ASSERT_TRUE(play.tapOn("cycleThroughComponents.nextItem"));
        // The streamed text is evaluated only when the assertion fails, that is when a message
        // exists, so front() is never called on an empty list.
        ASSERT_TRUE(play.messages().empty()) << play.messages().front();
        ASSERT_EQ(Kezmind::currentHdd, "Hdd001");
        ASSERT_TRUE(showsComponent("Hdd001"));
        play.shot("workshop5UpgradeDrive");
        ASSERT_TRUE(play.tapOn("homeBtn"));
    }
    ::testing::AssertionResult showsComponent(const std::string& reference) {
        // The window's bounds are the area in which the part's picture is looked for.
        auto window = play.boundsOf("upgradeWindow.componentWindow");
        if (!window) return ::testing::AssertionFailure() << "no component window";
        return playroad::showsPicture(play, "componentWindow.component", reference, *window);
    }
};

TEST_F(UpgradeInstallPlay, TheUpgradePageFitsABoughtDriveAndShowsEachPartAsDrawn) {
    fitDrive();
    EXPECT_GT(KezMain::maxSpace, 0);
}

TEST_F(UpgradeInstallPlay, TheInstallPageGreysWhatIsNotOwnedAndInstallsAProgramOnTheFittedDrive) {
    fitDrive();
    ASSERT_TRUE(playroad::openWorkshopPage(play, "InstallPage"));
    ASSERT_TRUE(play.waitFor("programButtonsGreyed"));
    play.shot("workshop6Install");
    // Only the bought program is free of its grey cover; the others show that they are not
    // owned and take no pick.
    for (const char* ref : PROGRAMS) {
        SCOPED_TRACE(ref);
        const bool owned = std::string(ref) == "Program01autoDefrag";
        const std::string button = std::string("programButtonsGreyed.") + ref;
        // The two marks exclude each other: the cover shows only on programs not owned, the tick
        // box only on the owned one.
        EXPECT_EQ(play.shown(button + ".innerGFX"), !owned);
        EXPECT_EQ(play.shown(button + ".tickBox"), owned);
    }
    // As drawn: a program not owned is greyed, its name dimmed against the owned one's.
    const auto nameArea = [&](const char* ref) {
        auto b = play.boundsOf(std::string("programButtonsGreyed.") + ref);
        // Cuts 8 off the top and bottom of the button and takes 100 of its width from 4 in, so a
        // button 40 high gives an area 24 high.
        return display::Rectangle{b->x + 4, b->y + 8, 100, b->height - 16};
    };
    // The owned name sets the scale: if it measures 100, each greyed name has to stay below 70.
    const double ownedName = play.brightness(nameArea("Program01autoDefrag"));
    for (const char* ref : {"Program02memManager", "Program04overclock", "Program09debugger"})
        EXPECT_LT(play.brightness(nameArea(ref)), ownedName * 0.7) << ref;
    // The tap itself must land, yet no install button may follow; the owned program is picked only
    // afterwards, so the button cannot stem from that pick.
    ASSERT_TRUE(play.tapOn("programButtonsGreyed.Program04overclock"));
    EXPECT_FALSE(play.shown("installBtn"));
    ASSERT_TRUE(play.tapOn("programButtonsGreyed.Program01autoDefrag"));
    auto frame = play.boundsOf("programItem");
    ASSERT_TRUE(frame);
    auto holder = play.find("programItem");
    // The sibling directly beneath programItem in the display order serves as the picture's area.
    // This relies on that order: another child placed between them would be measured instead.
    auto slot = holder->parentRaw()->getChildAt(holder->parentRaw()->getChildIndex(holder) - 1);
    EXPECT_TRUE(
        playroad::showsPicture(play, "programItem", "Program01autoDefrag", *slot->stageBounds()));
    EXPECT_EQ(play.textOf("installItemNotesTF"), "AUTO DEFRAG");
    ASSERT_TRUE(play.tapOn("installBtn"));
    EXPECT_TRUE(play.messages().empty());
    // Comparing the whole list also proves that nothing else was installed and that the program
    // was entered once.
    EXPECT_EQ(KezMain::installedProgramsArray, std::vector<std::string>{"Program01autoDefrag"});
    auto tick = play.findAs<display::MovieClip>("programButtonsGreyed.Program01autoDefrag.tickBox");
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick->currentFrame(), 2);
    play.shot("workshop7Installed");
}

}  // namespace
