// The board's puzzle generator: random complete grids, carving them down while every removed
// digit stays deducible, and scattering random givens until exactly one solution remains.
#include <cstdint>
#include <cstdlib>
#include <new>

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "model/BitBoard.h"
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

// Random digits placed the way addNumberWithRandom places them (the same draws, the same
// cells, the same outcome of every draw), with the digits of every row, column and box kept as
// masks and the blank cells as a list in row-major order, so a draw needs no scan of the grid.
class Scatter {
  public:
    explicit Scatter(int** grid) : grid_(grid) {
        DataUtils::clearData(grid);
        for (int i = 0; i < 81; ++i) blanks_[i] = static_cast<uint8_t>(i);
    }

    // addNumberWithRandom(grid, placed) with placed the number of digits placed so far.
    bool addNumber() {
        const int placed = 81 - blankCount_;
        if (placed >= 81) return false;
        const int k = static_cast<int>(lrand48() % (81 - placed));
        const int i = blanks_[k];
        const int digit = static_cast<int>(lrand48() % 9) + 1;
        const int row = i / 9, col = i % 9, box = row / 3 * 3 + col / 3;
        const int bit = 1 << digit;
        if ((rows_[row] | cols_[col] | boxes_[box]) & bit) return false;
        grid_[row][col] = digit;
        rows_[row] |= bit;
        cols_[col] |= bit;
        boxes_[box] |= bit;
        for (int j = k; j + 1 < blankCount_; ++j) blanks_[j] = blanks_[j + 1];
        --blankCount_;
        return true;
    }

    // True when some blank cell accepts some digit.
    bool anyPlacement() const {
        for (int k = 0; k < blankCount_; ++k) {
            const int i = blanks_[k], row = i / 9, col = i % 9;
            if ((rows_[row] | cols_[col] | boxes_[row / 3 * 3 + col / 3]) != kAllDigits) return true;
        }
        return false;
    }

  private:
    static constexpr int kAllDigits = 0x3fe;
    int** grid_;
    uint8_t blanks_[81];
    int blankCount_ = 81;
    int rows_[9] = {}, cols_[9] = {}, boxes_[9] = {};
};

// Clears grid and places `count` random digits. False at a dead end (a grid in which no blank
// accepts any digit), where the draws could never succeed.
bool placeRandomDigits(int** grid, int count) {
    Scatter scatter(grid);
    int placed = 0, misses = 0;
    while (placed < count) {
        if (scatter.addNumber()) {
            ++placed;
            misses = 0;
        } else if (++misses % kDeadEndCheck == 0 && !scatter.anyPlacement()) {
            return false;
        }
    }
    return true;
}

// Boards searched at most by the solution count that screens scattered givens.
constexpr long kScreenBudget = 20000;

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
        // Most scattered grids have no solution or several. A grid the count shows to be one of
        // them could never end solved below, so it is drawn again without building its board;
        // one it cannot settle within its budget goes to the board's solve as every grid did.
        if (int count = bit_board::countSolutions(grid[0], kScreenBudget); count == 0 || count == 2) continue;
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
