#include "model/filter/RatingFilterExclusive.h"

#include <new>

#include "model/RatingSudoku.h"

RatingFilterExclusive* RatingFilterExclusive::create(int count, int level) {
    return gv::createObjectWith<RatingFilterExclusive>(
        [&](RatingFilterExclusive* f) { return f->initWithCount(count, level); });
}

bool RatingFilterExclusive::clearCell(Sudoku* board, int row, int col, int digit) {
    if (auto* rating = RatingSudoku::of(board)) addExistFlagsForCell(rating, row, col, digit);
    return ExclusiveFilter::clearCell(board, row, col, digit);
}
