#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "games/CardMatchRules.h"
#include "games/CardMatchTurns.h"

namespace {

using Outcome = CardMatchTurns::Outcome;

TEST(CardMatchRulesTest, DealsEveryFaceTwiceAndEachDrawTakesTheCardAtItsFraction) {
    // Always the first card left: the deck comes out in its own order.
    auto firsts = CardMatchRules::dealFaces([] { return 0.0; });
    ASSERT_EQ(firsts.size(), 36u);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(firsts[i], i / 2);
    // Always the last card left: the deck comes out backwards, even from a source at 1.
    for (double f : {0.999999, 1.0}) {
        auto lasts = CardMatchRules::dealFaces([f] { return f; });
        for (int i = 0; i < 36; ++i) EXPECT_EQ(lasts[i], 17 - i / 2);
    }
    // The real source: a shuffle of 18 pairs.
    auto dealt = CardMatchRules::dealFaces(CardMatchRules::defaultRandom());
    std::map<int, int> count;
    for (int f : dealt) ++count[f];
    ASSERT_EQ(count.size(), 18u);
    for (auto [face, n] : count) {
        EXPECT_GE(face, 0);
        EXPECT_LE(face, 17);
        EXPECT_EQ(n, 2);
    }
}

TEST(CardMatchRulesTest, TimeMultiplierLosesTwoAWholeMinuteAndNeverGoesBelowOne) {
    struct Case {
        kez::Number score;
        std::int64_t ms;
        kez::Number end;
        int multiplier;
    } cases[] = {
        {100, 0, 1000, 10},     {100, 59'999, 1000, 10}, {100, 60'000, 800, 8},
        {100, 179'999, 600, 6}, {100, 239'000, 400, 4},  {300, 270'000, 600, 2},
        {100, 299'999, 200, 2}, {100, 300'000, 100, 1},  {100, 3'600'000, 100, 1},
        {-40, 10'000, 0, 10},   {-40, 400'000, 0, 1},    {0, 0, 0, 10},
    };
    for (const auto& c : cases) {
        auto end = CardMatchRules::endScore(c.score, c.ms, 10);
        EXPECT_EQ(end.score, c.end) << c.score << " at " << c.ms;
        EXPECT_EQ(end.multiplier, c.multiplier) << c.score << " at " << c.ms;
    }
}

TEST(CardMatchRulesTest, WorthIsWholeOrAHalfAndTheTextJoinsTheFigures) {
    EXPECT_EQ(CardMatchRules::worthText(30, 2), "15");
    EXPECT_EQ(CardMatchRules::worthText(755, 10), "75.5");
    EXPECT_EQ(CardMatchRules::worthText(0, 10), "0");
    EXPECT_EQ(CardMatchRules::worthText(7, 1), "7");

    const std::string text = CardMatchRules::gameOverText("4:30", "300", 30, 2);
    EXPECT_EQ(text,
              "<font size=\"24\" color=\"#00FF33\">CONGRATULATIONS!<br/></font>"
              "You completed the game in: <font size=\"24\" color=\"#660066\">4:30</font>"
              "!<br/>You scored: <font size=\"24\" color=\"#00FF33\">300</font>"
              "Points!<br/>Which is worth: <font size=\"24\" color=\"#00FF33\">15</font>"
              " dataBits!<br/>Time Multiplier: x<font size=\"24\" color=\"#660066\">2</font>"
              "!<br/>Bringing it to the grand total of: "
              "<font size=\"24\" color=\"#00FF33\">30</font> dataBits!");
    // A score below 0 still shows with its sign.
    EXPECT_NE(CardMatchRules::gameOverText("0:40", "-40", 0, 10).find(">-40<"), std::string::npos);
}

TEST(CardMatchRulesTest, TapsPlayThePairAsTheirTurnSays) {
    // card, face, outcome, first, second after the tap
    struct Step {
        int card, face;
        Outcome outcome;
        int first, second;
    };
    constexpr int N = CardMatchTurns::NONE;
    const std::vector<std::vector<Step>> games = {
        // a match empties the pair
        {{1, 5, Outcome::FirstUp, 1, N},
         {2, 5, Outcome::Match, N, N},
         {3, 1, Outcome::FirstUp, 3, N}},
        // the same card twice is a sneak peek; a third tap turns it up anew
        {{1, 5, Outcome::FirstUp, 1, N},
         {1, 5, Outcome::SneakPeek, N, N},
         {1, 5, Outcome::FirstUp, 1, N}},
        // a miss waits; any tap then turns the pair back and starts with the tapped card,
        // also when it is one of the two
        {{1, 5, Outcome::FirstUp, 1, N},
         {2, 6, Outcome::Miss, 1, 2},
         {2, 6, Outcome::ReturnAndFirstUp, 2, N},
         {1, 5, Outcome::Miss, 2, 1},
         {7, 0, Outcome::ReturnAndFirstUp, 7, N}},
    };
    for (const auto& game : games) {
        CardMatchTurns turns;
        for (const auto& s : game) {
            EXPECT_EQ(turns.tap(s.card, s.face), s.outcome) << "card " << s.card;
            EXPECT_EQ(turns.firstCard(), s.first);
            EXPECT_EQ(turns.secondCard(), s.second);
        }
    }
    CardMatchTurns turns;
    turns.tap(4, 2);
    turns.tap(9, 2);
    EXPECT_EQ(turns.pairFirst(), 4);
    EXPECT_EQ(turns.pairSecond(), 9);
    turns.tap(1, 1);
    turns.tap(3, 0);
    turns.returnCards();
    EXPECT_EQ(turns.firstCard(), N);
    EXPECT_EQ(turns.tap(3, 0), Outcome::FirstUp);
}

}  // namespace
