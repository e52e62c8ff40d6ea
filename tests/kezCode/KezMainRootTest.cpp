#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "EndCard.h"
#include "GameScreen.h"
#include "IntroAnimations.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "MenuScreens.h"
#include "MessageBox.h"
#include "RateBox.h"
#include "controllers/AdsController.h"
#include "controllers/Kezmind.h"
#include "controllers/SaveLoadController.h"
#include "display/Event.h"
#include "kezCode/SaveLoadTestState.h"
#include "platform/KeyValueStore.h"
#include "reuse/DataBitCoinBonus.h"
#include "storeItems/Consumable.h"
#include "support/FakeServices.h"
#include "support/StageHarness.h"
#include "support/TempPrefDir.h"

namespace {

// Monday 1 January 2024, 23:59 UTC (the harness reads local dates at UTC).
constexpr double MONDAY_2359 = 1704153540000.0;
constexpr double MINUTE = 60000.0;
constexpr double DAY = 86400000.0;

template <class T>
int countOf(const display::DisplayObjectContainer& in) {
    int n = 0;
    for (int i = 0; i < in.numChildren(); ++i)
        if (std::dynamic_pointer_cast<T>(in.getChildAt(i))) ++n;
    return n;
}

template <class T>
std::shared_ptr<T> top(const display::DisplayObjectContainer& in) {
    return in.numChildren() ? std::dynamic_pointer_cast<T>(in.getChildAt(in.numChildren() - 1))
                            : nullptr;
}

std::optional<double> storedNumber(const std::string& key) {
    SaveLoadController so;
    auto& store = so.getSO();
    auto v = store.get(key);
    store.close();
    if (!v) return std::nullopt;
    return v->asNumber();
}

class KezMainRootTest : public ::testing::Test {
protected:
    testsupport::TempPrefDir prefs;
    testsupport::FakeServices fakes;
    testsupport::StageHarness h;
    std::shared_ptr<KezMain> root;

    void SetUp() override {
        savetest::freshProcess();
        h.clock().setNow(MONDAY_2359 - DAY);
    }
    void launch() { root = h.stage().addChild(std::make_shared<KezMain>()); }
    // A saved game of a pet in progress, then a fresh process.
    void saveContinuingGame(double balance) {
        savetest::gameInProgress();
        KezMain::currentDataBits = balance;
        KezMain::dateOfExit = std::nullopt;
        SaveLoadController().saveSO();
        savetest::freshProcess();
    }
    void playIntro() { h.step(IntroAnimations::LAST_FRAME + 1); }
};

TEST_F(KezMainRootTest, FirstLaunchBuildsANewGameSavesItAndPlaysTheIntroThenTheMenuPages) {
    launch();
    EXPECT_TRUE(KezMain::newGame);
    EXPECT_DOUBLE_EQ(KezMain::currentDataBits, 1500);
    EXPECT_DOUBLE_EQ(KezMain::incomeToDate, 1500);
    EXPECT_EQ(KezMain::consumableInventory.size(), 2u);
    EXPECT_FALSE(KezMain::workshopInventory.empty());
    EXPECT_GE(KezMain::chassisNumber, 1000000);
    EXPECT_LT(KezMain::chassisNumber, 91000001);
    EXPECT_GE(KezMain::favColour, 0);
    EXPECT_LT(KezMain::favColour, 9);
    EXPECT_EQ(KezMain::stageQuality, h.stage().quality());
    EXPECT_TRUE(fakes.sound->idleChannels.size() >= 1);
    EXPECT_EQ(storedNumber("stored_currentDataBits"), 1500);  // the start-up saved

    ASSERT_TRUE(root->intro);
    EXPECT_EQ(top<IntroAnimations>(*root), root->intro);
    EXPECT_FALSE(root->menuScreen);
    playIntro();
    ASSERT_TRUE(root->menuScreen);
    EXPECT_EQ(top<MenuScreens>(*root), root->menuScreen);
    EXPECT_EQ(countOf<IntroAnimations>(*root), 0);
    EXPECT_FALSE(root->gameScreen);
}

// The app closed after a death, before the next pet: what belongs to the player survives the
// new game's first save.
TEST_F(KezMainRootTest, ANewGameInAFreshProcessKeepsThePlayersOwnRecords) {
    savetest::gameInProgress();
    KezMain::screenCaptureNumber = 7;
    KezMain::helpStatus = "helpOff";
    ASSERT_TRUE(SaveLoadController().resetKezSO("died"));
    savetest::freshProcess();
    launch();
    EXPECT_TRUE(KezMain::newGame);
    EXPECT_EQ(KezMain::screenCaptureNumber, 7);
    EXPECT_EQ(KezMain::helpStatus, "helpOff");
    savetest::freshProcess();
    ASSERT_TRUE(SaveLoadController().loadKey("stored_screenCaptureNumber"));
    EXPECT_EQ(KezMain::screenCaptureNumber, 7);
}

TEST_F(KezMainRootTest, AReturningPlayerSeesTheIntroThenTheGameScreenAndMusicStartsAtActivate) {
    saveContinuingGame(200);
    KezMain::musicStatus = "musicOn";
    launch();
    // Lifted to 1500 before the load, then the full load gives the saved 200 back.
    EXPECT_FALSE(KezMain::newGame);
    EXPECT_DOUBLE_EQ(KezMain::currentDataBits, 200);
    EXPECT_EQ(KezMain::AFTER_INTRO, KezMain::GAME_SCREEN);
    playIntro();
    ASSERT_TRUE(root->gameScreen);
    EXPECT_EQ(root->gameScreen->name(), "gameScreen");
    EXPECT_EQ(root->gameScreen->parentRaw(), root.get());
    EXPECT_FALSE(root->menuScreen);
    EXPECT_TRUE(KezMain::gameHasBegun);
    // The saved settings had the music off; the player turns it on and comes back.
    KezMain::tempMusicStatus = "musicOn";
    EXPECT_TRUE(fakes.sound->music.empty());
    SaveLoadController().saveSO();
    h.stage().activate();
    EXPECT_EQ(fakes.sound->music.size(), 1u);
}

// A new pet after a death starts with the kept balance, but never with less than 1500.
TEST_F(KezMainRootTest, AfterADeathTheEndCardLeadsToTheMenuPagesWithoutTheIntro) {
    for (double kept : {200.0, 4000.0}) {
        SCOPED_TRACE(kept);
        savetest::freshProcess();
        h.stage().removeChildren();
        launch();
        playIntro();
        KezMain::newGame = false;
        KezMain::currentDataBits = kept;
        // The end card: reset "died", game over, then the restart event from the root's tree.
        KezMain::gameOver = true;
        ASSERT_TRUE(SaveLoadController().resetKezSO("died"));
        auto card = root->addChild(std::make_shared<EndCard>());
        const int introsBefore = countOf<IntroAnimations>(*root);
        display::Event restart(KezMain::EVENT_FOR_DELETION, true);
        card->dispatchEvent(restart);
        EXPECT_EQ(countOf<IntroAnimations>(*root), introsBefore);
        EXPECT_EQ(top<MenuScreens>(*root), root->menuScreen);
        EXPECT_TRUE(root->menuScreen->gameOver);
        EXPECT_DOUBLE_EQ(KezMain::currentDataBits, kept < 1500 ? 1500 : kept);
    }
}

TEST_F(KezMainRootTest, AWipeRemovesTheGameScreenBeforeTheMenuPagesComeBack) {
    saveContinuingGame(3000);
    launch();
    playIntro();
    auto screen = root->gameScreen;
    ASSERT_TRUE(screen && screen->parentRaw());
    KezMain::gameOver = true;
    ASSERT_TRUE(SaveLoadController().resetKezSO("wipe"));
    display::Event wipe(KezMain::EVENT_FOR_DELETION_RESET, true);
    screen->dispatchEvent(wipe);
    EXPECT_FALSE(screen->parentRaw());
    EXPECT_EQ(top<MenuScreens>(*root), root->menuScreen);
    EXPECT_DOUBLE_EQ(KezMain::currentDataBits, 1500);
    EXPECT_TRUE(KezMain::newGame);
}

TEST_F(KezMainRootTest, DeactivateSavesOnlyOnceAPetExistsAndStopsTheMusic) {
    launch();
    KezMain::currentDataBits = 777;
    KezMain::soundStatus = "soundOff";
    h.stage().deactivate();
    EXPECT_EQ(storedNumber("stored_currentDataBits"), 1500);  // newGame: nothing saved
    EXPECT_EQ(KezMain::tempSoundStatus, "soundOff");
    EXPECT_FALSE(Kezmind::beingPlayedWith);
    EXPECT_EQ(KezMain::dateOfExit, h.clock().nowMs());

    // The pet is created: the game is no longer new and is saved.
    KezMain::newGame = false;
    KezMain::tempMusicStatus = KezMain::musicStatus = "musicOn";
    KezMain::gameHasBegun = true;
    SaveLoadController().saveSO();
    h.stage().activate();
    EXPECT_DOUBLE_EQ(KezMain::currentDataBits, 777);
    auto music = fakes.sound->playingMusic();
    ASSERT_TRUE(music);
    KezMain::currentDataBits = 888;
    h.stage().deactivate();
    EXPECT_EQ(storedNumber("stored_currentDataBits"), 888);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(KezMainRootTest, TheReloadOnActivateKeepsTheLiveInventoryLists) {
    saveContinuingGame(2500);
    launch();
    auto batteries = KezMain::consumableInventory.at(0);
    batteries->push_back("Battery01");
    h.stage().activate();  // back to the saved state, in the same list
    EXPECT_EQ(KezMain::consumableInventory.at(0), batteries);
    EXPECT_TRUE(Kezmind::beingPlayedWith);
}

// The bonus goes by the weekday of the exit and the return, with a recorded exit only.
TEST_F(KezMainRootTest, TheDailyBonusIsPaidWhenTheWeekdayOfTheReturnDiffers) {
    const struct {
        const char* what;
        double exitAt;  // NaN: no recorded exit
        double returnAt;
        bool paid;
    } cases[] = {
        {"over midnight", MONDAY_2359, MONDAY_2359 + 2 * MINUTE, true},
        {"same day", MONDAY_2359 - 60 * MINUTE, MONDAY_2359, false},
        {"a week later", MONDAY_2359, MONDAY_2359 + 7 * DAY, false},
        {"no exit", kez::NaN, MONDAY_2359 + DAY, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        savetest::freshProcess();
        h.stage().removeChildren();
        launch();
        KezMain::dontWantToRate = true;
        if (c.exitAt == c.exitAt) {
            h.clock().setNow(c.exitAt);
            h.stage().deactivate();
        }
        h.clock().setNow(c.returnAt);
        const double before = KezMain::currentDataBits;
        h.stage().activate();
        EXPECT_DOUBLE_EQ(KezMain::currentDataBits, before + (c.paid ? 1500 : 0));
        EXPECT_EQ(countOf<MessageBox>(*root), c.paid ? 1 : 0);
        EXPECT_EQ(countOf<DataBitCoinBonus>(h.stage()), c.paid ? 1 : 0);
        if (c.paid) {
            // The exit now stands at the return: a second activate the same day pays nothing.
            EXPECT_EQ(KezMain::dateOfExit, KezMain::dateOfReturn);
            h.clock().setNow(c.returnAt + MINUTE);
            h.stage().activate();
            EXPECT_DOUBLE_EQ(KezMain::currentDataBits, before + 1500);
        }
    }
}

TEST_F(KezMainRootTest, TheDailyMessageStaysAboveTheScreenThatFollowsTheIntro) {
    saveContinuingGame(2000);
    launch();
    h.clock().setNow(MONDAY_2359 + DAY);
    KezMain::dateOfExit = MONDAY_2359;
    KezMain::dontWantToRate = true;
    SaveLoadController().saveSO();
    h.stage().activate();
    ASSERT_EQ(countOf<MessageBox>(*root), 1);
    playIntro();
    ASSERT_TRUE(root->gameScreen);
    EXPECT_TRUE(top<MessageBox>(*root));
}

// The build's store identifier for one test.
struct StoreIdForTest {
    std::string was = RateBox::storeId();
    explicit StoreIdForTest(const std::string& id) { RateBox::storeId() = id; }
    ~StoreIdForTest() { RateBox::storeId() = was; }
};

TEST_F(KezMainRootTest, TheRatingPromptComesAfterTheThirdDeactivationAndTheAdCountdownRuns) {
    StoreIdForTest id("com.example.miv");
    launch();
    EXPECT_EQ(KezMain::stepsToRatePopup, 3);
    EXPECT_EQ(KezMain::showAd, 1);
    h.stage().activate();  // the one after launch
    EXPECT_EQ(KezMain::showAd, 3);
    EXPECT_EQ(countOf<RateBox>(h.stage()), 0);
    for (int i = 0; i < 3; ++i) {
        h.stage().deactivate();
        h.clock().setNow(h.clock().nowMs() + MINUTE);
        h.stage().activate();
        EXPECT_EQ(countOf<RateBox>(h.stage()), i == 2 ? 1 : 0);
    }
    EXPECT_EQ(KezMain::stepsToRatePopup, 3);
    EXPECT_EQ(KezMain::showAd, 3);  // 3, 2, 1 -> the hook and back to 3
}

// Without the store's review link RATE! would pay for opening nothing.
TEST_F(KezMainRootTest, WithoutAStoreIdentifierTheRatingPromptIsNeverOffered) {
    StoreIdForTest id("");
    h.clock().setNow(MONDAY_2359 - 12 * 60 * MINUTE);  // no daily bonus in the minutes ahead
    launch();
    h.stage().activate();
    for (int i = 0; i < 7; ++i) {
        h.stage().deactivate();
        h.clock().setNow(h.clock().nowMs() + MINUTE);
        h.stage().activate();
        EXPECT_EQ(countOf<RateBox>(h.stage()), 0) << i;
        EXPECT_EQ(countOf<RateBox>(*root), 0) << i;
    }
    EXPECT_DOUBLE_EQ(KezMain::currentDataBits, 1500);
    EXPECT_FALSE(KezMain::alreadyRated);
}

TEST_F(KezMainRootTest, TheAdvertWrapperAsksTheServiceFirst) {
    launch();
    ASSERT_FALSE(fakes.ads->calls.empty());
    EXPECT_EQ(fakes.ads->calls.front(), "init  true");  // the unit is a build setting, empty here
    AdsController::addBanner();
    EXPECT_TRUE(fakes.ads->bannerShown);
    AdsController::destroyBanner();
    EXPECT_FALSE(fakes.ads->bannerShown);

    fakes.ads->calls.clear();
    fakes.ads->supported = false;
    AdsController().init();
    AdsController::addBanner();
    AdsController::destroyBanner();
    EXPECT_TRUE(fakes.ads->calls.empty());
}

TEST_F(KezMainRootTest, TheSimulationsMessagesGoOnTopOfTheStage) {
    launch();
    // An empty pet refuses a battery with a message.
    auto kez = std::make_shared<Kezmind>();
    Kezmind::currentCharge = 0;
    kez->charge(*ItemsForCompiler::createConsumable("Battery06"));
    auto box = top<MessageBox>(h.stage());
    ASSERT_TRUE(box);
    EXPECT_EQ(KezMain::topLayer(), &h.stage());
}

}  // namespace
