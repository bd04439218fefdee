#include "model/FinderSearch.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/BitBoard.h"
#include "model/Solution.h"
#include "model/Sudoku.h"
#include "model/filter/AlternativeFilter.h"
#include "model/filter/Filter.h"
#include "model/filter/ImpossibleFilter.h"

namespace {

using namespace bit_board;

enum Outcome { kError, kStuck, kFound, kMulti, kTimeout };

// Small generator for the sample solutions below; it draws nothing from lrand48, so the
// game's random sequence is the same with or without them.
struct XorShift {
    uint64_t state = 0x9e3779b97f4a7c15ull;
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<uint32_t>(state >> 32);
    }
};

// The blank cell to branch on: one with two candidates when there is one, else any blank.
int branchCell(const BitBoard& s, XorShift& random) {
    uint32_t two[3], blank[3];
    for (int b = 0; b < 3; ++b) {
        uint32_t one = 0, twice = 0, more = 0;
        for (int d = 0; d < 9; ++d) {
            uint32_t x = s.digit[d][b];
            more |= twice & x;
            twice |= one & x;
            one |= x;
        }
        blank[b] = ~s.solved[b] & kBand;
        two[b] = twice & ~more & blank[b];
    }
    const uint32_t* pick = (two[0] | two[1] | two[2]) ? two : blank;
    int start = static_cast<int>(random.next() % 3);
    for (int k = 0; k < 3; ++k) {
        int b = (start + k) % 3;
        if (pick[b]) return b * 27 + lowest(pick[b]);
    }
    return -1;
}

// A solution of s (a state singles, pointing and claiming leave as it is) by depth-first search
// with random digits, into grid; false when none turned up within the step budget.
bool randomSolution(const BitBoard& start, XorShift& random, int budget, uint8_t* grid) {
    BitBoard stack[82];
    int cell[82], digit[82];
    int top = 0;
    stack[0] = start;
    while (budget-- > 0) {
        BitBoard& current = stack[top];
        if (current.blanks == 0) {
            for (int i = 0; i < 81; ++i) grid[i] = static_cast<uint8_t>(digitAt(current, i));
            return true;
        }
        int i = branchCell(current, random);
        if (i < 0) return false;
        unsigned candidates = 0;
        for (int d = 0; d < 9; ++d) candidates |= ((current.digit[d][i / 27] >> (i % 27)) & 1u) << d;
        int n = bitCount(candidates);
        if (n == 0) return false;
        int k = static_cast<int>(random.next() % static_cast<uint32_t>(n));
        while (k--) candidates &= candidates - 1;
        cell[top] = i;
        digit[top] = lowest(candidates);
        stack[top + 1] = current;
        if (closure(stack[top + 1], place(stack[top + 1], i, digit[top])) >= 0) {
            ++top;
            continue;
        }
        // That digit fails here: drop it and, when that fails too, step back.
        while (true) {
            BitBoard& back = stack[top];
            back.digit[digit[top]][cell[top] / 27] &= ~(1u << (cell[top] % 27));
            if (closure(back, 1u << digit[top]) >= 0) break;
            if (top == 0) return false;
            --top;
        }
    }
    return false;
}

// The search walks the tree of trial boards exactly as the pipeline does (same order, same
// restarts after each removal), but answers most trials without solving a copy from scratch.
// Every step inside a trial only removes candidates that no solution can hold, and the board
// only ever loses candidates; so a trial's copy always ends inside any state it could be shown
// to end inside before, and when it starts from such a state cut down to the board it ends
// just as a fresh copy would: in a contradiction, or stuck at the same state. Only which
// solution is met first can depend on the path; a trial that meets one is run afresh. Most of
// the deepest trials need no run at all: a sample of solutions of the board two levels up shows
// them stuck (see openTrials() and trial()); the sample is taken from the solutions met so far
// anywhere in the search and grows with the stuck ends it failed to show.
class Search {
  public:
    Search(Sudoku* board, const int* order, int depthLimit)
        : board_(board),
          depthLimit_(depthLimit),
          levels_(static_cast<size_t>(depthLimit > 0 ? depthLimit : 0)) {
        for (int k = 0; k < 9; ++k) order_[k] = order[k] - 1;
    }

    // The search from board state s (whose digits in dirty need a look); s ends as the top
    // board would.
    int run(BitBoard& s, unsigned dirty) {
        top_ = s;
        return process(s, dirty, 0, true, -1);
    }
    const uint8_t* grid() const { return grid_; }

  private:
    struct Kept {
        BitBoard state;
        unsigned generation = 0;
        int outcome = kStuck;
    };
    // What the board being searched at one depth knows of its trials, per cell and digit: where
    // a trial that got nowhere ended (ends), and singles, pointing and claiming run on the board
    // with the trial's digit filled in (closed), which bounds every deeper trial of that digit.
    struct Level {
        unsigned generation = 0;  // which board the entries belong to
        const BitBoard* board = nullptr;
        int origin = -1;  // the trial one level up that this board is the copy of
        std::vector<Kept> ends, closed;
        // Two levels above the deepest boards: solutions of the board, as a set of solutions per
        // cell and digit (bit n for solution n).
        std::vector<uint64_t> solutions;
        int sampled = 0;
        std::vector<uint32_t> members;  // sample solution n is known_[members[n]]
        // Pairs of trials (one bit per pair, both ways round) that two solutions of the sample
        // hold together, as far as they were asked for: row cell * 9 + digit, and in it bit
        // digit * 81 + cell, so that a digit's band is one run of bits.
        std::vector<uint64_t> together;
    };

    Level& level(int depth) {
        Level& level = levels_[static_cast<size_t>(depth)];
        if (level.ends.empty()) {
            // Allocated on first use: most starter grids end before any trial.
            level.ends.resize(81 * 9);
            level.closed.resize(81 * 9);
        }
        return level;
    }

    // One board of the tree at this trial depth, as findOneSolution runs it: singles, pointing
    // and claiming, then trials cell by cell in row-major order and digit by digit in the fixed
    // order; a contradiction removes that candidate and starts over, the first complete grid
    // ends the whole search. With exact false the board only needs its outcome: a removal no
    // longer starts the trials over, they go on and are swept again until a sweep removes
    // nothing, which ends in the same contradiction or the same stuck state in fewer trials; a
    // solution met that way may not be the one the pipeline meets first, and the caller runs
    // such a board again exactly.
    template <class Dirty>
    int process(BitBoard& s, Dirty dirty, int depth, bool exact, int origin) {
        if (timeIsUp()) return kTimeout;
        int r = closure(s, dirty);
        if (r < 0) return kError;
        if (r > 0) {
            keepGrid(s);
            return kFound;
        }
        if (depth >= depthLimit_) return kStuck;
        Level& here = level(depth);
        const unsigned generation = ++here.generation;
        here.board = &s;
        here.origin = origin;
        if (depth + 2 == depthLimit_) sampleSolutions(here, s);
        // On the boards above the deepest trials, the trials the sample shows stuck are passed
        // over before the sweep (they end as trial() would end them, and change nothing).
        Level* sampled =
            depth >= 1 && depth + 1 == depthLimit_ ? &levels_[static_cast<size_t>(depth - 1)] : nullptr;
        if (sampled && (sampled->solutions.empty() || origin < 0)) sampled = nullptr;
        uint32_t open[9][3];
        uint32_t openCells[3];
        while (true) {
            bool removed = false;
            if (sampled) openTrials(*sampled, origin, s, open, openCells);
            // The cells to try, in row-major order: the blank ones, and of them only those with
            // a trial the sample leaves open (a cell filled on the way is passed over below).
            uint32_t cells[3];
            for (int b = 0; b < 3; ++b) cells[b] = ~s.solved[b] & kBand & (sampled ? openCells[b] : kBand);
            for (int b = 0; b < 3; ++b)
                for (uint32_t m = cells[b]; m && !(exact && removed); m &= m - 1) {
                    const uint32_t bit = m & (0u - m);
                    const int i = b * 27 + lowest(bit);
                    for (int k = 0; k < 9 && !(s.solved[b] & bit); ++k) {
                        int d = order_[k];
                        if (!(s.digit[d][b] & bit)) continue;
                        if (sampled && !(open[d][b] & bit)) continue;
                        int outcome = trial(s, i, d, depth, generation);
                        if (outcome == kStuck) continue;
                        if (outcome != kError) return outcome;
                        s.digit[d][b] &= ~bit;
                        removed = true;
                        if (timeIsUp()) return kTimeout;
                        r = closure(s, 1u << d);
                        if (r < 0) return kError;
                        if (r > 0) {
                            keepGrid(s);
                            return kFound;
                        }
                        if (exact) break;
                    }
                }
            if (!removed) return kStuck;
        }
    }

    // Whether two bits are set in both a and c (words long).
    static bool twoInCommon(const uint64_t* a, const uint64_t* c, int words) {
        return common(a, c, words, nullptr) >= 2;
    }

    // How many bits are set in both a and c, counted up to two; first gets the lowest of them.
    static int common(const uint64_t* a, const uint64_t* c, int words, int* first) {
        int w = 0;
        uint64_t both = 0;
        while (w < words && !(both = a[w] & c[w])) ++w;
        if (w == words) return 0;
        if (first) *first = w * 64 + __builtin_ctzll(both);
        if (both & (both - 1)) return 2;
        ++w;
        while (w < words && !(a[w] & c[w])) ++w;
        return w < words ? 2 : 1;
    }

    // The candidates of board s whose trials two solutions of the sample holding the board's own
    // trial (origin) do not show stuck, per digit and band, and the cells that have one.
    static void openTrials(Level& up, int origin, const BitBoard& s, uint32_t open[9][3],
                           uint32_t openCells[3]) {
        const int words = (up.sampled + 63) / 64;
        const uint64_t* a = &up.solutions[static_cast<size_t>(origin) * kWords];
        uint64_t* known = &up.together[static_cast<size_t>(origin) * kPairWords];
        const int originBit = origin % 9 * 81 + origin / 9;
        for (int b = 0; b < 3; ++b) openCells[b] = 0;
        for (int d = 0; d < 9; ++d)
            for (int b = 0; b < 3; ++b) {
                uint32_t keep = 0;
                const int q = d * 81 + b * 27;
                uint64_t run = known[q / 64] >> (q % 64);
                if (q % 64 > 64 - 27) run |= known[q / 64 + 1] << (64 - q % 64);
                for (uint32_t m = s.digit[d][b] & ~s.solved[b] & ~static_cast<uint32_t>(run); m; m &= m - 1) {
                    const int cell = b * 27 + lowest(m);
                    const int t = cell * 9 + d;
                    if (!twoInCommon(a, &up.solutions[static_cast<size_t>(t) * kWords], words)) {
                        keep |= m & (0u - m);
                    } else {
                        const int bit = q + lowest(m);
                        known[bit / 64] |= uint64_t{1} << (bit % 64);
                        up.together[static_cast<size_t>(t) * kPairWords +
                                    static_cast<size_t>(originBit / 64)] |= uint64_t{1} << (originBit % 64);
                    }
                }
                open[d][b] = keep;
                openCells[b] |= keep;
            }
    }

    // The trial of digit d in cell i of board s (searched at this depth), as its copy would end.
    int trial(const BitBoard& s, int i, int d, int depth, unsigned generation) {
        Kept& end = levels_[static_cast<size_t>(depth)].ends[static_cast<size_t>(i * 9 + d)];
        const bool deepest = depth + 1 >= depthLimit_;
        if (deepest && depth >= 1) {
            // Two sampled solutions of the board one level up hold both this digit and the trial
            // this board is the copy of. Both then solve this board's copy with the digit in, so
            // the copy can neither fail nor complete: it gets stuck, whatever the path.
            Level& up = levels_[static_cast<size_t>(depth - 1)];
            const Level& here = levels_[static_cast<size_t>(depth)];
            if (!up.solutions.empty() && here.origin >= 0) {
                const uint64_t* a = &up.solutions[static_cast<size_t>(here.origin) * kWords];
                const uint64_t* b = &up.solutions[static_cast<size_t>(i * 9 + d) * kWords];
                int first = 0;
                const int n = common(a, b, (up.sampled + 63) / 64, &first);
                if (n >= 2) return kStuck;
                // One of them: a second one next to it, with the trials' cells as they are, does
                // as well.
                if (n == 1 && neighbour(up, up.members[static_cast<size_t>(first)], i, here.origin / 9))
                    return kStuck;
            }
        }
        if (end.generation == generation && s.blanks > 1) {
            // Stuck in an earlier round of this board.
            if (within(end.state, s)) return kStuck;
            BitBoard warm = end.state;
            int outcome = process(warm, narrow(warm, s), depth + 1, false, i * 9 + d);
            if (outcome == kStuck) end.state = warm;
            if (outcome != kFound || deepest) return outcome;
            return fresh(s, i, d, depth, end, generation);
        }
        if (depth > 0 && s.blanks > 1) {
            // Bounded by the same digit tried on the board one level up.
            const Kept& bound = closedAbove(depth - 1, i, d);
            if (bound.outcome == kError) return kError;
            BitBoard warm = bound.state;
            int outcome = process(warm, narrow(warm, s), depth + 1, false, i * 9 + d);
            if (outcome == kStuck) {
                end.state = warm;
                end.generation = generation;
                if (deepest && depth >= 1)
                    learn(levels_[static_cast<size_t>(depth - 1)], warm, i,
                          levels_[static_cast<size_t>(depth)].origin / 9);
            }
            if (outcome != kFound || deepest) return outcome;
        }
        return fresh(s, i, d, depth, end, generation);
    }

    // The trial on a fresh copy, following the pipeline's own path.
    int fresh(const BitBoard& s, int i, int d, int depth, Kept& end, unsigned generation) {
        BitBoard copy = s;
        unsigned changed = place(copy, i, d);
        int outcome;
        if (copy.blanks == 0) {
            // Filling the last blank completes the copy without its own search: the trial
            // reports it as a second solution.
            keepGrid(copy);
            outcome = kMulti;
        } else {
            outcome = process(copy, changed, depth + 1, true, i * 9 + d);
        }
        if (outcome == kStuck) {
            end.state = copy;
            end.generation = generation;
        }
        return outcome;
    }

    // Singles, pointing and claiming on the board searched at this depth with digit d filled
    // into cell i, worked out once per board.
    const Kept& closedAbove(int depth, int i, int d) {
        Level& up = levels_[static_cast<size_t>(depth)];
        Kept& kept = up.closed[static_cast<size_t>(i * 9 + d)];
        if (kept.generation != up.generation) {
            kept.generation = up.generation;
            kept.state = *up.board;
            unsigned changed = place(kept.state, i, d);
            kept.outcome = closure(kept.state, changed) < 0 ? kError : kStuck;
        }
        return kept;
    }

    // Solutions of board s, kept per cell and digit. Every step of the search removes only
    // candidates that no solution holds, so these stay solutions of every board below. They are
    // taken first from the solutions of the top board met so far that hold this board's trials,
    // then drawn at random.
    void sampleSolutions(Level& level, const BitBoard& s) {
        ++sampledBoards_;
        level.solutions.assign(81 * 9 * kWords, 0);
        level.sampled = 0;
        level.members.clear();
        level.together.assign(81 * 9 * kPairWords, 0);
        int path[kMaxDepth], placed = 0;
        for (const Level* l = &level; l->origin >= 0 && placed < kMaxDepth; --l) {
            path[placed++] = l->origin;
            if (l == &levels_[0]) break;
        }
        for (size_t n = 0; n < known_.size() && level.sampled < kMaxSolutions; ++n) {
            const auto& grid = known_[n];
            bool holds = true;
            for (int k = 0; k < placed && holds; ++k)
                holds = grid[static_cast<size_t>(path[k] / 9)] == path[k] % 9;
            if (holds) addSample(level, n);
        }
        uint8_t grid[81];
        for (int attempt = 0; attempt < kSampleSolutions && level.sampled < kSampleSolutions; ++attempt) {
            if (!randomSolution(s, random_, kSampleSteps, grid)) break;
            if (remember(grid)) addSample(level, known_.size() - 1);
        }
    }

    // A deepest trial that got stuck although the sample did not show it: a solution through its
    // end joins the sample, and those of the boards sampled later, with one next to it that keeps
    // the trials' cells (cellA, cellB and the path above) when there is one. Not on the first
    // board sampled: most searches that find a grid end inside it, and there the drawing would
    // not pay.
    void learn(Level& level, const BitBoard& end, int cellA, int cellB) {
        if (sampledBoards_ < 2 || level.solutions.empty() || level.sampled >= kMaxSolutions) return;
        uint8_t grid[81];
        if (randomSolution(end, random_, kSampleSteps, grid) && remember(grid)) {
            addSample(level, known_.size() - 1);
            neighbour(level, static_cast<uint32_t>(known_.size() - 1), cellA, cellB);
        }
    }

    // Whether the kept solution known_[index] of the board sampled at this level has another
    // next to it with the same digits in cells cellA and cellB and in the cells of the trials
    // above (the path). Two lines of one band or stack hold the same digits on a cycle of cells,
    // and swapping the two lines' digits there keeps every row, column and box whole; when the
    // cycle leaves those cells and the top board's filled cells alone, and each swapped digit is
    // a candidate of the top board, the swapped grid is a solution too. It joins the kept
    // solutions and the sample.
    bool neighbour(Level& level, uint32_t index, int cellA, int cellB) {
        uint32_t fixed[3] = {top_.solved[0], top_.solved[1], top_.solved[2]};
        fixed[cellA / 27] |= 1u << (cellA % 27);
        fixed[cellB / 27] |= 1u << (cellB % 27);
        for (const Level* l = &level; l->origin >= 0; --l) {
            fixed[l->origin / 9 / 27] |= 1u << (l->origin / 9 % 27);
            if (l == &levels_[0]) break;
        }
        const uint8_t* grid = known_[index].data();
        auto usable = [&](int cell, int digit) {
            const int b = cell / 27;
            const uint32_t bit = 1u << (cell % 27);
            return !(fixed[b] & bit) && (top_.digit[digit][b] & bit);
        };
        for (int pair = 0; pair < 18; ++pair) {
            // Lines a and b: rows for pairs 0..8, columns for 9..17; three pairs per band or stack.
            const int group = pair % 9 / 3, k = pair % 3;
            const int a = group * 3 + (k == 2 ? 1 : 0), b = group * 3 + (k == 0 ? 1 : 2);
            const bool rows = pair < 9;
            auto at = [rows](int line, int j) { return rows ? line * 9 + j : j * 9 + line; };
            int where[9];  // where line a holds each digit
            for (int j = 0; j < 9; ++j) where[grid[at(a, j)]] = j;
            unsigned seen = 0;
            for (int j0 = 0; j0 < 9; ++j0) {
                if (seen >> j0 & 1) continue;
                unsigned cycle = 0;
                for (int j = j0; !(cycle >> j & 1); j = where[grid[at(b, j)]]) cycle |= 1u << j;
                seen |= cycle;
                bool free = true;
                for (int j = 0; j < 9 && free; ++j)
                    if (cycle >> j & 1)
                        free = usable(at(a, j), grid[at(b, j)]) && usable(at(b, j), grid[at(a, j)]);
                if (!free) continue;
                uint8_t other[81];
                for (int i = 0; i < 81; ++i) other[i] = grid[i];
                for (int j = 0; j < 9; ++j)
                    if (cycle >> j & 1) {
                        other[at(a, j)] = grid[at(b, j)];
                        other[at(b, j)] = grid[at(a, j)];
                    }
                if (level.sampled < kMaxSolutions && remember(other)) addSample(level, known_.size() - 1);
                return true;
            }
        }
        return false;
    }

    // Keeps a solution of the top board; false when it was known (only different solutions
    // count: the same one twice proves nothing) or no more are kept.
    bool remember(const uint8_t* grid) {
        if (known_.size() >= kMaxKnown) return false;
        uint64_t h = 1469598103934665603ull;
        for (int i = 0; i < 81; ++i) h = (h ^ grid[i]) * 1099511628211ull;
        // Two different grids of the same hash only lose one of them.
        if (!knownHashes_.insert(h).second) return false;
        std::array<uint8_t, 81> kept;
        for (int i = 0; i < 81; ++i) kept[static_cast<size_t>(i)] = grid[i];
        known_.push_back(kept);
        return true;
    }

    void addSample(Level& level, size_t index) {
        const uint8_t* grid = known_[index].data();
        const int n = level.sampled++;
        level.members.push_back(static_cast<uint32_t>(index));
        for (int i = 0; i < 81; ++i)
            level.solutions[static_cast<size_t>(i * 9 + grid[i]) * kWords + static_cast<size_t>(n / 64)] |=
                uint64_t{1} << (n % 64);
    }

    bool timeIsUp() {
        // The clock is read every so many boards; a board costs well under a microsecond.
        if (++boards_ % 256 != 0) return false;
        return board_->timeIsUp();
    }

    void keepGrid(const BitBoard& s) {
        for (int i = 0; i < 81; ++i) grid_[i] = static_cast<uint8_t>(digitAt(s, i) + 1);
    }

    Sudoku* board_;
    BitBoard top_{};  // the top board as the search began
    int depthLimit_;
    int order_[9];
    long boards_ = 0;
    long sampledBoards_ = 0;
    uint8_t grid_[81] = {};
    std::vector<Level> levels_;
    XorShift random_;
    std::vector<std::array<uint8_t, 81>> known_;
    std::unordered_set<uint64_t> knownHashes_;
    static constexpr int kWords = 32;
    static constexpr int kMaxSolutions = 64 * kWords;
    static constexpr int kPairWords = (81 * 9 + 63) / 64;
    static constexpr int kSampleSolutions = 128;
    static constexpr size_t kMaxKnown = 16384;
    static constexpr int kMaxDepth = 81;
    static constexpr int kSampleSteps = 400;
};

// The board's grid and candidates as bit boards, with the candidates of a fresh board computed
// as its first pass would; false when the grid repeats a digit in a unit (or holds a value
// outside 0..9) or a blank cell has no candidate, as no solution can follow.
bool load(Sudoku* board, BitBoard& s) {
    if (!board->givensConsistent()) return false;
    const int* cells = board->cells();
    const int* alts = board->alternatives();
    if (board->getState() == Sudoku::STATE_NEW)
        for (int i = 0; i < 81; ++i)
            if (cells[i] == 0) Filter::fillAlternatives(board, i / 9, i % 9);
    s = BitBoard{};
    for (int i = 0; i < 81; ++i) {
        int b = i / 27;
        uint32_t bit = 1u << (i % 27);
        int v = cells[i];
        if (v != 0) {
            s.digit[v - 1][b] |= bit;
            s.solved[b] |= bit;
            continue;
        }
        ++s.blanks;
        bool any = false;
        for (int d = 1; d <= 9; ++d) {
            if (!alts[i * 10 + d]) continue;
            s.digit[d - 1][b] |= bit;
            any = true;
        }
        if (!any) return false;
    }
    return true;
}

// Writes state s back into the board: filled cells and candidates.
void store(const BitBoard& s, Sudoku* board) {
    for (int i = 0; i < 81; ++i) {
        if (!(s.solved[i / 27] >> (i % 27) & 1) || board->cells()[i] != 0) continue;
        int d = digitAt(s, i);
        if (d < 9) board->fill(i / 9, i % 9, d + 1);
    }
    int* alts = board->alternatives();
    const int* cells = board->cells();
    for (int i = 0; i < 81; ++i) {
        int* a = alts + i * 10;
        int b = i / 27;
        uint32_t bit = 1u << (i % 27);
        a[0] = 0;
        for (int d = 1; d <= 9; ++d) {
            a[d] = cells[i] == 0 && (s.digit[d - 1][b] & bit) ? 1 : 0;
            a[0] += a[d];
        }
    }
}

void keepSolution(Sudoku* board, const uint8_t* grid) {
    Solution* solutions = board->getSolution();
    if (!solutions) return;
    int values[9][9];
    int* rows[9];
    for (int r = 0; r < 9; ++r) {
        rows[r] = values[r];
        for (int c = 0; c < 9; ++c) values[r][c] = grid[r * 9 + c];
    }
    solutions->addSolution(rows);
}

}  // namespace

void FinderSearch::findOneSolution(Sudoku* board, const int* digitOrder, int depthLimit) {
    if (!board || board->finished()) return;
    BitBoard s;
    if (!load(board, s)) {
        board->setState(Sudoku::STATE_ERROR);
        return;
    }
    if (s.blanks == 0) {
        // A full grid gives the trials no blank to try and is never filled: nothing concluded.
        board->setState(Sudoku::STATE_STUCK);
        return;
    }
    Search search(board, digitOrder, depthLimit);
    int outcome = search.run(s, 0x1ffu);
    switch (outcome) {
        case kFound:
            store(s, board);
            keepSolution(board, search.grid());
            board->setState(Sudoku::STATE_FOUND);
            break;
        case kMulti:
            keepSolution(board, search.grid());
            board->setState(Sudoku::STATE_MULTI);
            break;
        case kStuck:
            store(s, board);
            board->setState(Sudoku::STATE_STUCK);
            break;
        case kTimeout:
            board->setState(Sudoku::STATE_TIMEOUT);
            break;
        default:
            board->setState(Sudoku::STATE_ERROR);
            break;
    }
}

bool FinderSearch::findOneSolution(Sudoku* board) {
    Filter* pipeline = board ? board->getFilter() : nullptr;
    if (!pipeline) return false;
    // Only the finder preset: the three cheap techniques and one finder-mode trial technique.
    std::string labels;
    ImpossibleFilter* trials = nullptr;
    for (AlternativeFilter* technique : pipeline->techniques()) {
        labels += technique->getType().substr(0, 3);
        if (auto* t = dynamic_cast<ImpossibleFilter*>(technique)) trials = t;
    }
    if (labels != "BBB---000EEE" || !trials || trials->getMode() > ImpossibleFilter::MODE_FINDER)
        return false;
    findOneSolution(board, trials->digitOrder(), trials->getDepthLimit());
    return true;
}
