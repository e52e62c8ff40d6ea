#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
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
#include "controllers/WalletController.h"
#include "display/Event.h"
#include "display/TextField.h"
#include "display/Timer.h"
#include "headless/FakeServices.h"
#include "headless/SaveLoadTestState.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "platform/KeyValueStore.h"
#include "reuse/DataBitCoinBonus.h"
#include "storeItems/Consumable.h"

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
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    headless::StageHarness h;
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

// The quality the settings page shows is the one drawn from the first frame on, for a
// returning player and for the next pet after a death alike.
TEST_F(KezMainRootTest, TheSavedQualityIsInForceFromLaunch) {
    for (const bool died : {false, true}) {
        SCOPED_TRACE(died ? "new pet after a death" : "returning player");
        savetest::gameInProgress();
        KezMain::stageQuality = "LOW";
        if (died) {
            ASSERT_TRUE(SaveLoadController().resetKezSO("died"));
        } else {
            KezMain::dateOfExit = std::nullopt;
            SaveLoadController().saveSO();
        }
        savetest::freshProcess();
        h.stage().setQuality("high");  // the display's own, as a fresh process has it
        launch();
        EXPECT_EQ(KezMain::newGame, died);
        EXPECT_EQ(h.stage().quality(), "low");
        EXPECT_TRUE(KezMain::stageQuality == "LOW" || KezMain::stageQuality == "low");
        h.stage().removeChild(root);
    }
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

TEST_F(KezMainRootTest, ComingBackKeepsTheLiveInventoryListsAndWhatWasBoughtMeanwhile) {
    saveContinuingGame(2500);
    launch();
    auto batteries = KezMain::consumableInventory.at(0);
    h.stage().deactivate();
    batteries->push_back("Battery01");  // bought while the window was away
    KezMain::currentDataBits = 2400;
    h.stage().activate();
    EXPECT_EQ(KezMain::consumableInventory.at(0), batteries);
    EXPECT_EQ(batteries->back(), "Battery01");
    EXPECT_DOUBLE_EQ(KezMain::currentDataBits, 2400);
    EXPECT_TRUE(Kezmind::beingPlayedWith);
}

// The desktop keeps the pet ticking while the window is away. A tick that ends its life there
// stops its timer, and coming back leaves the pet as it is rather than bring an older save
// back to life without a timer.
TEST_F(KezMainRootTest, ThePetsTimerRunsExactlyWhileThePetLivesAcrossAwayAndBack) {
    // A healthy larva, an hour old.
    savetest::gameInProgress();
    const double now = h.clock().nowMs();
    KezMain::referenceTime = now - 3600000;
    KezMain::lifeStage = Kezmind::myLifeStage = "larva";
    KezMain::gamePaused = false;
    KezMain::dateOfExit = std::nullopt;
    Kezmind::timeOfPreviousTick = now;
    Kezmind::hasCharge = true;
    Kezmind::currentCharge = 90000;
    Kezmind::thermalPasteQuality = 100;
    Kezmind::burnupCoundown = 20;
    Kezmind::dustLevel = Kezmind::dustBuildup = 0;
    SaveLoadController().saveSO();
    savetest::freshProcess();
    launch();
    h.stage().activate();
    playIntro();
    ASSERT_TRUE(root->gameScreen && root->gameScreen->miv && root->gameScreen->miv->Kez);
    auto kez = root->gameScreen->miv->Kez;
    ASSERT_TRUE(kez->internalMIVTimer);
    const auto& timer = *kez->internalMIVTimer;
    EXPECT_TRUE(Kezmind::hasCharge && timer.running());

    h.stage().deactivate();
    h.advanceMs(3000);
    h.stage().activate();
    EXPECT_TRUE(Kezmind::hasCharge && timer.running());

    h.stage().deactivate();
    Kezmind::currentCharge = 1;  // gone at the next tick
    h.advanceMs(1500);
    EXPECT_FALSE(Kezmind::hasCharge);
    EXPECT_FALSE(timer.running());
    h.stage().activate();
    EXPECT_FALSE(Kezmind::hasCharge);
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(Kezmind::deathAnimation, "noCharge");
}

// A failed save undoes nothing: the player is told once, coming back keeps what is in memory,
// and the next save that works writes it all and says so.
TEST_F(KezMainRootTest, AFailedSaveIsToldOnceUndoesNothingAndTheNextSaveWritesEverything) {
    saveContinuingGame(2500);
    launch();
    const auto file = platform::KeyValueStore::pathFor(KezMain::SHARED_OBJECT);
    const auto real = prefs.path() / "real.db";
    std::filesystem::rename(file, real);
    std::filesystem::create_directory(file);  // no save can be written now

    const int boxesBefore = countOf<MessageBox>(h.stage());
    KezMain::currentDataBits = 1900;  // a purchase
    h.stage().deactivate();
    EXPECT_FALSE(SaveLoadController::lastSaveSucceeded());
    EXPECT_EQ(countOf<MessageBox>(h.stage()), boxesBefore + 1);
    auto box = top<MessageBox>(h.stage());
    ASSERT_TRUE(box);
    auto said = box->getChildByNameAs<display::TextField>("messageText");
    ASSERT_TRUE(said);
    EXPECT_NE(said->text().find("could not be saved"), std::string::npos) << said->text();
    EXPECT_NE(said->text().find("not a save file"), std::string::npos) << said->text();
    h.stage().activate();
    EXPECT_DOUBLE_EQ(KezMain::currentDataBits, 1900);
    h.stage().deactivate();
    EXPECT_EQ(countOf<MessageBox>(h.stage()), boxesBefore + 1);  // once per run of failures

    std::filesystem::remove(file);
    std::filesystem::rename(real, file);
    h.stage().activate();
    h.stage().deactivate();
    EXPECT_TRUE(SaveLoadController::lastSaveSucceeded());
    EXPECT_EQ(countOf<MessageBox>(h.stage()), boxesBefore + 2);
    said = top<MessageBox>(h.stage())->getChildByNameAs<display::TextField>("messageText");
    EXPECT_NE(said->text().find("Saving works again"), std::string::npos) << said->text();
    EXPECT_EQ(storedNumber("stored_currentDataBits"), 1900);
}

// Another program holds the save file at launch: the root waits frame by frame, says so after
// a second, and takes the pet up once the file is free; a file that stays held ends the app
// without a word written to it.
TEST_F(KezMainRootTest, ABusySaveFileIsWaitedForAndNeverWrittenOver) {
    for (const bool released : {true, false}) {
        SCOPED_TRACE(released ? "released" : "held");
        savetest::freshProcess();
        h.stage().removeChildren();
        saveContinuingGame(2500);
        const auto file = platform::KeyValueStore::pathFor(KezMain::SHARED_OBJECT);
        std::ifstream in(file, std::ios::binary);
        const std::string before{std::istreambuf_iterator<char>(in), {}};
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        int exits = 0;
        KezMain::requestExit = [&exits] { ++exits; };
        launch();
        h.stage().activate();
        EXPECT_FALSE(root->startedUp());
        EXPECT_FALSE(root->intro);
        h.step(3);
        EXPECT_EQ(countOf<MessageBox>(h.stage()), 0);
        h.advanceMs(1200);
        EXPECT_EQ(countOf<MessageBox>(h.stage()), 1);  // waiting, and saying so
        h.stage().deactivate();                        // nothing is saved while the file is unread
        if (released) {
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            h.advanceMs(300);
            EXPECT_TRUE(root->startedUp());
            EXPECT_FALSE(KezMain::newGame);
            EXPECT_DOUBLE_EQ(KezMain::currentDataBits, 2500);
            EXPECT_TRUE(root->intro);
            EXPECT_EQ(countOf<MessageBox>(h.stage()), 0);
        } else {
            h.advanceMs(KezMain::STARTUP_WAIT_LIMIT_MS);
            EXPECT_EQ(countOf<MessageBox>(h.stage()), 1);  // now the closing message
            EXPECT_EQ(KezMain::exitStatus, 1);
            EXPECT_EQ(exits, 0);
            h.advanceMs(KezMain::EXIT_NOTICE_MS + 100);
            EXPECT_EQ(exits, 1);
            h.stage().deactivate();  // the host's quit
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            std::ifstream again(file, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), before);
            EXPECT_FALSE(root->startedUp());
        }
        sqlite3_close(other);
        KezMain::requestExit = nullptr;
        KezMain::exitStatus = 0;
    }
}

// After a death the floor of 1500 is paid as earned income: the totals still add up to it.
TEST_F(KezMainRootTest, TheFloorAfterADeathIsBookedSoTheWalletAddsUp) {
    savetest::gameInProgress();
    WalletController::setStartingDataBits(1500);
    ASSERT_TRUE(WalletController::updateDataBits(2000, true));
    ASSERT_TRUE(WalletController::updateDataBits(500, true, false));
    ASSERT_TRUE(WalletController::updateDataBits(3150, false));
    ASSERT_DOUBLE_EQ(KezMain::currentDataBits, 850);
    KezMain::gameOver = true;
    ASSERT_TRUE(SaveLoadController().resetKezSO("died"));
    savetest::freshProcess();
    launch();
    EXPECT_TRUE(KezMain::newGame);
    EXPECT_DOUBLE_EQ(KezMain::currentDataBits, 1500);
    EXPECT_DOUBLE_EQ(KezMain::earnedBits + KezMain::purchasedBits - KezMain::spendToDate, 1500);
    EXPECT_DOUBLE_EQ(KezMain::incomeToDate - KezMain::spendToDate, 1500);
    EXPECT_EQ(storedNumber("stored_earnedBits"), KezMain::earnedBits);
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
