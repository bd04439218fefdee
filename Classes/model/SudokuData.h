#pragma once

#include "base/Object.h"

// A reference-counted owner of one Grid; how grids travel between the catalogue, the screens
// and the board model.
class SudokuData : public gv::Object {
  public:
    // Autoreleased object with a new Grid, a copy of initial when given (all zeros otherwise).
    static SudokuData* create(int** initial);
    ~SudokuData() override;

    virtual bool initWithData(int** initial);
    // The owned Grid.
    int** getData() const { return data_; }

  private:
    int** data_ = nullptr;
};
