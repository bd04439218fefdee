/*
 * Keeps the clock, hints and misses of one classic game and decides when it ends. The game-over
 * flag lives in the linked phase, while the counts stay here. Misses are compared with two limits:
 * one ends the game, the other decides whether a continue is offered.
 */
#include "rules/ClassicGame.h"

#include <algorithm>

#include "data/PuzzlesDefine.h"
#include "records/Ledger.h"
#include "records/PuzzlesData.h"
#include "rules/SavedTime.h"

int ClassicGame::errorLimitForChapter(int chapter) {
    return std::max(1, 3 - chapter);
}

bool ClassicGame::isLastLevel(int chapter, int level) {
    return chapter + 1 >= PuzzlesDefine::chapterCount() && level + 1 >= PuzzlesDefine::count(chapter);
}

bool ClassicGame::hasNextLevelInChapter(int chapter, int level) {
    return level + 1 < PuzzlesDefine::count(chapter);
}

void ClassicGame::reset(int chapter, int level) {
    chapter_ = chapter;
    level_ = level;
    // Only ever raises the limit, and leaves the clock, hints and misses as they were.
    errorLimit_ = std::max(errorLimit_, errorLimitForChapter(chapter));
}

void ClassicGame::restore(int chapter, int level, float elapsed, int findCount, int errorCount,
                          bool usedPencil) {
    chapter_ = chapter;
    level_ = level;
    // The blank count is not restored here; hintPenalty needs it set through setBlankCount.
    errorLimit_ = errorLimitForChapter(chapter);
    elapsed_ = elapsed;
    findCount_ = findCount;
    errorCount_ = errorCount;
    usedPencil_ = usedPencil;
}

bool ClassicGame::miss() {
    ++errorCount_;
    // With a limit of 1 the second miss ends the game. As a continue keeps the misses, the next
    // miss ends it again.
    if (errorCount_ > errorLimit_) {
        phase_->gameOver = true;
        endReason_ = EndReason::Misses;
    }
    return phase_->gameOver;
}

void ClassicGame::runOutOfTime() {
    errorCount_ = continueLimit_ + 1;
    endReason_ = EndReason::TimeUp;
}

bool ClassicGame::payContinue(Profile& profile) {
    // Payment comes first, so a refused one leaves the game over.
    if (!Ledger::pay(profile, -kContinuePrice)) return false;
    phase_->gameOver = false;
    return true;
}

int ClassicGame::hintPenalty() const {
    return PuzzlesData::fullStarTime(chapter_, level_, blankCount_) / 3;
}

void ClassicGame::addTime(float seconds) {
    elapsed_ = std::min(elapsed_ + seconds, static_cast<float>(SavedTime::kMaxSeconds));
}

void ClassicGame::takeHint() {
    if (findCount_ <= 0) return;
    --findCount_;
    addTime(static_cast<float>(hintPenalty()));
}

bool ClassicGame::isWorthSaving(int blanksOnBoard) const {
    return !phase_->gameOver && blanksOnBoard > 0 && elapsed_ >= 0.01f;
}

void ClassicGame::recordFailure(Profile& profile) const {
    PuzzlesData::create(profile, chapter_)->failPuzzle(level_, wholeSeconds());
}
