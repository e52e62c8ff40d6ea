#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "games/GemDropBoard.h"

namespace {

using Board = GemDropBoard;
using Kinds = std::array<std::array<int, Board::SIZE>, Board::SIZE>;

// A chequer of kinds 1 and 2: no run anywhere, so whatever a case adds is the only run.
Kinds chequer() {
    Kinds k{};
    for (int r = 0; r < Board::SIZE; ++r)
        for (int c = 0; c < Board::SIZE; ++c) k[r][c] = 1 + (c + r) % 2;
    return k;
}

// Kind 1 + (c + 2r) mod 5: two gems of a kind are never within reach of a third, so no swap
// can form a run.
Kinds deadBoard() {
    Kinds k{};
    for (int r = 0; r < Board::SIZE; ++r)
        for (int c = 0; c < Board::SIZE; ++c) k[r][c] = 1 + (c + 2 * r) % 5;
    return k;
}

struct Put {
    int col, row, kind;
};

Kinds with(Kinds k, const std::vector<Put>& puts) {
    for (const Put& p : puts) k[p.row][p.col] = p.kind;
    return k;
}

// A random source that replays fractions, then repeats the last one.
Board::Random sequence(std::vector<double> values) {
    return [values = std::move(values), i = std::size_t{0}]() mutable {
        const double v = values[std::min(i, values.size() - 1)];
        ++i;
        return v;
    };
}

// The fraction that draws a kind.
double kindFraction(int kind) {
    return (kind - 1 + 0.5) / Board::KINDS;
}

std::vector<std::vector<Board::Cell>> runCells(const Board& b) {
    std::vector<std::vector<Board::Cell>> out;
    for (const auto& run : b.findRuns()) {
        out.emplace_back();
        for (int id : run) out.back().push_back(*b.cellOf(id));
    }
    return out;
}

struct RunCase {
    std::string name;
    std::vector<Put> puts;
    std::vector<std::vector<Board::Cell>> runs;  // in scan order: rows first, then columns
    int points;
};

class RunsTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunsTest, FindsRowsThenColumnsAndScoresEachGemOnce) {
    const RunCase& tc = GetParam();
    Board b(sequence({kindFraction(3)}));
    b.setKinds(with(chequer(), tc.puts));
    EXPECT_EQ(runCells(b), tc.runs);
    const auto step = b.removeMatches();
    EXPECT_EQ(step.points, tc.points);
    EXPECT_EQ(step.timeBonus(), tc.points >= 899);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RunsTest,
    ::testing::Values(
        RunCase{"RowOf3", {{0, 0, 3}, {1, 0, 3}, {2, 0, 3}}, {{{0, 0}, {1, 0}, {2, 0}}}, 300},
        RunCase{"RowOf3AtTheLastStart",
                {{5, 4, 3}, {6, 4, 3}, {7, 4, 3}},
                {{{5, 4}, {6, 4}, {7, 4}}},
                300},
        RunCase{"RowOf4",
                {{1, 2, 4}, {2, 2, 4}, {3, 2, 4}, {4, 2, 4}},
                {{{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
                600},
        RunCase{"RowOf5",
                {{3, 7, 5}, {4, 7, 5}, {5, 7, 5}, {6, 7, 5}, {7, 7, 5}},
                {{{3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}}},
                1000},
        RunCase{"WholeRow",
                {{0, 3, 3},
                 {1, 3, 3},
                 {2, 3, 3},
                 {3, 3, 3},
                 {4, 3, 3},
                 {5, 3, 3},
                 {6, 3, 3},
                 {7, 3, 3}},
                {{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}},
                56 * 50},
        RunCase{"TwoRunsInOneRow",
                {{0, 1, 3}, {1, 1, 3}, {2, 1, 3}, {3, 1, 4}, {4, 1, 4}, {5, 1, 4}},
                {{{0, 1}, {1, 1}, {2, 1}}, {{3, 1}, {4, 1}, {5, 1}}},
                600},
        RunCase{"ColumnOf3AtTheBottom",
                {{6, 5, 3}, {6, 6, 3}, {6, 7, 3}},
                {{{6, 5}, {6, 6}, {6, 7}}},
                300},
        RunCase{"FourAndThreeEarnTheBonus",
                {{0, 0, 3}, {1, 0, 3}, {2, 0, 3}, {3, 0, 3}, {7, 5, 4}, {7, 6, 4}, {7, 7, 4}},
                {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{7, 5}, {7, 6}, {7, 7}}},
                900},
        // An L: the corner gem is in both runs and scores once, with the row.
        RunCase{"LShape",
                {{0, 7, 3}, {1, 7, 3}, {2, 7, 3}, {0, 5, 3}, {0, 6, 3}},
                {{{0, 7}, {1, 7}, {2, 7}}, {{0, 5}, {0, 6}, {0, 7}}},
                500},
        RunCase{"TShape",
                {{2, 2, 4}, {3, 2, 4}, {4, 2, 4}, {3, 3, 4}, {3, 4, 4}},
                {{{2, 2}, {3, 2}, {4, 2}}, {{3, 2}, {3, 3}, {3, 4}}},
                500}),
    [](const auto& info) { return info.param.name; });

TEST(GemDropBoard, AFallThatFormsARunScoresInTheNextStep) {
    // Row 7 bursts its three 3s; the 4 above column 2 falls in beside the two 4s of row 7.
    Board b(sequence({kindFraction(3), kindFraction(5), kindFraction(3)}));
    b.setKinds(with(chequer(), {{0, 7, 3}, {1, 7, 3}, {2, 7, 3}, {3, 7, 4}, {4, 7, 4}, {2, 6, 4}}));
    const int fallerId = b.at(2, 6).id;
    const int keptAbove = b.at(0, 0).id;

    auto first = b.removeMatches();
    EXPECT_EQ(first.points, 300);
    EXPECT_EQ(b.cellOf(fallerId), (Board::Cell{2, 7}));
    EXPECT_EQ(b.cellOf(keptAbove), (Board::Cell{0, 1}));
    // One new gem on top of each of the three columns, each the lowest of its column.
    ASSERT_EQ(first.refills.size(), 3u);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(first.refills[c].cell, (Board::Cell{c, 0}));
        EXPECT_EQ(first.refills[c].stackIndex, 0);
    }
    EXPECT_EQ(first.refills[1].kind, 5);

    auto second = b.removeMatches();
    ASSERT_EQ(second.runs.size(), 1u);
    EXPECT_EQ(second.points, 300);
}

TEST(GemDropBoard, AColumnRunDropsTheGemsAboveThreeCellsAndStacksTheNewOnes) {
    Board b(sequence({kindFraction(4), kindFraction(5), kindFraction(4)}));
    b.setKinds(with(chequer(), {{5, 3, 3}, {5, 4, 3}, {5, 5, 3}}));
    const int top = b.at(5, 0).id;
    const int bottom = b.at(5, 7).id;
    const auto step = b.removeMatches();
    EXPECT_EQ(b.cellOf(top), (Board::Cell{5, 3}));
    EXPECT_EQ(b.cellOf(bottom), (Board::Cell{5, 7}));
    ASSERT_EQ(step.refills.size(), 3u);
    // Filled from row 2 up to row 0; the lowest is stacked first.
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(step.refills[n].cell, (Board::Cell{5, 2 - n}));
        EXPECT_EQ(step.refills[n].stackIndex, n);
    }
    EXPECT_EQ(b.kindAt(5, 1), 5);
    for (int c = 0; c < Board::SIZE; ++c)
        for (int r = 0; r < Board::SIZE; ++r) EXPECT_NE(b.at(c, r).id, 0);
}

TEST(GemDropBoard, ASwapStandsOnlyWhenItFormsARun) {
    Board b(sequence({0.0}));
    // Row 0: 9 9 x 9 on a board with no move: swapping (2,0) with (3,0) makes 9 9 9.
    b.setKinds(with(deadBoard(), {{0, 0, 9}, {1, 0, 9}, {3, 0, 9}}));
    const int moved = b.at(3, 0).id;
    const int left = b.kindAt(0, 4);
    const int right = b.kindAt(1, 4);
    EXPECT_FALSE(b.trySwap({0, 4}, {1, 4}));
    EXPECT_EQ(b.kindAt(0, 4), left);
    EXPECT_EQ(b.kindAt(1, 4), right);
    EXPECT_TRUE(b.trySwap({2, 0}, {3, 0}));
    EXPECT_EQ(b.cellOf(moved), (Board::Cell{2, 0}));
    EXPECT_EQ(b.findRuns().size(), 1u);
}

TEST(GemDropBoard, OnlyCellsSideBySideOrOneAboveTheOtherAreNeighbours) {
    struct Case {
        Board::Cell a, b;
        bool neighbours;
    };
    for (const Case& tc : std::vector<Case>{{{3, 3}, {4, 3}, true},
                                            {{3, 3}, {3, 2}, true},
                                            {{3, 3}, {4, 4}, false},
                                            {{3, 3}, {5, 3}, false},
                                            {{3, 3}, {3, 3}, false},
                                            {{0, 7}, {7, 0}, false}})
        EXPECT_EQ(Board::neighbours(tc.a, tc.b), tc.neighbours)
            << tc.a.col << "," << tc.a.row << " " << tc.b.col << "," << tc.b.row;
}

TEST(GemDropBoard, TheMoveTestNamesTheGemToMoveForEachPattern) {
    struct Case {
        std::string name;
        std::vector<Put> puts;
        Board::Cell move;
    };
    const std::vector<Case> cases = {
        {"GapInARow", {{2, 2, 9}, {4, 2, 9}, {3, 1, 9}}, {3, 1}},
        {"PairInARowFromBelow", {{2, 2, 9}, {3, 2, 9}, {4, 3, 9}}, {4, 3}},
        {"PairInARowFromTheEnd", {{2, 2, 9}, {3, 2, 9}, {5, 2, 9}}, {5, 2}},
        {"GapInAColumn", {{2, 2, 9}, {2, 4, 9}, {1, 3, 9}}, {1, 3}},
        {"PairInAColumnFromBelow", {{2, 2, 9}, {2, 3, 9}, {2, 5, 9}}, {2, 5}},
        {"PairAtTheEdgeLooksNoFurther", {{0, 0, 9}, {1, 0, 9}, {0, 7, 9}}, {0, 0}},
    };
    for (const Case& tc : cases) {
        Board b(sequence({0.0}));
        b.setKinds(with(deadBoard(), tc.puts));
        if (tc.name == "PairAtTheEdgeLooksNoFurther") {
            // Two of a kind with nothing in reach: still dead.
            EXPECT_FALSE(b.hasMove()) << tc.name;
            continue;
        }
        EXPECT_EQ(b.findMove(), tc.move) << tc.name;
    }
    Board dead(sequence({0.0}));
    dead.setKinds(deadBoard());
    EXPECT_TRUE(dead.findRuns().empty());
    EXPECT_FALSE(dead.hasMove());
}

TEST(GemDropBoard, ANewBoardHoldsNoRunAndAMove) {
    // A source that first draws every gem the same (all runs) must be drawn again.
    std::vector<double> draws(64, 0.0);
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> uni(0.0, 1.0);
    for (int i = 0; i < 64 * 50; ++i) draws.push_back(uni(gen));
    Board b(sequence(draws));
    b.fill();
    EXPECT_TRUE(b.findRuns().empty());
    EXPECT_TRUE(b.hasMove());
    EXPECT_GT(b.at(0, 0).id, 64);  // not a gem of the first, all-alike board

    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 g(seed);
        Board r([&] { return std::uniform_real_distribution<double>(0.0, 1.0)(g); });
        r.fill();
        EXPECT_TRUE(r.findRuns().empty());
        EXPECT_TRUE(r.hasMove());
        for (int c = 0; c < Board::SIZE; ++c)
            for (int row = 0; row < Board::SIZE; ++row) {
                EXPECT_GE(r.kindAt(c, row), 1);
                EXPECT_LE(r.kindAt(c, row), Board::KINDS);
            }
    }
}

TEST(GemDropBoard, DrawsAreTheFloorOfTheFractionTimesFiveAndStayInRange) {
    // 0 gives kind 1, just under 1 gives kind 5; a stray 1.0 or NaN still gives a kind.
    Board b(sequence({0.0, 0.1999, 0.2, 0.9999, 1.0, std::nan("")}));
    b.setKinds(with(chequer(), {{0, 7, 3}, {1, 7, 3}, {2, 7, 3}}));
    // Column 0 refills first; one new gem per column here, so six draws cover only three.
    auto step = b.removeMatches();
    ASSERT_EQ(step.refills.size(), 3u);
    EXPECT_EQ(step.refills[0].kind, 1);
    EXPECT_EQ(step.refills[1].kind, 1);
    EXPECT_EQ(step.refills[2].kind, 2);
    b.setKinds(with(chequer(), {{0, 7, 3}, {1, 7, 3}, {2, 7, 3}}));
    step = b.removeMatches();
    EXPECT_EQ(step.refills[0].kind, 5);
    EXPECT_EQ(step.refills[1].kind, 5);
    EXPECT_EQ(step.refills[2].kind, 1);
}

}  // namespace
