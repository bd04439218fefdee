/*
 * When the board is a RatingSudoku, reports each cell of the line outside the box as an exclusion
 * before LineFilter clears the line; other boards get only the LineFilter behaviour.
 */
#include "model/filter/RatingFilterLine.h"

#include "model/RatingSudoku.h"

bool RatingFilterLine::clearRow(Sudoku* board, int box, int digit, int row) {
    if (auto* rating = dynamic_cast<RatingSudoku*>(board)) {
        // Box 5 gives 5 % 3 * 3 = 6, so columns 6 to 8 are skipped.
        int first = box % 3 * 3;
        for (int col = 0; col < 9; ++col)
            if (col < first || col >= first + 3) rating->addExistDigit(row, col, digit, getLevel());
    }
    return LineFilter::clearRow(board, box, digit, row);
}

bool RatingFilterLine::clearColumn(Sudoku* board, int box, int digit, int col) {
    if (auto* rating = dynamic_cast<RatingSudoku*>(board)) {
        // Box 5 gives 5 / 3 * 3 = 3, so rows 3 to 5 are skipped.
        int first = box / 3 * 3;
        for (int row = 0; row < 9; ++row)
            if (row < first || row >= first + 3) rating->addExistDigit(row, col, digit, getLevel() + 1);
    }
    return LineFilter::clearColumn(board, box, digit, col);
}
