#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/Object.h"

class Profile;

// One achievement's progress; 12 little-endian bytes in "ACHIEVEMENT_DATA".
struct tagAchievementInfo {
    int32_t index;
    float percent;   // 0 to 100
    int32_t synced;  // always written as 1

    static constexpr size_t kBytes = 12;
};

// The local achievement store of a profile: 19 achievements with a completion percentage each,
// kept in "ACHIEVEMENT_DATA" in the profile's folder. Nothing is submitted online.
class PellinGameCenter : public gv::Object {
  public:
    static constexpr int kAchievementCount = 19;

    // The store of the current profile (of(Profile::current())).
    static PellinGameCenter* sharedInstance();
    // The profile's store, loaded from its folder on first use and kept while the profile lives.
    static PellinGameCenter* of(Profile& profile);
    // Drops the current profile's store so the next use loads the file again (tests, restarts).
    static void purgeSharedInstance();

    bool init();

    virtual int getAchievementCompletedCount() const { return completedCount_; }

    static int achievementsCount() { return kAchievementCount; }
    // Identifier (also the title's text key), or "" outside 0..18.
    static const char* achievementId(int i);
    static std::string achievementTitle(int i);
    static std::string achievementDescription(int i);

    float achievementPercent(int i) const;
    bool achievementIsCompleted(int i) const;

    // Raises the percentage (capped at 100); a value not above the stored one is ignored.
    void reportAchievement(int i, float percent);
    // Stores the percentage as it is (kept within 0..100) and writes the file.
    void reportAchievementDirect(int i, float percent);
    // Every achievement back to 0; the file is written once.
    void resetAchievements();
    static void resetAchievement(tagAchievementInfo& record, int index);

    void loadAchievementsData();
    void saveAchievementsData();

    // Every percentage within 0..100 and the completed count matching the records.
    bool validate() const;

  private:
    int countCompleted() const;
    bool hasAchievement(int i, const char* function) const;

    Profile* profile_ = nullptr;  // the profile the store belongs to
    std::array<tagAchievementInfo, kAchievementCount> records_{};
    int completedCount_ = 0;
};
