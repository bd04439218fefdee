#pragma once

#include <cstdint>
#include <cstring>

class Sudoku;

// The rating board state in which a technique last ran without changing anything. A technique's
// run depends only on the grid, the candidates and the state, and its records only add to those
// of the same emptying, so run again on that very state it would record and change nothing
// again: the rating's techniques skip such runs.
class IdleState {
  public:
    // True when board is a rating board holding exactly the noted idle state (same emptying of
    // its records, grid, candidates and state).
    bool holds(Sudoku* board) const;
    // Takes the board's state before a run; commit() afterwards when the run changed nothing.
    void take(Sudoku* board);
    // The state taken becomes the idle state (nothing when it was not a rating board's).
    void commit() { generation_ = taken_; }

  private:
    uint64_t generation_ = 0;  // emptying of the idle state's records; 0 when none is held
    uint64_t taken_ = 0;
    int state_ = 0;
    // Taken from the masks a rating step keeps (the grid cannot change within a step, and the
    // int arrays agree with the masks): only masks_ is noted, and compared only with such masks.
    bool fromMasks_ = false;
    uint16_t masks_[81] = {};
    int cells_[81] = {};
    int alternatives_[810] = {};
};
