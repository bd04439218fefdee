#include "model/CountingSearch.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <typeinfo>
#include <vector>

#include "base/Clock.h"
#include "model/BitBoard.h"
#include "model/CandidateMask.h"
#include "model/Solution.h"
#include "model/Sudoku.h"
#include "model/filter/BaseFilter.h"
#include "model/filter/Filter.h"
#include "model/filter/GridFilter.h"
#include "model/filter/ImpossibleFilter.h"
#include "model/filter/LineFilter.h"

namespace {

using namespace bit_board;

enum Outcome { kSolved, kError, kMulti, kStuck, kTimeout };
enum Technique { kBase, kLine, kGrid, kTrials, kTechniques };
using Grid81 = uint8_t[81];

// True when some blank cell has no candidate left (a filled cell keeps its digit's bit).
inline bool emptyCell(const BitBoard& s) {
    for (int b = 0; b < 3; ++b) {
        uint32_t any = 0;
        for (int d = 0; d < 9; ++d) any |= s.digit[d][b];
        if (any != kBand) return true;
    }
    return false;
}

// Naked and hidden singles until none is left, as the board's own loop places them: -1 on a
// contradiction, 1 when the grid is complete, 0 otherwise. The end does not depend on the order
// the singles are placed in (each one is forced by the state before it). Hidden singles and
// units that lost a digit are looked for only among the digits in dirty (and those that change
// on the way): a digit whose cells did not change since a state without them has none.
int singles(BitBoard& s, unsigned dirty) {
    while (true) {
        if (s.blanks == 0) return 1;
        bool placed = false;
        // Naked singles: a cell with one candidate left has no other digit to clear, and one
        // emptied by an earlier placement of the round is found by the next scan.
        uint32_t lone[3], anyLone = 0;
        for (int b = 0; b < 3; ++b) {
            uint32_t once = 0, twice = 0;
            for (int d = 0; d < 9; ++d) {
                uint32_t x = s.digit[d][b];
                twice |= once & x;
                once |= x;
            }
            if (once != kBand) return -1;
            lone[b] = once & ~twice & ~s.solved[b];
            anyLone |= lone[b];
        }
        if (anyLone) {
            for (int b = 0; b < 3; ++b) {
                for (uint32_t m = lone[b]; m; m &= m - 1) {
                    int at = lowest(m);
                    unsigned digits = 0;  // one bit, or none when a peer of this round took it
                    for (int d = 0; d < 9; ++d) digits |= ((s.digit[d][b] >> at) & 1u) << d;
                    if (!digits) continue;
                    int d = lowest(digits);
                    placeSingle(s, b * 27 + at, d);
                    dirty |= 1u << d;
                }
            }
            placed = true;
        }
        if (placed) continue;
        if (s.blanks == 0) return 1;
        // Hidden singles, and units that can no longer hold a digit; a digit that gives none
        // needs no look again until a placement changes its cells.
        unsigned pending = dirty;
        dirty = 0;
        for (; pending; pending &= pending - 1) {
            int d = lowest(pending);
            uint32_t* x = s.digit[d];
            // The three bands side by side; the fourth lane holds a full band, which has no
            // single and misses nothing.
            typedef uint32_t Lanes __attribute__((vector_size(16)));
            const Lanes band = {x[0], x[1], x[2], kBand};
            const Lanes r0 = band & kRow, r1 = (band >> 9) & kRow, r2 = (band >> 18) & kRow;
            const Lanes b0 = band & kBox, b1 = band & (kBox << 3), b2 = band & (kBox << 6);
            Lanes missing = (r0 == 0) | (r1 == 0) | (r2 == 0) | (b0 == 0) | (b1 == 0) | (b2 == 0);
            // Rows and boxes with one cell for it (a zero is caught as missing).
            Lanes single = (((r0 & (r0 - 1)) == 0) & r0) | (((r1 & (r1 - 1)) == 0) & (r1 << 9)) |
                           (((r2 & (r2 - 1)) == 0) & (r2 << 18)) | (((b0 & (b0 - 1)) == 0) & b0) |
                           (((b1 & (b1 - 1)) == 0) & b1) | (((b2 & (b2 - 1)) == 0) & b2);
            Lanes columns = r0 | r1 | r2, twice = (r0 & r1) | (r0 & r2) | (r1 & r2);
            uint32_t in[3] = {columns[0], columns[1], columns[2]},
                     hidden[3] = {single[0], single[1], single[2]};
            uint32_t many = twice[0] | twice[1] | twice[2];
            uint32_t anyBand = in[0] | in[1] | in[2];
            if ((missing[0] | missing[1] | missing[2]) || anyBand != kRow) return -1;
            many |= (in[0] & in[1]) | (in[0] & in[2]) | (in[1] & in[2]);
            uint32_t lone = anyBand & ~many;
            for (int b = 0; b < 3; ++b) {
                uint32_t spread = (lone & in[b]) * 0x40201u;  // the columns' cells in the band
                hidden[b] = (hidden[b] | (x[b] & spread)) & ~s.solved[b];
                for (uint32_t m = hidden[b]; m; m &= m - 1) {
                    uint32_t bit = m & (0u - m);
                    if ((x[b] & bit) && !(s.solved[b] & bit)) {
                        dirty |= place(s, b * 27 + lowest(bit), d);
                        placed = true;
                    }
                }
            }
        }
        if (!placed) return 0;
    }
}

// The digits of look for which pointing, and those for which claiming, could remove a
// candidate from s as it stands: every box (line) whose cells lie on one line (in one box) is
// looked at at once. For the others the box-by-box (line-by-line) sweep removes nothing, as it
// only changes the board after its first removal.
struct Locked {
    unsigned pointing = 0;
    unsigned claiming = 0;
};
Locked lockedDigits(const BitBoard& s, unsigned look) {
    const BandTables& t = kBandTables;
    Locked out;
    for (; look; look &= look - 1) {
        int d = lowest(look);
        const uint32_t* x = s.digit[d];
        uint32_t points = 0, claims = 0, in[3];
        for (int b = 0; b < 3; ++b) {
            uint32_t r0 = x[b] & kRow, r1 = (x[b] >> 9) & kRow, r2 = (x[b] >> 18) & kRow;
            unsigned pattern = t.boxesOfRow[r0] | t.boxesOfRow[r1] << 3 | t.boxesOfRow[r2] << 6;
            uint32_t open = x[b] & ~s.solved[b];
            points |= open & t.rowPointing[pattern];
            claims |= open & t.rowClaiming[pattern];
            in[b] = r0 | r1 | r2;
        }
        uint32_t bandsOnce = (in[0] ^ in[1] ^ in[2]) & ~(in[0] & in[1] & in[2]);
        for (int b = 0; b < 3; ++b) {
            uint32_t open = x[b] & ~s.solved[b];
            uint32_t columns = 0;  // columns pointed along from the other bands
            for (int other = 0; other < 3; ++other)
                if (other != b) columns |= t.pointingColumns[in[other]];
            points |= open & t.spread[columns];
            claims |= open & t.columnClaims[bandsOnce & in[b]];
        }
        out.pointing |= static_cast<unsigned>(points != 0) << d;
        out.claiming |= static_cast<unsigned>(claims != 0) << d;
    }
    return out;
}

// LineFilter: digit by digit, box by box, a digit confined to one row (column) of a box with two
// cells at least leaves the rest of that row (column); later boxes see earlier removals. Only
// the digits in look are run: one that has not changed since a run that removed nothing would
// remove nothing. Returns the digits that lost candidates.
unsigned pointing(BitBoard& s, unsigned look) {
    unsigned changed = 0;
    for (; look; look &= look - 1) {
        int d = lowest(look);
        uint32_t* x = s.digit[d];
        for (int box = 0; box < 9; ++box) {
            int band = box / 3, stack = box % 3;
            uint32_t boxMask = kBox << (3 * stack);
            uint32_t cells = x[band] & boxMask;
            if (!cells || (cells & s.solved[band])) continue;  // none, or placed in the box
            uint32_t r0 = cells & kRow, r1 = cells & (kRow << 9), r2 = cells & (kRow << 18);
            int rowCount = (r0 != 0) + (r1 != 0) + (r2 != 0);
            if (rowCount == 1) {
                uint32_t r = r0 | r1 | r2;
                if (r & (r - 1)) {
                    int j = r0 ? 0 : r1 ? 1 : 2;
                    uint32_t hit = x[band] & (kRow << (9 * j)) & ~boxMask & ~s.solved[band];
                    if (hit) {
                        x[band] &= ~hit;
                        changed |= 1u << d;
                    }
                }
                continue;
            }
            uint32_t c0 = cells & columnBits(3 * stack), c1 = cells & columnBits(3 * stack + 1),
                     c2 = cells & columnBits(3 * stack + 2);
            if ((c0 != 0) + (c1 != 0) + (c2 != 0) != 1) continue;
            uint32_t c = c0 | c1 | c2;
            if (!(c & (c - 1))) continue;
            uint32_t column = columnBits(3 * stack + (c0 ? 0 : c1 ? 1 : 2));
            for (int other = 0; other < 3; ++other) {
                if (other == band) continue;
                uint32_t hit = x[other] & column & ~s.solved[other];
                if (hit) {
                    x[other] &= ~hit;
                    changed |= 1u << d;
                }
            }
        }
    }
    return changed;
}

// GridFilter: rows, then columns; digit by digit, line by line, a digit confined to one box
// along a line leaves the rest of that box; later lines see earlier removals. Only the digits
// in look are run, as for pointing. Returns the digits that lost candidates.
unsigned claiming(BitBoard& s, unsigned look) {
    unsigned changed = 0;
    for (unsigned m = look; m; m &= m - 1) {
        int d = lowest(m);
        uint32_t* x = s.digit[d];
        for (int row = 0; row < 9; ++row) {
            int band = row / 3;
            uint32_t rowMask = kRow << (9 * (row % 3));
            uint32_t line = x[band] & rowMask & ~s.solved[band];
            if (!line) continue;
            uint32_t t0 = line & kBox, t1 = line & (kBox << 3), t2 = line & (kBox << 6);
            if ((t0 != 0) + (t1 != 0) + (t2 != 0) != 1) continue;
            int third = t0 ? 0 : t1 ? 1 : 2;
            uint32_t hit = x[band] & (kBox << (3 * third)) & ~rowMask & ~s.solved[band];
            if (hit) {
                x[band] &= ~hit;
                changed |= 1u << d;
            }
        }
    }
    for (unsigned m = look; m; m &= m - 1) {
        int d = lowest(m);
        uint32_t* x = s.digit[d];
        for (int col = 0; col < 9; ++col) {
            uint32_t column = columnBits(col);
            uint32_t b0 = x[0] & column & ~s.solved[0], b1 = x[1] & column & ~s.solved[1],
                     b2 = x[2] & column & ~s.solved[2];
            if ((b0 != 0) + (b1 != 0) + (b2 != 0) != 1) continue;
            int band = b0 ? 0 : b1 ? 1 : 2;
            uint32_t hit = x[band] & (kBox << (3 * (col / 3))) & ~column & ~s.solved[band];
            if (hit) {
                x[band] &= ~hit;
                changed |= 1u << d;
            }
        }
    }
    return changed;
}

// Digits whose cells differ between two boards.
inline unsigned changedDigits(const BitBoard& a, const BitBoard& b) {
    unsigned out = 0;
    for (int d = 0; d < 9; ++d)
        if ((a.digit[d][0] ^ b.digit[d][0]) | (a.digit[d][1] ^ b.digit[d][1]) |
            (a.digit[d][2] ^ b.digit[d][2]))
            out |= 1u << d;
    return out;
}

// The digits of a complete grid.
void gridOf(const BitBoard& s, uint8_t* grid) {
    for (int d = 0; d < 9; ++d)
        for (int b = 0; b < 3; ++b)
            for (uint32_t m = s.digit[d][b]; m; m &= m - 1)
                grid[b * 27 + lowest(m)] = static_cast<uint8_t>(d + 1);
}

// The search. A board of the tree runs the pipeline's loop: singles, then one pass of the
// techniques (the base technique only counts, as candidates are there), the first that changes
// something sending it back to singles. The trials of one board copy it cell by cell and digit by
// digit; a trial's course depends only on the copy once its singles are placed, on the solutions
// stored so far and on its depth (when the depth limit can be met), so a trial met again on the
// same footing is answered from a record: its outcome, its grid, the solutions it stored and the
// runs it stands for.
class Search {
  public:
    Search(Sudoku* board, int depthLimit, int mode, Solution* solutions)
        : board_(board), depthLimit_(depthLimit), mode_(mode) {
        int*** slots = solutions ? solutions->solutions() : nullptr;
        for (int k = 0; k < 2; ++k) {
            if (!slots || !slots[k]) break;
            for (int i = 0; i < 81; ++i) slots_[k][i] = static_cast<uint8_t>(slots[k][i / 9][i % 9]);
            ++solutionCount_;
        }
        initialSolutions_ = solutionCount_;
        hasCollection_ = solutions != nullptr;
    }

    // The top board from state s (candidates computed); s ends as the top board does.
    int run(BitBoard& s) { return boardLoop(s, 0, 0x1ffu, nullptr); }

    long runs[kTechniques] = {};
    long successes[kTechniques] = {};
    CountingSearch::Work work;
    int solutionCount() const { return solutionCount_; }
    int initialSolutions() const { return initialSolutions_; }
    const uint8_t* slot(int k) const { return slots_[k]; }
    bool timeIsUp() {
        if (timedOut_) return true;
        if (++boards_ % 64 != 0) return false;
        timedOut_ = board_->timeIsUp();
        return timedOut_;
    }

  private:
    struct Added {
        uint8_t grids[2][81];
        int count = 0;
        bool overflow = false;
    };
    struct Key {
        uint32_t words[27 + 3];
        int16_t depth;
        int16_t solutions;
        bool operator==(const Key& o) const {
            return depth == o.depth && solutions == o.solutions &&
                   std::memcmp(words, o.words, sizeof words) == 0;
        }
    };
    struct Record {
        Record() {}  // add() writes every field that is read; nothing to clear first
        Key key;
        uint64_t hash;
        int outcome;
        uint8_t grid[81];
        Added added;
        int runs[kTechniques];
        int successes[kTechniques];
    };
    static constexpr size_t kMaxRecords = 4096;
    static constexpr size_t kFirstSlots = 64;

    bool solutionsFull() const { return solutionCount_ >= 2; }

    // With one solution wanted beyond the first, a trial that ends solved, stuck or in error
    // took every grid it met as the first solution: it met none, or the one stored first (before
    // it or by it), which stays the first for the rest of the search. So its course is the same
    // whether that solution is stored yet or not, and one record stands for both.
    static constexpr int16_t kSharedSolutions = -1;
    bool sharedSolutions() const { return mode_ == 2 && hasCollection_ && solutionCount_ < 2; }

    // Solution::addSolution on the collection as it stands, noting the grid in every trial
    // being recorded.
    int addSolution(const uint8_t* grid) {
        for (Added* frame : recording_) {
            bool known = false;
            for (int k = 0; k < frame->count; ++k)
                known = known || std::memcmp(frame->grids[k], grid, 81) == 0;
            if (known) continue;
            if (frame->count < 2)
                std::memcpy(frame->grids[frame->count++], grid, 81);
            else
                frame->overflow = true;
        }
        if (!hasCollection_) return 2;
        if (solutionCount_ >= 2) return 2;
        for (int k = 0; k < 2; ++k) {
            if (k == solutionCount_) {
                std::memcpy(slots_[k], grid, 81);
                ++solutionCount_;
                return k;
            }
            if (std::memcmp(slots_[k], grid, 81) == 0) return k;
        }
        return 2;
    }

    // One board of the tree at trial depth `depth` (the number of trials open above it). dirty:
    // the digits that may hold hidden singles, or kNoSingles when s holds none and is not
    // complete; settled: a state of which s is a narrowing and on which pointing and claiming
    // removed nothing (nullptr when there is none).
    static constexpr unsigned kNoSingles = 1u << 9;
    int boardLoop(BitBoard& s, int depth, unsigned dirty, const BitBoard* settled) {
        BitBoard quiet;  // the last state of this board on which pointing and claiming did nothing
        while (true) {
            int r = dirty == kNoSingles ? 0 : singles(s, dirty);
            if (r < 0) return kError;
            if (r > 0) return kSolved;
            ++work.passes;
            ++runs[kBase];
            if (timeIsUp()) return kTimeout;
            Locked locked = lockedDigits(s, settled ? changedDigits(s, *settled) : 0x1ffu);
            ++runs[kLine];
            if ((dirty = pointing(s, locked.pointing)) != 0) {
                ++successes[kLine];
                if (emptyCell(s)) return kError;
                if (timeIsUp()) return kTimeout;
                continue;
            }
            if (timeIsUp()) return kTimeout;
            ++runs[kGrid];
            if ((dirty = claiming(s, locked.claiming)) != 0) {
                ++successes[kGrid];
                if (emptyCell(s)) return kError;
                if (timeIsUp()) return kTimeout;
                continue;
            }
            if (timeIsUp()) return kTimeout;
            quiet = s;
            settled = &quiet;
            ++runs[kTrials];
            int t = trials(s, depth);
            if (t < kNothing) {
                // Digit t lost a candidate.
                ++successes[kTrials];
                if (emptyCell(s)) return kError;
                if (timeIsUp()) return kTimeout;
                dirty = 1u << t;
                continue;
            }
            if (t > kNothing) return t - kTaken;
            if (timeIsUp()) return kTimeout;
            return solutionsFull() ? kMulti : kStuck;
        }
    }

    static constexpr int kNothing = 9;
    static constexpr int kTaken = 10;

    // The trial technique on board s: the digit (0..8) of the candidate it removed, kNothing
    // when every trial was passed over, else kTaken + the state the board takes.
    int trials(BitBoard& s, int depth) {
        if (depth >= depthLimit_) return kNothing;
        // Bit `at` of band b is cell 27 * b + at, so the bits in order are the cells in row-major
        // order; s does not change until a trial removes a candidate.
        for (int b = 0; b < 3; ++b) {
            for (uint32_t open = kBand & ~s.solved[b]; open; open &= open - 1) {
                int at = lowest(open), i = b * 27 + at;
                unsigned digits = 0;
                for (int d = 0; d < 9; ++d) digits |= ((s.digit[d][b] >> at) & 1u) << d;
                for (; digits; digits &= digits - 1) {
                    int d = lowest(digits);
                    if (depthLimit_ <= 1 && solutionCount_ >= 1 && slots_[0][i] == d + 1) continue;
                    uint8_t grid[81];
                    int outcome = trial(s, i, d, depth, grid);
                    switch (outcome) {
                        case kSolved:
                            if (addSolution(grid) < mode_ - 1) continue;
                            return kTaken + kMulti;
                        case kStuck:
                            continue;
                        case kError:
                            s.digit[d][b] &= ~(1u << at);
                            return d;
                        default:
                            return kTaken + outcome;  // kMulti, kTimeout
                    }
                }
            }
        }
        return kNothing;
    }

    // Digit d in cell i of a copy of s, solved as the pipeline solves a trial copy; grid
    // receives the completed grid when the outcome is kSolved.
    int trial(const BitBoard& s, int i, int d, int depth, uint8_t* grid) {
        ++work.trials;
        BitBoard copy = s;
        unsigned dirty = place(copy, i, d);
        // Filling the last blank completes the copy; a cell left without candidates is a
        // contradiction: singles see both first.
        int r = singles(copy, dirty);
        if (r < 0) return kError;
        if (r > 0) {
            gridOf(copy, grid);
            return kSolved;
        }
        // Each nesting level fills a cell at least, so with more levels left than blank cells the
        // limit cannot be met inside the trial and the depth makes no difference.
        Key key;
        for (int d2 = 0; d2 < 9; ++d2)
            for (int b = 0; b < 3; ++b) key.words[d2 * 3 + b] = copy.digit[d2][b];
        for (int b = 0; b < 3; ++b) key.words[27 + b] = copy.solved[b];
        key.depth = static_cast<int16_t>(depthLimit_ - (depth + 1) > copy.blanks ? -1 : depth + 1);
        key.solutions = static_cast<int16_t>(sharedSolutions() ? kSharedSolutions : solutionCount_);
        uint64_t hash = hashOf(key);
        if (const Record* record = find(key, hash)) {
            ++work.replayed;
            for (int t = 0; t < kTechniques; ++t) {
                runs[t] += record->runs[t];
                successes[t] += record->successes[t];
            }
            for (int a = 0; a < record->added.count; ++a) addSolution(record->added.grids[a]);
            if (record->outcome == kSolved) std::memcpy(grid, record->grid, 81);
            return record->outcome;
        }
        long runsBefore[kTechniques], successesBefore[kTechniques];
        std::memcpy(runsBefore, runs, sizeof runs);
        std::memcpy(successesBefore, successes, sizeof successes);
        Added added;
        recording_.push_back(&added);
        int outcome = boardLoop(copy, depth + 1, kNoSingles, &s);
        recording_.pop_back();
        if (outcome == kSolved) gridOf(copy, grid);
        if ((outcome == kSolved || outcome == kStuck || outcome == kError) && !added.overflow) {
            Record& r = add(key, hash);
            r.outcome = outcome;
            if (outcome == kSolved) std::memcpy(r.grid, grid, 81);
            r.added = added;
            for (int t = 0; t < kTechniques; ++t) {
                r.runs[t] = static_cast<int>(runs[t] - runsBefore[t]);
                r.successes[t] = static_cast<int>(successes[t] - successesBefore[t]);
            }
        }
        return outcome;
    }

    static uint64_t hashOf(const Key& key) {
        uint64_t h = 0x243f6a8885a308d3ull ^ static_cast<uint64_t>(static_cast<uint16_t>(key.depth)) ^
                     (static_cast<uint64_t>(static_cast<uint16_t>(key.solutions)) << 16);
        for (size_t k = 0; k < std::size(key.words); k += 2) {
            h = (h ^ (key.words[k] | static_cast<uint64_t>(key.words[k + 1]) << 32)) * 0x9fb21c651e98df25ull;
            h ^= h >> 29;
        }
        return h;
    }

    const Record* find(const Key& key, uint64_t hash) const {
        if (index_.empty()) return nullptr;
        const size_t mask = index_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            int32_t r = index_[i];
            if (r < 0) return nullptr;
            const Record& record = records_[static_cast<size_t>(r)];
            if (record.hash == hash && record.key == key) return &record;
        }
    }

    // Places record r in the index (whose size is a power of two, at least twice the records).
    void index(int32_t r) {
        const size_t mask = index_.size() - 1;
        size_t i = records_[static_cast<size_t>(r)].hash & mask;
        while (index_[i] >= 0) i = (i + 1) & mask;
        index_[i] = r;
    }

    Record& add(const Key& key, uint64_t hash) {
        if (const Record* known = find(key, hash)) return const_cast<Record&>(*known);
        if (records_.size() >= kMaxRecords) {
            records_.clear();
            index_.assign(kFirstSlots, -1);
        }
        if (index_.empty()) index_.assign(kFirstSlots, -1);
        // Small searches keep small tables; the index grows to stay at most half full.
        if (2 * (records_.size() + 1) > index_.size()) {
            index_.assign(2 * index_.size(), -1);
            for (size_t r = 0; r < records_.size(); ++r) index(static_cast<int32_t>(r));
        }
        records_.emplace_back();
        Record& record = records_.back();
        record.key = key;
        record.hash = hash;
        index(static_cast<int32_t>(records_.size() - 1));
        return record;
    }

    Sudoku* board_;
    int depthLimit_;
    int mode_;
    bool hasCollection_ = false;
    bool timedOut_ = false;
    long boards_ = 0;
    uint8_t slots_[2][81] = {};
    int solutionCount_ = 0;
    int initialSolutions_ = 0;
    std::vector<Added*> recording_;
    std::vector<Record> records_;
    std::vector<int32_t> index_;
};

// The techniques of the fastest preset in order, or false when the pipeline is another.
bool fastestTechniques(Filter* pipeline, AlternativeFilter** out) {
    std::vector<AlternativeFilter*> techniques = pipeline->techniques();
    if (techniques.size() != kTechniques) return false;
    const std::type_info* types[kTechniques] = {&typeid(BaseFilter), &typeid(LineFilter), &typeid(GridFilter),
                                                &typeid(ImpossibleFilter)};
    for (int t = 0; t < kTechniques; ++t) {
        AlternativeFilter* technique = techniques[static_cast<size_t>(t)];
        if (typeid(*technique) != *types[t] || technique->getLevel() != t + 1) return false;
        out[t] = technique;
    }
    return true;
}

// The board as bit boards, its candidates computed as the base technique would when the board
// is new; false when its grid or candidates are not ones the search takes.
bool load(Sudoku* board, BitBoard& s) {
    const int* cells = board->cells();
    const int* alts = board->alternatives();
    const bool fresh = board->getState() == Sudoku::STATE_NEW;
    unsigned used[27] = {};  // digits placed per row, column and box, as bits 1..9
    for (int i = 0; i < 81; ++i) {
        if (cells[i] < 0 || cells[i] > 9) return false;
        int r = i / 9, c = i % 9, box = 18 + r / 3 * 3 + c / 3;
        unsigned bit = candidate_mask::placedBit(cells[i]);
        if ((used[r] | used[9 + c] | used[box]) & bit) return false;  // a repeated digit
        used[r] |= bit;
        used[9 + c] |= bit;
        used[box] |= bit;
    }
    if (fresh) {
        // The base technique would narrow candidates already there, not start afresh.
        int any = 0;
        for (int k = 0; k < 810; ++k) any |= alts[k];
        if (any) return false;
    }
    s = BitBoard{};
    for (int i = 0; i < 81; ++i) {
        const int* a = alts + i * 10;
        uint16_t mask = 0;
        if (!fresh) {
            mask = candidate_mask::of(a);
            if (!candidate_mask::consistent(a, mask)) return false;
        }
        int r = i / 9, c = i % 9, b = i / 27;
        uint32_t bit = 1u << (i % 27);
        if (cells[i] != 0) {
            if (mask) return false;
            s.digit[cells[i] - 1][b] |= bit;
            s.solved[b] |= bit;
            continue;
        }
        unsigned peers = used[r] | used[9 + c] | used[18 + r / 3 * 3 + c / 3];
        if (fresh)
            mask = static_cast<uint16_t>(0x3feu & ~peers);
        else if (mask & peers)
            return false;
        if (!mask) return false;
        ++s.blanks;
        for (int d = 0; d < 9; ++d) s.digit[d][b] |= ((mask >> (d + 1)) & 1u) * bit;
    }
    return true;
}

}  // namespace

// Writes state s back into the board: the newly filled cells (the last one in row-major order
// becomes the last filled cell), the blank count and the candidates.
void CountingSearch::store(const bit_board::BitBoard& s, Sudoku* board) {
    int* cells = board->cells();
    int* alts = board->alternatives();
    for (int i = 0; i < 81; ++i) {
        int* a = alts + i * 10;
        int b = i / 27, at = i % 27;
        unsigned digits = 0;  // the cell's candidates, bit d for digit d + 1
        for (int d = 0; d < 9; ++d) digits |= ((s.digit[d][b] >> at) & 1u) << d;
        if (cells[i] == 0 && ((s.solved[b] >> at) & 1u) && digits) {
            cells[i] = lowest(digits) + 1;
            --board->blankCount_;
            board->lastFilledRow_ = i / 9;
            board->lastFilledColumn_ = i % 9;
        }
        if (cells[i] != 0) digits = 0;
        a[0] = bitCount(digits);
        for (int d = 1; d <= 9; ++d) a[d] = static_cast<int>((digits >> (d - 1)) & 1u);
    }
}

bool CountingSearch::fillAllInternal(Sudoku* board, Work* work) {
    if (!board || typeid(*board) != typeid(Sudoku) || board->getBlankCount() == 0) return false;
    int state = board->getState();
    if (state != Sudoku::STATE_NEW && state != Sudoku::STATE_READY) return false;
    Filter* pipeline = board->getFilter();
    AlternativeFilter* techniques[kTechniques];
    if (!pipeline || !fastestTechniques(pipeline, techniques)) return false;
    auto* trials = static_cast<ImpossibleFilter*>(techniques[kTrials]);
    if (!trials->usesBitBoards() || trials->getMode() < ImpossibleFilter::MODE_COUNTING ||
        trials->getCurrentDepth() != 0)
        return false;
    for (int k = 0; k < 9; ++k)
        if (trials->digitOrder()[k] != k + 1) return false;
    BitBoard s;
    if (!load(board, s)) return false;

    gv::TimeValue start = gv::Clock::systemNow();
    Solution* solutions = board->getSolution();
    Search search(board, trials->getDepthLimit(), trials->getMode(), solutions);
    int outcome;
    if (state == Sudoku::STATE_NEW) {
        // The first pass computes the candidates.
        ++search.runs[kBase];
        ++search.successes[kBase];
    }
    outcome = search.timeIsUp() ? kTimeout : search.run(s);

    if (work) *work = search.work;
    for (int t = 0; t < kTechniques; ++t)
        techniques[t]->addStatistics(static_cast<int>(search.runs[t]), static_cast<int>(search.successes[t]));
    if (solutions) {
        for (int k = search.initialSolutions(); k < search.solutionCount(); ++k) {
            int values[9][9];
            int* rows[9];
            for (int r = 0; r < 9; ++r) {
                rows[r] = values[r];
                for (int c = 0; c < 9; ++c) values[r][c] = search.slot(k)[r * 9 + c];
            }
            solutions->addSolution(rows);
        }
    }
    store(s, board);
    static const int kStates[] = {Sudoku::STATE_SOLVED, Sudoku::STATE_ERROR, Sudoku::STATE_MULTI,
                                  Sudoku::STATE_STUCK, Sudoku::STATE_TIMEOUT};
    board->setState(kStates[outcome]);
    gv::TimeValue end = gv::Clock::systemNow();
    trials->adjustSeconds(
        static_cast<float>(static_cast<double>(end.seconds - start.seconds) +
                           static_cast<double>(end.microseconds - start.microseconds) / 1e6));
    return true;
}
