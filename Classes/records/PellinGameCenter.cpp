/*
 * Each profile has one achievement table, built on first request, kept in the profile's records
 * and loaded from a binary file. A report limits the percent, updates the table, recounts the
 * completed entries and rewrites the whole file; it goes no further than that file. The completed
 * count is derived from the percents, so code that changes a percent must refresh it too.
 */
#include "records/PellinGameCenter.h"

#include <cmath>
#include <vector>

#include "base/Log.h"
#include "base/MessageBox.h"
#include "records/Profile.h"
#include "records/ProfileRecords.h"
#include "records/RecordBytes.h"
#include "text/LocalizedString.h"

namespace {
const char* const kSource = "jni/../../Classes/services/PellinGameCenter";
const char* const kFile = "ACHIEVEMENT_DATA";

// The position here is the achievement's index for callers and its place in the saved file, so
// reordering or inserting would attach saved progress to other achievements. The ids also serve as
// text keys, with "-Desc" added for the description.
const char* const kIds[PellinGameCenter::kAchievementCount] = {
    "achievement_chapter_1",          "achievement_chapter_1_fullstar", "achievement_chapter_2",
    "achievement_chapter_2_fullstar", "achievement_twice_fullstar",     "achievement_twice_newrecord_award",
    "achievement_chapter_3",          "achievement_chapter_3_fullstar", "achievement_chapter_3_diamonds_50",
    "achievement_chapter_4",          "achievement_chapter_4_fullstar", "achievement_fullstar_without_pencil",
    "achievement_chapter_5",          "achievement_chapter_5_fullstar", "achievement_chapter_6",
    "achievement_chapter_6_fullstar", "achievement_full_items",         "achievement_chapter_7",
    "achievement_chapter_7_fullstar",
};

bool completed(float percent) {
    // The margin lets a percent that rounding left just short of 100, such as 99.995, count as
    // complete.
    return percent >= 99.99f;
}
}  // namespace

PellinGameCenter* PellinGameCenter::sharedInstance() {
    return of(Profile::current());
}

PellinGameCenter* PellinGameCenter::of(Profile& profile) {
    // The slot is a reference to the pointer in the profile's records, so assigning it below is
    // what registers the instance.
    PellinGameCenter*& slot = profile.records().achievements;
    if (!slot) {
        slot = new PellinGameCenter();
        // The profile must be set before init, which would otherwise fall back to the current
        // profile and load that one's file.
        slot->profile_ = &profile;
        slot->init();
    }
    return slot;
}

void PellinGameCenter::purgeSharedInstance() {
    gv::releaseAndClear(Profile::current().records().achievements);
}

bool PellinGameCenter::init() {
    if (!profile_) profile_ = &Profile::current();
    loadAchievementsData();
    return true;
}

const char* PellinGameCenter::achievementId(int i) {
    return i >= 0 && i < kAchievementCount ? kIds[i] : "";
}

std::string PellinGameCenter::achievementTitle(int i) {
    return localizedString(achievementId(i));
}

std::string PellinGameCenter::achievementDescription(int i) {
    return localizedString(std::string(achievementId(i)) + "-Desc");
}

bool PellinGameCenter::hasAchievement(int i, const char* function) const {
    if (i >= 0 && i < kAchievementCount) return true;
    gv::assertBox(kSource, function, __LINE__);
    return false;
}

float PellinGameCenter::achievementPercent(int i) const {
    return i >= 0 && i < kAchievementCount ? records_[i].percent : 0.0f;
}

bool PellinGameCenter::achievementIsCompleted(int i) const {
    return completed(achievementPercent(i));
}

// Progress only rises through this method: with 40 stored, 30 is ignored and 55 is saved. Capping
// comes before the comparison, so reporting 150 on a full achievement is no gain and does not
// rewrite the file.
void PellinGameCenter::reportAchievement(int i, float percent) {
    if (!hasAchievement(i, "reportAchievement") || std::isnan(percent)) return;
    if (percent > 100.0f) percent = 100.0f;
    if (!(percent > records_[i].percent)) return;
    reportAchievementDirect(i, percent);
}

void PellinGameCenter::reportAchievementDirect(int i, float percent) {
    // NaN has to be refused here, because fmax returns its other argument for NaN and the stored
    // percent would become 0.
    if (!hasAchievement(i, "reportAchievementDirect") || std::isnan(percent)) return;
    // There is no comparison with the old value, so this path can also lower a percent and take an
    // achievement out of the completed count.
    records_[i].percent = std::fmin(std::fmax(percent, 0.0f), 100.0f);
    records_[i].synced = 1;
    // Counted again rather than incremented, so a repeated report never counts twice.
    completedCount_ = countCompleted();
    saveAchievementsData();
}

void PellinGameCenter::resetAchievements() {
    completedCount_ = 0;
    for (int i = 0; i < kAchievementCount; ++i) resetAchievement(records_[i], i);
    saveAchievementsData();
}

void PellinGameCenter::resetAchievement(tagAchievementInfo& record, int index) {
    record = {index, 0.0f, 1};
}

void PellinGameCenter::loadAchievementsData() {
    // Fresh values go in first, so a missing or short file still leaves a full table.
    for (int i = 0; i < kAchievementCount; ++i) resetAchievement(records_[i], i);
    std::vector<uint8_t> bytes(kAchievementCount * tagAchievementInfo::kBytes, 0);
    RecordBytes::ReadResult read = RecordBytes::read(profile_->pathOf(kFile), bytes);
    if (!read.exists) {
        saveAchievementsData();
    } else {
        // Records the file does not cover keep their fresh value.
        size_t covered = read.bytesRead / tagAchievementInfo::kBytes;
        // The division above rounds down, so a record cut off partway is not counted and its bytes
        // are ignored.
        if (covered < static_cast<size_t>(kAchievementCount))
            gv::log("%s: %zu bytes cover %zu of %d achievements", kFile, read.bytesRead, covered,
                    kAchievementCount);
        for (size_t i = 0; i < covered; ++i) {
            const uint8_t* p = bytes.data() + i * tagAchievementInfo::kBytes;
            tagAchievementInfo& r = records_[i];
            r.index = RecordBytes::getInt32(p);
            r.percent = RecordBytes::getFloat(p + 4);
            r.synced = RecordBytes::getInt32(p + 8);
            // Written as a negated range so that NaN fails it as well. NaN and negative values
            // become 0, and 250 becomes 100.
            if (!(r.percent >= 0.0f && r.percent <= 100.0f)) {
                float fixed = r.percent > 100.0f ? 100.0f : 0.0f;
                gv::log("%s: achievement %zu percent %f out of range, read as %.0f", kFile, i, r.percent,
                        fixed);
                r.percent = fixed;
            }
        }
    }
    // The file holds no count, so it is worked out from the percents just loaded.
    completedCount_ = countCompleted();
}

void PellinGameCenter::saveAchievementsData() {
    std::vector<uint8_t> bytes(kAchievementCount * tagAchievementInfo::kBytes);
    for (size_t i = 0; i < records_.size(); ++i) {
        // Each record is the index, the percent at byte 4 and the synced value at byte 8.
        // loadAchievementsData reads the same offsets, so the two must change together.
        uint8_t* p = bytes.data() + i * tagAchievementInfo::kBytes;
        RecordBytes::putInt32(p, records_[i].index);
        RecordBytes::putFloat(p + 4, records_[i].percent);
        RecordBytes::putInt32(p + 8, records_[i].synced);
    }
    // A failed write is only logged. Memory keeps the new values, and the next save carries them
    // because it writes the whole table.
    if (!RecordBytes::write(profile_->pathOf(kFile), bytes)) gv::log("fopen error");
}

int PellinGameCenter::countCompleted() const {
    int n = 0;
    for (const tagAchievementInfo& r : records_)
        if (completed(r.percent)) ++n;
    return n;
}

bool PellinGameCenter::validate() const {
    for (const tagAchievementInfo& r : records_)
        if (!(r.percent >= 0.0f && r.percent <= 100.0f)) return false;
    // Recounting exposes a change to the percents that did not refresh the held count.
    return completedCount_ == countCompleted();
}
