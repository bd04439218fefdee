#pragma once

#include <array>
#include <string>

#include "base/AutoreleasePool.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"

namespace modeltest {

using Flat = std::array<int, 81>;

// 81 characters, '.' or '0' for a blank.
inline Flat parse(const std::string& text) {
    Flat cells{};
    for (int i = 0; i < 81 && i < static_cast<int>(text.size()); ++i)
        cells[i] = (text[i] >= '1' && text[i] <= '9') ? text[i] - '0' : 0;
    return cells;
}

inline std::string text(int** grid) {
    std::string s(81, '.');
    for (int i = 0; i < 81; ++i)
        if (grid[i / 9][i % 9]) s[i] = static_cast<char>('0' + grid[i / 9][i % 9]);
    return s;
}

// An autoreleased Grid holder with the given cells.
inline SudokuData* grid(const std::string& cells) {
    return DataUtils::convertData(parse(cells).data());
}

// A board of the default kind made from the text.
inline Sudoku* board(const std::string& cells) {
    return Sudoku::createWithOnlyData(grid(cells)->getData(), 0);
}

// Every row, column and box holds 1..9 (checked independently of the board's own validation).
inline bool completeAndValid(int** g) {
    for (int u = 0; u < 9; ++u) {
        int row = 0, col = 0, box = 0;
        for (int k = 0; k < 9; ++k) {
            int r = g[u][k], c = g[k][u], b = g[u / 3 * 3 + k / 3][u % 3 * 3 + k % 3];
            if (r < 1 || r > 9 || c < 1 || c > 9 || b < 1 || b > 9) return false;
            row |= 1 << r;
            col |= 1 << c;
            box |= 1 << b;
        }
        if (row != 0x3fe || col != 0x3fe || box != 0x3fe) return false;
    }
    return true;
}

// Every given of the puzzle text is in the grid.
inline bool keepsGivens(const std::string& puzzle, int** g) {
    Flat p = parse(puzzle);
    for (int i = 0; i < 81; ++i)
        if (p[i] && g[i / 9][i % 9] != p[i]) return false;
    return true;
}

// Candidate digits of a cell as a string, e.g. "1367".
inline std::string candidates(Sudoku* b, int row, int col) {
    std::string s;
    for (int d = 1; d <= 9; ++d)
        if (b->getAlternativeData()[row][col][d]) s += static_cast<char>('0' + d);
    return s;
}

// A board on the empty grid whose candidates are computed (all nine everywhere, STATE_READY).
Sudoku* readyEmptyBoard();

// Leaves digit d as a candidate of the listed cells only, among the cells of one unit: kind 0
// row, 1 column, 2 box; index 0..8.
void confine(Sudoku* b, int kind, int index, int digit, std::initializer_list<int> keepAlongUnit);

}  // namespace modeltest
