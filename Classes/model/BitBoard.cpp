#include "model/BitBoard.h"

namespace bit_board {

namespace {

// Fills every cell left with a single digit, again and again; false once a cell has none left.
bool nakedSingles(BitBoard& s, unsigned& dirty) {
    while (true) {
        uint32_t singles[3];
        uint32_t any = 0;
        for (int b = 0; b < 3; ++b) {
            uint32_t once = 0, twice = 0;
            for (int d = 0; d < 9; ++d) {
                uint32_t x = s.digit[d][b];
                twice |= once & x;
                once |= x;
            }
            if (once != kBand) return false;
            singles[b] = once & ~twice & ~s.solved[b];
            any |= singles[b];
        }
        if (!any) return true;
        for (int b = 0; b < 3; ++b) {
            for (uint32_t m = singles[b]; m; m &= m - 1) {
                int cell = b * 27 + lowest(m);
                int d = digitAt(s, cell);
                if (d == 9) return false;  // emptied by a placement of this round
                dirty |= place(s, cell, d);
            }
        }
    }
}

const BandTables& kTables = kBandTables;

// Hidden singles, missing digits, pointing and claiming for digit d. -1 on a contradiction, 1
// when something was filled or removed (dirty then names the digits to look at again), 0 when
// the digit has nothing left to give.
int settleDigit(BitBoard& s, int d, unsigned& dirty) {
    uint32_t* x = s.digit[d];
    uint32_t in[3], many = 0, clear[3], hidden[3];
    for (int b = 0; b < 3; ++b) {
        uint32_t r0 = x[b] & kRow, r1 = (x[b] >> 9) & kRow, r2 = (x[b] >> 18) & kRow;
        if (!r0 || !r1 || !r2) return -1;
        unsigned pattern = kTables.boxesOfRow[r0] | kTables.boxesOfRow[r1] << 3 | kTables.boxesOfRow[r2] << 6;
        if (((pattern | pattern >> 3 | pattern >> 6) & 7) != 7) return -1;  // a box without it
        uint32_t h = (oneBit(r0) ? r0 : 0) | (oneBit(r1) ? r1 << 9 : 0) | (oneBit(r2) ? r2 << 18 : 0);
        for (int k = 0; k < 3; ++k) {
            uint32_t box = x[b] & (kBox << (3 * k));
            if (oneBit(box)) h |= box;
        }
        hidden[b] = h;
        clear[b] = kTables.rowPointing[pattern] | kTables.rowClaiming[pattern];
        in[b] = r0 | r1 | r2;
        many |= (r0 & r1) | (r0 & r2) | (r1 & r2);
    }
    uint32_t anyBand = in[0] | in[1] | in[2];
    if (anyBand != kRow) return -1;  // a column without it
    many |= (in[0] & in[1]) | (in[0] & in[2]) | (in[1] & in[2]);
    uint32_t lone = anyBand & ~many;  // columns with one cell for it
    uint32_t found = 0;
    for (int b = 0; b < 3; ++b) {
        hidden[b] |= x[b] & kTables.spread[lone & in[b]];
        hidden[b] &= ~s.solved[b];
        found |= hidden[b];
    }
    if (found) {
        // Each still needs the digit as a candidate: an earlier one of the batch may have taken it.
        for (int b = 0; b < 3; ++b)
            for (uint32_t m = hidden[b]; m; m &= m - 1) {
                uint32_t bit = m & (0u - m);
                if ((x[b] & bit) && !(s.solved[b] & bit)) dirty |= place(s, b * 27 + lowest(bit), d);
            }
        dirty |= 1u << d;
        return 1;
    }
    // Pointing and claiming. A filled cell is never touched: its digit's peers are already
    // clear, so these only ever remove candidates of blank cells.
    uint32_t bandsOnce = (in[0] ^ in[1] ^ in[2]) & ~(in[0] & in[1] & in[2]);  // columns in one band
    for (int b = 0; b < 3; ++b) {
        uint32_t pointing = kTables.spread[kTables.pointingColumns[in[b]]];
        for (int other = 0; other < 3; ++other)
            if (other != b) clear[other] |= pointing;
        clear[b] |= kTables.columnClaims[bandsOnce & in[b]];
    }
    bool changed = false;
    for (int b = 0; b < 3; ++b) {
        uint32_t hit = x[b] & clear[b] & ~s.solved[b];
        if (hit) {
            x[b] &= ~hit;
            changed = true;
        }
    }
    if (!changed) return 0;
    dirty |= 1u << d;
    return 1;
}

}  // namespace

int closure(BitBoard& s, unsigned dirty, bool lookForSingles) {
    while (true) {
        if (lookForSingles && !nakedSingles(s, dirty)) return -1;
        if (!dirty) break;
        int d = lowest(dirty);
        int r = settleDigit(s, d, dirty);
        if (r < 0) return -1;
        if (r == 0) dirty &= ~(1u << d);
        lookForSingles = r > 0;
    }
    return s.blanks == 0 ? 1 : 0;
}

bool within(const BitBoard& a, const BitBoard& b) {
    uint32_t outside = 0;
    for (int d = 0; d < 9; ++d)
        for (int k = 0; k < 3; ++k) outside |= a.digit[d][k] & ~b.digit[d][k];
    return outside == 0;
}

// As both boards are settled, only what changed against both can give anything: digits that lost
// cells against both, and cells that changed against both.
Unsettled narrow(BitBoard& a, const BitBoard& b) {
    unsigned againstA = 0, againstB = 0;
    uint32_t cellsA[3] = {0, 0, 0}, cellsB[3] = {0, 0, 0};
    for (int d = 0; d < 9; ++d) {
        uint32_t lostA = 0, lostB = 0;
        for (int k = 0; k < 3; ++k) {
            uint32_t x = a.digit[d][k], y = b.digit[d][k];
            cellsA[k] |= x & ~y;
            cellsB[k] |= y & ~x;
            lostA |= x & ~y;
            lostB |= y & ~x;
            a.digit[d][k] = x & y;
        }
        againstA |= static_cast<unsigned>(lostA != 0) << d;
        againstB |= static_cast<unsigned>(lostB != 0) << d;
    }
    int filled = 0;
    uint32_t both = 0;
    for (int k = 0; k < 3; ++k) {
        a.solved[k] |= b.solved[k];
        filled += bitCount(a.solved[k]);
        both |= cellsA[k] & cellsB[k];
    }
    a.blanks = 81 - filled;
    return Unsettled{againstA & againstB, both != 0};
}

int closure(BitBoard& s, Unsettled unsettled) {
    return closure(s, unsettled.digits, unsettled.cells);
}

namespace {

// Depth-first count of the solutions of s, up to 2 in all, branching on a blank cell with the
// fewest candidates. False when the budget ran out.
bool countFrom(const BitBoard& s, int& found, long& budget) {
    if (--budget < 0) return false;
    int best = -1, fewest = 10;
    for (int i = 0; i < 81 && fewest > 2; ++i) {
        int b = i / 27;
        uint32_t bit = 1u << (i % 27);
        if (s.solved[b] & bit) continue;
        int n = 0;
        for (int d = 0; d < 9; ++d) n += (s.digit[d][b] & bit) ? 1 : 0;
        if (n < fewest) {
            fewest = n;
            best = i;
        }
    }
    if (best < 0) return true;
    int b = best / 27;
    uint32_t bit = 1u << (best % 27);
    for (int d = 0; d < 9 && found < 2; ++d) {
        if (!(s.digit[d][b] & bit)) continue;
        BitBoard copy = s;
        int r = closure(copy, place(copy, best, d));
        if (r < 0) continue;
        if (r > 0) {
            ++found;
            continue;
        }
        if (!countFrom(copy, found, budget)) return false;
    }
    return true;
}

}  // namespace

int countSolutions(const int* cells, long budget) {
    BitBoard s{};
    for (int d = 0; d < 9; ++d)
        for (int b = 0; b < 3; ++b) s.digit[d][b] = kBand;
    s.blanks = 81;
    for (int i = 0; i < 81; ++i) {
        int v = cells[i];
        if (v < 0 || v > 9) return -1;
        if (v == 0) continue;
        if (!(s.digit[v - 1][i / 27] & (1u << (i % 27)))) return -1;  // a clash with a given
        place(s, i, v - 1);
    }
    int r = closure(s, 0x1ffu);
    if (r < 0) return 0;
    if (r > 0) return 1;
    int found = 0;
    if (!countFrom(s, found, budget)) return -1;
    return found;
}

}  // namespace bit_board
