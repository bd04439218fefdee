#include "model/filter/RatingFilterLine.h"

#include "model/RatingSudoku.h"
#include "model/filter/Filter.h"

// Each cell of the line outside the box records the digit and then loses it, in one pass (a
// record never depends on a candidate, nor a removal on a record); a cell without the candidate
// has nothing to lose.

namespace {
// The six places along a line outside the box's three, for the box's place 0, 1, 2 in the band.
const uint8_t kRowOutsideBox[3][6] = {{3, 4, 5, 6, 7, 8}, {0, 1, 2, 6, 7, 8}, {0, 1, 2, 3, 4, 5}};
}  // namespace

bool RatingFilterLine::clearRow(Sudoku* board, int box, int digit, int row) {
    auto* rating = RatingSudoku::of(board);
    const int level = getLevel();
    if (!rating || level < 0 || level >= RatingSudoku::kMaxLevels)
        return LineFilter::clearRow(board, box, digit, row);
    if (repeats(rating, 0, digit, box, row)) return false;
    return clearLine(rating, kRowOutsideBox[box % 3], row * 9, 1, digit, level);
}

bool RatingFilterLine::clearColumn(Sudoku* board, int box, int digit, int col) {
    auto* rating = RatingSudoku::of(board);
    const int level = getLevel();
    if (!rating || level < 0 || level + 1 >= RatingSudoku::kMaxLevels)
        return LineFilter::clearColumn(board, box, digit, col);
    if (repeats(rating, 1, digit, box, col)) return false;
    return clearLine(rating, kRowOutsideBox[box / 3], col, 9, digit, level + 1);
}

bool RatingFilterLine::repeats(RatingSudoku* rating, int direction, int digit, int box, int line) {
    // Within a step the grid stays and the candidates only shrink (while no base run can give
    // any back), so a pointing made there before has its records and left nothing to remove.
    if (!rating->keepsStepMasks()) return false;
    Pointed& last = pointed_[direction][digit][box];
    const Pointed now{rating->recordsGeneration(), rating->candidateGrowths(), line};
    if (last.generation == now.generation && last.growths == now.growths && last.line == now.line)
        return true;
    last = now;
    return false;
}

bool RatingFilterLine::clearLine(RatingSudoku* rating, const uint8_t* outside, int first, int step, int digit,
                                 int recordLevel) {
    const int* alts = rating->alternatives();
    const int bit = 1 << digit;
    bool changed = false;
    for (int k = 0; k < 6; ++k) {
        const int index = first + outside[k] * step;
        rating->addExistBitAt(index, bit, recordLevel);
        if (alts[index * 10 + digit] && rating->removeCandidate(index, digit)) changed = true;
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
