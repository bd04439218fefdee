#pragma once

#include <string>

// Why a hint's digit is forced, told the way a player solves: the technique the simplest
// reasoning needs before the cell is a single, and the unit in which it is.
struct HintReason {
    enum Technique {
        kUnknown,
        kNakedSingle,
        kHiddenSingle,
        kLockedCandidates,
        kSubset,
        kXWing,
        kTrial,
    };
    enum Unit { kCell, kRow, kColumn, kBox };

    Technique technique = kUnknown;
    Unit unit = kCell;
    int digit = 0;
    int row = 0;
    int column = 0;

    // The unit's index (row, column or box of the cell).
    int unitIndex() const;
    // The tips level that teaches the technique, or -1.
    int tipsLevel() const;
};

class HintExplainer {
  public:
    // The reason digit goes in the blank cell (row, column) of grid, which must hold only digits
    // of the answer. Runs singles, locked candidates, subsets, fish and trials on a copy until
    // the cell is a single, within a limit of a couple of seconds (kUnknown after it).
    static HintReason explain(int** grid, int row, int column, int digit);

    // The notice in the current language, naming the unit as the player sees the board (rows
    // from the top, columns from the left, boxes in reading order) and, when lessonOpen, the
    // tips level that teaches it. Empty for an unknown reason.
    static std::string notice(const HintReason& reason, bool lessonOpen);
};
