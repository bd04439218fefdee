#pragma once

#include <array>
#include <string>
#include <vector>

#include "catalogue/Candidate.h"

namespace catalogue {

// The shape of the catalogue: puzzles per raw level and point, and per chapter and level of the
// first view.
extern const int kRawCounts[11][10];
extern const int kFirstViewCounts[7][10];
extern const int kSecondViewReference[7][10];  // the counts the second view is compared with

// Where a first-view chapter level takes its puzzles from, in shown tenths (levels of chapters
// 5 and 6 take puzzles rated 5.0 and more).
struct Arranged {
    std::vector<Candidate> puzzles;  // the chosen puzzles; index = id below
    // ids per raw level and point, and per view, chapter and level.
    std::array<std::array<std::vector<int>, 10>, 11> raw;
    std::array<std::array<std::vector<int>, 10>, 7> view[2];
    std::vector<std::string> notes;  // levels filled from the next rating, repairs, shortfalls
    bool complete = false;
};

// Per first-view bucket how many more puzzles the pool needs (key: shown tenths 10..49, 50 for
// 5.0 and more, 0..20 chapter 0 blank counts as 100 + blanks).
std::vector<std::pair<int, int>> missing(const std::vector<Candidate>& pool);

// Chooses and arranges the catalogue from a pool of distinct candidates (deterministic).
Arranged arrange(const std::vector<Candidate>& pool);

// The chapter 0 level of a blank count (-1 when no level takes it).
int chapterZeroLevel(int blanks);

}  // namespace catalogue
