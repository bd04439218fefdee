#include "model/filter/RatingFilterLine.h"

#include "model/RatingSudoku.h"
#include "model/filter/Filter.h"

// Each cell of the line outside the box records the digit and then loses it, in one pass (a
// record never depends on a candidate, nor a removal on a record).

bool RatingFilterLine::clearRow(Sudoku* board, int box, int digit, int row) {
    auto* rating = RatingSudoku::of(board);
    if (!rating) return LineFilter::clearRow(board, box, digit, row);
    const int first = box % 3 * 3, level = getLevel();
    bool changed = false;
    for (int col = 0; col < 9; ++col) {
        if (col >= first && col < first + 3) continue;
        rating->addExistDigit(row, col, digit, level);
        if (Filter::clearAlternative(board, row, col, digit, level)) changed = true;
    }
    return changed;
}

bool RatingFilterLine::clearColumn(Sudoku* board, int box, int digit, int col) {
    auto* rating = RatingSudoku::of(board);
    if (!rating) return LineFilter::clearColumn(board, box, digit, col);
    const int first = box / 3 * 3, level = getLevel();
    bool changed = false;
    for (int row = 0; row < 9; ++row) {
        if (row >= first && row < first + 3) continue;
        rating->addExistDigit(row, col, digit, level + 1);
        if (Filter::clearAlternative(board, row, col, digit, level)) changed = true;
    }
    return changed;
}

bool RatingFilterLine::doFilter(Sudoku* board) {
    if (idle_.holds(board)) return false;
    idle_.take(board);
    bool changed = LineFilter::doFilter(board);
    if (!changed) idle_.commit();
    return changed;
}
