#pragma once

class SudokuData;

// Chapter view for marathon play, placed by the rating of the first 10 placements: 7 chapters of 10 levels
// referencing the raw store.
class PuzzlesDB10Converted {
  public:
    // Number of levels of the chapter (10).
    static int pointsConvertedCount(int chapter);
    // Number of puzzles of the level.
    static int puzzlesConvertedCount(int chapter, int level);
    // Address of the puzzle's 81 ints (nullptr when it does not exist).
    static const int* dataConvertedWithIndex(int chapter, int level, int index);
    // Puzzle number index of the level, undisguised; its answer through answer when given.
    static SudokuData* puzzleDataConvertedWithIndex(int chapter, int level, int index, SudokuData** answer);
    // A random puzzle of the level disguised, its answer disguised in step when asked.
    static SudokuData* puzzleDataConvertedWithRandom(int chapter, int level, SudokuData** answer);
};
