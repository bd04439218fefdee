#pragma once

#include "model/filter/ImpossibleFilter.h"

// Trials for the rating. Each trial is an ordinary board made from the rating board's current
// grid with its own collection, time limit and pipeline (trials of depth limit - 1, or a complete
// solve for depth 1); refuted candidates are recorded at this technique's level.
class RatingFilterImpossible : public ImpossibleFilter {
  public:
    static RatingFilterImpossible* create(int level, int depth, int mode) {
        return gv::createObject<RatingFilterImpossible>(level, depth, mode);
    }
    bool clearCell(Sudoku* board, int row, int col, int digit) override;
    Sudoku* newSudoku(Sudoku* board) override;
    // Copies the trial's two solutions into the board's collection; the board takes its state.
    void onMultiSolution(Sudoku* board, Sudoku* trial) override;
};
