#pragma once

#include "model/filter/AlternativeFilter.h"

// Trials: places a candidate on a trial copy of the board and solves the copy. A contradiction
// removes the candidate; completed copies are collected as solutions. Counting mode (2) checks
// uniqueness with digits 1..9 in order; finder mode (1 or less) looks for any one solution with a
// random digit order. Boards and their copies share this object, so the current depth counts the
// trials open across the whole tree.
class ImpossibleFilter : public AlternativeFilter {
  public:
    enum { MODE_FINDER = 1, MODE_COUNTING = 2 };

    static ImpossibleFilter* create(int level, int depth, int mode) {
        return gv::createObject<ImpossibleFilter>(level, depth, mode);
    }
    bool doFilter(Sudoku* board) override;
    std::string getType() const override;
    // A retained trial copy of board.
    virtual Sudoku* newSudoku(Sudoku* board);
    // The board takes the state of a trial that found several solutions.
    virtual void onMultiSolution(Sudoku* board, Sudoku* trial);
    virtual bool init(int level, int depth, int mode);
    using AlternativeFilter::init;

    int getMode() const { return mode_; }
    int getDepthLimit() const { return depthLimit_; }
    int getCurrentDepth() const { return currentDepth_; }
    const int* digitOrder() const { return digitOrder_; }

  private:
    int mode_ = MODE_COUNTING;
    int digitOrder_[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    int depthLimit_ = 0;
    int currentDepth_ = 0;
};
