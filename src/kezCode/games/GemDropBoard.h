#pragma once
// The rules of Gem Drop without any display: an 8 x 8 board of gems of five kinds, runs of 3 or
// more in a row or a column, swaps, the removal step (score, the fall above each burst gem, the
// refill from above) and the test whether any swap can still form a run.
//
// Gems keep an id for their whole life on the board, so the display can follow each one as it
// moves from cell to cell. The random source gives a fraction in [0, 1); the game uses a uniform
// one, tests hand in their own sequence.
#include <array>
#include <functional>
#include <optional>
#include <vector>

class GemDropBoard {
public:
    static constexpr int SIZE = 8;         // columns and rows
    static constexpr int SCAN_STARTS = 6;  // start positions 0..5 scanned in each line
    static constexpr int KINDS = 5;
    static constexpr int MATCH_SCORE_MULTIPLIER = 50;
    static constexpr int TIME_BONUS_SCORE = 899;

    using Random = std::function<double()>;

    struct Cell {
        int col = 0;
        int row = 0;
        bool operator==(const Cell&) const = default;
    };
    struct Gem {
        int id = 0;    // 0: an empty cell
        int kind = 0;  // 1..5
    };
    // A run: the ids of its gems, in scan order.
    using Run = std::vector<int>;

    struct Burst {
        int id;
        int kind;
        Cell cell;  // where it stood when it burst
        int points;
    };
    struct NewGem {
        int id;
        int kind;
        Cell cell;
        int stackIndex;  // 0 for the lowest new gem of its column
    };
    struct Step {
        std::vector<Run> runs;
        std::vector<Burst> bursts;
        std::vector<NewGem> refills;
        int points = 0;
        bool timeBonus() const { return points >= TIME_BONUS_SCORE; }
    };

    explicit GemDropBoard(Random random);

    // A new board, drawn column by column and row by row, again and again until it holds no run
    // and at least one move.
    void fill();
    // Sets the kinds directly, kinds[row][col]; for tests and replays. Ids are renumbered.
    void setKinds(const std::array<std::array<int, SIZE>, SIZE>& kinds);

    const Gem& at(int col, int row) const { return cells_[col][row]; }
    int kindAt(int col, int row) const { return cells_[col][row].kind; }
    std::optional<Cell> cellOf(int id) const;
    int kindOf(int id) const;

    // Rows first, then columns; a gem in a row run and a column run is in both.
    std::vector<Run> findRuns() const;
    // The gem to move for the first pattern that holds, scanning column by column; none when no
    // swap can form a run.
    std::optional<Cell> findMove() const;
    bool hasMove() const { return findMove().has_value(); }

    static bool neighbours(Cell a, Cell b);
    // Exchanges the two cells' gems.
    void swapCells(Cell a, Cell b);
    // A swap stands when the board then holds any run; otherwise it is undone and false returned.
    bool trySwap(Cell a, Cell b);

    // Bursts every run found, scoring (L - 1) x 50 for each gem of a run of L still on the board,
    // drops the gems above each burst gem by one cell, and refills the empty cells from above.
    Step removeMatches();

private:
    int draw();
    int newId() { return ++lastId_; }
    void knockOn(Cell emptied);
    void fillGaps(Step& step);
    bool kindMatches(int col, int row, int kind) const;

    Random random_;
    std::array<std::array<Gem, SIZE>, SIZE> cells_{};  // [col][row]
    int lastId_ = 0;
};
