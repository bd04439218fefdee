#include "model/filter/GridFilter.h"

#include "model/Sudoku.h"

bool GridFilter::doFilter(Sudoku* board) {
    const int* cells = board->cells();
    const int* alts = board->alternatives();
    bool changed = false;
    for (int direction = 0; direction < 2; ++direction) {
        for (int d = 1; d <= 9; ++d) {
            for (int k = 0; k < 9; ++k) {
                int segments = 0;
                for (int l = 0; l < 9; ++l) {
                    int i = direction == 0 ? k * 9 + l : l * 9 + k;
                    if (cells[i] == 0 && alts[i * 10 + d]) segments |= 1 << (l / 3);
                }
                if (segments != 1 && segments != 2 && segments != 4) continue;
                int s = segments == 1 ? 0 : segments == 2 ? 1 : 2;
                for (int l = 0; l < 9; ++l) {
                    int row, col;
                    if (direction == 0) {
                        row = k / 3 * 3 + l / 3;
                        col = s * 3 + l % 3;
                        if (row == k) continue;
                    } else {
                        row = s * 3 + l % 3;
                        col = k / 3 * 3 + l / 3;
                        if (col == k) continue;
                    }
                    int i = row * 9 + col;
                    if (cells[i] == 0 && alts[i * 10 + d] && clearCell(board, row, col, d)) changed = true;
                }
            }
        }
    }
    return changed;
}
