/*
 * Pairs a row and a column in one object; init stores both without a range check, and isEqual
 * compares by value and returns false for null.
 */
#pragma once

#include "base/Object.h"

// A cell position (row, column).
class Position : public gv::Object {
  public:
    static Position* create(int row, int col) { return gv::createObject<Position>(row, col); }
    bool init(int row, int col) {
        row_ = row;
        col_ = col;
        return true;
    }
    int getRow() const { return row_; }
    int getColumn() const { return col_; }
    // Same row and column.
    bool isEqual(const Position* other) const { return other && other->row_ == row_ && other->col_ == col_; }

  private:
    int row_ = 0;
    int col_ = 0;
};
