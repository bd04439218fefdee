#pragma once

#include <string>

namespace catalogue {

// A generated puzzle with exactly one solution and its two ratings.
struct Candidate {
    std::string puzzle;  // 81 characters, '.' for a blank
    float rating = 0;    // rateIt: the whole solve
    float rating10 = 0;  // rateItWithCount(10): the first 10 placements
    int givens = 0;

    int blanks() const { return 81 - givens; }
};

// The rating as the game shows it, in tenths (3.47 -> 34).
inline int shownTenths(float rating) {
    return static_cast<int>(rating * 10.0f);
}

}  // namespace catalogue
