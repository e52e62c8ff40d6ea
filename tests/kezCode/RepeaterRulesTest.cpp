/*
 * Exercises the rules of a colour-repeating game as plain function calls, with no screen or timer.
 * The sequence vector belongs to the caller and is handed back for the next round, so what one
 * round leaves in it matters to the next. Randomness comes in as a callable, which lets a test fix
 * the exact draws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/RepeaterRules.h"

namespace {

using J = RepeaterRules::Judgement;

// Hands out the fractions in turn, then 0.
RepeaterRules::RandomFraction fractions(std::vector<double> fs) {
    // The position lives inside the returned callable, so the rounds of a test must share one
    // object for the draws to move on.
    return [fs, i = std::size_t{0}]() mutable { return i < fs.size() ? fs[i++] : 0.0; };
}

TEST(RepeaterRulesTest, DifficultiesSetIntervalAndBonusModesSetTheirSlot) {
    // An unknown difficulty has index -1 yet keeps the 300 delay of normal, so a bad name still
    // gives a usable tick.
    struct Case {
        const char* difficulty;
        int index, delay;
    } cases[] = {{"easy", 0, 600},
                 {"normal", 1, 300},
                 {"hard", 2, 200},
                 {"extreme", 3, 100},
                 {"bogus", -1, 300}};
    for (const auto& c : cases) {
        EXPECT_EQ(RepeaterRules::difficultyIndex(c.difficulty), c.index) << c.difficulty;
        EXPECT_EQ(RepeaterRules::tickDelayFor(c.difficulty), c.delay) << c.difficulty;
    }
    EXPECT_EQ(RepeaterRules::hiScoreSlot("random"), 3);
    EXPECT_EQ(RepeaterRules::hiScoreSlot("grow"), 2);
}

TEST(RepeaterRulesTest, GrowKeepsTheSequenceAndRandomDrawsItAfresh) {
    std::vector<int> seq;
    // A fraction times four, rounded down, gives the colour: 0.5 gives 2 and 0.999 gives 3. The
    // three grow rounds use one draw apiece, the random round the last four.
    auto random = fractions({0.0, 0.25, 0.5, 0.75, 0.999, 0.3, 0.6});
    RepeaterRules::makeRoundSequence(seq, "grow", 1, random);
    RepeaterRules::makeRoundSequence(seq, "grow", 2, random);
    RepeaterRules::makeRoundSequence(seq, "grow", 3, random);
    EXPECT_EQ(seq, (std::vector<int>{0, 1, 2}));
    RepeaterRules::makeRoundSequence(seq, "random", 4, random);
    EXPECT_EQ(seq, (std::vector<int>{3, 3, 1, 2}));
    // A source at 1 or beyond still gives a colour of the board.
    RepeaterRules::makeRoundSequence(seq, "random", 2, [] { return 1.0; });
    // 1.0 times four would be 4, one past the last colour, so the result is held at 3.
    EXPECT_EQ(seq, (std::vector<int>{3, 3}));
}

TEST(RepeaterRulesTest, OnlyTheExpectedButtonIsRight) {
    // Here 2 answers to green, 0 to red and 3 to yellow. The right button at the final position
    // gives Last instead of Right, and positions 3 and -1, outside the sequence, are Wrong even
    // with a real colour.
    const std::vector<int> seq = {2, 0, 3};
    struct Case {
        int position;
        const char* name;
        J judgement;
    } cases[] = {{0, "green", J::Right}, {0, "red", J::Wrong},    {0, "bg", J::Wrong},
                 {1, "red", J::Right},   {2, "yellow", J::Last},  {2, "blue", J::Wrong},
                 {3, "red", J::Wrong},   {-1, "green", J::Wrong}, {0, "", J::Wrong}};
    for (const auto& c : cases)
        EXPECT_EQ(RepeaterRules::judge(seq, c.position, c.name), c.judgement)
            << c.position << " " << c.name;
}

TEST(RepeaterRulesTest, EndScoreDoublesRandomAndAddsTheDifficultyShare) {
    struct Case {
        kez::Number score;
        const char *mode, *difficulty;
        // Random doubles the score before the bonus is taken: 300 on normal becomes 600, a tenth
        // of that is 60, and the end is 660. Hard adds a fifth, extreme three tenths and easy
        // nothing.
        kez::Number total, bonus, end;
    } cases[] = {{400, "grow", "hard", 400, 80, 480},
                 {300, "random", "normal", 600, 60, 660},
                 {0, "grow", "extreme", 0, 0, 0},
                 {500, "grow", "easy", 500, 0, 500},
                 {100, "random", "extreme", 200, 60, 260}};
    for (const auto& c : cases) {
        auto end = RepeaterRules::endScore(c.score, c.mode, c.difficulty);
        EXPECT_EQ(end.total, c.total);
        EXPECT_EQ(end.difficultyBonus, c.bonus);
        EXPECT_EQ(end.score, c.end);
    }
    const auto end = RepeaterRules::endScore(400, "grow", "hard");
    // Grow shows a random bonus of 0, but the score is not multiplied by it: 400 plus 80 gives
    // 480.
    EXPECT_EQ(RepeaterRules::gameOverText("400", "grow", end, 4),
              "<font size=\"24\" color=\"#00FF33\">GAME OVER...</font>"
              "<br/><br/>Unfortunately, your last move wasn't correct :(<br/>You scored "
              "<font size=\"24\" color=\"#00FF33\">400</font> points<br/>"
              "Random Bonus X <font size=\"24\" color=\"#00FF33\">0</font>"
              ".<br/>Difficulty Bonus + <font size=\"24\" color=\"#00FF33\">80</font>.<br/>"
              "For a total score of <font size=\"24\" color=\"#00FF33\">480</font> points<br/>"
              "Earning you <font size=\"24\" color=\"#00FF33\">4</font> dataBits!");
}

}  // namespace
