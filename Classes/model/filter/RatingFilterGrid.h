#pragma once

#include "model/filter/GridFilter.h"

// Claiming that records each exclusion at its level.
class RatingFilterGrid : public GridFilter {
  public:
    static RatingFilterGrid* create(int level) { return gv::createObject<RatingFilterGrid>(level); }
    bool clearCell(Sudoku* board, int row, int col, int digit) override;
};
