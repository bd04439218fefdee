#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Object.h"

class Profile;
struct LedgerStep;

// One bonus level's progress; 12 bytes in the chapter file: the prize byte, three bytes of zero
// padding, then two little-endian int32.
struct BonusLevelRecord {
    uint8_t prizePaid = 0;        // 1 once the level's diamond has been awarded
    int32_t completionCount = 0;  // times solved
    int32_t playTime = 0;         // seconds spent on the level

    static constexpr size_t kBytes = 12;
};

// The player's progress in one bonus chapter, kept in "KeyChapterBonusData-<chapter>", with the
// bonus mode's lifetime totals.
class PuzzlesBonusData : public gv::Object {
  public:
    static constexpr int kChapterCount = 7;

    // The chapter's record (0..6) in the current profile.
    static PuzzlesBonusData* create(int chapter);
    // The chapter's record in profile, made and loaded from its folder on first use and kept while
    // the profile lives.
    static PuzzlesBonusData* create(Profile& profile, int chapter);
    // Every chapter cleared and saved; the totals stay.
    static void resetAllData();
    // Levels of a bonus chapter (0 outside 0..6).
    static int levelCountOf(int chapter);

    bool initWithChapter(int chapter);
    void loadData();
    // Writes the chapter file; false (logged) when it cannot be written.
    bool saveData();
    void clearData();
    // The chapter's file name, "KeyChapterBonusData-<chapter>".
    std::string dataKey() const;

    virtual int getChapter() const { return chapter_; }
    virtual int getLevelCount() const { return static_cast<int>(records_.size()); }
    virtual int getCompletedCount() const { return completedCount_; }
    virtual int getDiamondsAwarded() const { return diamondsAwarded_; }
    virtual int getTotalTime() const { return totalTime_; }

    // The level's prize has been paid; a negative level means the last one.
    bool isCompleted(int level) const;
    // Records a solve through the ledger; returns the diamonds it earns (1 the first time, else
    // 0), already credited. Nothing is recorded or paid (0) in a chapter not bought or when the
    // chapter file cannot be written.
    int passPuzzle(int level, int seconds);
    // Adds the seconds of an unsolved attempt (nothing in a chapter not bought).
    void failPuzzle(int level, int seconds);
    // The chapter is open to play: bought (chapter 0 always is).
    bool isPlayable() const;

    // The ledger's view of a solve in profile: the chapter file holds it (its level's count moved
    // on), makes it hold it, and the lifetime totals kept with its payout.
    static bool holdsPass(Profile& profile, const LedgerStep& step);
    static bool writePass(Profile& profile, const LedgerStep& step);
    static void settlePass(Profile& profile, const LedgerStep& step);

    // Difficulty rating of a bonus puzzle.
    static float ratingFromLevel(int chapter, int level);

    static int totalCompleteCount();
    static void addTotalCompleteCount(int amount);
    static int totalDiamondsAwarded();
    static void addTotalDiamondsAwarded(int amount);
    static int totalGameTime();
    static void addTotalGameTime(int amount);
    static float getMaxRating();
    static void setMaxRating(float rating);

    bool validate() const;
    const BonusLevelRecord& record(int level) const { return records_.at(static_cast<size_t>(level)); }

  private:
    bool hasLevel(int level, const char* function) const;

    Profile* profile_ = nullptr;  // the profile the record belongs to
    int chapter_ = 0;
    std::vector<BonusLevelRecord> records_;
    int completedCount_ = 0;
    int diamondsAwarded_ = 0;
    int totalTime_ = 0;
};
