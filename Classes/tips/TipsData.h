#pragma once

#include <cstdint>

#include "base/Object.h"

// One step of a tutorial script: what it does, and the digit and cell it acts on (0 when unused).
struct tagTipsOperation {
    int32_t code;
    int32_t digit;
    int32_t row;
    int32_t column;
};

// One tutorial stage: a starting board (row-major, 0 for empty) and up to 100 steps; the list ends
// at the first step whose code is 0.
struct tagTipsStage {
    int32_t board[81];
    tagTipsOperation operations[100];
};
static_assert(sizeof(tagTipsOperation) == 16, "an operation is four 32-bit integers");
static_assert(sizeof(tagTipsStage) == 1924, "a stage is 1,924 bytes");

// The stages of one tips level.
struct tagTipsLevel {
    const tagTipsStage* stages;  // the first stage; the others follow it
    int stageCount;
};

// Operation codes of the scripts.
enum TipsCode : int32_t {
    kTipsEnd = 0,
    kTipsPlaceCandidate = 10,  // place the cell's candidate
    kTipsPlaceSelected = 11,   // place the selected digit
    kTipsBlinkCell = 12,
    kTipsPencilAll = 20,        // all nine candidates into the cell
    kTipsPencilBoard = 21,      // the selected digit into every free cell
    kTipsPencilBox = 22,        // ... of the cell's box
    kTipsPencilRow = 23,        // ... of the row
    kTipsPencilColumn = 24,     // ... of the column
    kTipsAddCandidate = 25,     // digit
    kTipsRemoveCandidate = 26,  // digit
    kTipsBlinkCandidate = 27,   // digit
    kTipsBlinkBoxCandidates = 28,
    kTipsBlinkDigitBoxCandidates = 29,  // digit
    kTipsBlinkRowDigits = 30,
    kTipsClearRowDigits = 31,
    kTipsBlinkColumnDigits = 32,
    kTipsClearColumnDigits = 33,
    kTipsBlinkBoxDigits = 34,
    kTipsClearBoxDigits = 35,
    kTipsSelectDigit = 40,  // digit
    kTipsClearHints = 41,
    kTipsLightRow = 42,
    kTipsLightColumn = 43,
    kTipsLightBox = 44,
    kTipsMarkCell = 45,
    kTipsUnmarkCell = 46,
    kTipsClearShields = 47,
    kTipsFullShield = 48,
    kTipsShieldRow = 49,
    kTipsShieldColumn = 50,
    kTipsShieldBox = 51,
    kTipsSuppose = 60,
    kTipsConflict = 61,
};

// The compiled-in technique tutorials of one level (0 to 6, one technique each).
class TipsData : public gv::Object {
  public:
    static constexpr int kLevelCount = 7;
    static constexpr int kMaxOperations = 100;

    // The scripts of a level; always succeeds.
    static TipsData* create(int level) { return gv::createObject<TipsData>(level); }
    bool init(int level) { return initWithLevel(level); }
    bool initWithLevel(int level);

    int getLevel() const { return level_; }
    static int levelCount() { return kLevelCount; }
    // Stages of the level (0 for a level outside the table).
    int stageCount() const;
    // The index-th stage; callers keep 0 <= index < stageCount().
    tagTipsStage* stageAtIndex(int index) const;

    // The level table: the level's first stage and its stage count.
    static const tagTipsLevel& levelEntry(int level);

  private:
    int level_ = 0;
};

// Steps before the first code 0; 100 (and a log line) when no slot ends the list.
int operationsCount(const tagTipsStage* stage);
// Seconds the tips screen waits after a step of that code.
float operationDuration(int code);
