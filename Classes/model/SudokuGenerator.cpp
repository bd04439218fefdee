// The board's puzzle generator: random complete grids, carving them down while every removed
// digit stays deducible, and scattering random givens until exactly one solution remains.
#include <cstdlib>
#include <new>

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "model/DataUtils.h"
#include "model/FinderSearch.h"
#include "model/Solution.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"
#include "model/filter/Filter.h"

namespace {

// Fewer givens never have exactly one solution, so scattering them could only run out of time.
constexpr int kMinUniqueGivens = 17;
// Every this many failed draws in a row, the placement loop checks for a dead end.
constexpr int kDeadEndCheck = 64;

// True when some blank cell of grid accepts some digit.
bool anyPlacement(int** grid) {
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (grid[r][c] == 0)
                for (int d = 1; d <= 9; ++d)
                    if (Sudoku::canBeNumber(grid, r, c, d)) return true;
    return false;
}

// Clears grid and places `count` random digits. False at a dead end (a grid in which no blank
// accepts any digit), where the draws could never succeed.
bool placeRandomDigits(int** grid, int count) {
    DataUtils::clearData(grid);
    int placed = 0, misses = 0;
    while (placed < count) {
        if (Sudoku::addNumberWithRandom(grid, placed)) {
            ++placed;
            misses = 0;
        } else if (++misses % kDeadEndCheck == 0 && !anyPlacement(grid)) {
            return false;
        }
    }
    return true;
}

}  // namespace

Sudoku* Sudoku::create(int givens, bool fromSolvedGrid) {
    return gv::createObjectWith<Sudoku>([&](Sudoku* b) { return b->init(givens, fromSolvedGrid); });
}

SudokuData* Sudoku::createSolvedPuzzle() {
    int** grid = DataUtils::createData();
    while (true) {
        if (!placeRandomDigits(grid, 20)) continue;
        gv::AutoreleaseScope scope;
        Sudoku* board = createWithOnlyData(grid, 0);
        if (!board) continue;
        board->setFilterType(0);
        board->updateBeginTime();
        board->setTimeout(0.1f);
        // The finder pipeline's search on bit boards: the same tree, the same outcome.
        FinderSearch::findOneSolution(board);
        int** found = board->getSolution() ? board->getSolution()->solutions()[0] : nullptr;
        if (board->getState() == STATE_FOUND && found) {
            DataUtils::copyData(found, grid);
            break;
        }
    }
    SudokuData* result = SudokuData::create(grid);
    DataUtils::destroyData(grid);
    return result;
}

bool Sudoku::init(int givens, bool fromSolvedGrid) {
    // The plain set-up (default pipeline) also for derived boards: they install their own
    // pipeline once the puzzle is made.
    if (!Sudoku::init()) return false;
    if (fromSolvedGrid) {
        SudokuData* solved = createSolvedPuzzle();
        if (!solved) return false;
        resetToData(solved->getData());
        // 81 or more givens keep the whole grid (a target of 0 would remove all it can).
        if (givens < 81) generatePuzzle(81 - givens);
        // The carved grid becomes the givens too.
        SudokuData* carved = SudokuData::create(data_);
        if (!carved) return false;
        resetToData(carved->getData());
        return true;
    }
    if (givens < kMinUniqueGivens || givens > 81) {
        gv::log("Sudoku::create: no puzzle with %d scattered givens can have one solution", givens);
        return false;
    }
    // Attempts are bounded by this board's own time limit, counted from init().
    int** grid = DataUtils::createData();
    bool found = false;
    while (!found && !timeIsUp()) {
        if (!placeRandomDigits(grid, givens)) continue;
        gv::AutoreleaseScope scope;
        Sudoku* test = createWithOnlyData(grid, 0);
        if (!test) continue;
        test->setTimeout(0.2f);
        test->fillAllInternal();
        if (test->getState() == STATE_SOLVED) {
            resetToData(grid);
            found = true;
        }
    }
    DataUtils::destroyData(grid);
    if (!found)
        gv::log("Sudoku::create: no puzzle with %d scattered givens found within %.1f s", givens, timeout_);
    return found;
}

void Sudoku::generatePuzzle(int target) {
    int failures = 0;
    while (target <= 0 || blankCount_ < target) {
        if (addBlankWithRandom())
            failures = 0;
        else
            ++failures;
        if (failures > 10) {
            while ((target <= 0 || blankCount_ < target) && addBlankWithOrder()) {
            }
            break;
        }
    }
    clearAlternatives();
}

bool Sudoku::addNumberWithRandom(int** grid, int placed) {
    if (placed < 0 || placed >= 81) return false;
    int k = static_cast<int>(lrand48() % (81 - placed));
    for (int i = 0; i < 81; ++i) {
        int row = i / 9, col = i % 9;
        if (grid[row][col] != 0) continue;
        if (k-- > 0) continue;
        int digit = static_cast<int>(lrand48() % 9) + 1;
        if (!canBeNumber(grid, row, col, digit)) return false;
        grid[row][col] = digit;
        return true;
    }
    return false;
}

bool Sudoku::canBeNumber(int** grid, int row, int col, int digit) {
    for (int i = 0; i < 9; ++i) {
        if (i != col && grid[row][i] == digit) return false;
        if (i != row && grid[i][col] == digit) return false;
        int br = row / 3 * 3 + i / 3, bc = col / 3 * 3 + i % 3;
        if ((br != row || bc != col) && grid[br][bc] == digit) return false;
    }
    return true;
}

bool Sudoku::addBlankWithRandom() {
    int filled = 81 - blankCount_;
    if (filled <= 0) return false;
    int k = static_cast<int>(lrand48() % filled);
    for (int i = 0; i < 81; ++i) {
        if (data_[i / 9][i % 9] == 0) continue;
        if (k-- == 0) return addBlank(i / 9, i % 9);
    }
    return false;
}

bool Sudoku::addBlankWithOrder() {
    for (int i = 0; i < 81; ++i)
        if (data_[i / 9][i % 9] != 0 && addBlank(i / 9, i % 9)) return true;
    return false;
}

bool Sudoku::addBlank(int row, int col) {
    if (!canBeBlank(row, col)) return false;
    fillBlank(row, col);
    return true;
}

bool Sudoku::canBeBlank(int row, int col) {
    int digit = data_[row][col];
    if (digit == 0) return false;
    fillBlank(row, col);
    clearAlternatives();
    while (filter_ && filter_->filter(this, 162)) {
        if (canBeConfirmed(digit, row, col)) {
            fill(row, col, digit);
            return true;
        }
    }
    fill(row, col, digit);
    return false;
}

bool Sudoku::canBeConfirmed(int digit, int row, int col) {
    if (isUniqueAlternative(row, col) || isOnlyOneAlternative(digit, row, col)) return true;
    gv::AutoreleaseScope scope;
    Sudoku* trial = createWithPuzzle(this);
    return trial && trial->fillUntil(digit, row, col);
}

bool Sudoku::fillUntil(int digit, int row, int col) {
    while (data_[row][col] == 0) {
        if (!fillOne(162)) return false;
        if (data_[row][col] != 0) break;
        if (isUniqueAlternative(row, col) || isOnlyOneAlternative(digit, row, col)) {
            fill(row, col, digit);
            break;
        }
    }
    return true;
}
