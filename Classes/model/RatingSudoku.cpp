#include "model/RatingSudoku.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "model/CandidateMask.h"
#include "model/ExistFlag.h"
#include "model/Solution.h"
#include "model/filter/AlternativeFilter.h"
#include "model/filter/Filter.h"

namespace {

const char* const kSourcePath = "jni/../../Classes/model/RatingSudoku";

// Increment per step at rating level R for 1, 2, 3 and 4+ ways, and the decay between steps.
// Rows 0 and 1 are not used (level 1 is rated by blank count); levels above 7 use row 7.
const float kIncrement[8][4] = {
    {0.500001f, 0.200001f, 0.100001f, 0.050001f}, {0.500001f, 0.200001f, 0.100001f, 0.050001f},
    {0.500001f, 0.200001f, 0.100001f, 0.050001f}, {0.500001f, 0.200001f, 0.100001f, 0.050001f},
    {0.500001f, 0.200001f, 0.100001f, 0.050001f}, {0.400001f, 0.300001f, 0.200001f, 0.100001f},
    {0.300001f, 0.200001f, 0.100001f, 0.050001f}, {0.250001f, 0.200001f, 0.150001f, 0.100001f},
};
const float kDecay[8] = {0.5f, 0.5f, 0.7f, 0.7f, 0.6f, 0.65f, 0.9f, 1.0f};

// Blanks that buy one more tenth at rating level 1.
const int kLevelOneSteps[9] = {4, 3, 3, 2, 2, 2, 1, 1, 1};

// kUnitCells[u][i][k]: the k-th cell of row i (u = 0), column i (u = 1) or box i (u = 2).
constexpr auto makeUnitCells() {
    struct Table {
        uint8_t v[3][9][9];
    } t{};
    for (int i = 0; i < 9; ++i)
        for (int k = 0; k < 9; ++k) {
            t.v[0][i][k] = static_cast<uint8_t>(i * 9 + k);
            t.v[1][i][k] = static_cast<uint8_t>(k * 9 + i);
            t.v[2][i][k] = static_cast<uint8_t>((i / 3 * 3 + k / 3) * 9 + i % 3 * 3 + k % 3);
        }
    return t;
}
constexpr auto kUnitTable = makeUnitCells();
constexpr const auto& kUnitCells = kUnitTable.v;

// The digit of a cell with exactly one candidate.
inline int onlyCandidate(const int* a) {
    // Digit 9 is the fallback and is not tested, so a cell without candidates also gives 9;
    // callers check the count first.
    int d = 1;
    while (d < 9 && !a[d]) ++d;
    return d;
}

}  // namespace

RatingSudoku* RatingSudoku::createWithOnlyData(int** grid, int trialDepth) {
    return gv::createObjectWith<RatingSudoku>(
        [&](RatingSudoku* b) { return b->initWithOnlyData(grid, trialDepth); });
}

RatingSudoku* RatingSudoku::createWithPuzzle(Sudoku* parent) {
    return gv::createObjectWith<RatingSudoku>([&](RatingSudoku* b) { return b->initWithPuzzle(parent); });
}

RatingSudoku* RatingSudoku::create(int givens, bool fromSolvedGrid) {
    return gv::createObjectWith<RatingSudoku>(
        [&](RatingSudoku* b) { return b->init(givens, fromSolvedGrid); });
}

namespace {

// A gradual pipeline that a rating board left behind with no one else holding it, for the next
// rating board of the same thread: with its statistics reset it is as a new one, since what its
// techniques remember otherwise is tied to a board's emptying of its records (never shared) or to
// candidates alone. At most one per thread, kept to the thread's end (a plain pointer, so that a
// board released late at exit finds no destroyed holder).
struct SpareGradual {
    Filter* filter;
};
thread_local SpareGradual spareGradual = {nullptr};

}  // namespace

RatingSudoku::~RatingSudoku() {
    Filter* filter = getFilter();
    if (filter && !spareGradual.filter && filter->retainCount() == 1 && filter->isUntouchedGradual()) {
        filter->retain();  // the board's own reference goes with the board
        spareGradual.filter = filter;
    }
}

bool RatingSudoku::init() {
    // Sudoku::init without its fastest pipeline, which the gradual one would replace at once.
    if (!setUpStorage(true)) return false;
    setSolution(Solution::create());
    if (Filter* spare = spareGradual.filter) {
        spareGradual.filter = nullptr;
        spare->reset();
        setFilter(spare);
        spare->release();
    } else {
        setFilterType(2);
    }
    unusedGradual_ = getFilter();
    resetRating();
    clearRatingInfo();
    return true;
}

bool RatingSudoku::init(int givens, bool fromSolvedGrid) {
    // The puzzle is made with the plain board's pipeline; rating then uses the gradual one.
    if (!Sudoku::init(givens, fromSolvedGrid)) return false;
    setFilterType(2);
    resetRating();
    clearRatingInfo();
    return true;
}

void RatingSudoku::setFilter(Filter* filter) {
    if (filter != unusedGradual_) unusedGradual_ = nullptr;
    Sudoku::setFilter(filter);
    loadDifficulties();
}

void RatingSudoku::resetRating() {
    ratingLevel_ = 0;
    for (int& c : counts_) c = 0;
    // -1 means no rating; rate() leaves it in place when the solve stops early.
    rating_ = -1.0f;
}

void RatingSudoku::resetToData(int** grid) {
    Sudoku::resetToData(grid);
    // The old records explain exclusions on the previous grid and would misprice the new one.
    clearRatingInfo();
}

// ---- Exclusion records -------------------------------------------------------------------

void RatingSudoku::clearRecords() {
    static uint64_t lastGeneration = 0;
    recordsGeneration_ = ++lastGeneration;
    if (highRecords_ == 0) {
        // Every record lies below kLowLevels: those levels of every cell emptied in one go,
        // without branches on which cells hold records.
        for (int i = 0; i < 81; ++i) std::memset(records_[i], 0, kLowLevels * sizeof(uint16_t));
        std::memset(recordCount_, 0, sizeof recordCount_);
        return;
    }
    highRecords_ = 0;
    for (int i = 0; i < 81; ++i) {
        int n = recordCount_[i];
        if (n == 0) continue;
        for (int k = 0; k < n; ++k) records_[i][recordLevels_[i][k]] = 0;
        recordCount_[i] = 0;
    }
}

void RatingSudoku::clearRatingInfo() {
    clearRecords();
}

void RatingSudoku::addExistFlag(const int* flags, int row, int col, int level) {
    int index = row * 9 + col;
    // A filled cell needs no reasons; pricing looks at blank cells only.
    if (cells()[index] != 0) return;
    int mask = 0;
    for (int d = 1; d <= 9; ++d)
        if (flags[d]) mask |= 1 << d;
    recordMask(index, mask, level);
}

// Here element d counts the sets that hold digit d, and element 0 counts the different digits.
// Adding {3, 5} and then {5, 7} leaves 2 at digit 5 and 3 in element 0.
void RatingSudoku::addExistFlags(int* unionFlags, const int* flags) {
    for (int d = 1; d <= 9; ++d) {
        if (!flags[d]) continue;
        if (unionFlags[d]++ == 0) ++unionFlags[0];
    }
}

void RatingSudoku::minusExistFlags(int* unionFlags, const int* flags) {
    for (int d = 1; d <= 9; ++d) {
        if (!flags[d]) continue;
        // Element 0 drops only when the last set holding the digit is taken away. A negative count
        // means a set was removed that had not been added.
        if (--unionFlags[d] == 0) --unionFlags[0];
        if (unionFlags[d] < 0) gv::assertBox(kSourcePath, "minusExistFlags", 161);
    }
}

std::string RatingSudoku::getFlagKey(int level) {
    return gv::format("%d", level);
}

gv::Dictionary* RatingSudoku::existFlagsAt(int row, int col) const {
    // Built anew from the records on each call, so changing the result does not change the
    // records.
    gv::Dictionary* dict = gv::Dictionary::create();
    int index = row * 9 + col;
    for (int k = 0; k < recordCount_[index]; ++k) {
        int level = recordLevels_[index][k];
        ExistFlag* flag = ExistFlag::create();
        flag->setFilterLevel(level);
        int mask = records_[index][level];
        for (int d = 1; d <= 9; ++d) flag->getExistFlags()[d] = mask >> d & 1;
        flag->setCount(digitCount(mask));
        dict->setObject(flag, getFlagKey(level));
    }
    return dict;
}

// ---- Rating --------------------------------------------------------------------------------

bool RatingSudoku::holdsUnusedGradual() const {
    Filter* filter = getFilter();
    return filter && filter == unusedGradual_ && filter->level() == 0;
}

float RatingSudoku::rateIt() {
    // A gradual pipeline none of whose techniques has run yet is as fresh as a new one.
    if (!holdsUnusedGradual()) setFilterType(2);
    unusedGradual_ = nullptr;
    return rate(getBlankCount());
}

float RatingSudoku::tryRateIt() {
    setFilterType(3);
    return rate(getBlankCount());
}

float RatingSudoku::rateItWithCount(int steps) {
    if (!holdsUnusedGradual()) setFilterType(2);
    unusedGradual_ = nullptr;
    return rate(steps);
}

float RatingSudoku::rate(int steps) {
    resetRating();
    // A full grid has no step to price: it rates 0 when valid and -1 when not.
    if (getBlankCount() == 0) {
        bool valid = isValid();
        setState(valid ? STATE_SOLVED : STATE_ERROR);
        rating_ = valid ? 0.0f : -1.0f;
        return rating_;
    }
    int made = 0;
    while (made < steps && !finished()) {
        if (!fillOne(0)) {
            // The full solution collection is tested first, as it tells more than being stuck. A
            // state already at STATE_SOLVED or beyond is kept.
            if (getSolution() && getSolution()->solutionsFull())
                setState(STATE_MULTI);
            else if (getState() < STATE_SOLVED)
                setState(STATE_STUCK);
            break;
        }
        ++made;
    }
    // Making all the requested steps is enough for a rating, even with blanks left. The steps > 0
    // test keeps a request for no steps from counting as a success.
    if (getState() == STATE_SOLVED || (steps > 0 && made == steps)) rating_ = finalRating();
    return rating_;
}

void RatingSudoku::loadDifficulties() {
    Filter* filter = getFilter();
    static_assert(Filter::kLevelCount <= kMaxLevels);
    std::fill(difficulty_, difficulty_ + kMaxLevels, 0);
    if (filter) std::copy(filter->difficulties(), filter->difficulties() + Filter::kLevelCount, difficulty_);
    baseLevel_ = filter ? filter->getBaseLevel() : 0;
    mediumLevel_ = filter ? filter->getMediumLevel() : 0;
    advanceLevel_ = filter ? filter->getAdvanceLevel() : 0;
}

bool RatingSudoku::removeCandidate(int index, int digit) {
    if (!Filter::clearAlternative(this, index / 9, index % 9, digit, 0)) return false;
    stepMasks_[index] = static_cast<uint16_t>(stepMasks_[index] & ~(1u << digit));
    return true;
}

bool RatingSudoku::fillOne(int /*maxLevel*/) {
    Filter* filter = getFilter();
    if (!filter) return false;
    loadDifficulties();
    clearAlternatives();
    clearRatingInfo();
    // Only rating techniques run: every change of the candidates within the step passes
    // through removeCandidate, so the masks can be kept beside the int arrays.
    keepsMasks_ = freshStep_ = filter->holdsGradualTechniquesOnly();
    masksLive_ = false;
    const bool placed = runStep(filter);
    keepsMasks_ = masksLive_ = freshStep_ = false;
    return placed;
}

bool RatingSudoku::runStep(Filter* filter) {
    int hardest = 0;
    int begin = 1;
    while (!finished()) {
        AlternativeFilter* technique = filter->filterWithBegin(this, begin);
        if (!technique) return false;
        int level = technique->getLevel();
        hardest = std::max(hardest, level);
        int redo = std::min(level - 1, mediumLevel_);
        while (filter->filter(this, redo)) {
        }
        if (tryFillOne(hardest)) return true;
        if (begin <= baseLevel_) ++begin;
    }
    return false;
}

// ---- Pricing -------------------------------------------------------------------------------

bool RatingSudoku::tryFillOne(int hardest) {
    int best = 100, ways = 0;
    int digit = 0, row = 0, col = 0;
    if (!findOneAlternative(&digit, &row, &col, &best, &ways)) {
        best = 100;
        ways = 0;
    }

    // Naked singles: the cheapest combination of j records whose union excludes the other
    // eight digits, for j = 1, 2, ... while j can still be cheaper than the best so far.
    const int* cellValues = cells();
    const int* alts = alternatives();
    // The blank cells with exactly one candidate, in row-major order (listed without branches).
    uint8_t naked[82];
    int nakedCount = 0;
    int mostRecords = 0;
    for (int i = 0; i < 81; ++i) {
        naked[nakedCount] = static_cast<uint8_t>(i);
        nakedCount += (cellValues[i] == 0) & (alts[i * 10] == 1);
    }
    for (int k = 0; k < nakedCount; ++k) mostRecords = std::max(mostRecords, recordCount_[naked[k]]);
    for (int j = 1; best >= j && (j == 1 || j <= mostRecords); ++j) {
        for (int k = 0; k < nakedCount; ++k) {
            const int i = naked[k];
            const int n = recordCount_[i];
            if (n < j) continue;
            const uint8_t* levels = recordLevels_[i];
            int finds = 0;
            int chosen[kMaxLevels];
            int unionMask[kMaxLevels + 1];
            unionMask[0] = 0;
            int depth = 0, cost = 0, next = 0;
            while (true) {
                if (next < n) {
                    int level = levels[next];
                    int price = difficultyOf(level);
                    if (cost + price + (j - depth - 1) > best) {
                        ++next;
                        continue;
                    }
                    chosen[depth] = next;
                    unionMask[depth + 1] = unionMask[depth] | records_[i][level];
                    cost += price;
                    ++depth;
                    ++next;
                    if (depth < j) continue;
                    if (digitCount(unionMask[depth]) == 8) {
                        bool choose = false;
                        if (cost < best) {
                            best = cost;
                            ways = 1;
                            ++finds;
                            choose = true;
                        } else if (cost == best) {
                            ++ways;
                            choose = ++finds > 1;
                        }
                        if (choose) {
                            digit = onlyCandidate(alts + i * 10);
                            row = i / 9;
                            col = i % 9;
                        }
                    }
                }
                if (depth == 0) break;
                // Take the last record back and go on after it.
                --depth;
                next = chosen[depth] + 1;
                cost -= difficultyOf(levels[chosen[depth]]);
            }
            if (cost != 0 || unionMask[depth] != 0) gv::assertBox(kSourcePath, "tryFillOne", 675);
        }
    }
    if (ways < 1) return false;

    int floor = difficultyOf(hardest);
    if (hardest > mediumLevel_ || best < floor) {
        best = floor;
    } else {
        int cap = difficultyOf(advanceLevel_) - 1;
        if (best > cap && best >= ratingLevel_) {
            best = cap;
            ways = 1;
            updateRating(cap, 1);
            updateRating(cap, 1);
        }
    }
    updateRating(best, ways);
    keepsMasks_ = masksLive_ = false;  // the placement changes grid and candidates the usual way
    return fill(row, col, digit);
}

bool RatingSudoku::findOneAlternative(int* digit, int* row, int* col, int* best, int* ways) {
    const int* cellValues = cells();
    const int* alts = alternatives();
    // Candidates (bits 1..9) of every blank cell, and the digit bit of every filled one.
    uint16_t candidates[81];
    if (const uint16_t* kept = stepMasks())
        std::memcpy(candidates, kept, sizeof candidates);
    else
        candidate_mask::all(cellValues, alts, candidates);
    // One word per cell: its candidates, and its placed digit's bit 16 places higher, so that a
    // unit's digits seen once and seen twice come out of one pass for both.
    uint32_t words[81];
    for (int x = 0; x < 81; ++x) {
        const unsigned v = static_cast<unsigned>(cellValues[x]);  // a digit's bit without branches
        words[x] = candidates[x] | ((1u << (v & 15)) & 0x3feu & -static_cast<unsigned>(v - 1 < 9u)) << 16;
    }
    for (int i = 0; i < 9; ++i) {
        // Per unit (row i, column i, box i): digits with exactly one candidate cell (singles),
        // and digits with no candidate cell that are not placed exactly once (contradictions).
        uint32_t once[3] = {0, 0, 0}, twice[3] = {0, 0, 0};
        for (int k = 0; k < 9; ++k) {
            const uint32_t r = words[i * 9 + k], c = words[k * 9 + i], b = words[kUnitCells[2][i][k]];
            twice[0] |= once[0] & r;
            once[0] |= r;
            twice[1] |= once[1] & c;
            once[1] |= c;
            twice[2] |= once[2] & b;
            once[2] |= b;
        }
        int singles[3], contradictions[3];
        for (int u = 0; u < 3; ++u) {
            const uint32_t exactlyOnce = once[u] & ~twice[u];
            singles[u] = static_cast<int>(exactlyOnce & 0x3feu);
            contradictions[u] = static_cast<int>(~once[u] & ~(exactlyOnce >> 16) & 0x3feu);
        }
        // Digit by digit, and row before column before box within a digit.
        int digits =
            singles[0] | singles[1] | singles[2] | contradictions[0] | contradictions[1] | contradictions[2];
        for (; digits; digits &= digits - 1) {
            const int d = __builtin_ctz(static_cast<unsigned>(digits));
            const int bit = 1 << d;
            for (int u = 0; u < 3; ++u) {
                if (contradictions[u] & bit) {
                    setState(STATE_ERROR);
                    *best += 1;
                    return *ways > 0;
                }
                if (!(singles[u] & bit)) continue;
                // The unit's one cell with the candidate.
                int x = kUnitCells[u][i][0];
                for (int k = 8; k >= 0; --k) {  // the first one, without branches
                    const int y = kUnitCells[u][i][k];
                    x = (candidates[y] & bit) ? y : x;
                }
                int before = *best;
                procOneAlternative2(d, x / 9, x % 9, u, best, ways);
                if (*best < before) {
                    *digit = d;
                    *row = x / 9;
                    *col = x % 9;
                }
            }
        }
    }
    *best += 1;
    return *ways > 0;
}

void RatingSudoku::procOneAlternative2(int digit, int row, int col, int unitType, int* best, int* ways) {
    // The search resets the ways it is given, so it works on local copies. With best 4 in 2 ways,
    // a unit giving 4 in 1 way makes 3 ways, while one giving 3 replaces both values.
    int localBest = *best, localWays = 0;
    procOneAlternativeFor9(digit, row, col, unitType, &localBest, &localWays);
    if (localBest < *best) {
        *best = localBest;
        *ways = localWays;
    } else if (localBest == *best) {
        *ways += localWays;
    }
}

bool RatingSudoku::procOneAlternativeFor9(int digit, int row, int col, int unitType, int* best, int* ways) {
    if (unitType < 0 || unitType > 2) {
        gv::assertBox(kSourcePath, "procOneAlternativeFor9", 346);
        return false;
    }
    const int* cellValues = cells();
    const int x = row * 9 + col;
    const int unitIndex = unitType == 0 ? row : unitType == 1 ? col : row / 3 * 3 + col / 3;
    const uint8_t* unit = kUnitCells[unitType][unitIndex];
    LevelSet sets[10];
    int n = 0;
    bool uncovered = false;
    // Without branches: which of the unit's cells are blank is unpredictable.
    for (int k = 0; k < 9; ++k) {
        const int y = unit[k];
        const bool other = (y != x) & (cellValues[y] == 0);
        sets[n] = levelsExcluding(y, digit);
        uncovered |= other & sets[n].empty();
        n += other;
    }
    if (uncovered) {
        for (int k = 0; k < 9; ++k) {
            const int y = unit[k];
            if (y == x || cellValues[y] != 0 || !levelsExcluding(y, digit).empty()) continue;
            gv::log("%s", dataString(getData()).c_str());
            printAlternative(row, col);
            printAlternative(y / 9, y % 9);
            gv::assertBox(kSourcePath, "procOneAlternativeFor9", 370);
        }
    }
    if (n < 1) return false;
    if (highRecords_ != 0) return procOneAlternative(sets, n, best, ways);
    uint16_t low[9];
    for (int k = 0; k < n; ++k) low[k] = static_cast<uint16_t>(sets[k].bits[0]);
    return coverLow(low, n, best, ways);
}

namespace {
// Removes every set containing level, keeping the order (without branches); the sets left.
inline int removeContaining(uint16_t* sets, int n, int level) {
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        sets[kept] = sets[i];
        kept += !(sets[i] >> level & 1);
    }
    return kept;
}
}  // namespace

bool RatingSudoku::coverLow(const uint16_t* sets, int n, int* best, int* ways) const {
    // procOneAlternative step for step, on sets of levels below 16 held in 16 bits each.
    *ways = 0;
    if (n == 1) {
        for (unsigned b = sets[0]; b; b &= b - 1)
            updateRatingAndCount(difficultyOf(__builtin_ctz(b)), best, ways);
        return true;
    }
    uint16_t left[9];
    std::copy(sets, sets + n, left);
    int forcedCost = 0, forcedCount = 0;
    int r = n;
    while (r > 0) {
        unsigned singles = 0;  // sets holding one level, as bits by index
        for (int i = 0; i < r; ++i)
            singles |= static_cast<unsigned>(left[i] && !(left[i] & (left[i] - 1))) << i;
        if (!singles) break;
        const int level = __builtin_ctz(left[__builtin_ctz(singles)]);
        forcedCost += difficultyOf(level);
        ++forcedCount;
        r = removeContaining(left, r, level);
    }
    const int base = forcedCost + (n - r - forcedCount) / 2;
    if (r == 0) {
        updateRatingAndCount(base, best, ways);
        return true;
    }
    if (*best < base + 1) return false;
    if (r == 1) {
        for (unsigned b = left[0]; b; b &= b - 1)
            updateRatingAndCount(difficultyOf(__builtin_ctz(b)) + base, best, ways);
        return true;
    }
    const unsigned first = left[0];
    const int others = r - 1;
    for (unsigned b = first; b; b &= b - 1) {
        const int level = __builtin_ctz(b);
        uint16_t rest[9];
        std::copy(left + 1, left + r, rest);
        const int m = removeContaining(rest, others, level);
        if (m == 0) {
            updateRatingAndCount(difficultyOf(level) + base, best, ways);
            continue;
        }
        int subBest = *best - base, subWays = 0;
        coverLow(rest, m, &subBest, &subWays);
        if (subWays > 0) updateRatingAndCount(subBest + base, best, ways);
    }
    return *ways > 0;
}

bool RatingSudoku::procOneAlternative(const LevelSet* sets, int n, int* best, int* ways) const {
    *ways = 0;
    // With one cell to explain, each of its levels is a way by itself.
    if (n == 1) {
        sets[0].forEach([&](int level) { updateRatingAndCount(difficultyOf(level), best, ways); });
        return true;
    }
    LevelSet left[9];
    std::copy(sets, sets + n, left);
    int forcedCost = 0, forcedCount = 0;
    int r = simplifyFlags(left, n, &forcedCost, &forcedCount);
    // Adds one point for every two cells that the forced levels explain beyond one each. Six
    // cells, of which two levels priced 1 and 2 explain five, give 3 + (6 - 1 - 2) / 2 = 4.
    const int base = forcedCost + (n - r - forcedCount) / 2;
    if (r == 0) {
        updateRatingAndCount(base, best, ways);
        return true;
    }
    // Another level would cost at least 1 more, which is already over the limit.
    if (*best < base + 1) return false;
    if (r == 1) {
        left[0].forEach([&](int level) { updateRatingAndCount(difficultyOf(level) + base, best, ways); });
        return true;
    }
    // The first cell must be explained by one of its levels, so trying each of them covers every
    // choice. The recursion ends because that cell is gone from the rest.
    const LevelSet first = left[0];
    const int others = removeFlagAtIndex(left, r, 0);
    first.forEach([&](int level) {
        LevelSet rest[9];
        std::copy(left, left + others, rest);
        int m = removeTheFlagForLevel(rest, others, level);
        if (m == 0) {
            updateRatingAndCount(difficultyOf(level) + base, best, ways);
            return;
        }
        // The inner search gets what is left of the limit. However many ways it finds, they count
        // as one way for this level.
        int subBest = *best - base, subWays = 0;
        procOneAlternative(rest, m, &subBest, &subWays);
        if (subWays > 0) updateRatingAndCount(subBest + base, best, ways);
    });
    return *ways > 0;
}

int RatingSudoku::simplifyFlags(LevelSet* sets, int n, int* forcedCost, int* forcedCount) const {
    while (n > 0) {
        int single = -1;
        for (int i = 0; i < n && single < 0; ++i)
            if (sets[i].single()) single = i;
        if (single < 0) break;
        int level = sets[single].first();
        *forcedCost += difficultyOf(level);
        ++*forcedCount;
        n = removeTheFlagForLevel(sets, n, level);
    }
    return n;
}

int RatingSudoku::removeTheFlagForLevel(LevelSet* sets, int n, int level) {
    // Kept sets move forward in place and in order; kept never passes i, so no unread set is
    // overwritten.
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (!sets[i].has(level)) sets[kept++] = sets[i];
    return kept;
}

int RatingSudoku::removeFlagAtIndex(LevelSet* sets, int n, int index) {
    if (index < 0 || index >= n) return n;
    for (int i = index; i + 1 < n; ++i) sets[i] = sets[i + 1];
    return n - 1;
}

void RatingSudoku::updateRatingAndCount(int cost, int* best, int* ways) {
    if (cost < *best) {
        *best = cost;
        *ways = 1;
    } else if (cost == *best) {
        ++*ways;
    }
}

void RatingSudoku::updateRating(int cost, int ways) {
    if (cost > ratingLevel_) {
        // Only steps at the highest price so far count, so a dearer step discards the earlier
        // counts and a cheaper one changes nothing.
        for (int& c : counts_) c = 0;
        ratingLevel_ = cost;
    }
    if (cost == ratingLevel_) counts_[std::clamp(ways, 1, 4) - 1] += 1;
}

float RatingSudoku::finalRating() {
    const int level = ratingLevel_;
    if (level < 1) return -1.0f;  // no step was priced
    float rating = static_cast<float>(level - 1);
    const float cap = static_cast<float>(level - 1 + 0.99);
    if (level == 1) {
        // The source blanks are used because the solve has filled the current ones. Twelve blanks
        // pay for 4 + 3 + 3 + 2, giving 0.4.
        int n = getSourceBlankCount();
        for (int step : kLevelOneSteps) {
            if (n < step) break;
            rating += 0.1f;
            n -= step;
        }
        return std::min(rating, cap);
    }
    const int row = std::min(level, 7);
    // The decay runs on across the groups, one-way steps first. Level 3 with two one-way steps and
    // one two-way step gives about 2 + 0.5 + 0.35 + 0.098 = 2.948.
    float factor = 1.0f;
    for (int g = 0; g < 4; ++g) {
        for (int k = 0; k < counts_[g]; ++k) {
            rating += kIncrement[row][g] * factor;
            // Increments are positive, so the result stays at the cap, just below the next level's
            // start.
            if (rating > cap) return cap;
            factor *= kDecay[row];
        }
    }
    return rating;
}
