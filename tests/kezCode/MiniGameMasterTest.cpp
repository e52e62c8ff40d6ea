/*
 * Plays a minimal game inside an arcade, through the stages all mini games share: start box, play,
 * game over, then replay or quit. Taps drive the buttons, while the tests set the score and call
 * the end themselves, so pay can be checked to the dataBit. Results are read from the wallet, the
 * best score, the save store, the ad calls and the event that the holder hears when a game is
 * left. Much of that state is static, so SetUp resets it, and tests that loop over cases call
 * SetUp again for each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "IGM/Arcade.h"
#include "KezMain.h"
#include "PlayerInfo.h"
#include "controllers/ArrayController.h"
#include "controllers/SaveLoadController.h"
#include "controllers/WalletController.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "games/CustomTextFormat.h"
#include "games/MiniGameMaster.h"
#include "platform/KeyValueStore.h"
#include "reuse/DataBitCoinBonus.h"
#include "reuse/GameSymbols.h"
#include "reuse/HighScore.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

namespace {

using display::TextField;

struct Counter {
    int n = 0;
    void hear(display::Event&) { ++n; }
};

// A game that ends when told, with the score it is given; drawn with Lights Off's artwork,
// which has every part the frame uses.
class ScoreGame : public MiniGameMaster {
public:
    // The tests count on two of these numbers: 20 points make one dataBit, and a new best adds
    // 150. Slot 0 is where they read and write the best score. Both are set before letMeBegin
    // runs.
    ScoreGame() : MiniGameMaster(GameSymbols::timeline("MiniLightsOffGame")) {
        stop();
        setStatics(20, 0, 0, 10, 150, "intro", "info", "HEADER", "sub");
        gameRefForHiScore = 0;
        letMeBegin();
    }
    // Counting ahead of the base call records each start, by START or by REPLAY, so a tap that
    // should do nothing shows as an unchanged count.
    void initGame(display::MouseEvent* tap) override {
        ++starts;
        MiniGameMaster::initGame(tap);
    }
    // The text carries the pay as it stands when the text is composed, so the game over test also
    // proves that the pay is worked out first.
    std::string formulateGameOverText() override {
        return "paid " + std::to_string(dataBitsEarned);
    }
    int starts = 0;
};

// The game in an arcade in a stand-in for the game screen's in-game menu holder.
class MiniGameMasterTest : public ::testing::Test {
protected:
    // The looping tests call this again after gtest has already run it once. Their first pass
    // therefore puts a second arcade above the first, and the members and taps then belong to the
    // newer one. The counter is renewed as well, so it hears only the new holder.
    void SetUp() override {
        shows = std::make_shared<Counter>();
        KezMain::resetRecordForTests();
        KezMain::helpStatus = "helpOff";
        PlayerInfo::resetForTests();
        auto built = ArrayController().setupStartingArrays();
        KezMain::consumableInventory = built.consumableInventory;
        KezMain::workshopInventory = built.workshopInventory;
        holderIGM = std::make_shared<display::Sprite>();
        h.stage().addChild(holderIGM);
        holderIGM->addEventListener("showBottomMenuOnGameLaunch", shows, &Counter::hear);
        arcade = std::make_shared<Arcade>(19, 19);
        holderIGM->addChild(arcade);
        h.step();
        arcade->minimizeThis();
        game = std::make_shared<ScoreGame>();
        arcade->miniGameHolder()->addChild(game);
        h.step();
    }
    // START and REPLAY share the point 225,435, and BACK and QUIT share 345,435. Which one a tap
    // means depends on the box that is showing, so the helpers have to be called at the right
    // stage of the game.
    void start() { h.tap(170 + 55, 120 + 265 + 50); }
    void back() { h.tap(290 + 55, 120 + 265 + 50); }
    void closeCtl() { h.tap(20 + 37, 630 + 50); }
    void replay() { h.tap(170 + 55, 120 + 265 + 50); }
    void quit() { h.tap(290 + 55, 120 + 265 + 50); }
    bool saved() { return SaveLoadController().getSO().has("stored_currentDataBits"); }
    // Banners for a new best are looked for among the direct children of the holder, but the coins
    // further down among those of the stage.
    int highScoreBanners() {
        int n = 0;
        for (const auto& c : holderIGM->children())
            if (std::dynamic_pointer_cast<HighScore>(c)) ++n;
        return n;
    }
    int coinsOnStage() {
        int n = 0;
        for (const auto& c : h.stage().children())
            if (std::dynamic_pointer_cast<DataBitCoinBonus>(c)) ++n;
        return n;
    }

    // Members are destroyed in reverse order, so the temporary preference folder, declared first,
    // outlives the services, the stage and the game.
    headless::TempPrefDir prefs;
    headless::FakeServices services;
    headless::StageHarness h;
    std::shared_ptr<display::Sprite> holderIGM;
    std::shared_ptr<Arcade> arcade;
    std::shared_ptr<ScoreGame> game;
    std::shared_ptr<Counter> shows = std::make_shared<Counter>();
};

TEST(MiniGameClock, MinutesAndTwoDigitSeconds) {
    // Part seconds are dropped, so 999 ms still reads 0:00. Minutes do not roll over into hours:
    // 3661000 ms is 61 minutes and 1 second.
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0:00"},
                                                          {999, "0:00"},
                                                          {59999, "0:59"},
                                                          {60000, "1:00"},
                                                          {65000, "1:05"},
                                                          {600000, "10:00"},
                                                          {61 * 60000 + 1000, "61:01"}};
    for (const auto& [ms, text] : cases) EXPECT_EQ(MiniGameMaster::clockTime(ms), text) << ms;
}

TEST_F(MiniGameMasterTest, StartBoxThenPlayWithScoreAndARunningClock) {
    EXPECT_TRUE(services.ads->bannerShown);
    EXPECT_EQ(game->part<TextField>("startBox", "startGame_TF")->text(), "START");
    EXPECT_EQ(game->part<TextField>("startBox", "goBack_TF")->text(), "BACK");
    EXPECT_EQ(game->part<TextField>("header_TF")->text(), "HEADER");
    EXPECT_FALSE(game->part<display::DisplayObject>("closeGraphic")->visible());
    EXPECT_FALSE(game->part<display::DisplayObject>("gameOver")->visible());
    start();
    EXPECT_EQ(game->starts, 1);
    EXPECT_FALSE(game->part<display::DisplayObject>("startBox")->visible());
    EXPECT_TRUE(game->part<display::DisplayObject>("closeGraphic")->visible());
    EXPECT_EQ(game->gameScoreField->text(), "0");
    h.advanceMs(65000);
    EXPECT_EQ(game->gameTimeField->text(), "1:05");
    // START no longer listens once play has begun.
    start();
    EXPECT_EQ(game->starts, 1);
}

TEST_F(MiniGameMasterTest, EndPaysTheFloorOfTheConversionAndSaves) {
    struct Case {
        kez::Number score, paid;
    };
    // 399 / 20 is 19.95 and pays 19, so a rounded result would fail here. A score of 0 pays
    // nothing, yet the coin effect and the save are still expected.
    for (const Case& c : {Case{399, 19}, Case{0, 0}}) {
        SetUp();
        // A best far out of reach keeps the 150 bonus out of the sum.
        PlayerInfo::setHiScore(0, 1e9);
        start();
        const kez::Number before = WalletController::getDataBits();
        game->gameScore = c.score;
        game->itsGameOverMan();
        EXPECT_EQ(game->dataBitsEarned, c.paid);
        EXPECT_EQ(WalletController::getDataBits() - before, c.paid);
        EXPECT_EQ(coinsOnStage(), 1);
        EXPECT_FALSE(game->clockRunning());
        EXPECT_TRUE(game->part<display::DisplayObject>("gameOver")->visible());
        EXPECT_EQ(game->part<TextField>("gameOver", "gameOverText")->text(),
                  "paid " + std::to_string(c.paid));
        EXPECT_TRUE(saved());
        // The close control no longer reacts after the end.
        closeCtl();
        EXPECT_EQ(shows->n, 0);
        // Clearing the stage takes away this pass's coin, which would otherwise be counted in the
        // next one.
        h.stage().removeChildren();
    }
}

TEST_F(MiniGameMasterTest, OnlyAStrictlyBetterScoreIsANewBest) {
    // Both scores convert to 25 dataBits (501 / 20 is 25.05), so the only difference in pay is the
    // bonus: 25 for the equal score and 175 for the better one.
    for (kez::Number score : {500.0, 501.0}) {
        SetUp();
        PlayerInfo::setHiScore(0, 500);
        start();
        const kez::Number before = WalletController::getDataBits();
        game->gameScore = score;
        game->itsGameOverMan();
        const bool better = score > 500;
        EXPECT_EQ(highScoreBanners(), better ? 1 : 0);
        EXPECT_EQ(WalletController::getDataBits() - before, 25 + (better ? 150 : 0));
        EXPECT_EQ(PlayerInfo::getHiScore(0), better ? 501 : 500);
        // The best is in the saved game.
        PlayerInfo::resetForTests();
        // With the records in memory just reset, the value checked next can only come from the
        // store.
        SaveLoadController().loadPlayerRecords();
        EXPECT_EQ(PlayerInfo::getHiScore(0), better ? 501 : 500);
        h.stage().removeChildren();
    }
}

TEST_F(MiniGameMasterTest, BackAndClosePayNothingAndBringTheArcadeBack) {
    // The two ways out without pay: BACK on the start box, and the close control after three
    // seconds of play, when a running clock has to be stopped too.
    for (bool fromPlay : {false, true}) {
        SetUp();
        const kez::Number before = WalletController::getDataBits();
        if (fromPlay) {
            start();
            h.advanceMs(3000);
            closeCtl();
        } else {
            back();
        }
        EXPECT_EQ(shows->n, 1);
        EXPECT_EQ(WalletController::getDataBits(), before);
        EXPECT_FALSE(saved());
        EXPECT_FALSE(services.ads->bannerShown);
        EXPECT_FALSE(game->clockRunning());
        EXPECT_EQ(arcade->miniGameHolder()->numChildren(), 0);
        EXPECT_TRUE(arcade->arcadeBG()->visible());
        EXPECT_TRUE(arcade->closeBtn->visible());
        h.stage().removeChildren();
    }
}

TEST_F(MiniGameMasterTest, ReplayRenewsTheBannerAndTheFieldsAndQuitLeaves) {
    PlayerInfo::setHiScore(0, 1e9);
    start();
    // Holding the old field keeps it alive, so the test can ask whether the game still contains it
    // once replay has put a new one in its place.
    auto oldScore = game->gameScoreField;
    game->itsGameOverMan();
    // Emptying the log leaves only what replay itself asks for. The order matters in the
    // comparison: the old banner goes before the next is set up and shown.
    services.ads->calls.clear();
    replay();
    EXPECT_EQ(services.ads->calls,
              (std::vector<std::string>{"remove", "unit " + KezMain::ADD_UNIT_ID_1, "show"}));
    EXPECT_EQ(game->starts, 2);
    EXPECT_FALSE(game->part<display::DisplayObject>("gameOver")->visible());
    EXPECT_FALSE(game->contains(oldScore));
    EXPECT_TRUE(game->contains(game->gameScoreField));
    EXPECT_TRUE(game->clockRunning());

    // QUIT belongs to the game over box, so the replayed game has to end before it can be tapped.
    game->itsGameOverMan();
    quit();
    EXPECT_EQ(shows->n, 1);
    EXPECT_FALSE(services.ads->bannerShown);
    EXPECT_EQ(arcade->miniGameHolder()->numChildren(), 0);
}

TEST(CustomTextFormatTest, DefaultsFiltersAndFields) {
    CustomTextFormat c;
    const display::TextFormat f = c.newTextFormat();
    EXPECT_EQ(f.font, "Arial");
    EXPECT_EQ(f.size, 20);
    EXPECT_TRUE(f.bold);
    EXPECT_EQ(f.color, 0xFF6633u);
    EXPECT_EQ(f.align, display::TextAlign::Center);

    // An unknown filter name gives an empty result rather than a default filter.
    EXPECT_FALSE(c.textFilter("glow", 0, 0, 0, 1, 1, 1, 1));
    // After the name come colour, distance, angle, alpha, the two blurs and strength. An outline
    // is built as a glow with a small blur and a high strength.
    auto outline = c.textFilter("outline", 0x000099, 9, 45, 1, 1.5, 1.5, 80);
    ASSERT_TRUE(outline && std::holds_alternative<display::GlowFilter>(*outline));
    const auto& g = std::get<display::GlowFilter>(*outline);
    EXPECT_EQ(g.color, 0x000099u);
    EXPECT_EQ(g.blurX, 1.5);
    EXPECT_EQ(g.strength, 80);
    auto shadow = c.textFilter("drop shadow", 0, 4, 90, 0.5, 2, 2, 1);
    ASSERT_TRUE(shadow && std::holds_alternative<display::DropShadowFilter>(*shadow));
    EXPECT_EQ(std::get<display::DropShadowFilter>(*shadow).angle, 90);

    display::TextFormat mine = c.newTextFormat();
    // The format starts out centred and is passed by reference, so a caller that reuses it for
    // another field carries the new alignment along.
    auto tf = c.createTextField(40, 22, 130, 40, mine, "left");
    EXPECT_EQ(mine.align, display::TextAlign::Left);  // the caller's format changes too
    EXPECT_EQ(tf->defaultTextFormat().align, display::TextAlign::Left);
    EXPECT_EQ(tf->x(), 40);
    EXPECT_EQ(tf->fieldWidth(), 130);
    EXPECT_EQ(tf->type(), display::TextFieldType::Dynamic);
    EXPECT_TRUE(tf->multiline());
    EXPECT_FALSE(tf->selectable());
}

}  // namespace
