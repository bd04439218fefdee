#include "model/filter/GridFilter.h"

#include <cstdint>

#include "model/CandidateMask.h"
#include "model/Sudoku.h"

namespace {
// Digits with a candidate cell in each third of line k (a row for direction 0, else a column).
// segments[3] receives the digits found in exactly one third.
void readLine(const uint16_t* masks, int direction, int k, unsigned* segments) {
    if (direction == 0) {
        const uint16_t* m = masks + k * 9;
        segments[0] = m[0] | m[1] | m[2];
        segments[1] = m[3] | m[4] | m[5];
        segments[2] = m[6] | m[7] | m[8];
    } else {
        const uint16_t* m = masks + k;
        segments[0] = m[0] | m[9] | m[18];
        segments[1] = m[27] | m[36] | m[45];
        segments[2] = m[54] | m[63] | m[72];
    }
    segments[3] = (segments[0] | segments[1] | segments[2]) &
                  ~((segments[0] & segments[1]) | (segments[0] & segments[2]) | (segments[1] & segments[2]));
}
// The six cells of the box where third s of line k lies, off line k (rows for direction 0),
// in the order the claiming visits them.
struct ClaimCells {
    uint8_t cells[2][9][3][6];
};
constexpr ClaimCells makeClaimCells() {
    ClaimCells t{};
    for (int direction = 0; direction < 2; ++direction)
        for (int k = 0; k < 9; ++k)
            for (int s = 0; s < 3; ++s) {
                int n = 0;
                for (int l = 0; l < 9; ++l) {
                    int row, col;
                    if (direction == 0) {
                        row = k / 3 * 3 + l / 3;
                        col = s * 3 + l % 3;
                        if (row == k) continue;
                    } else {
                        row = s * 3 + l % 3;
                        col = k / 3 * 3 + l / 3;
                        if (col == k) continue;
                    }
                    t.cells[direction][k][s][n++] = static_cast<uint8_t>(row * 9 + col);
                }
            }
    return t;
}
constexpr ClaimCells kClaimCells = makeClaimCells();
}  // namespace

bool GridFilter::doFilter(Sudoku* board) {
    const int* cells = board->cells();
    const int* alts = board->alternatives();
    uint16_t masks[81];
    candidateMasks(board, masks);
    bool changed = false;
    for (int direction = 0; direction < 2; ++direction) {
        unsigned segments[9][4];
        bool stale[9];
        for (int k = 0; k < 9; ++k) stale[k] = true;
        for (int d = 1; d <= 9; ++d) {
            unsigned bit = 1u << d;
            for (int k = 0; k < 9; ++k) {
                if (stale[k]) {
                    readLine(masks, direction, k, segments[k]);
                    stale[k] = false;
                }
                if (!(segments[k][3] & bit)) continue;
                int s = (segments[k][0] & bit) ? 0 : (segments[k][1] & bit) ? 1 : 2;
                const uint8_t* claimed = kClaimCells.cells[direction][k][s];
                // Most claims find nothing to remove: one look at the six cells' masks first.
                if (!((masks[claimed[0]] | masks[claimed[1]] | masks[claimed[2]] | masks[claimed[3]] |
                       masks[claimed[4]] | masks[claimed[5]]) &
                      bit))
                    continue;
                for (int l = 0; l < 6; ++l) {
                    const int i = kClaimCells.cells[direction][k][s][l];
                    const int row = i / 9, col = i % 9;
                    if (cells[i] == 0 && alts[i * 10 + d] && clearCell(board, row, col, d)) {
                        changed = true;
                        masks[i] = cells[i] ? 0 : candidate_mask::of(alts + i * 10);
                        stale[direction == 0 ? row : col] = true;
                    }
                }
            }
        }
    }
    return changed;
}
