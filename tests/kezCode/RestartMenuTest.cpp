#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KezMain.h"
#include "PlayerInfo.h"
#include "appMenus/GameMenu.h"
#include "appMenus/PetHost.h"
#include "appMenus/RestartMenu.h"
#include "controllers/Kezmind.h"
#include "controllers/SFXController.h"
#include "controllers/SaveLoadController.h"
#include "controllers/WalletController.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "headless/SaveLoadTestState.h"
#include "platform/KeyValueStore.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

namespace {

// The game screen as the restart menu sees it: the holder it sits in, the pet, and an ear that
// notes what the game stood at as each event arrived.
struct Screen : display::Sprite, PetHost {
    std::shared_ptr<display::Sprite> holderTopMenus = std::make_shared<display::Sprite>();
    std::shared_ptr<Kezmind> pet = std::make_shared<Kezmind>();
    std::vector<std::string> log;

    // Logging the request shows that the pet is fetched while gameOver is still unset.
    std::shared_ptr<Kezmind> petSimulation() override {
        log.push_back(std::string("pet asked, gameOver ") + (KezMain::gameOver ? "1" : "0"));
        return pet;
    }
    // Reads the globals while the event is being delivered; read after the tap they would show
    // just the final state.
    void hear(display::Event& e) {
        log.push_back(e.type() + ", gameOver " + (KezMain::gameOver ? "1" : "0") + ", sound " +
                      KezMain::soundStatus + ", music " + KezMain::musicStatus +
                      (KezMain::BGM_SoundChannel ? ", channel" : ", no channel"));
    }
};

// The row shared by the delete, cancel and confirm buttons, at 595.
constexpr double BTN_Y = 573 + 22;

class RestartMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        savetest::freshProcess();
        savetest::gameInProgress();
        KezMain::gameOver = false;
        KezMain::soundStatus = "soundOn";
        KezMain::musicStatus = "musicOn";
        KezMain::gameHasBegun = true;
        // Starts a music channel so that the wipe has one to stop and the log can show it going
        // from present to absent.
        SFXController::newSoundChannelPlease();
        // Saves the old game, so a relaunch would bring it back if the wipe did not reach the
        // store.
        ASSERT_TRUE(SaveLoadController().saveSO());
        screen = h.stage().addChild(std::make_shared<Screen>());
        screen->addChild(screen->holderTopMenus);
        // The listeners sit on the screen, two levels above the menu, so the events have to travel
        // up to be logged.
        for (const auto& type : {std::string("toggleMenuIcons"), KezMain::EVENT_FOR_DELETION_RESET})
            screen->addEventListener(type, screen, &Screen::hear);
        menu = screen->holderTopMenus->addChild(std::make_shared<RestartMenu>());
        h.step();
    }
    double x(const char* piece) { return menu->getChildByName(piece)->x(); }
    // A piece that is not in use is parked at x -580, off the left edge. Checking all five
    // positions catches a step that moved some pieces and forgot others. Any step other than 1 is
    // taken as the second.
    bool inStep(int step) {
        const bool one = step == 1;
        return x("deleteWarning") == (one ? 0 : -580) &&
               menu->deleteMIV->x() == (one ? 146 : -580) &&
               x("confirmDelete") == (one ? -580 : 41) &&
               menu->cancelDeleteBtn->x() == (one ? -580 : 38) &&
               menu->confirmDeleteBtn->x() == (one ? -580 : 250);
    }

    // Members are destroyed in reverse order, so the menu, screen and stage handles go before the
    // fakes and the preference directory.
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<RestartMenu> menu;
};

TEST_F(RestartMenuTest, TwoStepsAndTheirTexts) {
    EXPECT_TRUE(inStep(1));
    // Goes through the panel first, because these fields are children of their panel and not of
    // the menu.
    auto field = [&](const char* panel, const char* name) {
        return menu->getChildByNameAs<display::DisplayObjectContainer>(panel)
            ->getChildByNameAs<display::TextField>(name)
            ->text();
    };
    EXPECT_EQ(menu->getChildByNameAs<display::TextField>("restartHeaderTF")->text(), "START OVER?");
    EXPECT_EQ(field("deleteWarning", "deleteTF"), "DELETE STORED INFO");
    EXPECT_EQ(field("confirmDelete", "confirmDeleteBTNTF"), "YES DELETE!");
    EXPECT_EQ(field("confirmDelete", "canceDeleteBTNTF"), "CANCEL!");
    EXPECT_EQ(menu->getChildByName("deleteWarning")->y(), 470);

    // Where the hidden buttons would be, nothing happens.
    h.tap(60, BTN_Y);
    // In the first step the delete button at 146 is the one in this row; 60 falls to its left and
    // 430 past its right end.
    h.tap(430, BTN_Y);
    EXPECT_TRUE(inStep(1));
    h.tap(240, BTN_Y);  // DELETE STORED INFO
    EXPECT_TRUE(inStep(2));
    h.tap(60, BTN_Y);  // CANCEL!
    EXPECT_TRUE(inStep(1));
    h.tap(240, BTN_Y);
    // Moving between the steps sends no event and does not ask for the pet; that waits for the
    // confirmation.
    EXPECT_TRUE(screen->log.empty());

    // A later visit starts on the warning again.
    h.tap(375, 160);  // BACK
    auto again = std::make_shared<RestartMenu>();
    // BACK leaves another GameMenu as the holder's first child. It is closed by hand to make room
    // for the new restart menu.
    std::dynamic_pointer_cast<GameMenu>(screen->holderTopMenus->getChildAt(0))->closeThis(nullptr);
    menu = screen->holderTopMenus->addChild(again);
    EXPECT_TRUE(inStep(1));
}

TEST_F(RestartMenuTest, LeavingAtTheQuestionWipesNothing) {
    const double balance = KezMain::currentDataBits;
    for (double closeX : {375.0, 433.0}) {  // BACK, then CLOSE
        // Goes on to the question first, so that leaving is tried from the step closest to the
        // wipe.
        h.tap(240, BTN_Y);
        h.tap(closeX, 160);
        EXPECT_FALSE(KezMain::gameOver);
        EXPECT_EQ(KezMain::currentDataBits, balance);
        EXPECT_FALSE(KezMain::newGame);
        EXPECT_EQ(KezMain::soundStatus, "soundOn");
        // If a menu is found in the holder, it is closed and a new restart menu opened, so that
        // the second pass starts at the warning again.
        if (auto g = std::dynamic_pointer_cast<GameMenu>(screen->holderTopMenus->getChildAt(0))) {
            g->closeThis(nullptr);
            menu = screen->holderTopMenus->addChild(std::make_shared<RestartMenu>());
        }
    }
}

TEST_F(RestartMenuTest, TheWipeRunsInItsOrder) {
    const double balanceBefore = KezMain::currentDataBits;
    // With a starting balance of 1500 the wallet checks below would pass even without a wipe.
    ASSERT_NE(balanceBefore, 1500);
    h.tap(240, BTN_Y);
    h.tap(345, BTN_Y);  // YES DELETE!
    // The menu icons are toggled while the game is still untouched, then the pet is asked for, and
    // the deletion event comes last, with gameOver set and the sound off. Comparing the whole list
    // also rules out extra events.
    const std::vector<std::string> want = {
        "toggleMenuIcons, gameOver 0, sound soundOn, music musicOn, channel",
        "pet asked, gameOver 0",
        "deleteAndGoToGameScreenByChoice, gameOver 1, sound soundOff, music musicOff, no channel"};
    EXPECT_EQ(screen->log, want);

    // The wiped game: a new egg with 1500 dataBits, nothing of the old records.
    EXPECT_TRUE(KezMain::newGame);
    EXPECT_EQ(KezMain::nextScreen, KezMain::MENU_SCREEN);
    EXPECT_EQ(WalletController::getDataBits(), 1500);
    // The starting amount is booked as earned, with nothing spent.
    EXPECT_EQ(WalletController::getEarned(), 1500);
    EXPECT_EQ(WalletController::getSpend(), 0);
    EXPECT_FALSE(fakes.sound->playingMusic());

    // A relaunch before a new egg finds the same: the saved game holds the flags.
    savetest::freshProcess();
    // Memory was just cleared. The two flags are loaded by key and checked before the full load,
    // so they cannot owe their values to it.
    SaveLoadController loader;
    EXPECT_TRUE(loader.loadKey("stored_newGame"));
    EXPECT_TRUE(loader.loadKey("stored_gameOver"));
    EXPECT_TRUE(KezMain::newGame);
    EXPECT_TRUE(KezMain::gameOver);
    loader.loadSO();
    EXPECT_EQ(KezMain::currentDataBits, 1500);
}

TEST_F(RestartMenuTest, ASecondTapCannotWipeAgainAndNoPetIsNeeded) {
    // A holder with no game screen above it: the wipe still runs, once.
    auto bare = h.stage().addChild(std::make_shared<display::Sprite>());
    // The chain is stage, bare, holder, menu, with no PetHost in it, so the menu finds no pet to
    // ask.
    auto holder = bare->addChild(std::make_shared<display::Sprite>());
    std::vector<std::string> heard;
    struct Ear {
        std::vector<std::string>* out;
        void hear(display::Event& e) { out->push_back(e.type()); }
    };
    // The ear holds a pointer to heard, which is declared earlier and so outlives it.
    auto ear = std::make_shared<Ear>(Ear{&heard});
    bare->addEventListener(KezMain::EVENT_FOR_DELETION_RESET, ear, &Ear::hear);
    // Closes the menu from SetUp so that it cannot take the taps meant for the new one.
    menu->closeThis(nullptr);
    menu = holder->addChild(std::make_shared<RestartMenu>());
    h.step();
    h.tap(240, BTN_Y);
    h.tap(345, BTN_Y);
    h.tap(345, BTN_Y);  // nobody took the menu away: the second tap does nothing
    // A single entry shows that two taps on the confirm button gave one wipe.
    EXPECT_EQ(heard, std::vector<std::string>{KezMain::EVENT_FOR_DELETION_RESET});
    EXPECT_TRUE(KezMain::gameOver);
    EXPECT_EQ(KezMain::currentDataBits, 1500);
}

}  // namespace
