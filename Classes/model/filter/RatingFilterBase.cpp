#include "model/filter/RatingFilterBase.h"

#include <cstring>

#include "model/CandidateMask.h"
#include "model/RatingSudoku.h"
#include "model/filter/Filter.h"

namespace {

// The digits (bits 1..9) that the nine cells hold.
inline int usedMask(const int* cells, const int* nine) {
    int used = 0;
    for (int k = 0; k < 9; ++k) {
        int v = cells[nine[k]];
        if (v > 0 && v <= 9) used |= 1 << v;
    }
    return used;
}

// What Filter::updataAlternatives does with the used digits as a mask: a cell with candidates
// loses the used ones; a cell without any gets every digit not used. True when it changed.
inline bool applyUsed(int* a, int used) {
    if (a[0] != 0) {
        int hit = candidate_mask::of(a) & used;
        if (!hit) return false;
        for (int b = hit; b; b &= b - 1) a[__builtin_ctz(static_cast<unsigned>(b))] = 0;
        a[0] -= RatingSudoku::LevelSet::ones(static_cast<unsigned>(hit));
        return true;
    }
    for (int d = 1; d <= 9; ++d) {
        if (used >> d & 1) {
            a[d] = 0;
        } else if (!a[d]) {
            a[d] = 1;
            ++a[0];
        }
    }
    return used != 0;
}

struct UnitCells {
    int cells[27][9];
};

constexpr UnitCells makeUnitCells() {
    UnitCells u{};
    for (int i = 0; i < 9; ++i)
        for (int k = 0; k < 9; ++k) {
            u.cells[i][k] = i * 9 + k;
            u.cells[9 + i][k] = k * 9 + i;
            u.cells[18 + i][k] = (i / 3 * 3 + k / 3) * 9 + i % 3 * 3 + k % 3;
        }
    return u;
}

constexpr UnitCells kUnits = makeUnitCells();

}  // namespace

bool RatingFilterBase::doFilter(Sudoku* board) {
    auto* rating = RatingSudoku::of(board);
    const int* cells = board->cells();
    int* alts = board->alternatives();
    const int level = getLevel();
    if (rating && rating->recordsGeneration() == lastGeneration_ &&
        std::memcmp(cells, lastGrid_, sizeof lastGrid_) == 0) {
        bool settled = true;
        for (int i = 0; i < 81 && settled; ++i) settled = cells[i] != 0 || alts[i * 10] != 0;
        if (settled) return false;
    }
    bool changed = false;
    // Row i, then column i, then box i, for i = 0..8; a column or box without any digit is
    // passed over, a row never (its record is made even when it excludes nothing).
    for (int i = 0; i < 9; ++i) {
        for (int u = 0; u < 3; ++u) {
            const int* nine = kUnits.cells[u * 9 + i];
            int used = usedMask(cells, nine);
            if (u > 0 && used == 0) continue;
            for (int k = 0; k < 9; ++k) {
                int index = nine[k];
                if (cells[index] != 0) continue;
                if (rating) rating->addExistMask(index, used, level + u);
                if (applyUsed(alts + index * 10, used)) changed = true;
            }
        }
    }
    if (rating) {
        lastGeneration_ = rating->recordsGeneration();
        std::memcpy(lastGrid_, cells, sizeof lastGrid_);
    }
    return changed;
}
