/*
 * Keeps up to two different solved grids as its own copies, filling slot 0 before slot 1, so that
 * callers can tell none, one and several apart; the copies are destroyed on clearing and with the
 * object.
 */
#include "model/Solution.h"

#include <cstring>

#include "model/DataUtils.h"

Solution::~Solution() {
    clearSolutions();
}

int Solution::addSolution(int** grid) {
    if (slots_[1]) return 2;
    for (int i = 0; i < 2; ++i) {
        if (!slots_[i]) {
            slots_[i] = DataUtils::createData();
            DataUtils::copyData(grid, slots_[i]);
            return i;
        }
        // A grid equal to slot 0 ends here and never reaches slot 1.
        if (isSame(slots_[i], grid)) return i;
    }
    return 2;
}

int Solution::solutionCount() const {
    if (!slots_[0]) return 0;
    return slots_[1] ? 2 : 1;
}

bool Solution::hasExist(int row, int col, int digit) const {
    return slots_[0] && slots_[0][row][col] == digit;
}

bool Solution::isSame(int** a, int** b) {
    for (int r = 0; r < 9; ++r)
        if (std::memcmp(a[r], b[r], 9 * sizeof(int)) != 0) return false;
    return true;
}

void Solution::clearSolutions() {
    for (auto& slot : slots_) {
        DataUtils::destroyData(slot);
        slot = nullptr;
    }
}
