/*
 * Turns a solve into achievement reports, running the separate checks in a fixed order and keeping
 * those that apply. The chapter checks read totals from the chapter's records, so the solve must
 * be recorded before they run. The two counted checks also change the settings, so running them
 * again for the same solve would count it twice.
 */
#include "rules/ClassicAchievements.h"

#include <algorithm>

#include "base/Log.h"
#include "base/SettingsStore.h"
#include "data/PuzzlesDefine.h"
#include "records/Profile.h"
#include "records/PuzzlesData.h"

namespace {
// Both tables are indexed by chapter and have seven entries, which is why hasAchievements stops at
// 6.
const int kChapterAchievements[] = {0, 2, 6, 9, 12, 14, 17};
const int kPerfectAchievements[] = {1, 3, 7, 10, 13, 15, 18};

bool hasAchievements(int chapter) {
    return chapter >= 0 && chapter <= 6 && chapter < PuzzlesDefine::chapterCount();
}

// Grows a settings counter below 2 and reports (old x 100 + 100) / 2 percent.
std::optional<AchievementReport> countTwice(gv::SettingsStore& store, const char* key, int id) {
    int count = store.getIntegerForKey(key, 0);
    if (count < 0) {
        // Never written by play: counted from none, so the report stays within 0..100 percent.
        gv::log("%s: stored count %d is negative, read as 0", key, count);
        count = 0;
    }
    if (count >= 2) return std::nullopt;
    // The counter is only set here; flushing it is left to the caller. A stored 0 reports 50
    // percent, a stored 1 reports 100, and from 2 on nothing is reported.
    store.setIntegerForKey(key, count + 1);
    return AchievementReport{id, static_cast<float>((count * 100 + 100) / 2)};
}
}  // namespace

std::optional<AchievementReport> ClassicAchievements::chapterComplete(int chapter, int level) {
    if (!hasAchievements(chapter)) return std::nullopt;
    int levels = std::max(1, PuzzlesDefine::count(chapter));
    // Levels count from 0, hence the + 1; the integer division drops fractions, so level 4 of 30
    // gives 500 / 30 = 16. The floor of 1 on levels prevents a division by zero.
    return AchievementReport{kChapterAchievements[chapter], static_cast<float>((level + 1) * 100 / levels)};
}

std::optional<AchievementReport> ClassicAchievements::chapter3Diamonds40(Profile& profile, int chapter) {
    if (chapter != 2) return std::nullopt;
    // The cap keeps the report at 100 percent or below; 25 diamonds give 62.
    int diamonds = std::min(PuzzlesData::create(profile, chapter)->getDiamondsAwarded(), 40);
    return AchievementReport{8, static_cast<float>(diamonds * 100 / 40)};
}

std::optional<AchievementReport> ClassicAchievements::chapterPerfectComplete(Profile& profile, int chapter) {
    if (!hasAchievements(chapter)) return std::nullopt;
    PuzzlesData* data = PuzzlesData::create(profile, chapter);
    int levels = std::max(1, data->getLevelCount());
    return AchievementReport{kPerfectAchievements[chapter],
                             static_cast<float>(data->getStarCount() * 100 / (levels * 3))};
}

std::optional<AchievementReport> ClassicAchievements::twiceFullStar(Profile& profile, int chapter,
                                                                    int level) {
    // Both numbers count from 0, so this is the level the key calls 2-5.
    if (chapter != 1 || level != 4) return std::nullopt;
    return countTwice(profile.settings(), "2-5FullStarCount", 4);
}

std::optional<AchievementReport> ClassicAchievements::nonePencil(int chapter, int level, bool usedPencil) {
    if (chapter != 3 || level != 0 || usedPencil) return std::nullopt;
    return AchievementReport{11, 100};
}

std::optional<AchievementReport> ClassicAchievements::twiceNewRecordAward(Profile& profile) {
    return countTwice(profile.settings(), "NewRecordAwardCount", 5);
}

std::vector<AchievementReport> ClassicAchievements::afterSolve(Profile& profile, int chapter, int level,
                                                               int stars, int prize, bool usedPencil) {
    std::vector<AchievementReport> out;
    auto add = [&out](std::optional<AchievementReport> r) {
        if (r) out.push_back(*r);
    };
    add(chapterComplete(chapter, level));
    add(chapter3Diamonds40(profile, chapter));
    add(chapterPerfectComplete(profile, chapter));
    if (stars == 3) {
        add(twiceFullStar(profile, chapter, level));
        add(nonePencil(chapter, level, usedPencil));
        // Both conditions matter: a prize of 4 that brings the level's total to 4 does not count,
        // while a prize of 1 that brings it to 5 does.
        if (PuzzlesData::create(profile, chapter)->getDiamondsAwarded(level) > 3 && prize == 1)
            add(twiceNewRecordAward(profile));
    }
    return out;
}
