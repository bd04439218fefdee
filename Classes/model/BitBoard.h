#pragma once

#include <cstdint>

// A board as bit boards, for searches that try many candidates: per digit, three bands of three
// rows of nine cells, one bit a cell, with singles, pointing and claiming run on it until none
// applies. The board model stays the truth; this is a working copy of it.
namespace bit_board {

// A band is three rows of nine cells, one bit a cell: bit 9 * (row % 3) + column.
constexpr uint32_t kBand = 0x7ffffff;
constexpr uint32_t kRow = 0x1ff;
constexpr uint32_t kBox = 0x1c0e07;  // the band's first box; the others are shifted by 3 and 6

constexpr uint32_t columnBits(int c) {
    return (1u << c) | (1u << (c + 9)) | (1u << (c + 18));
}

constexpr int lowest(uint32_t bits) {
    return __builtin_ctz(bits);
}

constexpr bool oneBit(uint32_t bits) {
    return bits && !(bits & (bits - 1));
}

// Set bits of a word, without relying on a popcount instruction.
inline int bitCount(uint32_t x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    return static_cast<int>((((x + (x >> 4)) & 0x0f0f0f0fu) * 0x01010101u) >> 24);
}

// One board: word [d][b] holds the cells of band b where digit d + 1 may still go. A filled cell
// keeps only its own digit's bit and is marked solved.
struct BitBoard {
    uint32_t digit[9][3];
    uint32_t solved[3];
    int blanks;
};

// The lowest digit (0..8) that may still go into cell i, the digit of a filled cell; 9 when none.
inline int digitAt(const BitBoard& s, int i) {
    int b = i / 27, d = 0;
    uint32_t bit = 1u << (i % 27);
    while (d < 9 && !(s.digit[d][b] & bit)) ++d;
    return d;
}

// Each cell's peers (its row, column and box, the cell itself left out), band by band.
struct PeerTable {
    uint32_t peers[81][3];
};
constexpr PeerTable makePeerTable() {
    PeerTable t{};
    for (int i = 0; i < 81; ++i) {
        int r = i / 9, c = i % 9;
        for (int b = 0; b < 3; ++b) {
            uint32_t m = columnBits(c);
            if (b == r / 3) m |= (kRow << (9 * (r % 3))) | (kBox << (3 * (c / 3)));
            if (b == r / 3) m &= ~(1u << (i % 27));
            t.peers[i][b] = m;
        }
    }
    return t;
}
inline constexpr PeerTable kPeers = makePeerTable();

// Look-up tables on nine-bit patterns, for one digit's band at a time.
struct BandTables {
    uint8_t boxesOfRow[512];        // a row's cells -> the boxes (bits 0-2) it has cells in
    uint32_t rowPointing[512];      // which rows meet which boxes (bit 3 * row + box) -> cells
                                    // off the row of a box whose cells lie on that row alone
    uint32_t rowClaiming[512];      // the same patterns -> cells off the box of a row whose
                                    // cells lie in that box alone
    uint16_t pointingColumns[512];  // a band's columns -> those that are their box's only one
    uint32_t columnClaims[512];     // columns held by this band alone -> rest of their boxes
    uint32_t spread[512];           // columns -> their cells in a band
};
constexpr BandTables makeBandTables() {
    BandTables t{};
    for (unsigned m = 0; m < 512; ++m) {
        for (int k = 0; k < 3; ++k) {
            unsigned columns = (m >> (3 * k)) & 7;
            if (columns) t.boxesOfRow[m] |= static_cast<uint8_t>(1u << k);
            if (oneBit(columns)) t.pointingColumns[m] |= static_cast<uint16_t>(columns << (3 * k));
            unsigned rows = 0, boxes = 0;
            for (int j = 0; j < 3; ++j) {
                if (m >> (3 * j + k) & 1) rows |= 1u << j;
                if (m >> (3 * k + j) & 1) boxes |= 1u << j;
            }
            // Box k's digit on one row only: off that row's other boxes.
            if (oneBit(rows)) t.rowPointing[m] |= (kRow << (9 * lowest(rows))) & ~(kBox << (3 * k));
            // Row k's digit in one box only: off that box's other rows.
            if (oneBit(boxes)) t.rowClaiming[m] |= (kBox << (3 * lowest(boxes))) & ~(kRow << (9 * k));
        }
        for (int c = 0; c < 9; ++c) {
            if (!(m >> c & 1)) continue;
            t.spread[m] |= columnBits(c);
            t.columnClaims[m] |= (kBox << (3 * (c / 3))) & ~columnBits(c);
        }
    }
    return t;
}
inline constexpr BandTables kBandTables = makeBandTables();

// Fills digit d (0..8), a candidate of cell i; returns the digits whose cells changed.
inline unsigned place(BitBoard& s, int i, int d) {
    int b = i / 27;
    uint32_t bit = 1u << (i % 27);
    unsigned changed = 0;
    for (int e = 0; e < 9; ++e) {
        changed |= static_cast<unsigned>((s.digit[e][b] & bit) != 0) << e;
        s.digit[e][b] &= ~bit;
    }
    s.digit[d][b] |= bit;
    for (int k = 0; k < 3; ++k) s.digit[d][k] &= ~kPeers.peers[i][k];
    s.solved[b] |= bit;
    --s.blanks;
    return changed | 1u << d;
}

// Fills digit d (0..8) into cell i, whose only candidate it is; only digit d's cells change.
inline void placeSingle(BitBoard& s, int i, int d) {
    int b = i / 27;
    for (int k = 0; k < 3; ++k) s.digit[d][k] &= ~kPeers.peers[i][k];
    s.solved[b] |= 1u << (i % 27);
    --s.blanks;
}

// What a board made of two others by narrow() still has to settle: the digits, and whether
// any cell may have become single or empty.
struct Unsettled {
    unsigned digits;
    bool cells;
};

// Singles, pointing and claiming until none applies: -1 on a contradiction, 1 when the grid is
// complete, 0 otherwise. Only the digits in dirty need a look besides the naked singles (which
// need none when lookForSingles is false). The end state does not depend on the order the steps
// are taken in, as each only removes candidates that the others could never bring back.
int closure(BitBoard& s, unsigned dirty, bool lookForSingles = true);
int closure(BitBoard& s, Unsettled unsettled);
// True when every candidate of a is one of b.
bool within(const BitBoard& a, const BitBoard& b);
// a becomes a and b together (candidates of both, cells filled in either). Both must be states
// that singles, pointing and claiming leave as they are; the result says what may still give
// something.
Unsettled narrow(BitBoard& a, const BitBoard& b);

// How many solutions the grid of givens (81 values row-major, 0 for a blank) has, counted up to
// two: 0, 1 or 2. -1 when that was not settled within `budget` boards, or a value lies outside
// 0..9, or two givens clash (for such grids the board's own solve has its own rules).
int countSolutions(const int* cells, long budget);

}  // namespace bit_board
