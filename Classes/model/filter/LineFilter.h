#pragma once

#include "model/filter/AlternativeFilter.h"

// Pointing: a digit confined to one row (or column) inside a box is removed from the rest of
// that row (or column).
class LineFilter : public AlternativeFilter {
  public:
    static LineFilter* create(int level) { return gv::createObject<LineFilter>(level); }
    bool doFilter(Sudoku* board) override;
    std::string getType() const override { return "---"; }
    // Removes digit from row `row` outside box `box`; true when something was removed.
    virtual bool clearRow(Sudoku* board, int box, int digit, int row);
    // Removes digit from column `col` outside box `box`; true when something was removed.
    virtual bool clearColumn(Sudoku* board, int box, int digit, int col);
};
