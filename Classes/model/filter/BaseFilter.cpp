/*
 * Works in two sweeps over the 81 cells: the first gathers the digits of each row, column and box
 * as masks, the second turns them into the flags a[1..9] and the count a[0] of the blank cells.
 */
#include "model/filter/BaseFilter.h"

#include "model/Sudoku.h"

bool BaseFilter::doFilter(Sudoku* board) {
    if (board->getState() != Sudoku::STATE_NEW) return false;
    const int* cells = board->cells();
    int* alts = board->alternatives();
    // Digits present per row, column and box, as bit masks.
    int rowMask[9] = {}, colMask[9] = {}, boxMask[9] = {};
    for (int i = 0; i < 81; ++i) {
        int v = cells[i];
        if (v < 1 || v > 9) continue;
        int bit = 1 << v, r = i / 9, c = i % 9;
        rowMask[r] |= bit;
        colMask[c] |= bit;
        // Boxes are numbered row by row: r = 4, c = 7 gives 4 / 3 * 3 + 7 / 3 = 5.
        boxMask[r / 3 * 3 + c / 3] |= bit;
    }
    // The same narrowing as Filter::fillAlternatives, cell by cell in row-major order.
    for (int i = 0; i < 81; ++i) {
        if (cells[i] != 0) continue;
        int r = i / 9, c = i % 9;
        int used = rowMask[r] | colMask[c] | boxMask[r / 3 * 3 + c / 3];
        int* a = alts + i * 10;
        // A count above zero means the cell has candidates already, so digits are just taken away
        // and earlier exclusions survive.
        if (a[0] != 0) {
            for (int d = 1; d <= 9; ++d) {
                if ((used >> d & 1) && a[d]) {
                    a[d] = 0;
                    --a[0];
                }
            }
            continue;
        }
        for (int d = 1; d <= 9; ++d) {
            if (used >> d & 1) {
                a[d] = 0;
            } else if (!a[d]) {
                a[d] = 1;
                ++a[0];
            }
        }
    }
    board->setState(Sudoku::STATE_READY);
    return true;
}
