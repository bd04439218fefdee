#include "model/filter/RatingFilterBase.h"

#include <cstring>

#include "model/CandidateMask.h"
#include "model/RatingSudoku.h"
#include "model/filter/Filter.h"

namespace {

// The three units of every cell (0 its row, 1 its column, 2 its box) in the order a sweep over
// unit index i = 0..8, row i before column i before box i, reaches the cell; a cell's records
// are created in that order.
struct UnitOrder {
    uint8_t units[81][3];
    uint8_t index[81][3];  // the cell's row, column and box index
};

constexpr UnitOrder makeUnitOrder() {
    UnitOrder t{};
    for (int x = 0; x < 81; ++x) {
        const int key[3] = {x / 9 * 3, x % 9 * 3 + 1, (x / 27 * 3 + x % 9 / 3) * 3 + 2};
        int order[3] = {0, 1, 2};
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b)
                if (key[order[b]] < key[order[a]]) {
                    int s = order[a];
                    order[a] = order[b];
                    order[b] = s;
                }
        for (int k = 0; k < 3; ++k) {
            t.units[x][k] = static_cast<uint8_t>(order[k]);
            t.index[x][k] = static_cast<uint8_t>(key[k] / 3);
        }
    }
    return t;
}

constexpr UnitOrder kUnitOrder = makeUnitOrder();

// Ten ints of a cell's candidates (count first) from a nine-digit mask, four flags at a time.
struct FlagQuads {
    int flags[16][4];
};
constexpr FlagQuads makeFlagQuads() {
    FlagQuads t{};
    for (int m = 0; m < 16; ++m)
        for (int k = 0; k < 4; ++k) t.flags[m][k] = m >> k & 1;
    return t;
}
constexpr FlagQuads kFlagQuads = makeFlagQuads();

inline void writeFlags(int* a, unsigned mask, int count) {
    a[0] = count;
    std::memcpy(a + 1, kFlagQuads.flags[mask >> 1 & 15], 4 * sizeof(int));
    std::memcpy(a + 5, kFlagQuads.flags[mask >> 5 & 15], 4 * sizeof(int));
    a[9] = static_cast<int>(mask >> 9 & 1);
}

}  // namespace

bool RatingFilterBase::freshRun(RatingSudoku* rating, int level, const int (*used)[9]) {
    // What the cell-by-cell sweep below does when every candidate is 0 and no record exists:
    // a cell's mask starts empty, so each unit either narrows it or, while it is empty, sets it
    // to the unit's absent digits; every flag and record is written anew.
    const int* cells = rating->cells();
    int* alts = rating->alternatives();
    bool changed = false;
    uint16_t result[81] = {};
    // The blank cells listed first, without branches: which cells are blank is unpredictable.
    uint8_t blanks[82];
    int blankCount = 0;
    for (int x = 0; x < 81; ++x) {
        blanks[blankCount] = static_cast<uint8_t>(x);
        blankCount += cells[x] == 0;
    }
    for (int b = 0; b < blankCount; ++b) {
        const int x = blanks[b];
        const uint8_t* unitOf = kUnitOrder.index[x];
        const uint8_t* units = kUnitOrder.units[x];
        int levels[3], masks[3], records = 0;
        unsigned mask = 0, any = 0;
#pragma GCC unroll 3
        for (int k = 0; k < 3; ++k) {
            const int u = units[k];
            const unsigned present = static_cast<unsigned>(used[u][unitOf[u]]);
            if (u > 0 && present == 0) continue;
            levels[records] = level + u;
            masks[records++] = static_cast<int>(present);
            any |= present;
            mask = mask ? mask & ~present : ~present & 0x3feu;
        }
        changed |= any != 0;
        rating->setFreshRecordsAt(x, levels, masks, records);
        writeFlags(alts + x * 10, mask, RatingSudoku::digitCount(mask));
        result[x] = static_cast<uint16_t>(mask);
    }
    if (rating->keepsStepMasks()) rating->setStepMasks(result);
    lastGeneration_ = rating->recordsGeneration();
    std::memcpy(lastGrid_, cells, sizeof lastGrid_);
    return changed;
}

bool RatingFilterBase::doFilter(Sudoku* board) {
    auto* rating = RatingSudoku::of(board);
    const int* cells = board->cells();
    int* alts = board->alternatives();
    const int level = getLevel();
    if (rating && rating->recordsGeneration() == lastGeneration_ &&
        std::memcmp(cells, lastGrid_, sizeof lastGrid_) == 0) {
        int unsettled = 0;  // without branches: the loop nearly always runs to its end
        for (int i = 0; i < 81; ++i) unsettled |= (cells[i] == 0) & (alts[i * 10] == 0);
        if (!unsettled) return false;
    }
    // The digits present in every row, column and box.
    int used[3][9] = {};
    for (int x = 0; x < 81; ++x) {
        const int bit = static_cast<int>(candidate_mask::placedBit(cells[x]));
        const uint8_t* unitOf = kUnitOrder.index[x];
        used[0][unitOf[0]] |= bit;
        used[1][unitOf[1]] |= bit;
        used[2][unitOf[2]] |= bit;
    }
    // Cell by cell, its units in the sweep's order; a column or box without any digit is passed
    // over, a row never (its record is made even when it excludes nothing). Each unit's digits
    // are applied as Filter::updataAlternatives does: a cell with candidates loses them, a cell
    // without any gets every digit not among them.
    const bool levelsFit = level >= 0 && level + 2 < RatingSudoku::kMaxLevels;
    if (rating && levelsFit && rating->takeFreshStep()) return freshRun(rating, level, used);
    if (rating) rating->noteCandidatesMayGrow();
    bool changed = false;
    uint16_t result[81];  // every cell's candidates afterwards, 0 for a filled one
    for (int x = 0; x < 81; ++x) {
        result[x] = 0;
        if (cells[x] != 0) continue;
        int* a = alts + x * 10;
        const unsigned before = candidate_mask::of(a);
        unsigned mask = before;
        int count = a[0];
        const uint8_t* unitOf = kUnitOrder.index[x];
        int levels[3], masks[3], records = 0;
        for (int k = 0; k < 3; ++k) {
            const int u = kUnitOrder.units[x][k];
            const int present = used[u][unitOf[u]];
            if (u > 0 && present == 0) continue;
            levels[records] = level + u;
            masks[records++] = present;
            if (count != 0) {
                const unsigned hit = mask & static_cast<unsigned>(present);
                if (!hit) continue;
                mask &= ~hit;
                count -= RatingSudoku::digitCount(hit);
                changed = true;
            } else {
                const unsigned absent = ~static_cast<unsigned>(present) & 0x3feu;
                count += RatingSudoku::digitCount(absent & ~mask);
                mask = absent;
                if (present != 0) changed = true;
            }
        }
        if (rating && levelsFit) {
            rating->addExistMasksAt(x, levels, masks, records);
        } else if (rating) {
            for (int k = 0; k < records; ++k) rating->addExistMask(x, masks[k], levels[k]);
        }
        for (unsigned flip = before ^ mask; flip; flip &= flip - 1) {
            const int d = __builtin_ctz(flip);
            a[d] = static_cast<int>(mask >> d & 1);
        }
        a[0] = count;
        result[x] = static_cast<uint16_t>(mask);
    }
    if (rating && rating->keepsStepMasks()) rating->setStepMasks(result);
    if (rating) {
        lastGeneration_ = rating->recordsGeneration();
        std::memcpy(lastGrid_, cells, sizeof lastGrid_);
    }
    return changed;
}
