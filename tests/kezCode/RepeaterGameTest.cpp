#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "PlayerInfo.h"
#include "display/TextField.h"
#include "display/Timer.h"
#include "games/MiniRepeaterGame.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

namespace {

struct Point {
    double x, y;
};
const std::map<std::string, Point> pads = {
    {"red", {148, 228}}, {"blue", {333, 228}}, {"green", {148, 403}}, {"yellow", {333, 403}}};
constexpr Point BOARD_BG{241, 316};  // the gap between the pads, under the glass hub
constexpr Point START{180, 560}, RANDOM{240, 270}, GROW{240, 420}, DIFF_BACK{240, 444},
    DIFF_START{240, 514};
const std::map<std::string, Point> difficulties = {
    {"easy", {169, 212}}, {"normal", {309, 212}}, {"hard", {169, 337}}, {"extreme", {309, 337}}};

class RepeaterGameTest : public ::testing::Test {
protected:
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<MiniRepeaterGame> game;
    // The colours the game draws, in turn (red, green, blue, yellow, ...).
    std::vector<double> draws = {0.1, 0.6, 0.3, 0.9, 0.0, 0.5};
    std::size_t drawn = 0;

    void SetUp() override {
        PlayerInfo::resetForTests();
        KezMain::currentDataBits = 1000;
        game = std::make_shared<MiniRepeaterGame>();
        game->random = [this] { return draws[drawn++ % draws.size()]; };
        h.stage().addChild(game);
        h.step();
    }

    void tap(Point p) { h.tap(p.x, p.y); }
    void begin(Point mode, const char* difficulty = nullptr) {
        tap(START);
        tap(mode);
        if (difficulty) tap(difficulties.at(difficulty));
        tap(DIFF_START);
    }
    bool shown(const char* name) {
        auto o = h.find(name);
        return o && o->visible();
    }
    std::string text(const char* name) {
        auto tf = h.findAs<display::TextField>(name);
        return tf ? tf->text() : "<none>";
    }
    std::shared_ptr<display::MovieClip> pad(const std::string& colour) {
        return h.findAs<display::MovieClip>("gameBoard." + colour);
    }
    // Runs the countdown and the playback until the board takes taps.
    void waitForTurn() {
        for (int i = 0; i < 400 && !game->boardListening(); ++i) h.step();
        ASSERT_TRUE(game->boardListening());
    }
    void tapSequence() {
        for (int colour : game->simonArray) tap(pads.at(RepeaterRules::gameBoardArray[colour]));
    }
    void nextRound() {
        h.advanceMs(1300);
        tap({240, 300});
    }
};

TEST_F(RepeaterGameTest, MenusChooseModeAndDifficultyBeforeTheBoardComes) {
    tap(START);
    EXPECT_FALSE(shown("startBox"));
    EXPECT_TRUE(shown("modeSelectionBox"));
    EXPECT_FALSE(shown("closeGraphic"));
    EXPECT_EQ(text("modeSelectionBox.randomMode_TF"), "RANDOM MODE!");
    tap(GROW);
    EXPECT_FALSE(shown("modeSelectionBox"));
    EXPECT_TRUE(shown("diffSelectionBox"));
    EXPECT_EQ(game->gameRefForHiScore, 2);
    auto glows = h.findAs<display::MovieClip>("diffSelectionBox.diffGlows");
    EXPECT_EQ(glows->currentLabel(), "normal");
    EXPECT_EQ(text("diffSelectionBox.extreme_TF"), "EXTREME");

    struct Case {
        const char* difficulty;
        int delay;
    } cases[] = {{"easy", 600}, {"extreme", 100}, {"hard", 200}};
    for (const auto& c : cases) {
        tap(difficulties.at(c.difficulty));
        EXPECT_EQ(game->difficulty, c.difficulty);
        EXPECT_EQ(game->tickDelay, c.delay);
        EXPECT_EQ(glows->currentLabel(), c.difficulty);
    }
    tap(DIFF_BACK);
    EXPECT_TRUE(shown("modeSelectionBox"));
    EXPECT_FALSE(shown("diffSelectionBox"));
    tap(RANDOM);
    EXPECT_EQ(game->gameMode, "random");
    EXPECT_EQ(game->gameRefForHiScore, 3);
    EXPECT_EQ(glows->currentLabel(), "hard");
    EXPECT_FALSE(h.find("gameBoard"));

    tap(DIFF_START);
    EXPECT_FALSE(shown("diffSelectionBox"));
    EXPECT_TRUE(shown("closeGraphic"));
    ASSERT_TRUE(h.find("innerGameHolder.gameBoard"));
    EXPECT_EQ(h.findAs<display::MovieClip>("gameBoard.bg")->currentLabel(), "random");
    EXPECT_EQ(text("gameScoreField"), "0");
    // The pads lie apart, each where the player taps it.
    for (const auto& [colour, p] : pads) EXPECT_EQ(h.objectAt(p.x, p.y), pad(colour)) << colour;
    EXPECT_EQ(h.objectAt(BOARD_BG.x, BOARD_BG.y), h.find("gameBoard.bg"));
}

TEST_F(RepeaterGameTest, CountdownThenOneLightAnIntervalThenTheTurn) {
    begin(GROW);  // normal: 300 ms
    EXPECT_EQ(text("bigText"), "READY?");
    EXPECT_EQ(text("messageText"), "READY?");
    tap(pads.at("red"));  // during the countdown: nothing
    const char* words[] = {"SET...", "GO!!!", "", ""};
    for (const char* w : words) {
        h.advanceMs(1200);
        EXPECT_EQ(text("bigText"), w);
        EXPECT_EQ(text("roundText"), "ROUND 1!");
    }
    EXPECT_EQ(game->simonArray, std::vector<int>{0});
    EXPECT_EQ(text("gameTimeField"), "0:00");
    EXPECT_FALSE(pad("red")->isPlaying());
    h.advanceMs(300);
    EXPECT_TRUE(pad("red")->isPlaying());
    EXPECT_FALSE(game->boardListening());
    tap(pads.at("red"));  // during playback: nothing
    EXPECT_EQ(game->gameScore, 0);
    h.advanceMs(300);
    EXPECT_TRUE(game->boardListening());
    h.step(10);
    EXPECT_EQ(pad("red")->currentFrame(), 1);
    EXPECT_FALSE(pad("red")->isPlaying());
}

TEST_F(RepeaterGameTest, GrowRoundsKeepTheSequenceAndAWrongTapEndsTheGame) {
    begin(GROW, "hard");
    waitForTurn();
    tapSequence();
    EXPECT_EQ(game->gameScore, 100);
    EXPECT_EQ(text("messageText"), "WELL DONE!!!     Click/Tap to play again");
    EXPECT_TRUE(shown("nextRoundGraphic"));
    EXPECT_FALSE(game->boardListening());
    h.advanceMs(1000);
    EXPECT_FALSE(h.find("innerPlayAgain"));  // not before 1200 ms
    tap(pads.at("green"));
    EXPECT_EQ(game->gameScore, 100);
    nextRound();
    EXPECT_FALSE(h.find("innerPlayAgain"));
    EXPECT_FALSE(shown("nextRoundGraphic"));
    waitForTurn();
    EXPECT_EQ(text("roundText"), "ROUND 2!");
    EXPECT_EQ(game->simonArray, (std::vector<int>{0, 2}));
    tap(pads.at("red"));
    EXPECT_EQ(text("messageText"), "CORRECT! Keep Going!");
    tap(pads.at("green"));
    nextRound();
    waitForTurn();
    EXPECT_EQ(game->simonArray, (std::vector<int>{0, 2, 1}));
    tap(pads.at("red"));  // 400 points, then the background: game over
    tap(BOARD_BG);
    EXPECT_FALSE(h.find("gameBoard"));
    EXPECT_TRUE(shown("gameOver"));
    EXPECT_TRUE(shown("endAnim"));
    EXPECT_EQ(text("messageText"), "");
    EXPECT_EQ(game->finalGameScore, 480);
    EXPECT_EQ(game->difficultyBonus, 80);
    EXPECT_EQ(game->dataBitsEarned, 4);
    EXPECT_EQ(PlayerInfo::getHiScore(2), 480);
    EXPECT_EQ(PlayerInfo::getHiScore(3), 0);
    EXPECT_EQ(KezMain::currentDataBits, 1000 + 4 + 150);
    EXPECT_EQ(game->round, 1);
    const std::string over = text("gameOver.gameOverText");
    EXPECT_NE(over.find("You scored 400 points"), std::string::npos) << over;
    EXPECT_NE(over.find("Random Bonus X 0.\nDifficulty Bonus + 80."), std::string::npos) << over;
    EXPECT_NE(over.find("For a total score of 480 points"), std::string::npos) << over;
    EXPECT_NE(over.find("Earning you 4 dataBits!"), std::string::npos) << over;
    h.step(100);
    EXPECT_FALSE(h.findAs<display::MovieClip>("endAnim")->isPlaying());
    EXPECT_EQ(h.findAs<display::MovieClip>("endAnim")->currentFrame(), 90);

    // REPLAY? opens the mode menu with the last difficulty still in force.
    tap(START);
    EXPECT_TRUE(shown("modeSelectionBox"));
    EXPECT_FALSE(shown("closeGraphic"));
    tap(GROW);
    EXPECT_EQ(h.findAs<display::MovieClip>("diffSelectionBox.diffGlows")->currentLabel(), "hard");
    EXPECT_EQ(game->tickDelay, 200);
    EXPECT_TRUE(game->simonArray.empty());
    tap(DIFF_START);
    waitForTurn();
    EXPECT_EQ(game->simonArray.size(), 1u);
    // The faded end animation lets taps through to the new board.
    tap(pads.at(RepeaterRules::gameBoardArray[game->simonArray[0]]));
    EXPECT_EQ(game->gameScore, 100);
}

TEST_F(RepeaterGameTest, RandomModeDrawsAfreshAndCountsDouble) {
    begin(RANDOM);  // normal
    waitForTurn();
    EXPECT_EQ(game->simonArray, std::vector<int>{0});
    tapSequence();
    nextRound();
    waitForTurn();
    EXPECT_EQ(game->simonArray, (std::vector<int>{2, 1}));
    tapSequence();
    EXPECT_EQ(game->gameScore, 300);
    nextRound();
    waitForTurn();
    EXPECT_EQ(game->simonArray.size(), 3u);
    // A wrong first colour: another pad than the expected one.
    const std::string expected = RepeaterRules::gameBoardArray[game->simonArray[0]];
    tap(pads.at(expected == "red" ? "blue" : "red"));
    EXPECT_EQ(game->finalGameScore, 660);
    EXPECT_EQ(game->dataBitsEarned, 6);
    EXPECT_EQ(PlayerInfo::getHiScore(3), 660);
    EXPECT_NE(text("gameOver.gameOverText").find("Random Bonus X 2."), std::string::npos);
}

TEST_F(RepeaterGameTest, AWrongFirstTapScoresNothing) {
    PlayerInfo::setHiScore(2, 0);
    begin(GROW, "extreme");
    waitForTurn();
    tap(pads.at("yellow"));
    EXPECT_EQ(game->finalGameScore, 0);
    EXPECT_EQ(game->dataBitsEarned, 0);
    EXPECT_EQ(KezMain::currentDataBits, 1000);
    EXPECT_EQ(PlayerInfo::getHiScore(2), 0);
}

TEST_F(RepeaterGameTest, ClosingDuringCountdownOrPlaybackLeavesNothingRunning) {
    for (int wait : {2000, 4900}) {
        SCOPED_TRACE(wait);
        const int timersBefore = display::runningTimerCount();
        begin(GROW, "easy");
        h.advanceMs(wait);
        EXPECT_GT(display::runningTimerCount(), timersBefore);
        auto board = game->gameBoard;
        ASSERT_TRUE(board);
        // The pads as they stand at the close (closing takes the board apart).
        std::vector<std::pair<std::shared_ptr<display::MovieClip>, int>> lights;
        for (const auto& [colour, p] : pads) {
            auto clip = board->getChildByNameAs<display::MovieClip>(colour);
            lights.emplace_back(clip, clip->currentFrame());
        }
        tap({50, 680});  // CLOSE
        EXPECT_FALSE(game->parent());
        EXPECT_EQ(display::runningTimerCount(), timersBefore);
        h.advanceMs(5000);
        for (const auto& [clip, frame] : lights) EXPECT_EQ(clip->currentFrame(), frame);
        EXPECT_FALSE(game->innerPlayAgain);
        EXPECT_EQ(KezMain::currentDataBits, 1000);
        // A fresh game for the next case.
        game = std::make_shared<MiniRepeaterGame>();
        game->random = [this] { return draws[drawn++ % draws.size()]; };
        h.stage().addChild(game);
        h.step();
    }
}

TEST_F(RepeaterGameTest, TakenAwayWithItsHolderItStopsItsTimersAndIsMadeByName) {
    const int timersBefore = display::runningTimerCount();
    begin(GROW);
    h.advanceMs(5000);  // playing back
    EXPECT_GT(display::runningTimerCount(), timersBefore);
    h.stage().removeChild(game);
    EXPECT_EQ(display::runningTimerCount(), timersBefore);

    EXPECT_TRUE(std::dynamic_pointer_cast<MiniRepeaterGame>(
        ItemsForCompiler::createClip("kezCode.games.MiniRepeaterGame")));
}

}  // namespace
