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

    // True when the same pointing (direction 0 along a row, 1 along a column) was made before in
    // the rating step that is running; notes it otherwise.
    bool repeats(RatingSudoku* rating, int direction, int digit, int box, int line);

    // The last pointing of each digit and box per direction: the records' emptying, the base
    // technique's growth count and the line.
    struct Pointed {
        uint64_t generation = 0;
        uint64_t growths = 0;
        int line = -1;
    };
    Pointed pointed_[2][10][9];
    IdleState idle_;
};
