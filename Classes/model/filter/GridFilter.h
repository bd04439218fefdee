#pragma once

#include "model/filter/AlternativeFilter.h"

// Claiming: a digit confined to one box inside a row (or column) is removed from the rest of
// that box.
class GridFilter : public AlternativeFilter {
  public:
    static GridFilter* create(int level) { return gv::createObject<GridFilter>(level); }
    bool doFilter(Sudoku* board) override;
    std::string getType() const override { return "000"; }
};
