#include "model/filter/ExclusiveFilter.h"

#include <cstring>
#include <new>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/MessageBox.h"
#include "model/CandidateMask.h"
#include "model/Sudoku.h"
#include "model/filter/Alternative.h"
#include "model/filter/Position.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

ExclusiveFilter* ExclusiveFilter::create(int count, int level) {
    return gv::createObjectWith<ExclusiveFilter>(
        [&](ExclusiveFilter* f) { return f->initWithCount(count, level); });
}

bool ExclusiveFilter::init(int /*level*/) {
    gv::assertBox("jni/../../Classes/model/filter/ExclusiveFilter.h", "init", 72);
    return false;
}

bool ExclusiveFilter::initWithCount(int count, int level) {
    if (!AlternativeFilter::init(level)) return false;
    count_ = count;
    return true;
}

void ExclusiveFilter::merge(gv::Array* a, gv::Array* b, gv::Array* out) {
    // The positions of a are copied unchecked, so a must hold no duplicates itself. Those of b are
    // compared with the growing out, which also drops repeats within b.
    for (gv::Object* obj : *a) out->addObject(obj);
    for (gv::Object* obj : *b) {
        auto* position = static_cast<Position*>(obj);
        bool known = false;
        for (gv::Object* kept : *out) {
            if (static_cast<Position*>(kept)->isEqual(position)) {
                known = true;
                break;
            }
        }
        if (!known) out->addObject(position);
    }
}

bool ExclusiveFilter::procExclusiveFilter(Sudoku* board, Alternative* const* alternatives) {
    // Digits without an entry are left out, so n is the number of digits still open in the unit
    // and indexes into list follow ascending digits.
    std::vector<Alternative*> list;
    for (int d = 1; d <= 9; ++d)
        if (alternatives[d]) list.push_back(alternatives[d]);
    const int n = static_cast<int>(list.size());
    const int size = count_;
    // A group of all n digits would leave no other digit to remove, so just smaller groups are
    // searched.
    if (size >= n) return false;

    bool changed = false;
    std::vector<int> stack;                               // chosen list indexes
    // The empty union at the bottom keeps unions one longer than stack, so unions.back() matches
    // the current choice even when nothing is chosen.
    std::vector<gv::Array*> unions{gv::Array::create()};  // unions[k]: union of the first k chosen
    int next = 0;
    while (true) {
        if (next < n) {
            Alternative* entry = list[next];
            if (entry->count() > size) {
                ++next;
                continue;
            }
            gv::Array* extended = gv::Array::create();
            merge(unions.back(), entry->getPositions(), extended);
            // Unions can only grow, so one that is too large cuts off every group that would
            // extend this choice.
            if (static_cast<int>(extended->count()) > size) {
                ++next;
                continue;
            }
            stack.push_back(next);
            unions.push_back(extended);
            if (static_cast<int>(stack.size()) == size) {
                int chosen[10] = {0};
                for (int index : stack) chosen[list[index]->getNumber()] = 1;
                int*** alts = board->getAlternativeData();
                for (gv::Object* obj : *unions.back()) {
                    auto* p = static_cast<Position*>(obj);
                    for (int d = 1; d <= 9; ++d) {
                        if (chosen[d] || !alts[p->getRow()][p->getColumn()][d]) continue;
                        if (clearCell(board, p->getRow(), p->getColumn(), d)) changed = true;
                    }
                }
                // Gives up the last chosen index and goes on with the one after it. With size 2
                // and n 4 the index pairs come as 01, 02, 03, 12, 13, 23, so no group is seen
                // twice.
                next = stack.back() + 1;
                stack.pop_back();
                unions.pop_back();
            } else {
                ++next;
            }
        } else {
            if (stack.empty()) break;
            // The list is used up at this depth, so the search steps back one level and resumes
            // after the index it removes.
            next = stack.back() + 1;
            stack.pop_back();
            unions.pop_back();
        }
    }
    return changed;
}

namespace {

// Number of set bits of every 9-bit mask (a unit's cells).
struct CellCounts {
    uint8_t ones[512];
};
constexpr CellCounts makeCellCounts() {
    CellCounts t{};
    for (int m = 1; m < 512; ++m) t.ones[m] = static_cast<uint8_t>(t.ones[m >> 1] + (m & 1));
    return t;
}
constexpr CellCounts kCellCounts = makeCellCounts();

inline int bitCount(unsigned cells) {
    return kCellCounts.ones[cells & 511u];
}

// Cells of unit j of a kind (rows, columns, boxes), in the unit's order.
struct UnitCells {
    uint8_t cell[3][9][9];
    UnitCells() {
        for (int j = 0; j < 9; ++j)
            for (int k = 0; k < 9; ++k) {
                cell[0][j][k] = static_cast<uint8_t>(j * 9 + k);
                cell[1][j][k] = static_cast<uint8_t>(k * 9 + j);
                // For box j = 4 and k = 5 the row is 3 + 1 = 4 and the column 3 + 2 = 5, which is
                // cell 41.
                cell[2][j][k] = static_cast<uint8_t>((j / 3 * 3 + k / 3) * 9 + j % 3 * 3 + k % 3);
            }
    }
};
const UnitCells kUnitCells;

// The units of every cell (row, 9 + column, 18 + box) and its bit in each (its place there).
struct CellPlace {
    uint8_t unit[3], bit[3];
};
struct CellPlaces {
    CellPlace place[81];
};
constexpr CellPlaces makeCellPlaces() {
    CellPlaces t{};
    for (int x = 0; x < 81; ++x) {
        const int r = x / 9, c = x % 9;
        t.place[x] = CellPlace{
            {static_cast<uint8_t>(r), static_cast<uint8_t>(9 + c),
             static_cast<uint8_t>(18 + r / 3 * 3 + c / 3)},
            {static_cast<uint8_t>(c), static_cast<uint8_t>(r), static_cast<uint8_t>(r % 3 * 3 + c % 3)}};
    }
    return t;
}
constexpr CellPlaces kCellPlaces = makeCellPlaces();

}  // namespace

bool ExclusiveFilter::searchUnit(Sudoku* board, const uint8_t* unit, const uint16_t* positions) {
    // The same search as procExclusiveFilter, with each digit's cells as a mask over the unit's
    // cells (bit k for the unit's k-th cell).
    // Only digits on at most `size` cells can be part of a subset (the search passes over the
    // others), so the search runs over those alone, in the same order.
    const int size = count_;
    int list[9];
    int n = 0, present = 0;
    for (int d = 1; d <= 9; ++d) {  // without branches: which digits pass is unpredictable
        const int cells = bitCount(positions[d]);
        present += cells != 0;
        list[n] = d;
        n += cells != 0 && cells <= size;
    }
    if (size >= present || n < size) return false;

    const int* alts = board->alternatives();
    bool changed = false;
    int stack[9];
    unsigned unions[10] = {0};  // unions[k]: union of the first k chosen
    int depth = 0, next = 0;
    while (true) {
        if (next < n) {
            unsigned cells = positions[list[next]];
            unsigned extended = unions[depth] | cells;
            if (bitCount(cells) > size || bitCount(extended) > size) {
                ++next;
                continue;
            }
            stack[depth++] = next;
            unions[depth] = extended;
            if (depth == size) {
                unsigned chosen = 0;
                for (int k = 0; k < depth; ++k) chosen |= 1u << list[stack[k]];
                // The union's cells in the order merging gives them: the first entry's cells,
                // then each later entry's new ones.
                unsigned seen = 0;
                for (int k = 0; k < depth; ++k) {
                    unsigned fresh = positions[list[stack[k]]] & ~seen;
                    seen |= fresh;
                    for (; fresh; fresh &= fresh - 1) {
                        int cell = unit[__builtin_ctz(fresh)];
                        // Removing one digit leaves the cell's other flags as they are.
                        unsigned others = candidate_mask::of(alts + cell * 10) & ~chosen;
                        for (; others; others &= others - 1)
                            if (clearCell(board, cell / 9, cell % 9, __builtin_ctz(others))) changed = true;
                    }
                }
                next = stack[--depth] + 1;
            } else {
                ++next;
            }
        } else {
            if (depth == 0) break;
            next = stack[--depth] + 1;
        }
    }
    return changed;
}

bool ExclusiveFilter::doFilter(Sudoku* board) {
    const int* cells = board->cells();
    const int* alts = board->alternatives();
    // Candidates of every blank cell (0 for a filled one), and every unit's positions (for
    // digit d, bit k when the unit's k-th cell has d), kept up to date through the removals:
    // each unit is searched on the positions as they are when its turn comes.
    uint16_t masks[81];
    candidateMasks(board, masks);
    uint16_t positions[27][10] = {};
#if defined(__SSE2__)
    // Unit by unit without branches: the unit's first eight masks side by side, each digit's
    // bit moved to the sign bit and gathered, the ninth cell's bit added.
    for (int u = 0; u < 27; ++u) {
        const uint8_t* unit = kUnitCells.cell[u / 9][u % 9];
        const __m128i cellsOfUnit =
            _mm_set_epi16(static_cast<short>(masks[unit[7]]), static_cast<short>(masks[unit[6]]),
                          static_cast<short>(masks[unit[5]]), static_cast<short>(masks[unit[4]]),
                          static_cast<short>(masks[unit[3]]), static_cast<short>(masks[unit[2]]),
                          static_cast<short>(masks[unit[1]]), static_cast<short>(masks[unit[0]]));
        const unsigned ninth = masks[unit[8]];
        for (int d = 1; d <= 9; ++d) {
            const __m128i moved = _mm_sll_epi16(cellsOfUnit, _mm_cvtsi32_si128(15 - d));
            const unsigned firstEight =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(moved, moved))) & 0xffu;
            positions[u][d] = static_cast<uint16_t>(firstEight | (ninth >> d & 1u) << 8);
        }
    }
#else
    for (int x = 0; x < 81; ++x) {
        const CellPlace& place = kCellPlaces.place[x];
        for (unsigned m = masks[x]; m; m &= m - 1) {
            const int d = __builtin_ctz(m);
            for (int u = 0; u < 3; ++u)
                positions[place.unit[u]][d] |= static_cast<uint16_t>(1u << place.bit[u]);
        }
    }
#endif
    bool changed = false;
    for (int kind = 0; kind < 3; ++kind) {
        for (int j = 0; j < 9; ++j) {
            const uint8_t* unit = kUnitCells.cell[kind][j];
            const uint16_t* unitPositions = positions[kind * 9 + j];
            // The search depends on the unit's positions alone (they hold its cells'
            // candidates), and one that removes nothing makes no other change either.
            QuietUnit& quiet = quiet_[kind * 9 + j];
            if (quiet.held && std::memcmp(quiet.positions, unitPositions, sizeof quiet.positions) == 0)
                continue;
            if (!searchUnit(board, unit, unitPositions)) {
                quiet.held = true;
                std::memcpy(quiet.positions, unitPositions, sizeof quiet.positions);
                continue;
            }
            quiet.held = false;
            changed = true;
            // The removals touch only the unit's own cells.
            for (int k = 0; k < 9; ++k) {
                const int i = unit[k];
                const unsigned now = cells[i] != 0 ? 0u : candidate_mask::of(alts + i * 10);
                const CellPlace& place = kCellPlaces.place[i];
                for (unsigned moved = masks[i] ^ now; moved; moved &= moved - 1) {
                    const int d = __builtin_ctz(moved);
                    for (int u = 0; u < 3; ++u)
                        positions[place.unit[u]][d] ^= static_cast<uint16_t>(1u << place.bit[u]);
                }
                masks[i] = static_cast<uint16_t>(now);
            }
        }
    }
    return changed;
}
