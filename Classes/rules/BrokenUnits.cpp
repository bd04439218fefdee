/*
 * Finds repeated digits in one pass, with a bit mask for each of the 27 units.
 */
#include "rules/BrokenUnits.h"

BrokenUnits BrokenUnits::of(int** grid) {
    BrokenUnits broken;
    if (!grid) return broken;
    // Per unit, the digits seen so far (bits 1 to 9) and whether one came twice.
    unsigned seen[27] = {};
    bool twice[27] = {};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            int d = grid[r][c];
            if (d < 1 || d > 9) continue;
            unsigned bit = 1u << d;
            // Rows take 0 to 8, columns 9 to 17, boxes 18 to 26: row 4, column 7 falls in units 4,
            // 16 and 23.
            for (int unit : {r, 9 + c, 18 + r / 3 * 3 + c / 3}) {
                if (seen[unit] & bit) twice[unit] = true;
                seen[unit] |= bit;
            }
        }
    for (int i = 0; i < 9; ++i) {
        if (twice[i]) broken.rows.push_back(i);
        if (twice[9 + i]) broken.columns.push_back(i);
        if (twice[18 + i]) broken.boxes.push_back(i);
    }
    return broken;
}
