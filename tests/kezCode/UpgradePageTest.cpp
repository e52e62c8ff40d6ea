/*
 * Plays the workshop's upgrade page by tapping its slots, arrows and processor stack buttons, and
 * reads the result from Kezmind's current parts and the page's own arrays. Tests put parts into
 * the static inventory with own() and set fitted parts before open(), because the page takes them
 * up as it opens. The tap helpers end by counting and removing message boxes, so a refusal shows
 * as a rise in that count and does not cover the next tap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "IGM/workshop/UpgradePage.h"
#include "IGM/workshop/Workshop.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "Miv.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "support/WorkshopPageTest.h"

namespace {

using Refs = std::vector<std::string>;

// The upgrade page in a workshop on a stand-in game screen that holds a live pet.
class UpgradePageTest : public testsupport::WorkshopPageTest {
protected:
    void SetUp() override { openWorkshop(Pet::Living); }
    // The index k picks the kind of part: these tests use 0 for memory, 1 cores, 2 drives, 3
    // drawers, 5 fans, 7 comms and 8 heatsinks. Parts are added to what the list holds, in the
    // order given.
    void own(int k, const Refs& refs) {
        auto& list = *KezMain::workshopInventory[2][0][k];
        list.insert(list.end(), refs.begin(), refs.end());
    }
    std::shared_ptr<UpgradePage> open() { return openPage<UpgradePage>(); }
    void select(const std::string& slot) {
        struct R {
            const char* n;
            double x, y, w, hh;
        };
        // Slot rectangles measured from the diagram's corner at (40, 230); the tap goes to the
        // middle. "Mem" gives x 40 + 127 + 26.5 = 193.5 and y 230 + 118 + 48 = 396. A name that is
        // not in the table taps nothing.
        const R rs[] = {{"Drawer", 6, 13, 54, 72},  {"Brain", 71, -3, 54, 88},
                        {"Comms", 139, -9, 45, 96}, {"Mem", 127, 118, 53, 96},
                        {"Core", 23, 122, 93, 83},  {"Fan", 85, 295, 75, 65},
                        {"Hdd", 13, 220, 58, 134},  {"Power", 101, 222, 54, 72}};
        for (const R& r : rs)
            if (slot == r.n) h.tap(40 + r.x + r.w / 2, 230 + r.y + r.hh / 2);
    }
    void next() {
        // The right arrow, at (423, 324); the left one in prev() is at (268, 324). Both act on the
        // slot selected last.
        h.tap(20 + 226 + 2 + 155 + 20, 20 + 170 + 110 + 24);
        messages();
    }
    void prev() {
        h.tap(20 + 226 + 2 + 20, 20 + 170 + 110 + 24);
        messages();
    }
    void stack(int i) {
        // Button 0 is the core, 1 the heatsink and 2 the processor fan, at x 282, 346 and 410.
        h.tap(20 + 226 + 12 + 64 * i + 24, 20 + 170 + 172 + 14);
        messages();
    }
    // Message boxes shown so far; each is taken away once counted, as the player's OKAY would.
    int messages() {
        // Runs from the top child down, so taking one away does not shift those still to be looked
        // at.
        for (int i = h.stage().numChildren() - 1; i >= 0; --i)
            if (std::dynamic_pointer_cast<MessageBox>(h.stage().getChildAt(i))) {
                h.stage().removeChildAt(i);
                ++shown;
            }
        // The total since the test began, not the number since the last call: an unchanged figure
        // means no new box.
        return shown;
    }
    int shown = 0;
    std::string header(const std::shared_ptr<UpgradePage>& p) {
        auto tf = p->getChildByNameAs<display::TextField>("upgradePageHeaderTF");
        // A missing header gives a text that matches no expected one, so the check fails with a
        // readable message instead of a null access.
        return tf ? tf->text() : "<none>";
    }
};

TEST_F(UpgradePageTest, OwnedPartsAreSortedAndSteppedWithStockAtBothEnds) {
    own(0, {"Mem003", "Mem001"});
    auto page = open();
    // Opening the page sorts the inventory list itself, not a copy.
    EXPECT_EQ(*KezMain::workshopInventory[2][0][0], (Refs{"Mem001", "Mem003"}));
    select("Power");  // nothing owned
    next();
    EXPECT_EQ(Kezmind::currentPower, "Stock");
    prev();
    EXPECT_EQ(Kezmind::currentPower, "Stock");
    select("Mem");
    EXPECT_EQ(header(page), "UPGRADE MIV : Mem");
    Refs seen;
    // The steps run in a ring of Stock, Mem001, Mem003. From Stock three steps forward end on
    // Stock again, and one step back from there wraps to Mem003.
    for (int i = 0; i < 3; ++i) {
        next();
        seen.push_back(Kezmind::currentMem);
    }
    EXPECT_EQ(seen, (Refs{"Mem001", "Mem003", "Stock"}));
    prev();
    EXPECT_EQ(Kezmind::currentMem, "Mem003");
    EXPECT_EQ(Kezmind::tempArrayForUpdatingSystemStats[3], "Mem003");  // the stats followed
    EXPECT_EQ(messages(), 0);
}

TEST_F(UpgradePageTest, AnAdvancedCoreWithoutTheBiosFlashFallsBackToTheCoreFittedAtSelection) {
    own(1, {"Core001", "Core002", "Core003", "Core004", "Core005", "Core006", "Core007", "Core008",
            "Core009"});
    // Set before the slot is selected, since this is the core the page must return to. The steps
    // pass through Core004, Core005 and Core006; the refused step to Core007 goes back to Core003,
    // not to Core006.
    Kezmind::currentCore = "Core003";
    auto page = open();
    select("Core");
    EXPECT_EQ(header(page), "UPGRADE MIV : Core");
    next();
    next();
    next();
    EXPECT_EQ(Kezmind::currentCore, "Core006");
    next();
    EXPECT_EQ(messages(), 1);
    EXPECT_EQ(Kezmind::currentCore, "Core003");
    EXPECT_EQ(page->currentUpgradeArray[4], "Core003");
    page->closeThis();
    // Programs run only on a drive.
    own(2, {"Hdd001"});
    Kezmind::currentHdd = "Hdd001";
    KezMain::installedProgramsArray = {"Program06biosFlash"};
    Kezmind::currentCore = "Core006";
    open();
    select("Core");
    next();
    EXPECT_EQ(Kezmind::currentCore, "Core007");
    // Still the one box from the first half: with the flash program installed the step to Core007
    // passes without a word.
    EXPECT_EQ(messages(), 1);
    EXPECT_GT(Kezmind::currentCoreSpeed, 0);
}

TEST_F(UpgradePageTest, TheDriveStaysWhileProgramsRunAndTakesBrainAndCommsWhenItGoes) {
    own(2, {"Hdd001"});
    Kezmind::currentHdd = "Hdd001";
    Kezmind::currentBrain = "Brain001";
    Kezmind::currentComms = "Comms001";
    KezMain::installedProgramsArray = {"Program01autoDefrag", "Program09debugger"};
    auto page = open();
    select("Hdd");
    // One step back from the only drive is Stock, which would take the drive out. It is refused
    // while programs are installed, and both Kezmind and the page's array must keep Hdd001.
    prev();
    EXPECT_EQ(messages(), 1);
    EXPECT_EQ(Kezmind::currentHdd, "Hdd001");
    EXPECT_EQ(page->currentUpgradeArray[8], "Hdd001");
    KezMain::installedProgramsArray.clear();
    // The same step again, now with no programs: it goes through and the brain and comms fall back
    // to Stock with the drive.
    prev();
    EXPECT_EQ(messages(), 1);
    EXPECT_EQ(Kezmind::currentHdd, "Stock");
    EXPECT_EQ(Kezmind::currentBrain, "Stock");
    EXPECT_EQ(Kezmind::currentComms, "Stock");
    EXPECT_EQ(KezMain::maxSpace, 0);
}

TEST_F(UpgradePageTest, TheProcessorStackIsBuiltCoreHeatsinkFanAndFallsWithTheCore) {
    own(1, {"Core001"});
    own(8, {"Heatsink001"});
    own(5, {"Fan001"});
    auto page = open();
    select("Core");
    stack(1);  // heatsink with no core
    EXPECT_EQ(messages(), 1);
    EXPECT_FALSE(page->diagramPart("Core")->visible());
    EXPECT_FALSE(page->diagramPart("Heatsink")->visible());
    // The refused tap leaves the page on index 4, the place of the core in currentUpgradeArray, so
    // the arrows still step cores.
    EXPECT_EQ(page->startIndexForUpgrades, 4);
    stack(0);
    next();
    EXPECT_EQ(Kezmind::currentCore, "Core001");
    stack(1);
    next();
    EXPECT_EQ(Kezmind::currentHeatsink, "Heatsink001");
    stack(2);
    next();
    EXPECT_EQ(Kezmind::currentCPUFan, "Fan001");
    // One owned Fan001 may serve in both places; fitting it on the processor does not use it up.
    select("Fan");  // the same fan as the system fan
    next();
    EXPECT_EQ(Kezmind::currentSYSTEMFan, "Fan001");
    EXPECT_TRUE(page->diagramPart("Heatsink")->visible());
    select("Core");
    stack(0);
    next();  // Core001 -> Stock
    EXPECT_EQ(Kezmind::currentCore, "Stock");
    // Heatsink and processor fan stand on the core, so removing it clears them too, and without a
    // message box.
    EXPECT_EQ(Kezmind::currentHeatsink, "Stock");
    EXPECT_EQ(Kezmind::currentCPUFan, "Stock");
    EXPECT_EQ(messages(), 1);
}

TEST_F(UpgradePageTest, ReactiveCommsNeedTheDriversAndTheDrawerSetsTheBatteryCaddy) {
    own(2, {"Hdd001"});
    own(7, {"Comms004"});
    own(3, {"Drawer001"});
    Kezmind::currentHdd = "Hdd001";
    Kezmind::currentBrain = "Brain001";
    auto page = open();
    select("Comms");
    next();
    EXPECT_EQ(messages(), 1);
    EXPECT_EQ(Kezmind::currentComms, "Stock");
    // A refused comms part must not disturb the brain that is already fitted.
    EXPECT_EQ(Kezmind::currentBrain, "Brain001");
    select("Drawer");
    next();
    EXPECT_EQ(Kezmind::currentDrawer, "Drawer001");
    // The caddy has no step of its own here; it follows the drawer.
    EXPECT_EQ(Kezmind::currentBatteryCaddy, "Drawer001");
    auto stats = page->windowPart("statsWindow");
    auto space = stats->getChildByNameAs<display::TextField>("spaceDataTextBox");
    ASSERT_TRUE(space);
    EXPECT_NE(space->text().find(" / "), std::string::npos);
}

// The name is the player's own typing: shown as typed, never read as markup.
TEST_F(UpgradePageTest, TheChassisPlateShowsThePetsNameAsTyped) {
    KezMain::chassisNumber = 12345678;
    // Holds both a tag and an ampersand: read as markup, the tags would vanish from the text and
    // the comparison below would fail.
    KezMain::yourKezName = "<b>Bo & Co</b>";
    auto page = open();
    auto plate = std::dynamic_pointer_cast<display::TextField>(
        headless::StageHarness::find(page, "chassisNumberTF"));
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->text(), "12345678-<b>Bo & Co</b>");
}

}  // namespace

namespace {

// The page opens on its first slot: that part's picture, the arrows to step through what is
// owned and its guide line, never an empty frame; stepping works from there at once.
TEST_F(UpgradePageTest, ThePageOpensOnItsFirstSlotReadyToStep) {
    own(3, {"Drawer001"});
    auto page = open();
    EXPECT_EQ(header(page), "UPGRADE MIV : Drawer");
    auto component = page->windowPart("componentWindow");
    ASSERT_TRUE(component);
    auto cycle = component->getChildByName("cycleThroughComponents");
    ASSERT_TRUE(cycle);
    EXPECT_TRUE(cycle->visible());
    auto holder = component->getChildByNameAs<display::DisplayObjectContainer>("component");
    ASSERT_TRUE(holder);
    // Exactly one picture: none would be an empty frame, two would mean an old one was left
    // behind.
    EXPECT_EQ(holder->numChildren(), 1);
    EXPECT_EQ(page->windowPart("guideBox")->currentFrameLabel(), "Drawer");
    // No select() comes first, so the arrow has to act on the slot the page opened with.
    next();
    EXPECT_EQ(Kezmind::currentDrawer, "Drawer001");
}

}  // namespace
