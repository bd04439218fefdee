#pragma once

#include <array>

// Which blank cells the shield covers while a digit is selected: for every placed instance of
// the digit, the blank cells of its box (level 1 and up), of its row (2 and up) and of its column
// (3 and up). A covered cell takes no digit; in pencil mode it only gives up a mark already there.
class Shield {
  public:
    using Cover = std::array<bool, 81>;  // row-major

    // The shield acts at all: level 1 or more and a digit selected.
    static bool isActive(int level, int digit);
    // The cells of grid covered for digit at level; none when the shield does not act.
    static Cover cover(int level, int** grid, int digit);
    // Adds the blank cells of the box of (row, column) / of the row / of the column to cover.
    static void addBox(Cover& cover, int** grid, int row, int column);
    static void addRow(Cover& cover, int** grid, int row);
    static void addColumn(Cover& cover, int** grid, int column);
    // Whether a covered cell stops a tap: always in digit mode, in pencil mode unless the cell
    // holds the selected digit's mark.
    static bool stopsTap(bool digitMode, bool markThere);
    static constexpr bool isBlank(int** grid, int row, int column) {
        return grid[row][column] < 1 || grid[row][column] > 9;
    }
};
