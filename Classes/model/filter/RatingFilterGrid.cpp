/*
 * Claiming for rating boards: clearCell records the exclusion and then removes the candidate,
 * while doFilter uses idle_ to skip a search whose last run on the same state changed nothing.
 */
#include "model/filter/RatingFilterGrid.h"

#include "model/RatingSudoku.h"

bool RatingFilterGrid::clearCell(Sudoku* board, int row, int col, int digit) {
    if (auto* rating = RatingSudoku::of(board)) {
        addExistFlagsForCell(rating, row, col, digit);
        return rating->removeCandidate(row * 9 + col, digit);
    }
    return GridFilter::clearCell(board, row, col, digit);
}

bool RatingFilterGrid::doFilter(Sudoku* board) {
    if (idle_.holds(board)) return false;
    idle_.take(board);
    bool changed = GridFilter::doFilter(board);
    if (!changed) idle_.commit();
    return changed;
}
