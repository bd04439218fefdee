#pragma once

#include "data/PuzzlesTables.h"

class SudokuData;

// The picks shared by the two chapter views, each on its own table and stored answers.
class PuzzlesView {
  public:
    constexpr PuzzlesView(const PuzzleChapter* chapters, const int* const* answers)
        : chapters_(chapters), answers_(answers) {}

    // Number of levels of the chapter (0 outside 0..6).
    int levelCount(int chapter) const;
    // Number of puzzles of the level (0 when the level does not exist).
    int puzzleCount(int chapter, int level) const;
    // Address of the puzzle's 81 ints; nullptr when it does not exist.
    const int* data(int chapter, int level, int index) const;
    // The puzzle undisguised; its answer through answer when given (stored for chapter 6,
    // solved otherwise). nullptr when the puzzle does not exist.
    SudokuData* puzzleWithIndex(int chapter, int level, int index, SudokuData** answer) const;
    // A random puzzle of the level, disguised in step with its answer. nullptr for an empty level.
    SudokuData* puzzleWithRandom(int chapter, int level, SudokuData** answer) const;

  private:
    const PuzzleChapter* chapters_;
    const int* const* answers_;
};
