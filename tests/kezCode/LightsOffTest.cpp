/*
 * Plays the lights-off mini game through taps on a headless stage and checks its grids, presses,
 * clock, scoring and payout. The fixture resets the player's records, puts a new game on the stage
 * and replaces the game's random source, so a test decides which lights the scramble presses. A
 * round runs in a fixed order: open the menu, pick a difficulty, set the scramble, start. Expected
 * lights, moves and scores are then compared with the game's public fields and its texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "KezMain.h"
#include "PlayerInfo.h"
#include "controllers/ArrayController.h"
#include "controllers/SaveLoadController.h"
#include "controllers/WalletController.h"
#include "display/TextField.h"
#include "games/MiniLightsOffGame.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

namespace {

using Cell = std::pair<int, int>;

class LightsOffTest : public ::testing::Test {
protected:
    // The tests that loop over cases call this again for each case and empty the stage afterwards,
    // so it must leave nothing over from the case before: records, inventories and game are all
    // renewed.
    void SetUp() override {
        KezMain::resetRecordForTests();
        KezMain::helpStatus = "helpOff";
        PlayerInfo::resetForTests();
        auto built = ArrayController().setupStartingArrays();
        KezMain::consumableInventory = built.consumableInventory;
        KezMain::workshopInventory = built.workshopInventory;
        game = std::make_shared<MiniLightsOffGame>();
        h.stage().addChild(game);
        h.step();
    }
    // The scramble presses exactly these lights.
    void scramble(std::set<Cell> presses) {
        // The draws are taken as one per light, row by row, so the running count gives the cell:
        // on a grid of 4, draw 7 is row 1, column 3. A draw of 0.95 presses the light and 0.0
        // leaves it. The counter sits behind a shared pointer so that copies of the function go on
        // with the same count. GRID_SIZE is read at each draw because the size is settled only
        // when play starts.
        auto visit = std::make_shared<int>(0);
        game->randomFraction = [this, presses, visit] {
            const int n = game->GRID_SIZE;
            const int i = (*visit)++;
            return presses.count({i / n, i % n}) ? 0.95 : 0.0;
        };
    }
    void openMenu() { h.tap(170 + 55, 120 + 265 + 50); }
    // A name that is not in the table taps nothing.
    void pick(const std::string& diff) {
        const std::pair<std::string, Cell> at[] = {{"easy", {114, 162}},
                                                   {"normal", {254, 162}},
                                                   {"hard", {114, 287}},
                                                   {"extreme", {254, 287}}};
        for (const auto& [name, p] : at)
            if (name == diff) h.tap(p.first + 55, p.second + 50);
    }
    void startPlay() { h.tap(240, 464); }
    // An empty difficulty leaves the preset one, normal. The scramble has to be in place before
    // START, because the grid is scrambled there.
    void play(const std::string& diff, std::set<Cell> presses = {}) {
        openMenu();
        if (!diff.empty()) pick(diff);
        scramble(std::move(presses));
        startPlay();
    }
    // The distance from one light to the next: the grid is 458 px wide at every size, so 114.5 px
    // on easy.
    double pitch() const { return 458.0 / game->GRID_SIZE; }
    // Taps the middle of a light, with the row giving y and the column x. On easy, light (1, 2) is
    // tapped at x = 14 + 229 + 55.25 = 298.25 and y = 112 + 114.5 + 55.25 = 281.75.
    void tapLight(int r, int c) {
        const double side = pitch() - game->OFFSET;
        h.tap(game->gridContainer->x() + c * pitch() + side / 2,
              game->gridContainer->y() + r * pitch() + side / 2);
    }
    // A light is lit when its lightStatus is false, so an empty set means a solved grid.
    std::set<Cell> litLights() const {
        std::set<Cell> on;
        for (size_t r = 0; r < game->gameGrid.size(); ++r)
            for (size_t c = 0; c < game->gameGrid[r].size(); ++c)
                if (!game->gameGrid[r][c]->lightStatus) on.insert({int(r), int(c)});
        return on;
    }
    std::string movesText() const { return game->gameScoreField->text(); }

    headless::TempPrefDir prefs;
    headless::FakeServices services;
    headless::StageHarness h;
    std::shared_ptr<MiniLightsOffGame> game;
};

TEST_F(LightsOffTest, EachDifficultyLaysOutItsGrid) {
    struct Case {
        std::string tap;  // empty: START without a tap
        int n, gap, moves;
        double countDown, holderX, holderY, side;
    };
    // The columns hang together: the moves are n * n, the side is 458 / n less the gap, and the
    // holder is shifted by half the gap from (12, 110). On hard that is 64 moves, 57.25 - 2 =
    // 55.25 px and (13, 111).
    const Case cases[] = {{"easy", 4, 4, 16, 21000, 14, 112, 110.5},
                          {"", 6, 2, 36, 41000, 13, 111, 458.0 / 6 - 2},
                          {"hard", 8, 2, 64, 81000, 13, 111, 55.25},
                          {"extreme", 10, 1, 100, 161000, 12.5, 110.5, 44.8}};
    for (const Case& k : cases) {
        SetUp();
        play(k.tap);
        EXPECT_EQ(game->difficulty, k.tap.empty() ? "normal" : k.tap);
        EXPECT_EQ(game->GRID_SIZE, k.n);
        EXPECT_EQ(game->OFFSET, k.gap);
        EXPECT_EQ(game->gameScore, k.moves);
        EXPECT_EQ(movesText(), std::to_string(k.moves));
        EXPECT_EQ(game->countDown, k.countDown);
        EXPECT_DOUBLE_EQ(game->gridContainer->x(), k.holderX);
        EXPECT_DOUBLE_EQ(game->gridContainer->y(), k.holderY);
        ASSERT_EQ(static_cast<int>(game->gameGrid.size()), k.n);
        const auto& last = game->gameGrid[k.n - 1][k.n - 1];
        EXPECT_NEAR(last->scaleX() * Light::ART_SIZE, k.side, 1e-9);
        EXPECT_NEAR(last->x(), (k.n - 1) * 458.0 / k.n, 1e-9);
        EXPECT_TRUE(litLights().empty());
        EXPECT_FALSE(game->part<display::DisplayObject>("diffSelectionBox")->visible());
        EXPECT_FALSE(last->numb()->visible());
        h.stage().removeChildren();
    }
}

TEST_F(LightsOffTest, APressTogglesTheLightAndItsNeighboursWithoutWrapping) {
    play("");  // normal, 6 x 6, nothing scrambled
    std::set<Cell> expected;
    // Mirrors the game's rule on the expected set: a cell that is in it is erased, any other is
    // inserted, and cells off the grid are skipped. A press in the corner (0, 0) thus touches
    // three lights.
    const auto press = [&](int r, int c) {
        for (Cell p : {Cell{r, c}, Cell{r - 1, c}, Cell{r + 1, c}, Cell{r, c - 1}, Cell{r, c + 1}})
            if (p.first >= 0 && p.first < 6 && p.second >= 0 && p.second < 6)
                if (!expected.erase(p)) expected.insert(p);
    };
    // Covers corners, an edge and overlapping presses. Tapping (2, 3) turns off (2, 2) and (2, 3),
    // lit by the tap before, and (1, 3), lit by the tap on (0, 3).
    const Cell taps[] = {{0, 0}, {5, 5}, {0, 3}, {2, 2}, {2, 3}, {5, 0}};
    int moves = 36;
    for (const Cell& t : taps) {
        tapLight(t.first, t.second);
        press(t.first, t.second);
        EXPECT_EQ(litLights(), expected) << t.first << "," << t.second;
        EXPECT_EQ(movesText(), std::to_string(--moves));
    }
    for (const auto& row : game->gameGrid)
        for (const auto& light : row) {
            EXPECT_EQ(light->onAnim()->visible(), !light->lightStatus);
            EXPECT_EQ(light->offAnim()->visible(), light->lightStatus);
        }
}

TEST_F(LightsOffTest, ATapBetweenLightsDoesNothing) {
    play("easy", {{0, 0}});
    const auto before = litLights();
    // Between the first two lights of the top row: the 4 px gap.
    h.tap(14 + 110.5 + 2, 112 + 50);
    EXPECT_EQ(litLights(), before);
    EXPECT_EQ(movesText(), "16");
}

TEST_F(LightsOffTest, PressingTheNumberedLightsAgainSolvesTheScramble) {
    // The set sorts by row and then column, the same order in which the scramble visits the
    // lights, so the nth entry carries the number n.
    const std::set<Cell> presses{{0, 1}, {1, 3}, {2, 0}, {3, 3}};
    play("easy", presses);
    EXPECT_FALSE(litLights().empty());
    int n = 0;
    for (const Cell& p : presses)
        EXPECT_EQ(game->gameGrid[p.first][p.second]->numb()->text(), std::to_string(++n));
    EXPECT_EQ(movesText(), "16");  // the scramble costs no moves
    // Held here because winning takes the container off the game, and the check below still needs
    // the object to ask about.
    auto grid = game->gridContainer;
    for (const Cell& p : presses) tapLight(p.first, p.second);
    EXPECT_TRUE(litLights().empty());
    EXPECT_FALSE(game->contains(grid));
    EXPECT_TRUE(game->part<display::DisplayObject>("gameOver")->visible());
    EXPECT_FALSE(game->clockRunning());
}

TEST_F(LightsOffTest, QuickEasyWinScoresPaysAndKeepsTheBest) {
    play("easy", {{1, 1}, {2, 2}});
    const kez::Number before = WalletController::getDataBits();
    // Each light is tapped twice, which undoes its effect but spends 8 moves. With the two solving
    // taps, 16 - 10 = 6 moves remain for the bonus.
    for (const Cell& p : {Cell{0, 0}, Cell{0, 1}, Cell{0, 2}, Cell{0, 3}}) {
        tapLight(p.first, p.second);
        tapLight(p.first, p.second);
    }
    // Nine frames at 30 a second are 300 ms, so this advances 10900 ms; the taps supply the rest
    // of the time needed to pass 11000.
    h.advanceMs(11200 - 9 * 1000.0 / 30);
    tapLight(1, 1);
    tapLight(2, 2);
    ASSERT_TRUE(game->part<display::DisplayObject>("gameOver")->visible());
    ASSERT_GT(game->gameTime, 11000u);
    ASSERT_LE(game->gameTime, 12000u);
    EXPECT_EQ(game->movesBonusScore, 6);
    EXPECT_EQ(game->flatScore, 12);
    // Between 11 and 12 seconds of the 21 are used up, which leaves 9 whole seconds. The total is
    // 12 * 9 * 6 = 648, and a twentieth of it, rounded down, is 32 dataBits.
    EXPECT_EQ(game->timeBonusScore, 9);
    EXPECT_EQ(game->finalGameScore, 648);
    EXPECT_EQ(game->dataBitsEarned, 32);
    EXPECT_EQ(WalletController::getDataBits() - before, 32 + 150);  // the first best pays
    const std::string text = game->part<display::TextField>("gameOver", "gameOverText")->text();
    EXPECT_NE(text.find("For completing easy difficulty you scored: 12 points!"),
              std::string::npos);
    EXPECT_NE(text.find("Time bonus: X 9."), std::string::npos);
    EXPECT_NE(text.find("Moves Remaining bonus: X 6."), std::string::npos);
    EXPECT_NE(text.find("For a grand total score of 648."), std::string::npos);
    EXPECT_NE(text.find("Earning you 32 dataBits!"), std::string::npos);
    // The records in memory are cleared before loading, so the best score read back can only come
    // from what the win saved.
    PlayerInfo::resetForTests();
    SaveLoadController().loadPlayerRecords();
    EXPECT_EQ(PlayerInfo::getHiScore(4), 648);
}

TEST_F(LightsOffTest, AWinPaysAtLeastTenOnce) {
    struct Case {
        kez::Number movesLeft;
        std::uint32_t elapsed;
        kez::Number best, endScore, earned, walletGain;
    };
    // A best of 1e9 can't be beaten and keeps the bonus of 150 out of the gain. In the first case
    // 19 whole seconds are left: 12 * 19 = 228, which pays 11. A score of 192 would pay 9 and is
    // raised to 10.
    const Case cases[] = {
        {1, 1500, 1e9, 228, 11, 11}, {1, 2500, 1e9, 216, 10, 10},
        {1, 4500, 1e9, 192, 10, 10}, {0, 30000, 1e9, 12, 10, 10},  // both factors count as 1
        {0, 30000, 11, 12, 10, 160},                               // and 12 beats a best of 11
        {0, 30000, 12, 12, 10, 10},                                // but not a best of 12
    };
    for (const Case& k : cases) {
        SetUp();
        // Must follow SetUp, which resets the player's records.
        PlayerInfo::setHiScore(4, k.best);
        play("easy");
        const kez::Number before = WalletController::getDataBits();
        // Moves and time are written straight into the game just before it is ended, so no solving
        // taps disturb the figures.
        game->gameScore = k.movesLeft;
        game->gameTime = k.elapsed;
        game->itsGameOverMan();
        EXPECT_EQ(game->finalGameScore, k.endScore);
        EXPECT_EQ(game->dataBitsEarned, k.earned);
        EXPECT_EQ(WalletController::getDataBits() - before, k.walletGain) << k.endScore;
        h.stage().removeChildren();
    }
}

TEST_F(LightsOffTest, TheLastDifficultyTappedCountsAndStaysForTheReplay) {
    openMenu();
    for (const char* d : {"hard", "easy", "extreme", "hard", "hard"}) pick(d);
    // The moves field already shows the picked difficulty's 8 * 8 moves while the menu is open.
    EXPECT_EQ(movesText(), "64");
    startPlay();
    EXPECT_EQ(game->GRID_SIZE, 8);
    EXPECT_EQ(game->OFFSET, 2);
    EXPECT_EQ(game->countDown, 81000);
    game->itsGameOverMan();

    h.tap(170 + 55, 120 + 265 + 50);  // REPLAY?
    auto glows = std::dynamic_pointer_cast<display::MovieClip>(
        game->part<display::DisplayObjectContainer>("diffSelectionBox")
            ->getChildByName("diffGlows"));
    EXPECT_EQ(glows->currentLabel(), "hard");
    EXPECT_EQ(movesText(), "64");
    EXPECT_EQ(game->part<display::TextField>("diffSelectionBox", "extreme_TF")->text(), "EXTREME");
    scramble({});
    startPlay();
    EXPECT_EQ(game->difficulty, "hard");
    EXPECT_EQ(game->GRID_SIZE, 8);
    EXPECT_EQ(game->gameScore, 64);
    EXPECT_EQ(game->countDown, 81000);
}

TEST_F(LightsOffTest, TheClockCountsDownToTheTargetAndHoldsAtZero) {
    play("", {{0, 0}});
    EXPECT_EQ(game->gameTimeField->text(), "0:41");
    h.advanceMs(1000);
    EXPECT_EQ(game->gameTimeField->text(), "0:40");
    // Together with the first second this makes 46 seconds, 5 past the limit of 41. The display
    // stays at zero, but the clock runs on and the round is not ended.
    h.advanceMs(45000);
    EXPECT_EQ(game->gameTimeField->text(), "0:00");
    EXPECT_TRUE(game->clockRunning());
    tapLight(3, 3);  // play goes on
    EXPECT_EQ(movesText(), "35");
}

}  // namespace
