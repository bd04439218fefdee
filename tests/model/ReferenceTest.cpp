// The hidden-single search, the line and box techniques and the rating's base technique work on
// bit masks for speed. These tests compare them, on many board states, with plain
// transcriptions of the rules over the candidate arrays: same result, same cell, same
// candidates and state afterwards (and, for the rating's base, the same records in order).
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "ModelTestUtil.h"
#include "base/AutoreleasePool.h"
#include "model/CandidateMask.h"
#include "model/RatingSudoku.h"
#include "model/filter/Alternative.h"
#include "model/filter/ExclusiveFilter.h"
#include "model/filter/Filter.h"
#include "model/filter/GridFilter.h"
#include "model/filter/LineFilter.h"
#include "model/filter/RatingFilterBase.h"

using namespace modeltest;

namespace {

// Row i, column i and box i are tallied in one pass and then judged together. A return of 0 covers
// both "no single here" and "contradiction"; only STATE_ERROR on the board tells them apart, and
// cell is written only when a digit is returned.
int refFindOneAlternative(Sudoku* b, int* cell) {
    int** g = b->getData();
    int*** a = b->getAlternativeData();
    for (int i = 0; i < 9; ++i) {
        // Index u is 0 for the row, 1 for the column and 2 for the box; the second index is the
        // digit.
        int placed[3][10] = {}, count[3][10] = {}, first[3][10][2] = {};
        for (int k = 0; k < 9; ++k) {
            // For i = 4 and k = 7 these are (4, 7) in the row, (7, 4) in the column and, in box 4,
            // (3 + 2, 3 + 1) = (5, 4).
            int rc[3][2] = {{i, k}, {k, i}, {i / 3 * 3 + k / 3, i % 3 * 3 + k % 3}};
            for (int u = 0; u < 3; ++u) {
                int r = rc[u][0], c = rc[u][1];
                if (g[r][c]) {
                    ++placed[u][g[r][c]];
                    continue;
                }
                // The post-increment lets only the first candidate cell of a digit set first, so
                // when count ends at 1 that cell is the single.
                for (int d = 1; d <= 9; ++d)
                    if (a[r][c][d] && count[u][d]++ == 0) first[u][d][0] = r, first[u][d][1] = c;
            }
        }
        // Digits run outside and units inside, which fixes the single reported when several exist:
        // digit 2 in the box comes before digit 3 in the row. The search under test must keep this
        // order, since the cells are compared too.
        for (int d = 1; d <= 9; ++d)
            for (int u = 0; u < 3; ++u) {
                // With no candidate cell left, the digit must stand in the unit exactly once: 0
                // means it has nowhere to go, 2 means it is doubled.
                if (count[u][d] == 0 && placed[u][d] != 1) {
                    b->setState(Sudoku::STATE_ERROR);
                    return 0;
                }
                if (count[u][d] == 1) {
                    cell[0] = first[u][d][0];
                    cell[1] = first[u][d][1];
                    return d;
                }
            }
    }
    return 0;
}

// Removals take effect at once, so later digits and boxes are judged on the candidates that
// remain; the loop order is therefore part of the result. The return value is true only if some
// call of clearAlternative reported a change.
bool refLine(Sudoku* b) {
    int** g = b->getData();
    int*** a = b->getAlternativeData();
    bool changed = false;
    for (int d = 1; d <= 9; ++d)
        for (int box = 0; box < 9; ++box) {
            // Box 5, for example, has top = 3 and left = 6.
            int top = box / 3 * 3, left = box % 3 * 3, inRow[3] = {}, inCol[3] = {};
            bool placed = false;
            for (int k = 0; k < 9; ++k) {
                int r = top + k / 3, c = left + k % 3;
                if (g[r][c] == d) placed = true;
                if (g[r][c] == 0 && a[r][c][d]) ++inRow[k / 3], ++inCol[k % 3];
            }
            if (placed) continue;
            int rows = 0, row = 0, cols = 0, col = 0;
            // row and col keep the last line seen with a candidate, so they mean something only
            // when rows or cols is 1.
            for (int j = 0; j < 3; ++j) {
                if (inRow[j]) ++rows, row = j;
                if (inCol[j]) ++cols, col = j;
            }
            // A lone candidate is a hidden single and is left alone, hence at least 2. With d at
            // (0, 0) and (0, 1) in box 0, inRow is {2, 0, 0}, rows is 1 and columns 3 to 8 of row
            // 0 lose d.
            if (rows == 1 && inRow[row] >= 2)
                for (int c = 0; c < 9; ++c)
                    if ((c < left || c >= left + 3) && Filter::clearAlternative(b, top + row, c, d, 0))
                        changed = true;
            // The counts still hold after the row case, whose removals lie outside the box. Both
            // cases can't apply at once: two cells in one row of the box stand in two columns.
            if (cols == 1 && inCol[col] >= 2)
                for (int r = 0; r < 9; ++r)
                    if ((r < top || r >= top + 3) && Filter::clearAlternative(b, r, left + col, d, 0))
                        changed = true;
        }
    return changed;
}

// The reverse of refLine: a digit whose candidates in a line all lie in one box is cleared from
// that box's other lines. One candidate in the line is enough here. All rows are done for every
// digit before the first column.
bool refGrid(Sudoku* b) {
    int** g = b->getData();
    int*** a = b->getAlternativeData();
    bool changed = false;
    for (int dir = 0; dir < 2; ++dir)
        for (int d = 1; d <= 9; ++d)
            for (int k = 0; k < 9; ++k) {
                // seg is the third of the line last seen with a candidate, or -1 for none.
                // Candidates at l = 1 and l = 7 give thirds 0 and 2, so many is set and the line
                // is passed over.
                int seg = -1;
                bool many = false;
                for (int l = 0; l < 9; ++l) {
                    int r = dir ? l : k, c = dir ? k : l;
                    if (g[r][c] == 0 && a[r][c][d]) {
                        if (seg >= 0 && seg != l / 3) many = true;
                        seg = l / 3;
                    }
                }
                if (seg < 0 || many) continue;
                for (int l = 0; l < 9; ++l) {
                    // Walks the nine cells of the box. With dir = 0, k = 4 and seg = 2 it covers
                    // rows 3 to 5 and columns 6 to 8, and l = 7 gives (3 + 2, 6 + 1) = (5, 7).
                    int r = dir ? seg * 3 + l % 3 : k / 3 * 3 + l / 3;
                    int c = dir ? k / 3 * 3 + l / 3 : seg * 3 + l % 3;
                    // The claiming line keeps its own candidates.
                    if ((dir ? c : r) == k) continue;
                    if (g[r][c] == 0 && a[r][c][d] && Filter::clearAlternative(b, r, c, d, 0)) changed = true;
                }
            }
    return changed;
}

// Slot 0 of a cell, its candidate count, is compared along with the nine flags. The ASSERT leaves
// only this function at the first difference, so the calling test goes on.
void expectSameBoards(Sudoku* x, Sudoku* y, const std::string& what) {
    EXPECT_EQ(x->getState(), y->getState()) << what;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            for (int k = 0; k < 10; ++k)
                ASSERT_EQ(x->getAlternativeData()[r][c][k], y->getAlternativeData()[r][c][k])
                    << what << " " << r << c << k;
}

// Random states: a puzzle, a few random placements of candidates, then random removals.
Sudoku* randomState(const char* puzzle) {
    Sudoku* b = board(puzzle);
    b->getFilter()->filter(b, 1);
    int fills = static_cast<int>(lrand48() % 12);
    for (int n = 0; n < fills && !b->finished(); ++n) {
        int i = static_cast<int>(lrand48() % 81);
        // A filled or empty-handed cell uses up its turn, so fills is an upper limit. The test of
        // slot 0 is also what lets the loop below end: with no candidate it would draw digits
        // forever.
        if (b->getData()[i / 9][i % 9] || b->getAlternativeData()[i / 9][i % 9][0] == 0) continue;
        int d;
        do d = static_cast<int>(lrand48() % 9 + 1);
        while (!b->getAlternativeData()[i / 9][i % 9][d]);
        // The digit need not belong to a solution, so some states become contradictory, which the
        // hidden-single comparison wants as well.
        b->fill(i / 9, i % 9, d);
    }
    int removals = static_cast<int>(lrand48() % 120);
    for (int n = 0; n < removals; ++n) {
        int i = static_cast<int>(lrand48() % 81), d = static_cast<int>(lrand48() % 9 + 1);
        // Requiring more than one candidate keeps the removals from emptying a cell.
        if (b->getAlternativeData()[i / 9][i % 9][0] > 1)
            Filter::clearAlternativeWithoutAction(b, i / 9, i % 9, d);
    }
    // A later state left by the fills would otherwise be carried into the comparison as if the
    // technique had set it.
    if (b->getState() > Sudoku::STATE_READY) b->setState(Sudoku::STATE_READY);
    return b;
}

// A subset technique that notes every removal, in order.
class LoggedSubsets : public ExclusiveFilter {
  public:
    static LoggedSubsets* create(int count) {
        return gv::createObjectWith<LoggedSubsets>(
            [&](LoggedSubsets* f) { return f->initWithCount(count, 7); });
    }
    bool clearCell(Sudoku* board, int row, int col, int digit) override {
        // Row 2, column 5, digit 8 is logged as 258. The entry is made before the base call, so it
        // stands whatever that call returns.
        log.push_back(row * 100 + col * 10 + digit);
        return ExclusiveFilter::clearCell(board, row, col, digit);
    }
    std::vector<int> log;
};

// The subset technique unit by unit through the object entries of procExclusiveFilter.
bool refSubsets(ExclusiveFilter* f, Sudoku* b) {
    bool changed = false;
    // All rows come first, then all columns, then all boxes. A removal in one unit changes what
    // later units hold, so another order could give another log.
    for (int kind = 0; kind < 3; ++kind)
        for (int j = 0; j < 9; ++j) {
            gv::AutoreleaseScope scope;
            // Indexed by digit, with slot 0 unused; a digit without a candidate in the unit stays
            // null. The cells of each entry are added in the order of k.
            Alternative* entries[10] = {nullptr};
            for (int k = 0; k < 9; ++k) {
                int r = kind == 0 ? j : kind == 1 ? k : j / 3 * 3 + k / 3;
                int c = kind == 0 ? k : kind == 1 ? j : j % 3 * 3 + k % 3;
                if (b->getData()[r][c]) continue;
                for (int d = 1; d <= 9; ++d) {
                    if (!b->getAlternativeData()[r][c][d]) continue;
                    if (!entries[d]) entries[d] = Alternative::create(d);
                    entries[d]->add(r, c);
                }
            }
            if (f->procExclusiveFilter(b, entries)) changed = true;
        }
    return changed;
}

// The starts range from a board with no givens to one with few blanks; the tests take them in turn
// with round % 5.
const char* kPuzzles[] = {
    "4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........",
    "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..",
    ".................................................................................",
    "..3......4...8..36..8...1...4..6..73...9..........2..5..4.7..686........7..6..5..",
    ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4",
};

TEST(Reference, TechniquesMatchPlainTranscriptions) {
    srand48(99);
    // Both are made before the loop so that they outlive each round's AutoreleaseScope, and the
    // same two objects serve all the boards.
    LineFilter* line = LineFilter::create(2);
    GridFilter* claim = GridFilter::create(3);
    int singles = 0, errors = 0, lineChanges = 0, gridChanges = 0;
    for (int round = 0; round < 600; ++round) {
        gv::AutoreleaseScope scope;
        Sudoku* b = randomState(kPuzzles[round % 5]);
        Sudoku* x = Sudoku::createWithPuzzle(b);
        Sudoku* y = Sudoku::createWithPuzzle(b);

        int cx[2] = {-1, -1}, cy[2] = {-1, -1};
        int dx = x->findOneAlternative(cx), dy = refFindOneAlternative(y, cy);
        ASSERT_EQ(dx, dy) << round;
        // With 0 returned there is no cell to compare.
        if (dx) {
            EXPECT_TRUE(cx[0] == cy[0] && cx[1] == cy[1]) << round;
        }
        // This also compares the states, which separates a contradiction from a board without a
        // single.
        expectSameBoards(x, y, "hidden single");
        singles += dx != 0;
        errors += x->getState() == Sudoku::STATE_ERROR;

        // New boards are needed because the search above may have set STATE_ERROR on the old ones.
        x = Sudoku::createWithPuzzle(b);
        y = Sudoku::createWithPuzzle(b);
        bool lx = line->doFilter(x), ly = refLine(y);
        EXPECT_EQ(lx, ly) << round;
        expectSameBoards(x, y, "line");
        lineChanges += lx;

        // Goes on with the boards the line technique left, so claiming is also tried on candidates
        // that have been thinned out.
        bool gx = claim->doFilter(x), gy = refGrid(y);
        EXPECT_EQ(gx, gy) << round;
        expectSameBoards(x, y, "grid");
        gridChanges += gx;
    }
    // The states cover every outcome.
    EXPECT_GT(singles, 50);
    EXPECT_GT(errors, 5);
    EXPECT_GT(lineChanges, 50);
    EXPECT_GT(gridChanges, 50);
}

// The rating's base technique unit by unit: the digits of row i, then of column i and of box i
// when they hold any, recorded for every blank cell of the unit and applied with
// Filter::updataAlternatives. refills counts cells that had lost every candidate earlier in
// the same sweep when a unit reached them.
bool refRatingBase(RatingSudoku* b, int* refills) {
    bool changed = false;
    int** g = b->getData();
    // Marks cells met earlier in this sweep. A cell that was empty before the sweep began is thus
    // not counted as a refill at its first visit.
    bool reached[81] = {};
    for (int i = 0; i < 9; ++i)
        for (int u = 0; u < 3; ++u) {
            int used[10] = {0};
            if (u == 0)
                Filter::doRowFlag(g, i, used);
            else if (u == 1)
                Filter::doColumnFlag(g, i, used);
            else
                Filter::doGridFlag(g, i / 3 * 3, i % 3 * 3, used);
            // A row without digits is still recorded and applied, while an empty column or box
            // leaves no record. used[0] is nonzero once the unit holds a digit.
            if (u > 0 && used[0] == 0) continue;
            for (int k = 0; k < 9; ++k) {
                int r = u == 0 ? i : u == 1 ? k : i / 3 * 3 + k / 3;
                int c = u == 0 ? k : u == 1 ? i : i % 3 * 3 + k % 3;
                if (g[r][c]) continue;
                // Must come before the update, which may give the cell candidates again.
                if (reached[r * 9 + c] && b->getAlternativeData()[r][c][0] == 0) ++*refills;
                reached[r * 9 + c] = true;
                // The record is made whether or not the update changes the cell, at level 1 for
                // the row, 2 for the column and 3 for the box.
                b->addExistFlag(used, r, c, 1 + u);
                if (Filter::updataAlternatives(b, r, c, used, 1 + u)) changed = true;
            }
        }
    return changed;
}

TEST(Reference, RatingBaseMatchesTheUnitByUnitSweep) {
    srand48(5);
    RatingFilterBase* base = RatingFilterBase::create(1);
    int refills = 0, changes = 0;
    for (int round = 0; round < 400; ++round) {
        gv::AutoreleaseScope scope;
        Sudoku* b = randomState(kPuzzles[round % 5]);
        RatingSudoku* x = RatingSudoku::createWithOnlyData(b->getData(), 0);
        RatingSudoku* y = RatingSudoku::createWithOnlyData(b->getData(), 0);
        // Even rounds start a step (no candidates at all); odd ones keep the state's candidates
        // and give a few blank cells arbitrary ones, digits of their units included.
        for (int i = 0; i < 81; ++i) {
            int* from = b->getAlternativeData()[i / 9][i % 9];
            int* tx = x->getAlternativeData()[i / 9][i % 9];
            int* ty = y->getAlternativeData()[i / 9][i % 9];
            // Slot 0 is copied with the flags so that count and flags stay in step.
            for (int k = 0; k < 10; ++k) tx[k] = round % 2 ? from[k] : 0;
            if (round % 2 && !b->getData()[i / 9][i % 9] && lrand48() % 6 == 0) {
                // The mask keeps bits 1 to 9. A draw of 37 (bits 0, 2 and 5) becomes 36, so the
                // cell gets 2 and 5 and a count of 2; a mask of 0 leaves the cell without
                // candidates.
                int mask = static_cast<int>(lrand48() % 1024) & 0x3fe;
                tx[0] = 0;
                for (int d = 1; d <= 9; ++d) {
                    tx[d] = mask >> d & 1;
                    tx[0] += tx[d];
                }
            }
            // Copied from tx after the random change, so both boards start alike.
            for (int k = 0; k < 10; ++k) ty[k] = tx[k];
        }
        bool cx = base->doFilter(x), cy = refRatingBase(y, &refills);
        ASSERT_EQ(cx, cy) << round;
        changes += cx;
        expectSameBoards(x, y, "rating base");
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                // Equal counts come first, so that the index k below is valid on both boards.
                ASSERT_EQ(x->existFlagCount(r, c), y->existFlagCount(r, c)) << round << " " << r << c;
                for (int k = 0; k < x->existFlagCount(r, c); ++k) {
                    const int level = y->existFlagLevel(r, c, k);
                    ASSERT_EQ(x->existFlagLevel(r, c, k), level) << round << " " << r << c << " record " << k;
                    // The digits of a record are looked up by its level, not by its position k.
                    ASSERT_EQ(x->existMask(r, c, level), y->existMask(r, c, level)) << round << " " << r << c;
                }
            }
    }
    // Both paths of a cell were taken: losing candidates, and a cell emptied earlier in the sweep
    // getting every digit its next unit lacks.
    EXPECT_GT(changes, 200);
    EXPECT_GT(refills, 20);
}

TEST(Reference, SubsetsMatchTheObjectSearch) {
    srand48(7);
    int changes = 0;
    for (int round = 0; round < 600; ++round) {
        gv::AutoreleaseScope scope;
        Sudoku* b = randomState(kPuzzles[round % 5]);
        for (int size = 2; size <= 3; ++size) {
            // New techniques for each size start with empty logs, and new boards keep the removals
            // of size 2 out of the run for size 3.
            LoggedSubsets* masks = LoggedSubsets::create(size);
            LoggedSubsets* objects = LoggedSubsets::create(size);
            Sudoku* x = Sudoku::createWithPuzzle(b);
            Sudoku* y = Sudoku::createWithPuzzle(b);
            bool cx = masks->doFilter(x), cy = refSubsets(objects, y);
            EXPECT_EQ(cx, cy) << round;
            // Comparing the logs catches a search that reaches the same board by removing
            // candidates in another order.
            EXPECT_EQ(masks->log, objects->log) << round << " size " << size;
            expectSameBoards(x, y, "subsets");
            changes += cx;
        }
    }
    EXPECT_GT(changes, 50);
}

}  // namespace

namespace {

// Slot 0 holds the count and slots 1 to 9 the flags. The mask takes any nonzero flag as set, so 2
// and -1 give bits too, and it is left to consistent to reject them. In the last case 2 + 2 - 1 =
// 3 matches both the count and the three bits of 0xe, so only a check of each flag finds the
// fault.
TEST(Reference, CandidateMasksAndConsistency) {
    struct Case {
        int cell[10];
        uint16_t mask;
        bool consistent;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, true},
        {{2, 1, 0, 0, 0, 0, 0, 0, 0, 1}, (1 << 1) | (1 << 9), true},
        {{9, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0x3fe, true},
        {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0}, 1 << 5, true},
        {{2, 0, 0, 0, 0, 1, 0, 0, 0, 0}, 1 << 5, false},  // count disagrees
        {{1, 0, 0, 2, 0, 0, 0, 0, 0, 0}, 1 << 3, false},  // a flag that is not 0/1
        {{1, 0, 0, 0, 0, 0, 0, 0, 0, -1}, 1 << 9, false},
        {{3, 2, 2, -1, 0, 0, 0, 0, 0, 0}, 0xe, false},  // sums agree, flags do not
    };
    for (const Case& c : cases) {
        EXPECT_EQ(candidate_mask::of(c.cell), c.mask);
        EXPECT_EQ(candidate_mask::consistent(c.cell, candidate_mask::of(c.cell)), c.consistent) << c.cell[0];
    }
    // Digit 5 gives 0x20, while -1, 0 and 10 lie outside 1 to 9 and must give 0 instead of a
    // shift.
    for (int v = -1; v <= 10; ++v)
        EXPECT_EQ(candidate_mask::placedBit(v), v >= 1 && v <= 9 ? 1u << v : 0u) << v;
}

}  // namespace
