/*
 * Builds boards for technique tests: an empty grid with computed candidates, then candidates
 * stripped from one unit to stage a pattern.
 */
#include "ModelTestUtil.h"

#include "model/filter/Filter.h"

namespace modeltest {

Sudoku* readyEmptyBoard() {
    Sudoku* b = board(std::string(81, '.'));
    b->getFilter()->filter(b, 1);  // the base technique computes every candidate
    return b;
}

void confine(Sudoku* b, int kind, int index, int digit, std::initializer_list<int> keep) {
    for (int k = 0; k < 9; ++k) {
        bool kept = false;
        for (int x : keep) kept = kept || x == k;
        if (kept) continue;
        // Kind 2 goes through the box row by row: index 5, k 7 gives row 3 + 2, column 6 + 1.
        int row = kind == 0 ? index : kind == 1 ? k : index / 3 * 3 + k / 3;
        int col = kind == 0 ? k : kind == 1 ? index : index % 3 * 3 + k % 3;
        Filter::clearAlternative(b, row, col, digit, 0);
    }
}

}  // namespace modeltest
