#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Object.h"

class Profile;

// One classic level's progress; six little-endian int32 in the chapter file, in this order.
struct LevelRecord {
    int32_t levelFlag;        // -2 locked, -1 open and never solved, 0..3 best stars
    int32_t completedCount;   // times solved
    int32_t diamondsAwarded;  // diamonds this level has paid out
    int32_t shortestTime;     // best time in seconds; 100000 when none
    int32_t reserved;         // 100000 whenever the record is made or cleared
    int32_t totalTime;        // seconds spent on the level, solved or not

    static constexpr int32_t kNoTime = 100000;
    static constexpr size_t kBytes = 24;
    static LevelRecord fresh() { return {-2, 0, 0, kNoTime, kNoTime, 0}; }
};

// The player's progress through one classic chapter, kept in "KeyChapterData-<chapter>", with
// the star-time and prize rules and the classic lifetime totals.
class PuzzlesData : public gv::Object {
  public:
    // The chapter's record in the current profile (create(Profile::current(), chapter)).
    static PuzzlesData* create(int chapter);
    // The chapter's record in profile, made and loaded from its folder on first request and kept
    // while the profile lives.
    static PuzzlesData* create(Profile& profile, int chapter);
    // Every chapter: cleared and saved. Lifetime totals stay.
    static void resetAllData();
    // Forgets every loaded chapter and cached total, as at process start (tests, restarts).
    static void purgeAll();

    bool initWithChapter(int chapter);
    void loadData();
    // Writes the chapter file; false (logged) when it cannot be written.
    bool saveData();
    // The chapter file holds what this record holds: the last save, if any, was written.
    bool isSaved() const { return saved_; }
    // Every level back to fresh and the sums to zero; does not save.
    void clearData();
    // The chapter's file name, "KeyChapterData-<chapter>".
    std::string dataKey() const;

    virtual int getChapter() const { return chapter_; }
    virtual int getLevelCount() const { return static_cast<int>(records_.size()); }
    virtual int getStarCount() const { return starCount_; }
    virtual int getCompletedCount() const { return completedCount_; }
    virtual int getDiamondsAwarded() const { return diamondsAwarded_; }
    virtual int getTotalTime() const { return totalTime_; }

    // Level 0 is locked.
    bool isLocked() const;
    // Opens level 0 when it is locked, and saves.
    void unlock();
    // The last level has been solved.
    bool isCompleted() const;
    // Every level holds three stars.
    bool isFullCompleted() const;

    int getLevelFlag(int level) const;
    int getCompletedCount(int level) const;
    int getDiamondsAwarded(int level) const;
    int getTotalTime(int level) const;
    // Best time, or 0 when the level has none.
    int getShortestTime(int level) const;
    static bool isMaxTime(int time) { return time == LevelRecord::kNoTime; }
    // time beats the level's best.
    bool isNewRecord(int level, int time) const;

    // Records a solved game; returns the diamonds it earns (already credited). The chapter file
    // is written before the payout and totals.
    int passPuzzle(int level, int blankCount, int stars, int time);

    // A solve worked out before anything is written: stars and time as they are recorded
    // (clamped to 0..3 and at least 0) and the diamonds it earns.
    struct Pass {
        int level = 0;
        int blankCount = 0;
        int stars = 0;
        int time = 0;
        int award = 0;
    };
    // What passPuzzle would record and pay, changing nothing; the level must exist.
    Pass planPass(int level, int blankCount, int stars, int time) const;
    // Writes a planned solve into the level's record and saves the chapter file, nothing else;
    // false when the file could not be written (the record in memory holds the solve).
    bool recordPass(const Pass& pass);
    // The settings side of a solve in the record's profile: the best rating, the lifetime totals
    // and the diamond credit.
    void payPass(const Pass& pass) const;
    // The level exists in this chapter (no assertion).
    bool hasLevel(int level) const { return level >= 0 && level < getLevelCount(); }
    // Records the time of a game left unsolved.
    void failPuzzle(int level, int time);
    // Speed grade of a solve: 0 above the full-star time, else up to chapter * 3 / 2.
    int getAwardedLevel(int level, int blankCount, int time) const;

    static int fullStarTime(int chapter, int level, int blankCount);
    static int twoStarTime(int chapter, int level, int blankCount);
    static int oneStarTime(int chapter, int level, int blankCount);
    // Stars (0..3) that time earns; every bound inclusive.
    static int getStarCount(int time, int chapter, int level, int blankCount);

    static int totalCompleteCount();
    static int totalDiamondsAwarded();
    static int totalGameTime();
    static void addTotalCompleteCount(int amount);
    static void addTotalDiamondsAwarded(int amount);
    static void addTotalGameTime(int amount);
    static float getMaxRating();
    static void setMaxRating(float rating);

    // Checks that the sums match the records and every field is in range.
    bool validate() const;
    const LevelRecord& record(int level) const { return records_.at(static_cast<size_t>(level)); }

  private:
    bool hasLevel(int level, const char* function) const;
    void rebuildSums();

    Profile* profile_ = nullptr;  // the profile the record belongs to
    int chapter_ = 0;
    std::vector<LevelRecord> records_;
    int starCount_ = 0;
    int completedCount_ = 0;
    int diamondsAwarded_ = 0;
    int totalTime_ = 0;
    bool saved_ = true;
};
