#include "model/filter/RatingFilterLine.h"

#include "model/RatingSudoku.h"
#include "model/filter/Filter.h"

// Each cell of the line outside the box records the digit and then loses it, in one pass (a
// record never depends on a candidate, nor a removal on a record); a cell without the candidate
// has nothing to lose.

bool RatingFilterLine::clearRow(Sudoku* board, int box, int digit, int row) {
    auto* rating = RatingSudoku::of(board);
    if (!rating) return LineFilter::clearRow(board, box, digit, row);
    const int first = box % 3 * 3, level = getLevel();
    const int* alts = board->alternatives();
    bool changed = false;
    for (int col = 0; col < 9; ++col) {
        if (col >= first && col < first + 3) continue;
        const int index = row * 9 + col;
        rating->addExistMask(index, 1 << digit, level);
        if (alts[index * 10 + digit] && Filter::clearAlternative(board, row, col, digit, level))
            changed = true;
    }
    return changed;
}

bool RatingFilterLine::clearColumn(Sudoku* board, int box, int digit, int col) {
    auto* rating = RatingSudoku::of(board);
    if (!rating) return LineFilter::clearColumn(board, box, digit, col);
    const int first = box / 3 * 3, level = getLevel();
    const int* alts = board->alternatives();
    bool changed = false;
    for (int row = 0; row < 9; ++row) {
        if (row >= first && row < first + 3) continue;
        const int index = row * 9 + col;
        rating->addExistMask(index, 1 << digit, level + 1);
        if (alts[index * 10 + digit] && Filter::clearAlternative(board, row, col, digit, level))
            changed = true;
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
