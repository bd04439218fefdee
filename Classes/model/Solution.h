#pragma once

#include "base/Object.h"

// The solutions found for one board and its trial copies: slot 0 takes the first, slot 1 the
// first that differs from slot 0. A count of 2 means "more than one"; nothing more is kept.
class Solution : public gv::Object {
  public:
    GV_CREATE_FUNC(Solution)
    bool init() { return true; }
    ~Solution() override;

    // The two slots (each a Grid or nullptr).
    int*** solutions() { return slots_; }
    // Stores a copy of grid unless already known; returns its slot, or 2 when both are used.
    int addSolution(int** grid);
    // Index of the first empty slot: 0, 1, or 2 when both are used.
    int solutionCount() const;
    bool solutionsFull() const { return slots_[1] != nullptr; }
    // True when slot 0 is used and holds digit at (row, col).
    bool hasExist(int row, int col, int digit) const;
    // True when all 81 cells of a and b are equal.
    static bool isSame(int** a, int** b);
    // Empties both slots.
    void clearSolutions();
    // Diagnostic dump of both slots; writes nothing.
    void printSolutions() const {}

  private:
    int** slots_[2] = {nullptr, nullptr};
};
