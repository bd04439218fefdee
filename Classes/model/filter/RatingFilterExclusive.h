#pragma once

#include "model/filter/ExclusiveFilter.h"

// Hidden subsets that record each exclusion at their level.
class RatingFilterExclusive : public ExclusiveFilter {
  public:
    static RatingFilterExclusive* create(int count, int level);
    bool clearCell(Sudoku* board, int row, int col, int digit) override;
};
