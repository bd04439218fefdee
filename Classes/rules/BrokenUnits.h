#pragma once

#include <vector>

// The rows, columns and boxes of a board that hold a digit twice: what custom play points at when
// a full board is not a solution.
class BrokenUnits {
  public:
    std::vector<int> rows;     // 0 to 8, in the board's own row order
    std::vector<int> columns;  // 0 to 8
    std::vector<int> boxes;    // 0 to 8: box b covers rows b / 3 * 3 on, columns b % 3 * 3 on

    // The units of grid (9 x 9, 0 for a blank) that repeat a digit; blanks repeat nothing.
    static BrokenUnits of(int** grid);
    bool empty() const { return rows.empty() && columns.empty() && boxes.empty(); }
};
