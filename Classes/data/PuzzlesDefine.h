#pragma once

class SudokuData;

// Front of the puzzle catalogue for classic and bonus play, over the first chapter view.
class PuzzlesDefine {
  public:
    // Number of classic chapters (7).
    static int chapterCount();
    // Number of levels of a chapter (10; 0 for a chapter outside 0..chapterCount() - 1).
    static int count(int chapter);
    // A random puzzle of the level, disguised, with its answer disguised in step when asked.
    // A level outside 0..count(chapter) - 1 raises the assertion and yields nullptr.
    static SudokuData* puzzleDataWithRandom(int chapter, int level, SudokuData** answer);
    // Puzzle number index of the level, undisguised, with its answer when asked; the same
    // level check.
    static SudokuData* puzzleData(int chapter, int level, int index, SudokuData** answer);
};
