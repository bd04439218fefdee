/*
 * Follows a digit from its placing to its count: placing marks the cell, counting clears the mark,
 * and landings that cannot count yet queue in between.
 */
#include "rules/MarathonPuzzle.h"

#include <algorithm>

#include "rules/MarathonRules.h"

void MarathonPuzzle::start(int counted) {
    waiting_.fill(false);
    deferred_.clear();
    // Fills already counted use up the limit of ten: a puzzle resumed with 7 takes 3 more.
    placed_ = counted_ = counted;
}

bool MarathonPuzzle::takesDigit() const {
    return MarathonRules::takesDigit(placed_);
}

void MarathonPuzzle::placed(int row, int column) {
    if (!inBoard(row, column)) return;
    ++placed_;
    waiting_[static_cast<size_t>(row * 9 + column)] = true;
}

bool MarathonPuzzle::waitsToCount(int row, int column) const {
    return inBoard(row, column) && waiting_[static_cast<size_t>(row * 9 + column)];
}

void MarathonPuzzle::defer(int digit, int row, int column) {
    deferred_.push_back({digit, row, column});
}

std::vector<MarathonPuzzle::Fill> MarathonPuzzle::takeDeferred() {
    std::vector<Fill> out;
    // The swap empties the member first, so a landing deferred while the caller works through the
    // result waits for the next call.
    out.swap(deferred_);
    return out;
}

void MarathonPuzzle::count(int row, int column) {
    // A second call for the same cell finds no mark, so a fill counts once.
    if (!waitsToCount(row, column)) return;
    waiting_[static_cast<size_t>(row * 9 + column)] = false;
    ++counted_;
}

int MarathonPuzzle::uncounted() const {
    return static_cast<int>(std::count(waiting_.begin(), waiting_.end(), true));
}
