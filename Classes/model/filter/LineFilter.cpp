#include "model/filter/LineFilter.h"

#include "model/Sudoku.h"

bool LineFilter::clearRow(Sudoku* board, int box, int digit, int row) {
    return clearAlternativesForRow(board, box, digit, row);
}

bool LineFilter::clearColumn(Sudoku* board, int box, int digit, int col) {
    return clearAlternativesForColumn(board, box, digit, col);
}

bool LineFilter::doFilter(Sudoku* board) {
    const int* cells = board->cells();
    const int* alts = board->alternatives();
    bool changed = false;
    for (int d = 1; d <= 9; ++d) {
        for (int b = 0; b < 9; ++b) {
            int top = b / 3 * 3, left = b % 3 * 3;
            int inRow[3] = {0, 0, 0}, inCol[3] = {0, 0, 0};
            bool placed = false;
            for (int k = 0; k < 9 && !placed; ++k) {
                int i = (top + k / 3) * 9 + left + k % 3;
                if (cells[i] == d) {
                    placed = true;
                } else if (cells[i] == 0 && alts[i * 10 + d]) {
                    ++inRow[k / 3];
                    ++inCol[k % 3];
                }
            }
            if (placed) continue;
            int rows = 0, row = 0, cols = 0, col = 0;
            for (int j = 0; j < 3; ++j) {
                if (inRow[j]) ++rows, row = j;
                if (inCol[j]) ++cols, col = j;
            }
            if (rows == 1 && inRow[row] >= 2 && clearRow(board, b, d, top + row)) changed = true;
            if (cols == 1 && inCol[col] >= 2 && clearColumn(board, b, d, left + col)) changed = true;
        }
    }
    return changed;
}
