#include "model/filter/RatingFilterExclusive.h"

#include <new>

#include "model/RatingSudoku.h"

RatingFilterExclusive* RatingFilterExclusive::create(int count, int level) {
    auto* filter = new (std::nothrow) RatingFilterExclusive();
    if (filter && filter->initWithCount(count, level)) {
        filter->autorelease();
        return filter;
    }
    delete filter;
    return nullptr;
}

bool RatingFilterExclusive::clearCell(Sudoku* board, int row, int col, int digit) {
    if (auto* rating = dynamic_cast<RatingSudoku*>(board)) addExistFlagsForCell(rating, row, col, digit);
    return ExclusiveFilter::clearCell(board, row, col, digit);
}
