// The puzzle generator: complete grids, carved and scattered puzzles, and its helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "RatingFixtures.h"
#include "TestSupport.h"
#include "base/AutoreleasePool.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"

using namespace ratingtest;

namespace {

// Counts the filled cells; a blank is stored as 0.
int givens(int** grid) {
    return 81 - Sudoku::blankCount(grid);
}

// Solves a copy of grid on a fresh board: 1 for exactly one solution.
int solveCopy(int** grid) {
    // Depth 0 selects the default trial limit of 81.
    Sudoku* check = Sudoku::createWithOnlyData(grid, 0);
    return check->fillAll(120.0f);
}

// Compares values through the row pointers, so two grids with separate storage can be equal.
bool sameGrid(int** a, int** b) {
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (a[r][c] != b[r][c]) return false;
    return true;
}

}  // namespace

TEST(GeneratorTest, SolvedPuzzlesAreCompleteValidGrids) {
    for (long seed : {1L, 2L}) {
        gv::AutoreleaseScope scope;
        srand48(seed);
        SudokuData* solved = Sudoku::createSolvedPuzzle();
        ASSERT_NE(solved, nullptr);
        int** g = solved->getData();
        EXPECT_EQ(Sudoku::blankCount(g), 0) << seed;
        for (int i = 0; i < 9; ++i) {
            EXPECT_TRUE(Sudoku::rowValid(g, i)) << seed;
            EXPECT_TRUE(Sudoku::columnValid(g, i)) << seed;
            // The index is turned into the top left corner of a box: 5 gives row 3 and column 6.
            EXPECT_TRUE(Sudoku::gridValid(g, i / 3 * 3, i % 3 * 3)) << seed;
        }
    }
}

TEST(GeneratorTest, CarvedPuzzleAgreesWithItsGridAndHasOneSolution) {
    gv::AutoreleaseScope scope;
    srand48(21);
    // Carving as create(30, true) does, from a grid kept for comparison.
    SudokuData* solved = Sudoku::createSolvedPuzzle();
    Sudoku* carving = Sudoku::createWithOnlyData(solved->getData(), 0);
    // The argument is the number of blanks to aim for, here 51. Carving can end with fewer when no
    // further digit can go without losing the single solution, so the checks ask for at least 30
    // givens, not exactly 30.
    carving->generatePuzzle(81 - 30);
    int** carved = carving->getData();
    EXPECT_GE(givens(carved), 30);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (carved[r][c]) {
                // Carving may only take digits away, so whatever is left has to match the solved
                // grid at the same place.
                EXPECT_EQ(carved[r][c], solved->getData()[r][c]) << r << "," << c;
            }
    EXPECT_EQ(solveCopy(carved), Sudoku::RESULT_UNIQUE);

    Sudoku* board = Sudoku::create(30, true);
    ASSERT_NE(board, nullptr);
    // The board is handed over as new, with its working grid equal to its source grid, so nothing
    // from the solving done while carving may remain in it.
    EXPECT_EQ(board->getState(), Sudoku::STATE_NEW);
    EXPECT_TRUE(sameGrid(board->getSourceData(), board->getData()));
    EXPECT_EQ(board->getSourceBlankCount(), board->getBlankCount());
    EXPECT_GE(givens(board->getSourceData()), 30);
    EXPECT_EQ(solveCopy(board->getSourceData()), Sudoku::RESULT_UNIQUE);

    Sudoku* full = Sudoku::create(81, true);  // nothing to remove
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(givens(full->getSourceData()), 81);
    EXPECT_TRUE(full->isValid());
}

TEST(GeneratorTest, ScatteredPuzzleHasExactGivensAndOneSolution) {
    // With the real time stopped no time limit decides an attempt: the seed alone does.
    gvtest::SteppingSystemClock stopped(0.0);
    for (int g : {26, 32}) {
        gv::AutoreleaseScope scope;
        srand48(g);
        Sudoku* board = Sudoku::create(g, false);
        ASSERT_NE(board, nullptr) << g;
        // Unlike carving, scattering has to meet the requested number exactly.
        EXPECT_EQ(givens(board->getSourceData()), g);
        EXPECT_EQ(board->getState(), Sudoku::STATE_NEW);
        EXPECT_EQ(solveCopy(board->getSourceData()), Sudoku::RESULT_UNIQUE) << g;

        // The same seed gives the same puzzle.
        srand48(g);
        Sudoku* again = Sudoku::create(g, false);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(sameGrid(again->getSourceData(), board->getSourceData()));
    }
}

// Scattering draws, places and keeps exactly what drawing with addNumberWithRandom and testing
// every grid on its own board gives: the same puzzle from the same seed, although most grids are
// now turned down by a count of their solutions before any board is built.
TEST(GeneratorTest, ScatteringKeepsTheDrawsOfThePlainWay) {
    gvtest::SteppingSystemClock stopped(0.0);
    for (int g : {22, 25}) {
        gv::AutoreleaseScope scope;
        srand48(100 + g);
        Sudoku* made = Sudoku::create(g, false);
        ASSERT_NE(made, nullptr) << g;

        srand48(100 + g);
        int** grid = DataUtils::createData();
        for (bool found = false; !found;) {
            DataUtils::clearData(grid);
            for (int placed = 0; placed < g;)
                if (Sudoku::addNumberWithRandom(grid, placed)) ++placed;
            gv::AutoreleaseScope attempt;
            Sudoku* test = Sudoku::createWithOnlyData(grid, 0);
            test->setTimeout(0.2f);
            test->fillAllInternal();
            found = test->getState() == Sudoku::STATE_SOLVED;
        }
        EXPECT_TRUE(sameGrid(made->getSourceData(), grid)) << g;
        DataUtils::destroyData(grid);
    }
}

// No grid with 16 givens has a single solution, so a search for one could not succeed, and 82 is
// more than the grid has cells. Such requests return null, which callers have to expect.
TEST(GeneratorTest, ScatteringTooFewGivensFailsAtOnce) {
    gv::AutoreleaseScope scope;
    EXPECT_EQ(Sudoku::create(16, false), nullptr);
    EXPECT_EQ(Sudoku::create(0, false), nullptr);
    EXPECT_EQ(Sudoku::create(82, false), nullptr);
}

TEST(GeneratorTest, RemovingToTheEndLeavesNoRemovableDigit) {
    gv::AutoreleaseScope scope;
    srand48(4);
    Sudoku* board = Sudoku::createWithOnlyData(grid(kSolved)->getData(), 0);
    // A target of 0 means carving on until no digit can be removed, not leaving the grid full,
    // hence the check for more than 45 blanks.
    board->generatePuzzle(0);
    EXPECT_EQ(board->getState(), Sudoku::STATE_NEW);
    EXPECT_GT(board->getBlankCount(), 45);
    EXPECT_TRUE(board->validate());
    // This copy is taken before the removal tests below, so it can show whether they changed the
    // board.
    SudokuData* carved = SudokuData::create(board->getData());
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (board->getData()[r][c]) {
                // Every remaining digit is needed: removing any one of them would allow a second
                // solution. canBeBlank works on the board itself, so it has to restore the digit
                // before it returns.
                EXPECT_FALSE(board->canBeBlank(r, c)) << r << "," << c;
            }
    EXPECT_TRUE(sameGrid(board->getData(), carved->getData()));  // the tests put every digit back
    EXPECT_EQ(solveCopy(carved->getData()), Sudoku::RESULT_UNIQUE);
}

TEST(GeneratorTest, RandomPlacementFollowsTheRules) {
    gv::AutoreleaseScope scope;
    SudokuData* full = grid(kSolved);
    // The second argument is the number of digits already placed. With 81 the grid counts as full;
    // with 80 a place should be free, but this grid has none, and the call must return false
    // instead of searching on.
    EXPECT_FALSE(Sudoku::addNumberWithRandom(full->getData(), 81));
    EXPECT_FALSE(Sudoku::addNumberWithRandom(full->getData(), 80));  // no blank to take it

    SudokuData* empty = grid(std::string(81, '.'));
    int** g = empty->getData();
    srand48(9);
    int placed = 0;
    // A draw can fail, so placed goes up only on success and stays equal to the digits in the
    // grid, which the next call is told. The cap of 2000 tries keeps a broken generator from
    // looping forever.
    for (int tries = 0; tries < 2000 && placed < 30; ++tries)
        if (Sudoku::addNumberWithRandom(g, placed)) ++placed;
    EXPECT_EQ(placed, 30);
    EXPECT_EQ(givens(g), 30);
    for (int i = 0; i < 81; ++i)
        if (g[i / 9][i % 9]) {
            // The cell still holds the digit being tested, so canBeNumber must not count a cell as
            // a conflict with itself.
            EXPECT_TRUE(Sudoku::canBeNumber(g, i / 9, i % 9, g[i / 9][i % 9])) << i;
        }

    g[0][0] = 5;
    EXPECT_FALSE(Sudoku::canBeNumber(g, 0, 8, 5) && Sudoku::canBeNumber(g, 8, 0, 5) &&
                 Sudoku::canBeNumber(g, 2, 2, 5));
}

TEST(GeneratorTest, OnlyOneAlternativeJudgesEachUnitAlone) {
    gv::AutoreleaseScope scope;
    // Row 0 blank except (0,0); digit 7 is then a candidate along row 0 and in box 0.
    std::string text(81, '.');
    Sudoku* board = Sudoku::createWithOnlyData(grid(text)->getData(), 0);
    // The top level of 1 admits only the candidate computation, so no digit is placed and every
    // cell of the empty grid keeps all nine candidates.
    board->fillOne(1);  // computes the candidates
    ASSERT_EQ(board->getState(), Sudoku::STATE_READY);
    // Keep 7 in column 4 only at (0,4).
    for (int r = 1; r < 9; ++r)
        board->getAlternativeData()[r][4][7] = 0, board->getAlternativeData()[r][4][0]--;
    // The loop has cleared the flag for 7 in rows 1 to 8 of column 4 and lowered each count with
    // it, so the two stay in agreement. One unit is enough for a true result: row 0 and the box
    // still offer 7 elsewhere.
    EXPECT_TRUE(board->isOnlyOneAlternative(7, 0, 4));   // column 4
    EXPECT_FALSE(board->isOnlyOneAlternative(7, 0, 3));  // row, column and box all have others
}
