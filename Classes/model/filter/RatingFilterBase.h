#pragma once

#include <cstdint>

#include "model/filter/BaseFilter.h"

class RatingSudoku;

// The rating's candidate computation: for every unit the digits present there are recorded as
// exclusions of each blank cell (row at its level, column at level + 1, box at level + 2) and
// applied to the candidates. Unlike BaseFilter it runs in any state and leaves the state alone.
class RatingFilterBase : public BaseFilter {
  public:
    static RatingFilterBase* create(int level) { return gv::createObject<RatingFilterBase>(level); }
    bool doFilter(Sudoku* board) override;

  private:
    // The run on a fresh step (no candidate, no record yet); used holds each unit's digits.
    bool freshRun(RatingSudoku* rating, int level, const int (*used)[9]);

    // The rating board's records generation and grid at the last run: while both are the
    // same and every blank cell still has a candidate, a run would change nothing (candidates
    // only shrink between emptyings, so the digits present are gone already and the records
    // hold them).
    uint64_t lastGeneration_ = 0;
    int lastGrid_[81] = {};
};
