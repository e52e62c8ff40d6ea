#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "PlayerInfo.h"
#include "display/TextField.h"
#include "display/Timer.h"
#include "games/Card.h"
#include "games/MiniMemoryCardGame.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

namespace {

// With a source always at 0 the deal hands out the deck in order: the card in column c, row r
// has face (6c + r) / 2, so each card's pair lies in the row below or above it.
class MemoryCardGameTest : public ::testing::Test {
protected:
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<MiniMemoryCardGame> game;

    void SetUp() override {
        PlayerInfo::resetForTests();
        KezMain::currentDataBits = 1000;
        KezMain::earnedBits = 0;
        KezMain::incomeToDate = 0;
        game = std::make_shared<MiniMemoryCardGame>();
        game->random = [] { return 0.0; };
        h.stage().addChild(game);
        h.step();
    }

    void start() { h.tap(180, 560); }
    void tapCard(int c, int r) { h.tap(75 + 66 * c, 126 + 90 * r); }
    std::shared_ptr<Card> card(int c, int r) { return game->cards()[c * 6 + r]; }
    std::string field(const char* name) {
        auto tf = game->getChildByNameAs<display::TextField>(name);
        return tf ? tf->text() : "<none>";
    }
    bool shown(const char* name) {
        auto o = game->getChildByName(name);
        return o && o->visible();
    }
    // Both cards of every pair, leaving the last `keep` pairs on the board.
    void matchAllPairs(int keep = 0) {
        for (int p = 0; p < 18 - keep; ++p) {
            tapCard((2 * p) / 6, (2 * p) % 6);
            tapCard((2 * p + 1) / 6, (2 * p + 1) % 6);
        }
    }
};

TEST_F(MemoryCardGameTest, StartDealsThirtySixCardsFaceDownOnTheGrid) {
    EXPECT_TRUE(shown("startBox"));
    EXPECT_FALSE(shown("closeGraphic"));
    auto intro = h.findAs<display::TextField>("startBox.gameIntroText");
    ASSERT_TRUE(intro);
    EXPECT_NE(intro->text().find("Card Matching Memory Game!"), std::string::npos);
    EXPECT_EQ(h.findAs<display::TextField>("header_TF")->text(), "CARD MATCHING");
    EXPECT_TRUE(game->cards().empty());

    start();
    EXPECT_FALSE(shown("startBox"));
    EXPECT_TRUE(shown("closeGraphic"));
    ASSERT_EQ(game->cards().size(), 36u);
    EXPECT_EQ(game->cardsLeft, 36);
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r) {
            auto k = card(c, r);
            EXPECT_EQ(k->x(), 75 + 66 * c);
            EXPECT_EQ(k->y(), 126 + 90 * r);
            EXPECT_EQ(k->currentFrame(), 1);
            EXPECT_EQ(k->cardFace, (6 * c + r) / 2);
            EXPECT_EQ(h.objectAt(75 + 66 * c, 126 + 90 * r), k);
        }
    EXPECT_EQ(field("gameScoreField"), "0");
    h.advanceMs(65'000);
    EXPECT_EQ(field("gameTimeField"), "1:05");
}

TEST_F(MemoryCardGameTest, AFlipNarrowsChangesFaceHalfwayAndWidens) {
    start();
    auto k = card(2, 3);
    k->startFlip(k->cardFace + 2);
    const double scales[] = {0.6, 0.4, 0.2, 0, 0, 0.2, 0.4, 0.6, 0.8, 1};
    for (int i = 0; i < 10; ++i) {
        h.step();
        EXPECT_NEAR(k->scaleX(), scales[i], 1e-9) << "step " << i + 1;
        EXPECT_EQ(k->currentFrame(), i < 4 ? 1 : k->cardFace + 2) << "step " << i + 1;
    }
    h.step(3);
    EXPECT_NEAR(k->scaleX(), 1, 1e-9);
    // A new flip during a flip starts the ten steps again towards its frame.
    k->startFlip(1);
    h.step(3);
    k->startFlip(1);
    h.step(9);
    EXPECT_EQ(k->flipSteps(), 1);
    h.step();
    EXPECT_EQ(k->currentFrame(), 1);
    EXPECT_NEAR(k->scaleX(), 1, 1e-9);
}

TEST_F(MemoryCardGameTest, SneakPeekMissAndFlipBack) {
    start();
    tapCard(0, 0);
    h.step(12);
    EXPECT_EQ(card(0, 0)->currentFrame(), 2);
    tapCard(0, 0);  // the only face-up card again: back down for 10 points
    h.step(12);
    EXPECT_EQ(field("gameScoreField"), "-10");
    EXPECT_EQ(card(0, 0)->currentFrame(), 1);
    tapCard(0, 0);  // and up again as a new first card
    h.step(12);
    EXPECT_EQ(game->firstCard, card(0, 0));

    tapCard(0, 2);  // face 1 against face 0: a miss
    h.step(12);
    EXPECT_EQ(field("gameScoreField"), "-30");
    EXPECT_EQ(card(0, 2)->currentFrame(), 3);
    h.advanceMs(1500);
    EXPECT_EQ(card(0, 0)->currentFrame(), 2);
    h.advanceMs(1000);  // the two seconds are up: both turn down
    EXPECT_EQ(card(0, 0)->currentFrame(), 1);
    EXPECT_EQ(card(0, 2)->currentFrame(), 1);
    EXPECT_FALSE(game->firstCard);
    EXPECT_FALSE(game->flipBackTimer);
}

TEST_F(MemoryCardGameTest, ATapOnAMissedPairTurnsItBackAtOnceAndStartsAnew) {
    start();
    tapCard(0, 0);
    h.step(12);
    tapCard(0, 2);
    h.step(12);
    tapCard(0, 2);  // one of the missed two
    EXPECT_FALSE(game->flipBackTimer);
    h.step(12);
    EXPECT_EQ(card(0, 0)->currentFrame(), 1);
    EXPECT_EQ(card(0, 2)->currentFrame(), 3);
    EXPECT_EQ(game->firstCard, card(0, 2));
    EXPECT_FALSE(game->secondCard);
    h.advanceMs(3000);  // the old delay has no later effect
    EXPECT_EQ(card(0, 2)->currentFrame(), 3);
    tapCard(0, 3);  // its pair: -20 for the miss, +100
    EXPECT_EQ(field("gameScoreField"), "80");
}

TEST_F(MemoryCardGameTest, APairLeavesAtOnceAndShowsOnTheLastMatchPanel) {
    start();
    tapCard(1, 2);  // face 4
    h.step(12);
    tapCard(1, 3);
    EXPECT_FALSE(card(1, 2)->parent());
    EXPECT_FALSE(card(1, 3)->parent());
    EXPECT_EQ(game->cardsLeft, 34);
    EXPECT_EQ(field("gameScoreField"), "100");
    EXPECT_EQ(h.findAs<display::MovieClip>("lastCard.c1")->currentFrame(), 6);
    EXPECT_EQ(h.findAs<display::MovieClip>("lastCard.c2")->currentFrame(), 6);
    EXPECT_TRUE(h.findAs<display::MovieClip>("lastCard.boom")->isPlaying());
    h.step(20);
    EXPECT_FALSE(h.findAs<display::MovieClip>("lastCard.boom")->isPlaying());
    EXPECT_FALSE(std::dynamic_pointer_cast<Card>(h.objectAt(75 + 66, 126 + 180)));
}

TEST_F(MemoryCardGameTest, TheLastPairEndsTheGameWithTheTimeMultiplierPayoutAndBest) {
    start();
    tapCard(0, 0);
    h.step(12);
    tapCard(0, 2);  // one miss: -20
    h.step(12);
    matchAllPairs();  // the first tap turns the missed pair back
    EXPECT_EQ(game->cardsLeft, 0);
    // 1780 points inside the first minute: x10, 17800, 890 dataBits and the 150 bonus.
    EXPECT_EQ(game->finalGameScore, 17800);
    EXPECT_EQ(game->dataBitsEarned, 890);
    EXPECT_EQ(game->multiplier, 10);
    EXPECT_EQ(KezMain::currentDataBits, 1000 + 890 + 150);
    EXPECT_EQ(PlayerInfo::getHiScore(0), 17800);
    EXPECT_FALSE(game->clockRunning());
    EXPECT_TRUE(shown("gameOver"));
    const std::string text = h.findAs<display::TextField>("gameOver.gameOverText")->text();
    EXPECT_NE(text.find("You scored: 1780Points!"), std::string::npos) << text;
    EXPECT_NE(text.find("Which is worth: 89 dataBits!"), std::string::npos) << text;
    EXPECT_NE(text.find("Time Multiplier: x10!"), std::string::npos) << text;
    EXPECT_NE(text.find("grand total of: 890 dataBits!"), std::string::npos) << text;

    // REPLAY? deals anew with the score at 0 and the multiplier back at 10; the panel keeps
    // the last pair.
    h.tap(180, 560);
    EXPECT_FALSE(shown("gameOver"));
    EXPECT_EQ(game->cardsLeft, 36);
    EXPECT_EQ(field("gameScoreField"), "0");
    EXPECT_EQ(game->multiplier, 10);
    EXPECT_EQ(h.findAs<display::MovieClip>("lastCard.c1")->currentFrame(), 19);

    // Five minutes or more: the score stays unmultiplied and equal to the best gives nothing.
    h.advanceMs(5 * 60'000);
    matchAllPairs();
    EXPECT_EQ(game->multiplier, 1);
    EXPECT_EQ(game->finalGameScore, 1800);
    EXPECT_EQ(game->dataBitsEarned, 90);
    EXPECT_EQ(PlayerInfo::getHiScore(0), 17800);
    EXPECT_EQ(KezMain::currentDataBits, 1000 + 890 + 150 + 90);
    const std::string late = h.findAs<display::TextField>("gameOver.gameOverText")->text();
    EXPECT_NE(late.find("Which is worth: 90 dataBits!"), std::string::npos) << late;
    EXPECT_NE(late.find("Time Multiplier: x1!"), std::string::npos) << late;
}

TEST_F(MemoryCardGameTest, ClosingDuringAFlipBackPaysNothingAndLeavesNothingRunning) {
    start();
    tapCard(0, 0);
    h.step(12);
    tapCard(0, 2);
    ASSERT_TRUE(game->flipBackTimer);
    const int timers = display::runningTimerCount();
    h.tap(50, 680);  // CLOSE
    EXPECT_FALSE(game->parent());
    EXPECT_EQ(display::runningTimerCount(), timers - 1);
    EXPECT_EQ(KezMain::currentDataBits, 1000);
    EXPECT_EQ(PlayerInfo::getHiScore(0), 0);
    EXPECT_FALSE(fakes.ads->bannerShown);
    h.advanceMs(3000);
}

TEST_F(MemoryCardGameTest, TakenAwayWithItsHolderItLeavesNoFlipBackAndIsMadeByName) {
    start();
    tapCard(0, 0);
    h.step(12);
    const int timers = display::runningTimerCount();
    tapCard(0, 2);
    EXPECT_EQ(display::runningTimerCount(), timers + 1);
    h.stage().removeChild(game);
    EXPECT_EQ(display::runningTimerCount(), timers);

    EXPECT_TRUE(std::dynamic_pointer_cast<MiniMemoryCardGame>(
        ItemsForCompiler::createClip("kezCode.games.MiniMemoryCardGame")));
}

TEST_F(MemoryCardGameTest, BackFromTheStartBoxLeavesWithoutPay) {
    h.tap(300, 560);
    EXPECT_FALSE(game->parent());
    EXPECT_EQ(KezMain::currentDataBits, 1000);
    EXPECT_TRUE(game->cards().empty());
}

}  // namespace
