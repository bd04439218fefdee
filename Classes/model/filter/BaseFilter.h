#pragma once

#include "model/filter/AlternativeFilter.h"

// Computes the candidates of a new board: every blank cell gets the digits absent from its row,
// column and box; the board moves to STATE_READY.
class BaseFilter : public AlternativeFilter {
  public:
    static BaseFilter* create(int level) { return gv::createObject<BaseFilter>(level); }
    bool doFilter(Sudoku* board) override;
    std::string getType() const override { return "BBB"; }
};
