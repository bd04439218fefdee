#pragma once

// Front of the puzzle catalogue: how many chapters and levels the classic game has.
// The catalogue's tables and its puzzle picks land here later; the records only need the shape.
class PuzzlesDefine {
  public:
    // Number of classic chapters.
    static int chapterCount();
    // Number of levels of a chapter (0 for a chapter outside 0..chapterCount() - 1).
    static int count(int chapter);
};
