/*
 * Checks the workshop's install page: which programs can be picked, when installing or
 * uninstalling is refused, and what each attempt costs the machine. A test first sets the owned
 * and installed programs and the fitted parts in the shared KezMain and Kezmind state, then opens
 * the page, picks a row and taps a button. Results are read from that same state and from the text
 * of message boxes. Refused attempts have side effects too, so the order and number of taps matter
 * for the values expected later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "IGM/workshop/InstallPage.h"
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

// Every text inside message boxes on the stage, each box's texts joined; the boxes are taken
// away once read, as the player's OKAY would.
std::string textsIn(const display::DisplayObjectContainer& c) {
    std::string out;
    for (int i = 0; i < c.numChildren(); ++i) {
        auto child = c.getChildAt(i);
        if (auto tf = std::dynamic_pointer_cast<display::TextField>(child)) out += tf->text();
        // Goes down into nested containers, so a text is found however deep it sits. The pieces
        // are joined without a separator, which is why callers search for a part of the text and
        // do not compare the whole.
        if (auto sub = std::dynamic_pointer_cast<display::DisplayObjectContainer>(child))
            out += textsIn(*sub);
    }
    return out;
}

// The helpers come in the order a test uses them: own programs and fit a drive, open the page,
// pick, then install or uninstall and read message().
class InstallPageTest : public testsupport::WorkshopPageTest {
protected:
    void SetUp() override { openWorkshop(Pet::Living); }
    void ownPrograms(const Refs& refs) {
        // Adds to the list of owned programs and keeps what is there. Call it before open(), so
        // that the page is built with the programs owned.
        auto& list = *KezMain::workshopInventory[2][1][0];
        list.insert(list.end(), refs.begin(), refs.end());
    }
    // An owned drive fitted, with the stats brought up to date.
    void fitDrive(const std::string& hdd) {
        KezMain::workshopInventory[2][0][2]->push_back(hdd);
        Kezmind::currentHdd = hdd;
        // Setting the drive's name alone does not change the capacity; this call brings
        // KezMain::maxSpace into line with it.
        pet->Kez->updateSystemStats();
    }
    std::shared_ptr<InstallPage> open() { return openPage<InstallPage>(); }
    void pick(const std::string& ref) {
        // Finds the program's row by its place in PROGRAMS; rows are 44 px apart, so row 0 is
        // tapped at y 220 and row 3 at y 352. A name that is not in the list taps nothing.
        for (int i = 0; i < 9; ++i)
            if (ref == InstallPage::PROGRAMS[i]) h.tap(20 + 16 + 40, 20 + 180 + 44 * i + 20);
    }
    void install() { h.tap(20 + 214 + 40, 20 + 636 + 18); }
    void uninstall() { h.tap(20 + 308 + 40, 20 + 636 + 18); }
    // The texts of the message boxes shown since the last call, which are then dismissed.
    std::string message() {
        std::string out;
        // Runs from the last child to the first, because removing a child moves the later ones
        // down and a forward loop would skip one. With several boxes, the topmost text comes
        // first.
        for (int i = h.stage().numChildren() - 1; i >= 0; --i)
            if (auto box = std::dynamic_pointer_cast<MessageBox>(h.stage().getChildAt(i))) {
                out += textsIn(*box);
                h.stage().removeChildAt(i);
            }
        return out;
    }
    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(InstallPageTest, OnlyOwnedProgramsCanBePickedAndShowTheirTick) {
    ownPrograms({"Program05optimizer", "Program01autoDefrag"});
    // Set before the page opens: one program is owned and installed, one only owned and the rest
    // neither, which gives the three looks a button can have.
    KezMain::installedProgramsArray = {"Program01autoDefrag"};
    auto page = open();
    auto button = [&](const char* ref) {
        return page->programButtons()->getChildByNameAs<display::DisplayObjectContainer>(ref);
    };
    // The cover named innerGFX lies over programs the player does not own and is hidden for owned
    // ones.
    EXPECT_TRUE(button("Program02memManager")->getChildByName("innerGFX")->visible());
    EXPECT_FALSE(button("Program02memManager")->getChildByName("tickBox")->visible());
    EXPECT_FALSE(button("Program05optimizer")->getChildByName("innerGFX")->visible());
    // The tick box rests on frame 2 for an installed program.
    EXPECT_EQ(button("Program01autoDefrag")
                  ->getChildByNameAs<display::MovieClip>("tickBox")
                  ->currentFrame(),
              2);
    EXPECT_FALSE(page->actionGraphic()->visible());
    // The picture's frame is not drawn while empty: NOTES alone stands there.
    auto frame = page->getChildByName("programFrame");
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->visible());
    EXPECT_EQ(page->getChildByNameAs<display::TextField>("installItemNotesTF")->text(), "NOTES");
    pick("Program02memManager");  // greyed
    // A tap on a greyed row must leave the page as it was: nothing picked, no button offered and
    // no picture frame.
    EXPECT_EQ(page->pickedProgram, "");
    EXPECT_FALSE(page->installBtn->visible());
    EXPECT_FALSE(frame->visible());
    pick("Program01autoDefrag");
    EXPECT_TRUE(frame->visible());
    EXPECT_EQ(page->getChildByNameAs<display::DisplayObjectContainer>("programItem")->numChildren(),
              1);
    EXPECT_EQ(page->pickedProgram, "Program01autoDefrag");
    // The program is already installed, so only uninstalling is offered.
    EXPECT_TRUE(page->uninstallBtn->visible());
    EXPECT_FALSE(page->installBtn->visible());
    EXPECT_EQ(page->actionGraphic()->currentLabel(), "installed");
    auto note = page->getChildByNameAs<display::TextField>("installItemNotesTF");
    EXPECT_EQ(note->text(), "AUTO DEFRAG");
}

// An attempt wears the drive even when it is refused: 10 more fragmentation, and 5 more temporary
// files if they fit.
TEST_F(InstallPageTest, WithTheStockDriveInstallIsRefusedAndStillWearsTheDrive) {
    ownPrograms({"Program01autoDefrag"});
    Kezmind::fragmentation = 85;
    open();
    pick("Program01autoDefrag");
    install();
    EXPECT_TRUE(has(message(), "must first install a hard drive"));
    EXPECT_EQ(Kezmind::fragmentation, 95);
    EXPECT_EQ(Kezmind::tempFiles, 0);  // 5 does not fit a capacity of 0
    install();
    install();
    // Two more attempts would take 95 to 115, but the value stops at 100.
    EXPECT_EQ(Kezmind::fragmentation, 100);
    EXPECT_TRUE(KezMain::installedProgramsArray.empty());
}

TEST_F(InstallPageTest, RoomIsNeededForEveryProgramButTheSpaceSaver) {
    ownPrograms({"Program01autoDefrag", "Program03spaceSaver"});
    fitDrive("Hdd001");
    // Copied now, because the space saver raises maxSpace later and the checks compare against the
    // value before it.
    const double capacity = KezMain::maxSpace;
    // Usage 30 under the capacity: not below it, so no room.
    Kezmind::tempFiles = capacity - 30;
    pet->Kez->updateSystemStats();
    auto page = open();
    pick("Program01autoDefrag");
    install();
    EXPECT_TRUE(has(message(), "Not enough hard drive space."));
    // The refused attempt still left its 5 units of temporary files: 30 under the capacity became
    // 25 under.
    EXPECT_EQ(Kezmind::tempFiles, capacity - 25);  // usage + 5 fitted the capacity
    pick("Program03spaceSaver");
    // There is even less room than before, yet this program goes in, since it is the one that adds
    // space. The capacity grows by 150 at once, in the stats and in the window's text.
    install();
    EXPECT_EQ(message(), "");
    EXPECT_EQ(KezMain::installedProgramsArray, (Refs{"Program03spaceSaver"}));
    EXPECT_EQ(KezMain::maxSpace, capacity + 150);
    auto space = page->getChildByNameAs<display::MovieClip>("statsWindow")
                     ->getChildByNameAs<display::TextField>("spaceDataTextBox");
    EXPECT_TRUE(has(space->text(), " / " + std::to_string(static_cast<int>(capacity + 150))));
    EXPECT_TRUE(page->uninstallBtn->visible());
}

TEST_F(InstallPageTest, OverclockNeedsTwoThousandOfProcessorSpeed) {
    ownPrograms({"Program04overclock"});
    fitDrive("Hdd002");
    open();
    pick("Program04overclock");
    // Changed with the page already open, so the limit is checked against the speed at the moment
    // of the tap. 1999 is refused and 2000 is just enough.
    Kezmind::currentCoreSpeed = 1999;
    install();
    EXPECT_TRUE(has(message(), "must be 2Ghz or more"));
    EXPECT_TRUE(KezMain::installedProgramsArray.empty());
    Kezmind::currentCoreSpeed = 2000;
    install();
    EXPECT_EQ(message(), "");
    EXPECT_EQ(KezMain::installedProgramsArray, (Refs{"Program04overclock"}));
}

// Each tap on uninstall adds a registry entry, refused or not, so the count goes 1, 2, 3 over two
// refusals and one success.
TEST_F(InstallPageTest, UninstallLeavesARegistryEntryAndKeepsWhatFittedPartsNeed) {
    ownPrograms({"Program06biosFlash", "Program08drivers", "Program09debugger"});
    fitDrive("Hdd002");
    KezMain::installedProgramsArray = {"Program06biosFlash", "Program08drivers",
                                       "Program09debugger"};
    // These parts decide the refusals: two of the fitted parts need the BIOS flash and the comms
    // part needs the drivers, while nothing needs the debugger.
    Kezmind::currentCore = "Core007";
    Kezmind::currentMem = "Mem008";
    Kezmind::currentComms = "Comms004";
    pet->Kez->updateSystemStats();
    open();
    pick("Program06biosFlash");
    uninstall();
    // Kept in a variable because message() removes the boxes it reads; a second call to print the
    // text on failure would come back empty.
    const std::string refused = message();
    EXPECT_TRUE(has(refused, "Current components requiring Bios flash = 2")) << refused;
    EXPECT_EQ(Kezmind::undeletedRegEntries, 1);
    pick("Program08drivers");
    uninstall();
    EXPECT_TRUE(has(message(), "Reactive Comms"));
    EXPECT_EQ(Kezmind::undeletedRegEntries, 2);
    pick("Program09debugger");
    uninstall();
    EXPECT_EQ(message(), "");
    EXPECT_EQ(Kezmind::undeletedRegEntries, 3);
    // Only the debugger has gone, and the two programs still needed keep their order.
    EXPECT_EQ(KezMain::installedProgramsArray, (Refs{"Program06biosFlash", "Program08drivers"}));
}

}  // namespace
