/*
 * Forwards each marathon call to one constant PuzzlesView, which does the range checks, solving
 * and disguising; no state is kept here.
 */
#include "data/PuzzlesDB10Converted.h"

#include "data/PuzzlesView.h"

namespace {
// The answers are stored in this view's own reference order, so pairing this table with the other
// view's answers would return wrong solutions.
constexpr PuzzlesView kView(gPuzzles10Converted, gPuzzle10Answer6);
}  // namespace

int PuzzlesDB10Converted::pointsConvertedCount(int chapter) {
    return kView.levelCount(chapter);
}

int PuzzlesDB10Converted::puzzlesConvertedCount(int chapter, int level) {
    return kView.puzzleCount(chapter, level);
}

const int* PuzzlesDB10Converted::dataConvertedWithIndex(int chapter, int level, int index) {
    return kView.data(chapter, level, index);
}

SudokuData* PuzzlesDB10Converted::puzzleDataConvertedWithIndex(int chapter, int level, int index,
                                                               SudokuData** answer) {
    return kView.puzzleWithIndex(chapter, level, index, answer);
}

SudokuData* PuzzlesDB10Converted::puzzleDataConvertedWithRandom(int chapter, int level, SudokuData** answer) {
    return kView.puzzleWithRandom(chapter, level, answer);
}
