#pragma once

#include "model/filter/BaseFilter.h"

// The rating's candidate computation: for every unit the digits present there are recorded as
// exclusions of each blank cell (row at its level, column at level + 1, box at level + 2) and
// applied to the candidates. Unlike BaseFilter it runs in any state and leaves the state alone.
class RatingFilterBase : public BaseFilter {
  public:
    static RatingFilterBase* create(int level) { return gv::createObject<RatingFilterBase>(level); }
    bool doFilter(Sudoku* board) override;
};
