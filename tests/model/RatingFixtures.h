#pragma once

#include <string>

#include "base/Object.h"
#include "model/DataUtils.h"
#include "model/SudokuData.h"

namespace ratingtest {

// A complete valid grid, row by row.
inline const char* const kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// An autoreleased grid of 81 characters ('.' or '0' for a blank).
inline SudokuData* grid(const std::string& text) {
    int cells[81];
    for (int i = 0; i < 81; ++i) cells[i] = text[i] >= '1' && text[i] <= '9' ? text[i] - '0' : 0;
    return DataUtils::convertData(cells);
}

// kSolved with the given cells (row * 9 + col) blanked.
template <class Cells>
std::string solvedWithBlanks(const Cells& blanks) {
    std::string text = kSolved;
    for (int i : blanks) text[i] = '.';
    return text;
}

// Tenths as the game shows them (3.47 -> 34).
inline int shownTenths(float rating) {
    return static_cast<int>(rating * 10.0f);
}

}  // namespace ratingtest
