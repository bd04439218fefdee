/*
 * Works out which blank cells a selected digit protects on a 9 by 9 grid, and whether a tap on
 * such a cell is refused. cover scans for the digit and lets the add methods set flags in one
 * shared result, so overlapping areas simply merge.
 */
#include "rules/Shield.h"

bool Shield::isActive(int level, int digit) {
    return level >= 1 && digit >= 1 && digit <= 9;
}

Shield::Cover Shield::cover(int level, int** grid, int digit) {
    Cover out{};
    if (!isActive(level, digit)) return out;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (grid[r][c] != digit) continue;
            addBox(out, grid, r, c);
            if (level >= 2) addRow(out, grid, r);
            if (level >= 3) addColumn(out, grid, c);
        }
    }
    return out;
}

void Shield::addBox(Cover& cover, int** grid, int row, int column) {
    // Integer division finds the box's top left cell: row 4, column 7 gives 3 and 6, so rows 3 to
    // 5 and columns 6 to 8 are visited.
    int boxRow = row / 3 * 3, boxColumn = column / 3 * 3;
    for (int i = 0; i < 9; ++i) {
        int r = boxRow + i / 3, c = boxColumn + i % 3;
        if (isBlank(grid, r, c)) cover[r * 9 + c] = true;
    }
}

void Shield::addRow(Cover& cover, int** grid, int row) {
    for (int c = 0; c < 9; ++c)
        if (isBlank(grid, row, c)) cover[row * 9 + c] = true;
}

void Shield::addColumn(Cover& cover, int** grid, int column) {
    for (int r = 0; r < 9; ++r)
        if (isBlank(grid, r, column)) cover[r * 9 + column] = true;
}

bool Shield::stopsTap(bool digitMode, bool markThere) {
    return digitMode || !markThere;
}
