#pragma once

#include <cstdint>

#include "model/filter/IdleState.h"
#include "model/filter/LineFilter.h"

class RatingSudoku;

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
    // Records digit at recordLevel in the six cells first + outside[k] * step of a line and
    // removes it there; true when a candidate was removed.
    bool clearLine(RatingSudoku* rating, const uint8_t* outside, int first, int step, int digit,
                   int recordLevel);

    IdleState idle_;
};
