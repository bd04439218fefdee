/*
 * Supplies the trial-and-error technique with its rating hooks: recorded removals, fresh trial
 * boards and the handover of several solutions.
 */
#include "model/filter/RatingFilterImpossible.h"

#include "model/RatingSudoku.h"
#include "model/Solution.h"

bool RatingFilterImpossible::clearCell(Sudoku* board, int row, int col, int digit) {
    if (auto* rating = RatingSudoku::of(board)) {
        addExistFlagsForCell(rating, row, col, digit);
        return rating->removeCandidate(row * 9 + col, digit);
    }
    return ImpossibleFilter::clearCell(board, row, col, digit);
}

Sudoku* RatingFilterImpossible::newSudoku(Sudoku* board) {
    // The depth left shrinks as trials nest: limit 3 at current depth 1 gives 2.
    Sudoku* trial = Sudoku::createWithOnlyData(board->getData(), getDepthLimit() - getCurrentDepth());
    // The reference taken here passes to the receiver, which has to release it.
    if (trial) trial->retain();
    return trial;
}

void RatingFilterImpossible::onMultiSolution(Sudoku* board, Sudoku* trial) {
    Solution* mine = board->getSolution();
    Solution* theirs = trial->getSolution();
    if (mine && theirs) {
        int*** slots = theirs->solutions();
        // Either slot may be empty, so each is tested alone.
        if (slots[0]) mine->addSolution(slots[0]);
        if (slots[1]) mine->addSolution(slots[1]);
    }
    board->setState(trial->getState());
}
