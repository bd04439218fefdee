#include "model/filter/LineFilter.h"

#include "model/CandidateMask.h"
#include "model/Sudoku.h"

bool LineFilter::clearRow(Sudoku* board, int box, int digit, int row) {
    return clearAlternativesForRow(board, box, digit, row);
}

bool LineFilter::clearColumn(Sudoku* board, int box, int digit, int col) {
    return clearAlternativesForColumn(board, box, digit, col);
}

namespace {

// What one box looks like for every digit at once, as digit bit masks: per row and per column
// of the box, digits with at least one / at least two candidate cells; digits placed in the box.
struct BoxView {
    unsigned rowAny[3], rowTwo[3], colAny[3], colTwo[3], placed;
    // Digits that point along row j (column j) of the box: not placed in the box, candidates in
    // that row (column) only, and at least two of them.
    unsigned rowPoint[3], colPoint[3];
    unsigned anyPoint;  // digits that point along some row or column of the box
};

// Digits set in exactly one of three masks.
inline unsigned exactlyOne(const unsigned* m) {
    return (m[0] | m[1] | m[2]) & ~((m[0] & m[1]) | (m[0] & m[2]) | (m[1] & m[2]));
}

void readBox(const int* cells, const uint16_t* masks, int b, BoxView& view) {
    view = BoxView{};
    int top = b / 3 * 3, left = b % 3 * 3;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Without branches (a filled cell's mask is 0): which cells are filled is unpredictable.
            int i = (top + r) * 9 + left + c;
            const unsigned v = static_cast<unsigned>(cells[i]);
            view.placed |= (1u << (v & 15)) & 0x3feu & -static_cast<unsigned>(v - 1 < 9u);
            unsigned m = masks[i];
            view.rowTwo[r] |= view.rowAny[r] & m;
            view.rowAny[r] |= m;
            view.colTwo[c] |= view.colAny[c] & m;
            view.colAny[c] |= m;
        }
    unsigned oneRow = exactlyOne(view.rowAny) & ~view.placed, oneCol = exactlyOne(view.colAny) & ~view.placed;
    view.anyPoint = 0;
    for (int j = 0; j < 3; ++j) {
        view.rowPoint[j] = oneRow & view.rowTwo[j];
        view.colPoint[j] = oneCol & view.colTwo[j];
        view.anyPoint |= view.rowPoint[j] | view.colPoint[j];
    }
}

}  // namespace

bool LineFilter::doFilter(Sudoku* board) {
    const int* cells = board->cells();
    const int* alts = board->alternatives();
    uint16_t masks[81];
    candidateMasks(board, masks);
    BoxView views[9];
    bool stale[9];
    for (int b = 0; b < 9; ++b) stale[b] = true;
    bool changed = false;
    // Digit outermost, box inside: removals for one box are seen by the later boxes.
    for (int d = 1; d <= 9; ++d) {
        unsigned bit = 1u << d;
        for (int b = 0; b < 9; ++b) {
            if (stale[b]) {
                readBox(cells, masks, b, views[b]);
                stale[b] = false;
            }
            const BoxView& v = views[b];
            if (!(v.anyPoint & bit)) continue;
            int row = -1, col = -1;
            for (int j = 0; j < 3; ++j) {
                if (v.rowPoint[j] & bit) row = j;
                if (v.colPoint[j] & bit) col = j;
            }
            int top = b / 3 * 3, left = b % 3 * 3;
            if (row >= 0 && clearRow(board, b, d, top + row)) {
                changed = true;
                for (int c = 0; c < 9; ++c) {
                    int i = (top + row) * 9 + c;
                    masks[i] = cells[i] ? 0 : candidate_mask::of(alts + i * 10);
                }
                for (int other = b / 3 * 3; other < b / 3 * 3 + 3; ++other) stale[other] = true;
            }
            if (col >= 0 && clearColumn(board, b, d, left + col)) {
                changed = true;
                for (int r = 0; r < 9; ++r) {
                    int i = r * 9 + left + col;
                    masks[i] = cells[i] ? 0 : candidate_mask::of(alts + i * 10);
                }
                for (int other = b % 3; other < 9; other += 3) stale[other] = true;
            }
        }
    }
    return changed;
}
