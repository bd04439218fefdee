#pragma once

#include <array>
#include <vector>

// The fills of the marathon puzzle on the board: how many digits were placed on it (at most ten),
// which of them have not been counted yet (in flight, or landed while the countdown stood still),
// the landings waiting for the countdown to run again, and how many fills counted.
class MarathonPuzzle {
  public:
    struct Fill {
        int digit = 0;
        int row = 0;
        int column = 0;
    };

    // A new puzzle, or one resumed with this many fills already counted.
    void start(int counted = 0);
    // Another digit may be placed on this puzzle (fewer than ten so far).
    bool takesDigit() const;
    // A digit was placed in the cell; it counts once it lands while the countdown runs.
    void placed(int row, int column);
    // The cell holds a digit placed on this puzzle that has not counted yet.
    bool waitsToCount(int row, int column) const;
    // The landing waits for the countdown to run again.
    void defer(int digit, int row, int column);
    // The landings waiting, oldest first; none wait afterwards.
    std::vector<Fill> takeDeferred();
    bool hasDeferred() const { return !deferred_.empty(); }
    // The cell's fill counts now.
    void count(int row, int column);

    int placedCount() const { return placed_; }
    int countedCount() const { return counted_; }
    // Digits placed and not counted yet (what a saved run counts as fills).
    int uncounted() const;

  private:
    static bool inBoard(int row, int column) { return row >= 0 && row < 9 && column >= 0 && column < 9; }

    std::array<bool, 81> waiting_{};
    std::vector<Fill> deferred_;
    int placed_ = 0;
    int counted_ = 0;
};
