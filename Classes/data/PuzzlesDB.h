#pragma once

#include "data/PuzzlesTables.h"

// Run-time index of the raw store: per raw level its points table and point count.
class PuzzlesDB {
  public:
    // Fills the index from the compiled-in tables (the result is always the same).
    static void load();
    // Number of raw levels (11).
    static int levelCount();
    // Number of points of a raw level (0 outside 0..levelCount() - 1 or before load()).
    static int pointsCount(int level);
    // Number of puzzles of a point (0 when the point does not exist).
    static int puzzlesCount(int level, int point);
    // Address of the puzzle's 81 ints; nullptr when it does not exist.
    static const int* puzzleData(int level, int point, int index);
};
