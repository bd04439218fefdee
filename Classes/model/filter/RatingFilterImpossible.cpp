#include "model/filter/RatingFilterImpossible.h"

#include "model/RatingSudoku.h"
#include "model/Solution.h"

bool RatingFilterImpossible::doFilter(Sudoku* board) {
    auto* rating = dynamic_cast<RatingSudoku*>(board);
    // A depth-1 trial is a complete solve of the grid with one more digit: it ends in a
    // contradiction exactly when the digit differs from the solution, and completes to the
    // solution otherwise. When the grid is known to have one solution, that outcome is read off
    // it instead of solving again; the order of trials and every effect stay the same.
    int** solution = nullptr;
    if (rating && getDepthLimit() <= 1 && getMode() >= MODE_COUNTING && getCurrentDepth() < getDepthLimit())
        solution = rating->knownSolution();
    if (!solution) return ImpossibleFilter::doFilter(board);

    Solution* solutions = board->getSolution();
    const int* order = digitOrder();
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            int index = row * 9 + col;
            if (board->cells()[index] != 0) continue;
            const int* candidates = board->alternatives() + index * 10;
            int n = candidates[0];
            int completed = 0;
            for (int k = 0; k < 9 && completed < n; ++k) {
                int d = order[k];
                if (!candidates[d]) continue;
                if (solutions && solutions->hasExist(row, col, d)) continue;
                if (d != solution[row][col]) {
                    clearCell(board, row, col, d);
                    return true;
                }
                int slot = solutions ? solutions->addSolution(solution) : 2;
                if (slot >= getMode() - 1) {
                    board->setState(Sudoku::STATE_MULTI);
                    return false;
                }
                ++completed;
            }
        }
    }
    return false;
}

bool RatingFilterImpossible::clearCell(Sudoku* board, int row, int col, int digit) {
    if (auto* rating = dynamic_cast<RatingSudoku*>(board)) addExistFlagsForCell(rating, row, col, digit);
    return ImpossibleFilter::clearCell(board, row, col, digit);
}

Sudoku* RatingFilterImpossible::newSudoku(Sudoku* board) {
    Sudoku* trial = Sudoku::createWithOnlyData(board->getData(), getDepthLimit() - getCurrentDepth());
    if (trial) trial->retain();
    return trial;
}

void RatingFilterImpossible::onMultiSolution(Sudoku* board, Sudoku* trial) {
    Solution* mine = board->getSolution();
    Solution* theirs = trial->getSolution();
    if (mine && theirs) {
        int*** slots = theirs->solutions();
        if (slots[0]) mine->addSolution(slots[0]);
        if (slots[1]) mine->addSolution(slots[1]);
    }
    board->setState(trial->getState());
}
