/*
 * Handles row i, column i and box i together in each pass, collecting the digits of a unit before
 * applying them to its blank cells. On a rating board the exclusion is recorded before the
 * candidates are updated; on other boards only the candidates change.
 */
#include "model/filter/RatingFilterBase.h"

#include "model/RatingSudoku.h"
#include "model/filter/Filter.h"

bool RatingFilterBase::doFilter(Sudoku* board) {
    auto* rating = dynamic_cast<RatingSudoku*>(board);
    int** grid = board->getData();
    const int level = getLevel();
    bool changed = false;
    auto apply = [&](int row, int col, int* used, int recordLevel) {
        if (grid[row][col] != 0) return;
        if (rating) rating->addExistFlag(used, row, col, recordLevel);
        if (Filter::updataAlternatives(board, row, col, used, recordLevel)) changed = true;
    };
    for (int i = 0; i < 9; ++i) {
        int rowUsed[10] = {0};
        Filter::doRowFlag(grid, i, rowUsed);
        for (int c = 0; c < 9; ++c) apply(i, c, rowUsed, level);

        int colUsed[10] = {0};
        Filter::doColumnFlag(grid, i, colUsed);
        if (colUsed[0] > 0)
            for (int r = 0; r < 9; ++r) apply(r, i, colUsed, level + 1);

        int boxUsed[10] = {0};
        // Boxes are numbered row by row: i = 5 gives top 3 and left 6.
        int top = i / 3 * 3, left = i % 3 * 3;
        Filter::doGridFlag(grid, top, left, boxUsed);
        if (boxUsed[0] > 0)
            for (int j = 0; j < 9; ++j) apply(top + j / 3, left + j % 3, boxUsed, level + 2);
    }
    return changed;
}
