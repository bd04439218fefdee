#pragma once

#include "base/Array.h"
#include "model/filter/AlternativeFilter.h"

// Fish over rows or columns for one digit (X-wing, swordfish, ...): s lines whose candidate
// positions fall in s cross lines clear the digit from those cross lines elsewhere.
class MatrixFilter : public AlternativeFilter {
  public:
    static MatrixFilter* create(int level) { return gv::createObject<MatrixFilter>(level); }
    bool doFilter(Sudoku* board) override;
    std::string getType() const override { return "MMM"; }
    // The fish search for digit over the kept lines (LineCells), by rows when rows is true.
    virtual bool procMatrixFilter(Sudoku* board, bool rows, gv::Array* lines, int digit);
};
