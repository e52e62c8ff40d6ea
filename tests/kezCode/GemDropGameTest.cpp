/*
 * Plays whole rounds of MiniMatch3Game on a headless stage through taps at stage coordinates, and
 * checks score, clock, hint, payment, banner and saved best score. The flow is fixed draws first,
 * then the game, then START, then gem taps, then frames until the board is still. Time moves in
 * two separate ways: h.step() runs frames, which carry slides and falls, while
 * h.advanceClockOnly() moves the timers alone. Game record, player scores, sounds and the random
 * source are shared by the whole process, so the fixture resets them around each game. The last
 * part covers the GemPlode burst alone and the drawing of the board's frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GemPlode.h"
#include "IGM/Arcade.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "PlayerInfo.h"
#include "controllers/ArrayController.h"
#include "controllers/SFXController.h"
#include "controllers/SaveLoadController.h"
#include "controllers/WalletController.h"
#include "display/BitmapData.h"
#include "display/Renderer.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "games/MiniMatch3Game.h"
#include "reuse/HighScore.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

namespace {

using ::testing::HasSubstr;
using Kinds = std::array<std::array<int, 8>, 8>;  // [row][col]

// A board of kinds 1 and 2 in which no two neighbours match, so it holds no row of its own and a
// test only has to write in the few gems it needs.
Kinds chequer() {
    Kinds k{};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) k[r][c] = 1 + (c + r) % 2;
    return k;
}

// Draws that lay the board column by column, then the refills in order, then fractions from
// a fixed pseudo-random sequence (a replayed game draws a whole new board).
void drawBoard(const Kinds& board, std::vector<int> refills) {
    // The draws must come in the order the game asks for them: 64 for the cells, column by column
    // from the top, then one for each refill. One draw too many or too few shifts every later gem.
    std::vector<double> seq;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) seq.push_back((board[r][c] - 0.5) / 5);
    // A kind is sent as the middle of its fifth of the range 0 to 1, away from rounding at the
    // edges: kind 1 gives 0.1, kind 3 gives 0.5, kind 5 gives 0.9.
    for (int k : refills) seq.push_back((k - 0.5) / 5);
    // The lambda owns its copy of the draws and its position in them, hence mutable. The generator
    // has a fixed seed, so gems after the listed ones are also the same on every run.
    MiniMatch3Game::setRandomSource([seq, i = std::size_t{0}, gen = std::mt19937(5)]() mutable {
        if (i < seq.size()) return seq[i++];
        return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
    });
}

// Holds the game and the faked world round it. Tests either call start() or build the game
// themselves and store it in the game member, which the helpers below read without a null check.
class GemDropGame : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        PlayerInfo::resetForTests();
        SFXController::resetForTests();
    }
    // The random source is static and would outlive the test, so it is emptied here; otherwise the
    // next game would go on drawing from this one's sequence.
    void TearDown() override { MiniMatch3Game::setRandomSource({}); }

    void start(const Kinds& board, std::vector<int> refills) {
        // The draws are set before the game exists, so whichever moment it lays its board, it
        // finds them.
        drawBoard(board, std::move(refills));
        game = std::make_shared<MiniMatch3Game>();
        h.stage().addChild(game);
        h.tap(170 + 55, 60 + 265 + 50);  // START (the start box lies at y 60)
    }
    // Cells are 55 px apart from (22, 110), and 26 px further in is about the middle of a gem.
    // Column 2, row 7 gives a tap at (158, 521).
    void tapGem(int c, int r) { h.tap(22 + 55 * c + 26, 110 + 55 * r + 26); }
    // Frames until the board is still and no step is pending.
    void settle() {
        // The limit of 200 frames keeps a board that never comes to rest from hanging the run; the
        // caller's next expectation fails instead.
        for (int i = 0; i < 200 && (game->isSwapping || game->isDropping); ++i) h.step();
    }
    std::string text(const std::shared_ptr<display::TextField>& tf) const {
        // A missing field yields a text that matches no expected value, so the test fails with a
        // readable message instead of crashing on null.
        return tf ? tf->text() : "<none>";
    }
    std::string gameOverText() const {
        auto box = game->getChildByNameAs<display::DisplayObjectContainer>("gameOver");
        auto tf = box ? box->getChildByNameAs<display::TextField>("gameOverText") : nullptr;
        return tf ? tf->text() : "<none>";
    }
    // A part that does not exist counts as not visible, so EXPECT_FALSE(visible(...)) also passes
    // when no child has that name.
    bool visible(const std::string& name) const {
        auto part = game->getChildByName(name);
        return part && part->visible();
    }
    int count(const std::string& effect) const {
        // Counts every play since the fixture was built, so the expected numbers in a test grow
        // from check to check.
        return static_cast<int>(std::count(sound.effects.begin(), sound.effects.end(), effect));
    }

    // Members are destroyed in reverse order: the game goes first, then the stage, the fake
    // services and last the preference directory, so the game never outlives what it uses. The
    // sound reference must stay below fakes, which it is bound to.
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    headless::FakeSound& sound = *fakes.sound;
    headless::StageHarness h;
    std::shared_ptr<MiniMatch3Game> game;
};

// Row 7 reads 3 3 2 3: swapping its third and fourth gems makes a row of three 3s.
Kinds rowOfThreeBySwap() {
    Kinds k = chequer();
    // Column 2 keeps the 2 from the chequer, since 1 + (2 + 7) % 2 = 2. Swapping it with the 3 in
    // column 3 gives 3 3 3 2.
    k[7][0] = k[7][1] = k[7][3] = 3;
    return k;
}

TEST_F(GemDropGame, StartsFromTheRegistryWithTheStartBoxTextsAndTheBanner) {
    // Built by its registry name, not by make_shared, so this also shows that the name resolves to
    // the right class; a wrong one fails the cast and stops the test here.
    auto clip = ItemsForCompiler::createClip(ItemsForCompiler::GAMES + "MiniMatch3Game");
    game = std::dynamic_pointer_cast<MiniMatch3Game>(clip);
    ASSERT_NE(game, nullptr);
    h.stage().addChild(game);
    EXPECT_TRUE(fakes.ads->bannerShown);
    EXPECT_TRUE(visible("startBox"));
    EXPECT_FALSE(visible("gameOver"));
    EXPECT_FALSE(visible("closeGraphic"));
    EXPECT_EQ(text(game->getChildByNameAs<display::TextField>("header_TF")), "GEM DROP");
    EXPECT_EQ(game->gameRefForHiScore, 1);

    int shown = 0;
    // The listener sits on the stage because the stage is the game's parent here.
    h.stage().addEventListener("showBottomMenuOnGameLaunch", &h.stage(),
                               [&](display::Event&) { ++shown; });
    h.tap(290 + 55, 60 + 265 + 50);  // BACK
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(fakes.ads->bannerShown);
    EXPECT_EQ(game->parent(), nullptr);
}

// One board taken through every outcome of a tap: select, clear, move the selection, a swap that
// is undone and a swap that scores. The order matters, because the sound counts add up and each
// step starts from the selection the last one left.
TEST_F(GemDropGame, TapsSelectSwapAndUndoAMoveThatMakesNoRow) {
    start(rowOfThreeBySwap(), {4, 5, 4});
    EXPECT_EQ(count("clink"), 1);
    EXPECT_EQ(text(game->scoreBoardTextField), "0");
    EXPECT_EQ(text(game->timerTextField), "60");
    EXPECT_TRUE(visible("closeGraphic"));
    EXPECT_FALSE(visible("startBox"));
    ASSERT_NE(game->gemAt(2, 7), nullptr);
    EXPECT_DOUBLE_EQ(game->gemAt(2, 7)->x(), 22 + 110);
    EXPECT_DOUBLE_EQ(game->gemAt(2, 7)->y(), 110 + 385);

    auto g27 = game->gemAt(2, 7);
    tapGem(2, 7);
    EXPECT_EQ(game->selectedGem(), g27);
    EXPECT_TRUE(g27->selected());
    tapGem(2, 7);  // the same gem again clears the selection
    EXPECT_EQ(game->selectedGem(), nullptr);
    EXPECT_FALSE(g27->selected());
    // One for selecting and one for clearing.
    EXPECT_EQ(count("tink"), 2);

    tapGem(2, 7);
    tapGem(4, 7);  // two cells away: that gem becomes the selection, silently
    EXPECT_EQ(game->selectedGem(), game->gemAt(4, 7));
    EXPECT_FALSE(g27->selected());
    tapGem(5, 6);  // diagonal: the same
    EXPECT_EQ(game->selectedGem(), game->gemAt(5, 6));
    // Only the new selection of column 2, row 7 added a sound; the two moves of the selection
    // added none.
    EXPECT_EQ(count("tink"), 3);

    // Top right corner, one above the other: no row forms, the swap is undone on the spot.
    tapGem(7, 0);
    auto corner = game->gemAt(7, 0);
    // The corner holds 2 above 1. Exchanged, the 2 meets another 2 in its row and one below it,
    // and the 1 meets one 1 beside it, so there are only pairs. The gem in column 5, row 6 was
    // still selected before, but lies too far off to swap with the corner.
    tapGem(7, 1);
    EXPECT_EQ(count("clunk"), 1);
    EXPECT_EQ(game->gemAt(7, 0), corner);
    EXPECT_EQ(game->selectedGem(), nullptr);
    EXPECT_FALSE(game->isSwapping);
    EXPECT_EQ(text(game->scoreBoardTextField), "0");

    // The swap that makes a row slides, bursts, scores, and the column above falls in.
    auto above = game->gemAt(0, 6);
    tapGem(2, 7);
    tapGem(3, 7);
    // Unlike the failed swap, this one is still under way after the tap, so nothing may be read
    // from the board until settle() returns.
    EXPECT_TRUE(game->isSwapping);
    settle();
    EXPECT_EQ(game->playerScore, 300);
    EXPECT_EQ(text(game->scoreBoardTextField), "300");
    EXPECT_EQ(game->gemAt(0, 7), above);
    EXPECT_DOUBLE_EQ(above->y(), 110 + 385);
    // The drawn gems and the board's own kinds are two records of the same thing. After a fall
    // they must agree in every cell, and each gem must rest exactly on its grid point.
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) {
            auto gem = game->gemAt(c, r);
            ASSERT_NE(gem, nullptr);
            EXPECT_EQ(gem->gemType, game->board().kindAt(c, r));
            EXPECT_DOUBLE_EQ(gem->x(), 22 + 55 * c);
            EXPECT_DOUBLE_EQ(gem->y(), 110 + 55 * r);
        }
    // The three burst cells were in columns 0 to 2, so the refills 4, 5, 4 land at the top of
    // those columns in that order, and column 1 gets the 5.
    EXPECT_EQ(game->gemAt(1, 0)->gemType, 5);
    EXPECT_GE(count("clink"), 2);
    EXPECT_FALSE(game->gameOverBool);
}

// Row 7 reads 3 3 2 3 3 with a 3 above the gap, so one vertical swap completes five in a row.
TEST_F(GemDropGame, ARowOfFiveAddsTenSecondsAndTheClockIsCutBackTo60) {
    Kinds k = chequer();
    k[7][0] = k[7][1] = k[7][3] = k[7][4] = 3;
    k[6][2] = 3;
    // The swap lifts a 2 into column 2 of row 6, beside the 2 in column 3. The chequer's own 2 in
    // column 1 would make that a second row of three and spoil the score, so a 4 stands there.
    k[6][1] = 4;
    start(k, {4, 5, 4, 5, 4});
    // Twenty steps of 250 ms are five seconds, which takes the clock from 60 to 55.
    for (int i = 0; i < 20; ++i) h.advanceClockOnly(250);
    EXPECT_EQ(text(game->timerTextField), "55");
    tapGem(2, 6);
    tapGem(2, 7);
    settle();
    EXPECT_EQ(game->playerScore, 1000);
    // The count is in quarter seconds, 240 to the minute. About 220 are left after five seconds
    // and the bonus adds 40, so it stands above 240 until the clock's next ticks cut it back.
    EXPECT_GT(game->actualSeconds, 240);
    for (int i = 0; i < 4; ++i) h.advanceClockOnly(250);
    EXPECT_EQ(text(game->timerTextField), "60");
    EXPECT_LE(game->actualSeconds, 240);
}

TEST_F(GemDropGame, TheHintLightsAGemToMoveAndATapPutsItOut) {
    start(rowOfThreeBySwap(), {4, 5, 4});
    EXPECT_TRUE(game->hintTimerRunning());
    // The hint comes after five seconds without a move, here as twenty steps of 250 ms.
    for (int i = 0; i < 20; ++i) h.advanceClockOnly(250);
    // The hint is compared with the board's own answer instead of a fixed cell, so the test holds
    // whichever move the search finds first.
    auto move = game->board().findMove();
    ASSERT_TRUE(move);
    EXPECT_TRUE(game->gemAt(move->col, move->row)->selected());
    EXPECT_TRUE(game->hintTimerRunning());  // again in five seconds
    // A tap elsewhere puts the hint out and stops the hint timer until the next step.
    const int c = move->col == 0 ? 7 : 0;
    tapGem(c, 0);
    EXPECT_FALSE(game->gemAt(move->col, move->row)->selected());
    EXPECT_FALSE(game->hintTimerRunning());
}

// Covers the one moment when two endings could meet: the clock runs out while a scoring swap is
// still sliding.
TEST_F(GemDropGame, TheClockRunningOutMidSlideEndsAtOnceAndTheSlideScoresNothing) {
    start(rowOfThreeBySwap(), {4, 5, 4});
    // 239 of the 240 quarter seconds go by, so a single tick is left when the swap starts.
    for (int i = 0; i < 239; ++i) h.advanceClockOnly(250);
    tapGem(2, 7);
    tapGem(3, 7);
    ASSERT_TRUE(game->isSwapping);
    // The clock moves without a frame, so the slide is still half way when the game ends.
    h.advanceClockOnly(250);
    EXPECT_TRUE(game->gameOverBool);
    // Read after the ending, so any later payment by the slide would show as a difference.
    const auto bits = KezMain::currentDataBits;
    h.step(30);
    // The slide finishes, but no removal step runs: nothing scored, paid or ended again.
    EXPECT_DOUBLE_EQ(game->gemAt(2, 7)->x(), 22 + 110);
    EXPECT_EQ(game->gemAt(2, 7)->gemType, 3);
    EXPECT_EQ(game->playerScore, 0);
    EXPECT_EQ(KezMain::currentDataBits, bits);
    // The ending plays this sound once; a second ending set off by the slide would make it two.
    EXPECT_EQ(count(WalletController::COIN_SOUND), 1);
}

TEST_F(GemDropGame, TimeOutEndsOncePaysNothingForNothingAndReplayStartsAfresh) {
    start(rowOfThreeBySwap(), {4, 5, 4});
    const auto bits = KezMain::currentDataBits;
    for (int i = 0; i < 240; ++i) h.advanceClockOnly(250);
    EXPECT_TRUE(game->gameOverBool);
    EXPECT_EQ(text(game->timerTextField), "0");
    EXPECT_FALSE(game->clockTimerRunning());
    EXPECT_FALSE(game->hintTimerRunning());
    EXPECT_TRUE(visible("gameOver"));
    EXPECT_THAT(gameOverText(), HasSubstr("GAME OVER!"));
    EXPECT_THAT(gameOverText(), HasSubstr("0 dataBits!"));
    // A score of 0 leaves the dataBits as they were and is not recorded as a best score either.
    EXPECT_EQ(KezMain::currentDataBits, bits);
    EXPECT_EQ(PlayerInfo::getHiScore(1), 0);
    EXPECT_EQ(count(WalletController::COIN_SOUND), 1);  // paid 0, still the coin sound

    // The board takes no taps any more.
    tapGem(2, 7);
    EXPECT_EQ(game->selectedGem(), nullptr);

    // Cleared so that the list below holds only what the replay does: the old banner is removed
    // before a new one is set up and shown.
    fakes.ads->calls.clear();
    h.tap(170 + 55, 120 + 265 + 50);  // REPLAY? (the game-over box lies at y 120)
    EXPECT_EQ(fakes.ads->calls, (std::vector<std::string>{"remove", "unit ", "show"}));
    EXPECT_FALSE(game->gameOverBool);
    EXPECT_FALSE(visible("gameOver"));
    EXPECT_EQ(text(game->timerTextField), "60");
    EXPECT_EQ(text(game->scoreBoardTextField), "0");
    EXPECT_EQ(game->selectedGem(), nullptr);
    EXPECT_TRUE(game->clockTimerRunning());
    // Looking a field up by name would not reveal a second one, so the children are counted: a
    // replay must not leave the last round's clock text on the stage.
    int fields = 0;
    for (int i = 0; i < game->numChildren(); ++i)
        if (std::dynamic_pointer_cast<display::TextField>(game->getChildAt(i)) &&
            game->getChildAt(i)->name() == "timerTextField")
            ++fields;
    EXPECT_EQ(fields, 1);
}

TEST_F(GemDropGame, NoMoveLeftEndsWithItsHeadingPaysAndSavesANewBest) {
    // A board with no other move: once the row of three has gone, nothing can be swapped.
    Kinds k{};
    // Each row runs through 1 to 5 and is shifted by two against the row above, so equal kinds are
    // never neighbours. Row 7 starts 5 1 2 3; with the two 3s written in below it reads 3 3 2 3.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) k[r][c] = 1 + (c + 2 * r) % 5;
    k[7][0] = k[7][1] = 3;
    start(k, {1, 2, 1});
    const auto bits = KezMain::currentDataBits;
    tapGem(2, 7);
    tapGem(3, 7);
    settle();
    ASSERT_TRUE(game->gameOverBool);
    EXPECT_EQ(game->playerScore, 300);
    EXPECT_THAT(gameOverText(), HasSubstr("GAME OVER! No More Moves :("));
    EXPECT_THAT(gameOverText(), HasSubstr("300"));
    EXPECT_THAT(gameOverText(), HasSubstr("15 dataBits!"));
    EXPECT_EQ(game->dataBitsEarnedInMatch3Game, 15);
    // 300 points pay 15 dataBits. The bonus for a new best comes on top in the balance, but is not
    // part of dataBitsEarnedInMatch3Game.
    EXPECT_EQ(KezMain::currentDataBits, bits + 15 + MiniMatch3Game::HISCORE_BONUS);
    EXPECT_EQ(PlayerInfo::getHiScore(1), 300);
    EXPECT_FALSE(game->clockTimerRunning());

    // The best score went into the saved game.
    PlayerInfo::resetForTests();
    SaveLoadController().loadPlayerRecords();
    EXPECT_EQ(PlayerInfo::getHiScore(1), 300);

    // The same score again is no new best.
    int shown = 0;
    h.stage().addEventListener("showBottomMenuOnGameLaunch", &h.stage(),
                               [&](display::Event&) { ++shown; });
    h.tap(290 + 55, 120 + 265 + 50);  // QUIT
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(game->parent(), nullptr);
    EXPECT_FALSE(fakes.ads->bannerShown);
}

// The same 300 points pay 15 dataBits and a bonus when a game ends by itself; leaving early gives
// neither, and records no best score.
TEST_F(GemDropGame, CloseDuringPlayPaysNothingAndStopsBothTimers) {
    start(rowOfThreeBySwap(), {4, 5, 4});
    const auto bits = KezMain::currentDataBits;
    tapGem(2, 7);
    tapGem(3, 7);
    settle();
    ASSERT_EQ(game->playerScore, 300);
    int shown = 0;
    h.stage().addEventListener("showBottomMenuOnGameLaunch", &h.stage(),
                               [&](display::Event&) { ++shown; });
    h.tap(20 + 30, 630 + 50);  // CLOSE
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(game->parent(), nullptr);
    EXPECT_FALSE(game->clockTimerRunning());
    EXPECT_FALSE(game->hintTimerRunning());
    EXPECT_EQ(KezMain::currentDataBits, bits);
    EXPECT_EQ(PlayerInfo::getHiScore(1), 0);
    EXPECT_FALSE(fakes.ads->bannerShown);
}

TEST_F(GemDropGame, TakenAwayWithItsArcadeTheGameStopsItsTimersAndItsBanner) {
    // The game screen empties its menu holder with the game still running (the pet's death):
    // the clock must not run on to pay and save for a game nobody sees.
    drawBoard(rowOfThreeBySwap(), {4, 5, 4});
    auto holder = std::make_shared<display::Sprite>();
    h.stage().addChild(holder);
    game = std::make_shared<MiniMatch3Game>();
    holder->addChild(game);
    h.tap(170 + 55, 60 + 265 + 50);  // START
    ASSERT_TRUE(game->clockTimerRunning());
    const auto bits = KezMain::currentDataBits;
    // The holder is removed, not the game, which stays the holder's child. The game must therefore
    // react to leaving the stage, not only to being removed from its own parent.
    h.stage().removeChild(holder);
    EXPECT_FALSE(game->clockTimerRunning());
    EXPECT_FALSE(game->hintTimerRunning());
    EXPECT_FALSE(fakes.ads->bannerShown);
    // 250 ticks are more than the 240 a full clock lasts. The fixture still holds the game, so a
    // timer left running would end it and pay within this loop.
    for (int i = 0; i < 250; ++i) h.advanceClockOnly(250);
    EXPECT_FALSE(game->gameOverBool);
    EXPECT_EQ(KezMain::currentDataBits, bits);
    EXPECT_EQ(count(WalletController::COIN_SOUND), 0);
}

TEST_F(GemDropGame, LaunchedFromTheArcadeABestScoreShowsOverItAndQuitHandsTheArcadeBack) {
    KezMain::helpStatus = "helpOff";
    auto built = ArrayController().setupStartingArrays();
    KezMain::consumableInventory = built.consumableInventory;
    KezMain::workshopInventory = built.workshopInventory;
    // Adds the game to the owned list before the Arcade is built, which then shows exactly one
    // tile on the tab.
    KezMain::workshopInventory[3][1][0]->push_back("Game002");
    auto holderIGM = std::make_shared<display::Sprite>();
    h.stage().addChild(holderIGM);
    int shown = 0;
    // Listens on the holder this time, because that is where the event has to arrive when the game
    // sits inside the Arcade.
    holderIGM->addEventListener("showBottomMenuOnGameLaunch", &h.stage(),
                                [&](display::Event&) { ++shown; });
    auto arcade = std::make_shared<Arcade>(19, 19);
    holderIGM->addChild(arcade);
    h.step();
    h.tap(19 + 32 + 56 * 2 + 26, 19 + 150);  // the CHALLENGE tab
    ASSERT_EQ(arcade->gamesHolder()->numChildren(), 1);

    Kinds k{};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) k[r][c] = 1 + (c + 2 * r) % 5;
    k[7][0] = k[7][1] = 3;
    // The tile builds the game, so the draws have to be ready before it is tapped.
    drawBoard(k, {1, 2, 1});
    h.tap(19 + 42 + 30, 19 + 230 + 40);  // the MATCH 3+ tile
    ASSERT_EQ(arcade->miniGameHolder()->numChildren(), 1);
    game = std::dynamic_pointer_cast<MiniMatch3Game>(arcade->miniGameHolder()->getChildAt(0));
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(arcade->gamesHolder()->visible());

    h.tap(170 + 55, 60 + 265 + 50);  // START: the game lies at the screen's origin
    tapGem(2, 7);
    tapGem(3, 7);
    settle();
    ASSERT_TRUE(game->gameOverBool);
    // Asserted, not merely expected, because the next line reads child 1. The holder has the
    // Arcade as child 0 and the best score display above it.
    ASSERT_EQ(holderIGM->numChildren(), 2);
    EXPECT_NE(std::dynamic_pointer_cast<HighScore>(holderIGM->getChildAt(1)), nullptr);

    h.tap(290 + 55, 120 + 265 + 50);  // QUIT
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(arcade->miniGameHolder()->numChildren(), 0);
    EXPECT_TRUE(arcade->gamesHolder()->visible());
    EXPECT_FALSE(fakes.ads->bannerShown);
}

// The five kinds share one timeline, four frames each: kind 1 plays 1 to 4, kind 2 plays 5 to 8,
// kind 5 plays 17 to 20.
TEST(GemPlode, EachKindPlaysItsFourFramesThenLeavesItsLayer) {
    headless::StageHarness h;
    auto layer = std::make_shared<display::Sprite>();
    h.stage().addChild(layer);
    for (int kind = 1; kind <= 5; ++kind) {
        auto burst = std::make_shared<GemPlode>();
        layer->addChild(burst);
        burst->gotoAndPlay(GemPlode::firstFrameOf(kind));
        EXPECT_EQ(burst->currentFrame(), 4 * kind - 3);
        // Five steps are more than the four frames need, so resting on frame 4 * kind shows that
        // the burst stopped and did not run on into the next kind's frames.
        h.step(5);
        EXPECT_EQ(burst->currentFrame(), 4 * kind);
        EXPECT_EQ(burst->parent(), nullptr) << kind;
        EXPECT_FALSE(burst->isPlaying());
    }
    // A burst whose layer let it go already just stops at the end of its frames.
    auto loose = std::make_shared<GemPlode>();
    layer->addChild(loose);
    loose->gotoAndPlay(1);
    layer->removeChild(loose);
    // Frame 4 ends kind 1, where a burst takes itself out of its layer. Here there is no parent
    // left, and reaching the frame must not fail.
    loose->gotoAndStop(4);
    EXPECT_EQ(loose->parent(), nullptr);
}


TEST_F(GemDropGame, FallingAndBurstingGemsStayInsideTheBoardFrame) {
    start(rowOfThreeBySwap(), {4, 5, 4});
    tapGem(2, 7);
    tapGem(3, 7);
    // The frame's outline runs round the well at x 15.5 and y 101.5 and 553.5, 3 px wide.
    const std::vector<std::pair<int, int>> frame = {
        {48, 101}, {103, 101}, {158, 101}, {48, 553}, {103, 553}, {158, 553}, {16, 520}};
    // The sample points lie on the outline above and below the middles of columns 0 to 2, where
    // the gems burst and fall, and at the left beside row 7. A gem drawn over the frame changes
    // one of these pixels.
    display::Renderer renderer;
    display::BitmapData out;
    int frames = 0;
    for (; frames < 60 && (game->isSwapping || game->isDropping); ++frames) {
        h.step();
        renderer.render(h.stage(), out);
        // The alpha byte is masked off and only the colour compared. The assertion ends the test
        // at the first bad pixel and names the frame and point.
        for (auto [x, y] : frame)
            ASSERT_EQ(out.getPixel32(x, y) & 0xFFFFFF, 0x0E141Cu)
                << "frame " << frames << " at " << x << "," << y;
    }
    // Without this check the test would pass having looked at nothing, had the swap never started.
    EXPECT_GT(frames, 15);  // the slide and the fall were both looked at
}

}  // namespace
