/*
 * Checks the DataUtils helpers on one puzzle and its solution: creating, copying and converting
 * grids, copying candidate tables, turning and mirroring, and exchanging digits at random. The two
 * strings below are parsed into fresh grids, a helper runs, and the outcome is compared cell by
 * cell or as text. The random helpers draw from the lrand48 sequence, so tests seed it with
 * srand48 and can replay the same draws to predict a result. Grids from createData and tables from
 * createAlternatives are freed by hand, while SudokuData objects are left to the autorelease
 * scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ModelTestUtil.h"
#include "TestSupport.h"
#include "model/Sudoku.h"

using namespace modeltest;

namespace {

const char* kPuzzle = "4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........";
const char* kAnswer = "468931527751624839392578461134756298289413675675289314846192753513867942927345186";

TEST(DataUtils, GridsAreZeroedCopiedAndConvertedRowMajor) {
    gv::AutoreleaseScope scope;
    int** g = DataUtils::createData();
    for (int i = 0; i < 81; ++i) EXPECT_EQ(g[i / 9][i % 9], 0);
    Flat flat = parse(kAnswer);
    SudokuData* data = DataUtils::convertData(flat.data());
    EXPECT_EQ(data->getData()[0][3], 9);  // index 3
    EXPECT_EQ(data->getData()[1][0], 7);  // index 9
    DataUtils::copyData(data->getData(), g);
    int back[81];
    DataUtils::convertDataToArray(g, back);
    for (int i = 0; i < 81; ++i) EXPECT_EQ(back[i], flat[i]);
    // Clearing only empties the cells; the grid stays allocated, so it can still be counted here
    // and has to be destroyed afterwards.
    DataUtils::clearData(g);
    EXPECT_EQ(Sudoku::blankCount(g), 81);
    DataUtils::destroyData(g);

    // A grid built elsewhere (rows not in one block) is copied cell by cell.
    int rows[9][9] = {};
    // The row pointers run backwards through the block, so loose[0] is rows[8]. Copying 81 ints in
    // one run from loose[0] would write past the array; following each row pointer puts the
    // answer's first digit, 4, into rows[8][0].
    int* loose[9];
    for (int r = 0; r < 9; ++r) loose[r] = rows[8 - r];
    DataUtils::copyData(data->getData(), loose);
    EXPECT_EQ(loose[0][0], 4);
    EXPECT_EQ(rows[8][0], 4);
    EXPECT_EQ(rows[0][0], 9);
}

// Entry 0 of a cell is its number of candidates and entries 1 to 9 are one flag per digit, so cell
// (4,5) holds the two candidates 3 and 7. Cell (8,8) is the last one and shows up a copy that
// stops short.
TEST(DataUtils, CopyAlternativeCopiesCountsAndFlags) {
    int*** a = DataUtils::createAlternatives();
    int*** b = DataUtils::createAlternatives();
    a[4][5][0] = 2;
    a[4][5][3] = 1;
    a[4][5][7] = 1;
    a[8][8][0] = 1;
    a[8][8][9] = 1;
    DataUtils::copyAlternative(a, b);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            for (int k = 0; k < 10; ++k) EXPECT_EQ(b[r][c][k], a[r][c][k]);
    DataUtils::destroyAlternatives(a);
    DataUtils::destroyAlternatives(b);
}

TEST(DataUtils, RotationsAndMirrorsReturnToTheStartingGrid) {
    gv::AutoreleaseScope scope;
    SudokuData* start = grid(kAnswer);
    // Mode 0 hands back the object it was given, so the result must not be taken for a separate
    // copy.
    EXPECT_EQ(DataUtils::transformDataWithRotateOrFlip(start, 0), start);

    struct Case {
        // Modes 1 and 3 are back at the start after four steps, modes 2, 4 and 5 after two.
        int mode, times;
    } cases[] = {{1, 4}, {3, 4}, {2, 2}, {4, 2}, {5, 2}};
    for (const Case& c : cases) {
        SudokuData* d = start;
        for (int i = 0; i < c.times; ++i) {
            SudokuData* next = DataUtils::transformDataWithRotateOrFlip(d, c.mode);
            EXPECT_NE(next, d) << "mode " << c.mode;
            // Without this check a mode that merely copied the grid would also pass. The last step
            // is left to the comparison with the answer below.
            if (i + 1 < c.times) {
                EXPECT_NE(text(next->getData()), text(d->getData())) << "mode " << c.mode;
            }
            d = next;
        }
        EXPECT_EQ(text(d->getData()), kAnswer) << "mode " << c.mode;
    }
    // Mode 1 is the anticlockwise quarter turn: out[row][col] = in[col][8 - row].
    SudokuData* turned = DataUtils::transformDataWithRotateOrFlip(start, 1);
    EXPECT_EQ(turned->getData()[0][0], start->getData()[0][8]);
    EXPECT_EQ(turned->getData()[8][0], start->getData()[0][0]);
    EXPECT_EQ(text(start->getData()), kAnswer);  // the input is not modified
}

TEST(DataUtils, ModeAboveFiveAssertsAndTransformsNothing) {
    gvtest::MessageBoxRecorder boxes;
    gv::AutoreleaseScope scope;
    SudokuData* start = grid(kAnswer);
    EXPECT_EQ(DataUtils::transformDataWithRotateOrFlip(start, 6), start);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Assert error");
    EXPECT_NE(
        boxes.boxes()[0].text.find("jni/../../Classes/data/DataUtils function:transformDataWithRotateOrFlip"),
        std::string::npos);
    EXPECT_EQ(text(start->getData()), kAnswer);
}

TEST(DataUtils, TransitionKeepsPuzzleAndAnswerInStep) {
    for (long seed : {1L, 2L, 3L, 42L, 1234L}) {
        gv::AutoreleaseScope scope;
        srand48(seed);
        SudokuData* puzzle = grid(kPuzzle);
        SudokuData* answer = grid(kAnswer);
        // Both pointers go in by address, and puzzle then points at the returned grid. The two
        // grids need the same digit exchange and the same turn, or the givens would no longer
        // match the answer.
        SudokuData* result = DataUtils::transitionData(&puzzle, &answer);
        EXPECT_EQ(result, puzzle);
        EXPECT_TRUE(completeAndValid(answer->getData()));
        EXPECT_EQ(Sudoku::blankCount(puzzle->getData()), Sudoku::blankCount(grid(kPuzzle)->getData()));
        EXPECT_TRUE(keepsGivens(text(puzzle->getData()), answer->getData())) << "seed " << seed;
        // The transformed answer is the one solution of the transformed puzzle.
        Sudoku* b = Sudoku::createWithOnlyData(puzzle->getData(), 0);
        ASSERT_EQ(b->fillAll(120), 1);
        EXPECT_EQ(text(b->getData()), text(answer->getData()));
    }
}

TEST(DataUtils, ExchangeKeepsBlanksAndDrawsAsListed) {
    gv::AutoreleaseScope scope;
    SudokuData* puzzle = grid(kPuzzle);
    srand48(9);
    DataUtils::transformDataWithExchange(puzzle, nullptr);
    for (int i = 0; i < 81; ++i) EXPECT_EQ(puzzle->getData()[i / 9][i % 9] == 0, kPuzzle[i] == '.');

    // Nine draws for the permutation, then one for the mode.
    srand48(77);
    DataUtils::convertDataWithTransition(parse(kPuzzle).data());
    // This is the first number after the call. It equals the seed's eleventh number only if the
    // call drew exactly ten.
    long after = lrand48();
    srand48(77);
    for (int i = 0; i < 10; ++i) lrand48();
    EXPECT_EQ(after, lrand48());

    // The permutation takes the element at r % (remaining length) each time.
    srand48(5);
    long draws[9];
    for (long& d : draws) d = lrand48();
    int list[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9}, length = 9, perm[10] = {0};
    // If the first draw leaves remainder 4, digit 1 becomes 5 and the list closes up to 1 2 3 4 6
    // 7 8 9. A remainder of 4 on the next draw, now modulo 8, then gives 6, so no digit is handed
    // out twice.
    for (int j = 1; j <= 9; ++j) {
        int k = static_cast<int>(draws[j - 1] % length);
        perm[j] = list[k];
        for (int m = k; m + 1 < length; ++m) list[m] = list[m + 1];
        --length;
    }
    SudokuData* answer = grid(kAnswer);
    // Seeding again makes the exchange see the same nine draws that built perm.
    srand48(5);
    DataUtils::transformDataWithExchange(answer, nullptr);
    Flat original = parse(kAnswer);
    for (int i = 0; i < 81; ++i) EXPECT_EQ(answer->getData()[i / 9][i % 9], perm[original[i]]);
}

}  // namespace
