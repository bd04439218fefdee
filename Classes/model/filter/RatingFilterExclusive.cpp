/*
 * Lets the inherited hidden-subset search work on a rating board, where clearCell notes the
 * exclusion before removing the candidate; without a rating board the base version does the
 * removal.
 */
#include "model/filter/RatingFilterExclusive.h"

#include <new>

#include "model/RatingSudoku.h"

RatingFilterExclusive* RatingFilterExclusive::create(int count, int level) {
    return gv::createObjectWith<RatingFilterExclusive>(
        [&](RatingFilterExclusive* f) { return f->initWithCount(count, level); });
}

bool RatingFilterExclusive::clearCell(Sudoku* board, int row, int col, int digit) {
    if (auto* rating = RatingSudoku::of(board)) {
        addExistFlagsForCell(rating, row, col, digit);
        return rating->removeCandidate(row * 9 + col, digit);
    }
    return ExclusiveFilter::clearCell(board, row, col, digit);
}

bool RatingFilterExclusive::doFilter(Sudoku* board) {
    if (idle_.holds(board)) return false;
    idle_.take(board);
    bool changed = ExclusiveFilter::doFilter(board);
    // Committed only after a fruitless run, since a run that removed something may open further
    // removals.
    if (!changed) idle_.commit();
    return changed;
}
