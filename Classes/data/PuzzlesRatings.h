#pragma once

// Total number of puzzles of the catalogue.
constexpr int kCataloguePuzzleCount = 1453;

// The ratings that placed each puzzle, as the game shows them in tenths (3.4 -> 34): element 0
// from the whole solve (first view), element 1 from the first 10 placements (second view).
// Puzzles in raw-store order: raw level, then point, then index within the point.
extern const unsigned char gPuzzleRatingTenths[kCataloguePuzzleCount][2];
