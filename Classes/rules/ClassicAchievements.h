#pragma once

#include <optional>
#include <vector>

class Profile;

// One achievement's progress to report: its id and a percentage.
struct AchievementReport {
    int id = 0;
    float percent = 0;
    bool operator==(const AchievementReport&) const = default;
};

// The achievements a classic solve works towards. Each check gives the report to make, or nothing
// when it does not apply; the checks read the profile's chapter records, and the two counters
// ("2-5FullStarCount", "NewRecordAwardCount") live in its settings and grow when their check
// reports.
class ClassicAchievements {
  public:
    // Solving levels of chapters 0..6: (level + 1) x 100 / the chapter's level count.
    static std::optional<AchievementReport> chapterComplete(int chapter, int level);
    // Chapter 2 only: its diamonds awarded, up to 40, as a percentage of 40.
    static std::optional<AchievementReport> chapter3Diamonds40(Profile& profile, int chapter);
    // The chapter's stars as a percentage of three per level (chapters 0..6).
    static std::optional<AchievementReport> chapterPerfectComplete(Profile& profile, int chapter);
    // Three stars on chapter 1 level 4, counted twice at most.
    static std::optional<AchievementReport> twiceFullStar(Profile& profile, int chapter, int level);
    // Three stars on chapter 3 level 0 without pencil marks.
    static std::optional<AchievementReport> nonePencil(int chapter, int level, bool usedPencil);
    // A record diamond won on a level that has paid out more than 3, counted twice at most.
    static std::optional<AchievementReport> twiceNewRecordAward(Profile& profile);
    // Every check a solve runs, in order: the three chapter checks, then with three stars the
    // full-star and pencil checks and, when the level has paid more than 3 diamonds and this
    // solve paid exactly 1 (a record diamond), the record-award check.
    static std::vector<AchievementReport> afterSolve(Profile& profile, int chapter, int level, int stars,
                                                     int prize, bool usedPencil);
};
