/*
 * Holds the Gem Drop board as ids and kinds, without any display. Cells are indexed by column,
 * then row, with row 0 at the top, and id 0 marks an empty cell. A turn goes through trySwap and
 * then removeMatches, which takes out the runs, lets the gems above fall and refills the columns.
 * Its Step lists the bursts and new gems in order. Falls and refills can form new runs, which wait
 * for another call of removeMatches.
 */
#include "games/GemDropBoard.h"

#include <cmath>
#include <utility>

namespace {

struct Offset {
    int dc;
    int dr;
};
// Offsets are counted from the gem under test. With mustHave in place, a gem of the same kind at
// one of the alternatives completes three in a line by moving one cell.
struct Pattern {
    Offset mustHave;
    std::vector<Offset> alternatives;
};

// Two of a kind in a line (or with a gap), and where a third of that kind may come from.
const std::array<Pattern, 4>& patterns() {
    // In the first pattern, gems at columns 3 and 5 of a row leave a gap at 4, which a gem
    // directly above or below that gap can fill.
    static const std::array<Pattern, 4> p = {{
        {{2, 0}, {{1, -1}, {1, 1}}},
        {{1, 0}, {{-1, -1}, {-1, 1}, {-2, 0}, {2, -1}, {2, 1}, {3, 0}}},
        {{0, 2}, {{1, 1}, {-1, 1}}},
        {{0, 1}, {{-1, -1}, {1, -1}, {0, -2}, {-1, 2}, {1, 2}, {0, 3}}},
    }};
    return p;
}

}  // namespace

GemDropBoard::GemDropBoard(Random random) : random_(std::move(random)) {}

int GemDropBoard::draw() {
    double f = random_ ? random_() : 0.0;
    // A source that strays out of [0, 1) still gives a kind on the board.
    if (!(f >= 0.0)) f = 0.0;
    // With five kinds, 0.5 gives floor(2.5) = 2 and so kind 3; kinds start at 1.
    int k = static_cast<int>(std::floor(f * KINDS));
    if (k >= KINDS) k = KINDS - 1;
    return k + 1;
}

void GemDropBoard::fill() {
    // The whole board is drawn again until it has no ready run and at least one possible move.
    do {
        for (int c = 0; c < SIZE; ++c)
            for (int r = 0; r < SIZE; ++r) cells_[c][r] = Gem{newId(), draw()};
    } while (!findRuns().empty() || !hasMove());
}

void GemDropBoard::setKinds(const std::array<std::array<int, SIZE>, SIZE>& kinds) {
    // The argument is indexed by row first and the cells by column first, so a table written out
    // in code reads like the board. Runs and missing moves are not checked here.
    for (int c = 0; c < SIZE; ++c)
        for (int r = 0; r < SIZE; ++r) cells_[c][r] = Gem{newId(), kinds[r][c]};
}

std::optional<GemDropBoard::Cell> GemDropBoard::cellOf(int id) const {
    // Without this check, id 0 would find the first empty cell.
    if (id == 0) return std::nullopt;
    for (int c = 0; c < SIZE; ++c)
        for (int r = 0; r < SIZE; ++r)
            if (cells_[c][r].id == id) return Cell{c, r};
    return std::nullopt;
}

int GemDropBoard::kindOf(int id) const {
    auto cell = cellOf(id);
    return cell ? cells_[cell->col][cell->row].kind : 0;
}

std::vector<GemDropBoard::Run> GemDropBoard::findRuns() const {
    std::vector<Run> runs;
    // Along one line: from each start, the gem there and every following one of its kind.
    const auto scan = [&](auto gemAt) {
        for (int start = 0; start < SCAN_STARTS;) {
            const Gem& first = gemAt(start);
            Run run;
            if (first.id != 0) {
                run.push_back(first.id);
                for (int i = start + 1; i < SIZE && gemAt(i).id != 0 && gemAt(i).kind == first.kind;
                     ++i)
                    run.push_back(gemAt(i).id);
            }
            if (run.size() >= 3) {
                // Jumping past the run reports four in a line once, not also as three.
                start += static_cast<int>(run.size());
                runs.push_back(std::move(run));
            } else {
                ++start;
            }
        }
    };
    // Rows are scanned before columns. A gem where two runs cross appears in both, under the same
    // id.
    for (int r = 0; r < SIZE; ++r) scan([&](int c) -> const Gem& { return cells_[c][r]; });
    for (int c = 0; c < SIZE; ++c) scan([&](int r) -> const Gem& { return cells_[c][r]; });
    return runs;
}

bool GemDropBoard::kindMatches(int col, int row, int kind) const {
    if (col < 0 || col >= SIZE || row < 0 || row >= SIZE) return false;
    return cells_[col][row].id != 0 && cells_[col][row].kind == kind;
}

std::optional<GemDropBoard::Cell> GemDropBoard::findMove() const {
    for (int c = 0; c < SIZE; ++c) {
        for (int r = 0; r < SIZE; ++r) {
            if (cells_[c][r].id == 0) continue;
            const int k = cells_[c][r].kind;
            for (const Pattern& p : patterns()) {
                if (!kindMatches(c + p.mustHave.dc, r + p.mustHave.dr, k)) continue;
                // The result is the cell of the gem to move, not the cell it should move to.
                // Columns are searched from the left and each from the top, so the same board
                // gives the same move.
                for (const Offset& alt : p.alternatives)
                    if (kindMatches(c + alt.dc, r + alt.dr, k)) return Cell{c + alt.dc, r + alt.dr};
            }
        }
    }
    return std::nullopt;
}

bool GemDropBoard::neighbours(Cell a, Cell b) {
    const int dc = std::abs(a.col - b.col);
    const int dr = std::abs(a.row - b.row);
    // Diagonal cells and a cell paired with itself are not neighbours.
    return (dc == 1 && dr == 0) || (dc == 0 && dr == 1);
}

void GemDropBoard::swapCells(Cell a, Cell b) {
    // Id and kind travel together, so an id keeps naming the same gem wherever it moves.
    std::swap(cells_[a.col][a.row], cells_[b.col][b.row]);
}

bool GemDropBoard::trySwap(Cell a, Cell b) {
    swapCells(a, b);
    // Looks for runs on the whole board, so the answer speaks for this swap only if there were
    // none before. The cells are not tested for being neighbours; that is left to the caller. On
    // success the runs stay in place for removeMatches.
    if (!findRuns().empty()) return true;
    swapCells(a, b);
    return false;
}

void GemDropBoard::knockOn(Cell emptied) {
    // Has to go upwards, so that each gem drops into a cell already vacated. With row 5 emptied
    // and gems in rows 4 and 3, these end in rows 5 and 4 and row 3 is left empty.
    for (int r = emptied.row - 1; r >= 0; --r) {
        Gem& above = cells_[emptied.col][r];
        if (above.id == 0) continue;
        cells_[emptied.col][r + 1] = above;
        above = Gem{};
    }
}

GemDropBoard::Step GemDropBoard::removeMatches() {
    Step step;
    step.runs = findRuns();
    for (const Run& run : step.runs) {
        // The points are per gem: each gem of a run of three earns 2 times the multiplier, 6 times
        // in all, while a run of four brings 4 * 3 = 12 times.
        const int points = (static_cast<int>(run.size()) - 1) * MATCH_SCORE_MULTIPLIER;
        for (int id : run) {
            // Runs hold ids because earlier removals may have moved a gem down; the burst records
            // the cell where it stands now.
            auto cell = cellOf(id);
            if (!cell) continue;  // shared with an earlier run: gone already, counted once
            step.bursts.push_back(Burst{id, cells_[cell->col][cell->row].kind, *cell, points});
            step.points += points;
            cells_[cell->col][cell->row] = Gem{};
            // The cell must be cleared first, since knockOn writes the gem above over it.
            knockOn(*cell);
        }
    }
    // Refilling waits until all runs are gone, so new gems take no part in this step's matches.
    fillGaps(step);
    return step;
}

void GemDropBoard::fillGaps(Step& step) {
    for (int c = 0; c < SIZE; ++c) {
        // Numbers the new gems of one column from the lowest up: gaps in rows 2, 1 and 0 get 0, 1
        // and 2.
        int n = 0;
        for (int r = SIZE - 1; r >= 0; --r) {
            if (cells_[c][r].id != 0) continue;
            cells_[c][r] = Gem{newId(), draw()};
            step.refills.push_back(NewGem{cells_[c][r].id, cells_[c][r].kind, Cell{c, r}, n++});
        }
    }
}
