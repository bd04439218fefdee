#pragma once

#include <vector>

#include "base/Array.h"
#include "base/Clock.h"
#include "base/Object.h"

class AlternativeFilter;
class Sudoku;

// A pipeline of techniques registered by technique level, run from the lowest level upwards
// until one makes progress. Also carries the per-level difficulty table and the level marks used
// by the rating, the presets boards install, and the static candidate helpers.
class Filter : public gv::Object {
  public:
    GV_CREATE_FUNC(Filter)
    bool init();
    ~Filter() override;

    // Level 1 BaseFilter, 2 LineFilter, 3 GridFilter.
    static Filter* createWithBaseFilter();
    // The base techniques plus a finder-mode trial technique of depth 3 at level 4.
    static Filter* createFinder();
    // The base techniques plus, when depth > 0, a counting-mode trial technique at level 4.
    static Filter* createFastest(int depth);
    // The rating pipeline with trials of depth 1 only.
    static Filter* createGradualPrimer();
    // The rating pipeline with trials of every depth 1..81.
    static Filter* createGradual();

    virtual int getBaseLevel() const { return baseLevel_; }
    virtual void setBaseLevel(int level) {
        baseLevel_ = level;
        untouchedGradual_ = false;
    }
    virtual int getMediumLevel() const { return mediumLevel_; }
    virtual void setMediumLevel(int level) {
        mediumLevel_ = level;
        untouchedGradual_ = false;
    }
    virtual int getAdvanceLevel() const { return advanceLevel_; }
    virtual void setAdvanceLevel(int level) {
        advanceLevel_ = level;
        untouchedGradual_ = false;
    }

    // Registers technique under its own level, after those already there (retained).
    void addFilter(AlternativeFilter* technique);
    // One pass up to maxLevel: the technique that made progress, or nullptr.
    AlternativeFilter* filter(Sudoku* board, int maxLevel);
    // One pass from beginLevel with no upper bound.
    AlternativeFilter* filterWithBegin(Sudoku* board, int beginLevel);
    // Highest level holding a technique that ran at least once, or 0.
    int level() const;
    // level() + 1, or 0 when no technique ran.
    int rate() const;
    // Resets every technique's statistics.
    void reset();
    void printStatistics() const;
    void setDifficulty(int level, int difficulty);
    int difficulty(int level) const;
    // The difficulties of levels 0..kLevelCount - 1 (0 where none was set).
    static constexpr int kLevelCount = 100;
    const int* difficulties() const { return difficulty_; }

    int capacity() const { return static_cast<int>(slots_.size()); }
    // Changes whenever a technique is registered; results computed with the pipeline are only
    // comparable under the same version.
    int version() const { return version_; }
    // True while the pipeline holds only the techniques a gradual preset registered (no other
    // technique was added since): rating techniques alone.
    bool holdsGradualTechniquesOnly() const { return gradualVersion_ != 0 && gradualVersion_ == version_; }
    // True while the pipeline is exactly as createGradual made it: no technique added, no
    // difficulty or level mark set since (its techniques' statistics aside).
    bool isUntouchedGradual() const { return untouchedGradual_ && holdsGradualTechniquesOnly(); }
    // Every technique in level and registration order.
    std::vector<AlternativeFilter*> techniques() const;
    // The techniques of one level (nullptr when none).
    gv::Array* techniquesAt(int level) const;

    // Trial batches: while the trial technique runs a batch of trials, the techniques run inside
    // them check the time limit against the batch's clock reading instead of reading the clock
    // themselves; every batch, nested ones included, refreshes the reading when it begins and
    // ends.
    void beginTrialBatch(const gv::TimeValue& now) {
        ++batchDepth_;
        batchNow_ = now;
    }
    void endTrialBatch(const gv::TimeValue& now) {
        --batchDepth_;
        batchNow_ = now;
    }
    bool inTrialBatch() const { return batchDepth_ > 0; }
    const gv::TimeValue& batchNow() const { return batchNow_; }

    // Candidate helpers.
    static void clearAlternative(int* cell);
    static bool clearAlternative(Sudoku* board, int row, int col, int digit, int level);
    static void fillAlternatives(Sudoku* board, int row, int col);
    static bool updataAlternatives(Sudoku* board, int row, int col, int* used, int level);
    static void fillAlternative(Sudoku* board, int digit, int row, int col);
    static void clearAlternativeWithoutAction(Sudoku* board, int row, int col, int digit);
    static bool alternativesValid(int*** alternatives);
    static void doRowFlag(int** grid, int row, int* used);
    static void doColumnFlag(int** grid, int col, int* used);
    static void doGridFlag(int** grid, int row, int col, int* used);
    static int uniqueNumber(int* used);
    static int getUniqueAnswer(int** grid, int row, int col, int* used);

  private:
    AlternativeFilter* pass(Sudoku* board, int beginLevel, int maxLevel);

    std::vector<gv::Array*> slots_;
    // Levels that hold techniques, ascending, so a pass skips empty levels at once.
    std::vector<int> usedLevels_;
    int difficulty_[kLevelCount] = {};
    int baseLevel_ = 0;
    int mediumLevel_ = 0;
    int advanceLevel_ = 0;
    int version_ = 0;
    int gradualVersion_ = 0;  // version_ when a gradual preset was complete; 0 for others
    bool untouchedGradual_ = false;
    int batchDepth_ = 0;
    gv::TimeValue batchNow_;
};
