#pragma once

// Told by the board view when the player taps a cell.
class IGridListener {
  public:
    // A tap that began and ended on the board; row 0 is the lowest row, column 0 the leftmost.
    virtual void onClick(int row, int column) = 0;
    virtual ~IGridListener() = default;
};
