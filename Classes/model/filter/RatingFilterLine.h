#pragma once

#include "model/filter/IdleState.h"
#include "model/filter/LineFilter.h"

// Pointing that records each exclusion: along a row at its level, along a column at level + 1.
class RatingFilterLine : public LineFilter {
  public:
    static RatingFilterLine* create(int level) { return gv::createObject<RatingFilterLine>(level); }
    bool clearRow(Sudoku* board, int box, int digit, int row) override;
    bool clearColumn(Sudoku* board, int box, int digit, int col) override;
    // As the base technique; a run on a rating board in the state where the last run changed
    // nothing is skipped (see IdleState).
    bool doFilter(Sudoku* board) override;

  private:
    IdleState idle_;
};
