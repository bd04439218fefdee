/*
 * Forwards each classic and bonus call to one constant PuzzlesView, so range checks and the making
 * of answers live there and not here.
 */
#include "data/PuzzlesDBConverted.h"

#include "data/PuzzlesView.h"

namespace {
// Table and answers must belong to the same view: chapter 6 answers are found by position in the
// level's reference list.
constexpr PuzzlesView kView(gPuzzlesConverted, gPuzzleAnswer6);
}  // namespace

int PuzzlesDBConverted::pointsConvertedCount(int chapter) {
    return kView.levelCount(chapter);
}

int PuzzlesDBConverted::puzzlesConvertedCount(int chapter, int level) {
    return kView.puzzleCount(chapter, level);
}

const int* PuzzlesDBConverted::dataConvertedWithIndex(int chapter, int level, int index) {
    return kView.data(chapter, level, index);
}

SudokuData* PuzzlesDBConverted::puzzleDataConvertedWithIndex(int chapter, int level, int index,
                                                             SudokuData** answer) {
    return kView.puzzleWithIndex(chapter, level, index, answer);
}

SudokuData* PuzzlesDBConverted::puzzleDataConvertedWithRandom(int chapter, int level, SudokuData** answer) {
    return kView.puzzleWithRandom(chapter, level, answer);
}
