#pragma once

#include "model/filter/GridFilter.h"
#include "model/filter/IdleState.h"

// Claiming that records each exclusion at its level.
class RatingFilterGrid : public GridFilter {
  public:
    static RatingFilterGrid* create(int level) { return gv::createObject<RatingFilterGrid>(level); }
    bool clearCell(Sudoku* board, int row, int col, int digit) override;
    // As the base technique; a run on a rating board in the state where the last run changed
    // nothing is skipped (see IdleState).
    bool doFilter(Sudoku* board) override;

  private:
    IdleState idle_;
};
