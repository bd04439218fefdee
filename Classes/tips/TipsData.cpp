/*
 * Cuts one constant array of stages into levels and answers how many steps a script has and how
 * long a step lasts. A TipsData object holds just its level number; its stage queries go through
 * levelEntry(), which reads a table of slices built on first use.
 */
#include "tips/TipsData.h"

#include "base/Log.h"

// The stages, level by level (TipsStages.cpp).
extern const tagTipsStage kTipsStages[];
extern const int kTipsStageTotal;

namespace {

// The stages are shared out in array order, so changing one count moves the start of each later
// level. The levels begin at stages 0, 3, 8, 12, 15, 17 and 19, and the counts must add up to the
// array's length, 22.
const int kStageCounts[TipsData::kLevelCount] = {3, 5, 4, 3, 2, 2, 3};

struct LevelTable {
    tagTipsLevel levels[TipsData::kLevelCount];
    LevelTable() {
        int first = 0;
        for (int i = 0; i < TipsData::kLevelCount; ++i) {
            levels[i] = {kTipsStages + first, kStageCounts[i]};
            first += kStageCounts[i];
        }
    }
};

const LevelTable& table() {
    static const LevelTable t;
    return t;
}

const tagTipsLevel kNoLevel = {nullptr, 0};

// (code, seconds) of the steps that do not take the usual 1.5 s.
const struct {
    int code;
    float seconds;
} kDurations[] = {
    {kTipsEnd, 2.0f},
    {kTipsBlinkCell, 0.7f},
    {kTipsBlinkBoxCandidates, 0.7f},
    {kTipsClearShields, 0.7f},
    {kTipsBlinkRowDigits, 0.7f},
    {kTipsBlinkColumnDigits, 0.7f},
    {kTipsBlinkBoxDigits, 0.7f},
    {kTipsClearHints, 0.7f},
    {kTipsMarkCell, 0.7f},
    {kTipsUnmarkCell, 0.7f},
    {kTipsSuppose, 3.0f},
    {kTipsConflict, 3.0f},
};

}  // namespace

// Accepts any number; a level outside the table shows up later as a stage count of 0.
bool TipsData::initWithLevel(int level) {
    level_ = level;
    return true;
}

const tagTipsLevel& TipsData::levelEntry(int level) {
    if (level < 0 || level >= kLevelCount) return kNoLevel;
    return table().levels[level];
}

int TipsData::stageCount() const {
    return levelEntry(level_).stageCount;
}

tagTipsStage* TipsData::stageAtIndex(int index) const {
    // The table is constant data; the screen reads it only.
    return const_cast<tagTipsStage*>(levelEntry(level_).stages + index);
}

int operationsCount(const tagTipsStage* stage) {
    for (int i = 0; i < TipsData::kMaxOperations; ++i)
        if (stage->operations[i].code == kTipsEnd) return i;
    gv::log("*** invalid operations");
    return TipsData::kMaxOperations;
}

// A code without an entry in kDurations gets the usual time, so a new code needs one only if it
// differs.
float operationDuration(int code) {
    for (const auto& d : kDurations)
        if (d.code == code) return d.seconds;
    return 1.5f;
}
