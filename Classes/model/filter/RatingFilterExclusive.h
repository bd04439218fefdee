#pragma once

#include "model/filter/ExclusiveFilter.h"
#include "model/filter/IdleState.h"

// Hidden subsets that record each exclusion at their level.
class RatingFilterExclusive : public ExclusiveFilter {
  public:
    static RatingFilterExclusive* create(int count, int level);
    bool clearCell(Sudoku* board, int row, int col, int digit) override;
    // As the base technique; a run on a rating board in the state where the last run changed
    // nothing is skipped (see IdleState).
    bool doFilter(Sudoku* board) override;

  private:
    IdleState idle_;
};
