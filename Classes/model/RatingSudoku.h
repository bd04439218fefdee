#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/Sudoku.h"

namespace gv {
class Dictionary;
}

namespace rating_bits {
// Number of set bits of every 10-bit mask.
struct DigitCounts {
    uint8_t ones[1024];
};
constexpr DigitCounts makeDigitCounts() {
    DigitCounts t{};
    for (int m = 1; m < 1024; ++m) t.ones[m] = static_cast<uint8_t>(t.ones[m >> 1] + (m & 1));
    return t;
}
inline constexpr DigitCounts kDigitCounts = makeDigitCounts();
}  // namespace rating_bits

// A board that solves one digit at a time the way a person would and prices every placement:
// the techniques of the gradual pipeline record which level excluded which digit from which
// cell, each single is priced by the cheapest set of exclusions that forces it, and the rating
// follows the most expensive placement and how often it occurred (3.4: integer part from the
// hardest technique, first decimal from how many such placements there were).
class RatingSudoku : public Sudoku {
  public:
    // Technique levels that can hold records (the gradual pipeline uses 1..89).
    static constexpr int kMaxLevels = 128;

    // A set of technique levels: the levels whose records exclude one digit from one cell.
    struct LevelSet {
        uint64_t bits[2] = {0, 0};
        bool has(int level) const { return bits[level >> 6] >> (level & 63) & 1; }
        void add(int level) { bits[level >> 6] |= uint64_t{1} << (level & 63); }
        bool empty() const { return (bits[0] | bits[1]) == 0; }
        int count() const { return ones(bits[0]) + ones(bits[1]); }
        // True when the set holds exactly one level.
        bool single() const {
            const uint64_t any = bits[0] | bits[1];
            return (bits[0] == 0) != (bits[1] == 0) && (any & (any - 1)) == 0;
        }
        // Population count without relying on a popcount instruction (the build sets no -march).
        static int ones(uint64_t x) {
            x = x - ((x >> 1) & 0x5555555555555555ull);
            x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
            x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
            return static_cast<int>((x * 0x0101010101010101ull) >> 56);
        }
        // The lowest level of a non-empty set.
        int first() const { return bits[0] ? __builtin_ctzll(bits[0]) : 64 + __builtin_ctzll(bits[1]); }
        // Calls f(level) for every level, ascending.
        template <class F>
        void forEach(F&& f) const {
            for (int w = 0; w < 2; ++w)
                for (uint64_t b = bits[w]; b; b &= b - 1) f(w * 64 + __builtin_ctzll(b));
        }
    };

    // A rating board of grid (gradual pipeline); createFastest(trialDepth) when trialDepth > 0.
    static RatingSudoku* createWithOnlyData(int** grid, int trialDepth);
    // A trial copy of parent as a rating board (shares pipeline, collection and deadline).
    static RatingSudoku* createWithPuzzle(Sudoku* parent);
    // A generated puzzle (see Sudoku::create) on a rating board, ready for rateIt; nullptr when
    // generation failed.
    static RatingSudoku* create(int givens, bool fromSolvedGrid);

    // The board as a rating board, or nullptr when it is not one (a plain Sudoku is told from a
    // rating board without a dynamic_cast; the techniques ask for every record they make).
    static RatingSudoku* of(Sudoku* board) {
        if (!board) return nullptr;
        const std::type_info& type = typeid(*board);
        if (type == typeid(RatingSudoku)) return static_cast<RatingSudoku*>(board);
        if (type == typeid(Sudoku)) return nullptr;
        return dynamic_cast<RatingSudoku*>(board);
    }

    RatingSudoku() = default;
    // Leaves its gradual pipeline to the next rating board of the thread when no one else
    // holds it and it is as createGradual made it.
    ~RatingSudoku() override;

    bool init() override;
    bool init(int givens, bool fromSolvedGrid) override;
    // As for Sudoku; the rating reads its difficulty table and level marks.
    void setFilter(Filter* filter) override;
    // As for Sudoku, and clears the exclusion records.
    void resetToData(int** grid) override;
    // One rating step: recomputes candidates and records from scratch, runs techniques from the
    // cheapest up until a single can be placed, prices it and places it. maxLevel is not used.
    bool fillOne(int maxLevel) override;
    // The last rating, or -1.0 when none exists.
    virtual float getRating() const { return rating_; }

    // Rates the whole puzzle with a fresh gradual pipeline; -1.0 when no rating can be made.
    float rateIt();
    // The same with trials of depth 1 only (gradual primer).
    float tryRateIt();
    // The rating of the first `steps` placements (gradual pipeline).
    float rateItWithCount(int steps);
    // Up to `steps` rating steps with the installed pipeline, then the final value.
    float rate(int steps);

    // Records that the technique of `level` excluded the digits set in flags (ten ints) from the
    // cell; nothing for a filled cell.
    void addExistFlag(const int* flags, int row, int col, int level);
    // The same for one digit (the techniques' fast path).
    void addExistDigit(int row, int col, int digit, int level) {
        addExistMask(row * 9 + col, 1 << digit, level);
    }
    // The same for the digits set in mask (bits 1..9) of cell index (row * 9 + column).
    void addExistMask(int index, int mask, int level) {
        if (cells()[index] == 0) recordMask(index, mask, level);
    }
    // The same for one digit bit (1 << digit) at a level below kMaxLevels: the pointing's hot
    // path, where most records are made again within a step and so change nothing.
    void addExistBitAt(int index, int bit, int level) {
        uint16_t& record = records_[index][level];
        if ((record & bit) || cells()[index] != 0) return;
        if (!record) {
            recordLevels_[index][recordCount_[index]++] = static_cast<uint8_t>(level);
            highRecords_ += level >= kLowLevels;
            record = kPresent;
        }
        record = static_cast<uint16_t>(record | bit);
    }
    // Records for a blank cell, in order, that the technique of levels[k] excluded the digits
    // set in masks[k] (bits 1..9), k < n; every level below kMaxLevels.
    void addExistMasksAt(int index, const int* levels, const int* masks, int n) {
        uint16_t* records = records_[index];
        uint8_t* order = recordLevels_[index];
        int count = recordCount_[index];
        for (int k = 0; k < n; ++k) {
            uint16_t record = records[levels[k]];
            if (!record) {
                order[count++] = static_cast<uint8_t>(levels[k]);
                highRecords_ += levels[k] >= kLowLevels;
                record = kPresent;
            }
            records[levels[k]] = static_cast<uint16_t>(record | (masks[k] & kDigitBits));
        }
        recordCount_[index] = count;
    }
    // The same for a blank cell that holds no record yet: written at once, in order. The
    // levels are distinct and below kMaxLevels.
    void setFreshRecordsAt(int index, const int* levels, const int* masks, int n) {
        uint16_t* records = records_[index];
        uint8_t* order = recordLevels_[index];
        for (int k = 0; k < n; ++k) {
            records[levels[k]] = static_cast<uint16_t>(kPresent | (masks[k] & kDigitBits));
            order[k] = static_cast<uint8_t>(levels[k]);
            highRecords_ += levels[k] >= kLowLevels;
        }
        recordCount_[index] = n;
    }
    // Number of digits (bits 1..9) in mask.
    static int digitCount(unsigned mask) { return rating_bits::kDigitCounts.ones[mask & 0x3feu]; }
    // Empties the records of all 81 cells.
    void clearRatingInfo();
    // Per-digit sums of excluded digits; element 0 counts the digits excluded at least once.
    static void addExistFlags(int* unionFlags, const int* flags);
    // Takes flags back out of the sums; a sum below zero raises the assertion.
    static void minusExistFlags(int* unionFlags, const int* flags);
    // The record key of a level: the level in decimal.
    static std::string getFlagKey(int level);
    // The records of one cell as a new autoreleased dictionary from getFlagKey(level) to
    // ExistFlag (a snapshot).
    gv::Dictionary* existFlagsAt(int row, int col) const;
    // Number of records of one cell.
    int existFlagCount(int row, int col) const { return recordCount_[row * 9 + col]; }
    // The level of a cell's k-th record (k < existFlagCount), in the order the records were made.
    int existFlagLevel(int row, int col, int k) const { return recordLevels_[row * 9 + col][k]; }
    // The digits (bits 1..9) excluded from a cell by one level's record; 0 when none exists.
    int existMask(int row, int col, int level) const { return records_[row * 9 + col][level] & kDigitBits; }

    // Prices and places the cheapest single; hardest is the highest technique level used in
    // the step.
    bool tryFillOne(int hardest);
    // Prices every hidden single; the cheapest becomes (digit, row, col). Adds 1 to best at the
    // end; true when some single was priced.
    bool findOneAlternative(int* digit, int* row, int* col, int* best, int* ways);
    // Prices one hidden single of digit at (row, col) in its unit (0 row, 1 column, 2 box)
    // against best and ways.
    void procOneAlternative2(int digit, int row, int col, int unitType, int* best, int* ways);
    // The covering cost of the other blank cells of the unit; false when there are none.
    bool procOneAlternativeFor9(int digit, int row, int col, int unitType, int* best, int* ways);
    // The cheapest choice of levels covering all n sets, within best; counts equal choices.
    bool procOneAlternative(const LevelSet* sets, int n, int* best, int* ways) const;
    // procOneAlternative for sets of levels below 16 only, each held in 16 bits.
    bool coverLow(const uint16_t* sets, int n, int* best, int* ways) const;
    // Takes forced levels (sets of one level) out: adds their difficulty to *forcedCost and
    // their number to *forcedCount, removes the sets they cover; returns the sets left.
    int simplifyFlags(LevelSet* sets, int n, int* forcedCost, int* forcedCount) const;
    // Removes every set containing level, keeping the order; returns the sets left.
    static int removeTheFlagForLevel(LevelSet* sets, int n, int level);
    // Removes the set at index, keeping the order; returns the sets left.
    static int removeFlagAtIndex(LevelSet* sets, int n, int index);
    // A lower cost replaces best with one way; an equal cost adds a way.
    static void updateRatingAndCount(int cost, int* best, int* ways);
    // Keeps the highest step cost and, for it, how many steps had 1, 2, 3, 4+ ways.
    void updateRating(int cost, int ways);
    // The rating from the rating level and its counts.
    float finalRating();

    // While a step runs on a pipeline of rating techniques alone, the candidates are kept as
    // masks too (bit d for candidate d, 0 for a filled cell), from the base technique's run to
    // the placement; the techniques read those. nullptr while they are not kept.
    const uint16_t* stepMasks() const { return masksLive_ ? stepMasks_ : nullptr; }
    // True inside a step that keeps the masks: the base technique then hands its result over
    // with setStepMasks.
    bool keepsStepMasks() const { return keepsMasks_; }
    // The masks of all 81 cells after the base technique's run (only while keepsStepMasks()).
    void setStepMasks(const uint16_t* masks) {
        for (int i = 0; i < 81; ++i) stepMasks_[i] = masks[i];
        masksLive_ = true;
    }
    // True once per step that keeps the masks, for its first base run: every candidate is 0
    // and no record exists yet.
    bool takeFreshStep() {
        const bool fresh = freshStep_;
        freshStep_ = false;
        return fresh;
    }
    // Counts the base technique's runs outside a fresh step, the only runs that can give a cell
    // candidates back (one left without any); within one count, a step's candidates only shrink.
    void noteCandidatesMayGrow() { ++growths_; }
    uint64_t candidateGrowths() const { return growths_; }
    // Removes one candidate as Filter::clearAlternative does, and from the kept masks.
    bool removeCandidate(int index, int digit);

    // Which emptying of the records the current ones follow: a new value, unique across all
    // boards, each time the records are emptied.
    uint64_t recordsGeneration() const { return recordsGeneration_; }

    int getRatingLevel() const { return ratingLevel_; }
    // counts[g]: steps at the rating level with g + 1 ways (g = 3: four or more).
    const int* getRatingCounts() const { return counts_; }

  private:
    static constexpr int kDigitBits = 0x3fe;
    static constexpr int kPresent = 1;     // bit 0 of a record: it exists (it may exclude nothing)
    static constexpr int kLowLevels = 16;  // levels read side by side in levelsExcluding

    void resetRating();
    // fillOne's technique loop.
    bool runStep(Filter* filter);
    // True while the installed pipeline is the gradual one made at init and none of its
    // techniques has run.
    bool holdsUnusedGradual() const;
    void clearRecords();
    void recordMask(int index, int mask, int level) {
        if (level < 0 || level >= kMaxLevels) return;
        uint16_t& record = records_[index][level];
        if (!record) {
            recordLevels_[index][recordCount_[index]++] = static_cast<uint8_t>(level);
            highRecords_ += level >= kLowLevels;
            record = kPresent;
        }
        record = static_cast<uint16_t>(record | (mask & kDigitBits));
    }
    // The levels whose records exclude digit from cell index: levels below kLowLevels read
    // side by side from the cell's first records, any others from its list.
    LevelSet levelsExcluding(int index, int digit) const {
        LevelSet set;
        const uint16_t* records = records_[index];
#if defined(__SSE2__)
        const __m128i shift = _mm_cvtsi32_si128(15 - digit);  // digit's bit to the sign bit
        const __m128i lo = _mm_sll_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(records)), shift);
        const __m128i hi =
            _mm_sll_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(records + 8)), shift);
        set.bits[0] = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(lo, hi)));
#else
        for (int level = 0; level < kLowLevels; ++level)
            set.bits[0] |= static_cast<uint64_t>(records[level] >> digit & 1) << level;
#endif
        if (highRecords_ == 0) return set;
        const uint8_t* order = recordLevels_[index];
        for (int k = 0, n = recordCount_[index]; k < n; ++k) {
            const int level = order[k];
            if (level < kLowLevels) continue;
            set.bits[level >> 6] |= static_cast<uint64_t>(records[level] >> digit & 1) << (level & 63);
        }
        return set;
    }
    int difficultyOf(int level) const {
        return level >= 0 && level < kMaxLevels ? difficulty_[level] : 0;
    }
    void loadDifficulties();

    int ratingLevel_ = 0;
    int counts_[4] = {0, 0, 0, 0};
    float rating_ = -1.0f;

    // Records per cell: records_[cell][level] holds kPresent | excluded digit bits;
    // recordLevels_[cell] lists the levels in the order their records were created.
    uint16_t records_[81][kMaxLevels] = {};
    uint8_t recordLevels_[81][kMaxLevels];  // only the first recordCount_[cell] are read
    int recordCount_[81] = {};
    int highRecords_ = 0;  // records at levels of kLowLevels or more, over all cells

    uint64_t recordsGeneration_ = 0;
    bool keepsMasks_ = false;
    bool freshStep_ = false;
    uint64_t growths_ = 0;
    bool masksLive_ = false;
    uint16_t stepMasks_[81] = {};
    // The gradual pipeline made at init, until a rating takes it (only compared, never used).
    const Filter* unusedGradual_ = nullptr;

    int difficulty_[kMaxLevels] = {};
    int baseLevel_ = 1;
    int mediumLevel_ = 7;
    int advanceLevel_ = 9;
};
