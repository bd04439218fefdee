/*
 * Keeps the player's progress in the classic chapters, one file of int32 fields per chapter, and
 * decides what a solve earns. create() loads a chapter into the profile's memory on first use. A
 * solve passes through three steps in order: planPass() works out the award from the old record,
 * recordPass() updates and saves the chapter, and payPass() adds the lifetime totals and diamonds.
 * A level's flag is -2 while locked, -1 when open but unsolved, and 0 to 3 for the stars of a
 * solved level. The time limits behind the stars come from fullStarTime().
 */
#include "records/PuzzlesData.h"

#include <algorithm>
#include <climits>

#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/SettingsStore.h"
#include "data/PuzzlesDefine.h"
#include "records/DiamondStore.h"
#include "records/LifetimeTotal.h"
#include "records/Profile.h"
#include "records/ProfileRecords.h"
#include "records/RecordBytes.h"

namespace {
const char* const kSource = "jni/../../Classes/data/PuzzlesData";

ProfileRecords& records() {
    return Profile::current().records();
}

gv::SettingsStore& settings() {
    return Profile::current().settings();
}

// Sums stop at the int32 limits instead of wrapping to a negative number, which loadData() would
// reset to 0 on the next read.
int32_t addSaturating(int32_t a, int32_t b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(sum);
}

// Puts one field back into range, logging what was wrong with the file.
void repair(int32_t& field, bool ok, int32_t freshValue, const std::string& file, int level,
            const char* name) {
    // The field is a reference into the loaded record, so the correction is made in place; nothing
    // is written to the file here.
    if (ok) return;
    gv::log("%s: level %d %s %d out of range, reset to %d", file.c_str(), level, name, field, freshValue);
    field = freshValue;
}
}  // namespace

PuzzlesData* PuzzlesData::create(int chapter) {
    return create(Profile::current(), chapter);
}

PuzzlesData* PuzzlesData::create(Profile& profile, int chapter) {
    int chapters = PuzzlesDefine::chapterCount();
    if (chapter < 0 || chapter >= chapters) {
        gv::assertBox(kSource, "create", __LINE__);
        chapter = chapter < 0 ? 0 : chapters - 1;
    }
    auto& table = profile.records().classicChapters;
    // The table is sized on first use, and again after forgetClassic() has emptied it.
    if (table.empty()) table.assign(static_cast<size_t>(chapters), nullptr);
    PuzzlesData*& slot = table[static_cast<size_t>(chapter)];
    if (!slot) {
        slot = new PuzzlesData();
        // Must be set before initWithChapter(), which falls back to the current profile when it is
        // null and would load from that folder.
        slot->profile_ = &profile;
        slot->initWithChapter(chapter);
    }
    return slot;
}

void PuzzlesData::resetAllData() {
    for (int c = 0; c < PuzzlesDefine::chapterCount(); ++c) {
        PuzzlesData* data = create(c);
        data->clearData();
        data->saveData();
    }
}

// Releases the current profile's loaded chapters, so pointers obtained from create() earlier must
// be fetched again.
void PuzzlesData::purgeAll() {
    records().forgetClassic();
}

bool PuzzlesData::initWithChapter(int chapter) {
    if (!profile_) profile_ = &Profile::current();
    chapter_ = chapter;
    starCount_ = completedCount_ = diamondsAwarded_ = totalTime_ = 0;
    loadData();
    return true;
}

std::string PuzzlesData::dataKey() const {
    return "KeyChapterData-" + std::to_string(chapter_);
}

void PuzzlesData::loadData() {
    starCount_ = 0;
    int levels = PuzzlesDefine::count(chapter_);
    records_.assign(static_cast<size_t>(levels), LevelRecord::fresh());
    std::vector<uint8_t> bytes(records_.size() * LevelRecord::kBytes, 0);
    std::string file = dataKey();
    RecordBytes::ReadResult read = RecordBytes::read(profile_->pathOf(file), bytes);
    if (!read.exists) {
        clearData();
        saveData();
        return;
    }
    if (read.bytesRead < bytes.size()) gv::assertBox(kSource, "loadData", __LINE__);
    for (size_t i = 0; i < records_.size(); ++i) {
        // A field the file is too short for keeps its fresh value: zeros would read as a level
        // solved with no stars in 0 s.
        size_t offset = i * LevelRecord::kBytes;
        LevelRecord& r = records_[i];
        // The order here is the order in the file, four bytes each, and must match the offsets in
        // saveData().
        int32_t* fields[] = {&r.levelFlag,    &r.completedCount, &r.diamondsAwarded,
                             &r.shortestTime, &r.reserved,       &r.totalTime};
        for (int32_t* field : fields) {
            // A field is taken only when all four of its bytes were read. With 10 bytes read, the
            // first level gets the fields at 0 and 4, but not the one at 8, which would end at 12.
            if (offset + 4 <= read.bytesRead) *field = RecordBytes::getInt32(bytes.data() + offset);
            offset += 4;
        }
        int level = static_cast<int>(i);
        // A bad flag falls back to locked. The reserved field has no check: it is written back by
        // saveData() as it was read.
        repair(r.levelFlag, r.levelFlag >= -2 && r.levelFlag <= 3, -2, file, level, "levelFlag");
        repair(r.completedCount, r.completedCount >= 0, 0, file, level, "completedCount");
        repair(r.diamondsAwarded, r.diamondsAwarded >= 0, 0, file, level, "diamondsAwarded");
        repair(r.shortestTime, r.shortestTime >= 0 && r.shortestTime <= LevelRecord::kNoTime,
               LevelRecord::kNoTime, file, level, "shortestTime");
        repair(r.totalTime, r.totalTime >= 0, 0, file, level, "totalTime");
    }
    // Comes after the repairs, so the sums are built from values in range.
    rebuildSums();
}

void PuzzlesData::rebuildSums() {
    starCount_ = completedCount_ = diamondsAwarded_ = totalTime_ = 0;
    for (const LevelRecord& r : records_) {
        // Negative flags are states, not stars, and must not lower the sum: flags 3, 2 and -1 give
        // 5 stars.
        if (r.levelFlag > 0) starCount_ += r.levelFlag;
        completedCount_ = addSaturating(completedCount_, r.completedCount);
        diamondsAwarded_ = addSaturating(diamondsAwarded_, r.diamondsAwarded);
        totalTime_ = addSaturating(totalTime_, r.totalTime);
    }
}

bool PuzzlesData::saveData() {
    std::vector<uint8_t> bytes(records_.size() * LevelRecord::kBytes);
    for (size_t i = 0; i < records_.size(); ++i) {
        uint8_t* p = bytes.data() + i * LevelRecord::kBytes;
        const LevelRecord& r = records_[i];
        RecordBytes::putInt32(p, r.levelFlag);
        RecordBytes::putInt32(p + 4, r.completedCount);
        RecordBytes::putInt32(p + 8, r.diamondsAwarded);
        RecordBytes::putInt32(p + 12, r.shortestTime);
        RecordBytes::putInt32(p + 16, r.reserved);
        RecordBytes::putInt32(p + 20, r.totalTime);
    }
    // The outcome is stored as well as returned; unlock() and failPuzzle() ignore the returned
    // value.
    saved_ = RecordBytes::write(profile_->pathOf(dataKey()), bytes);
    if (!saved_) gv::log("fopen file error");
    return saved_;
}

void PuzzlesData::clearData() {
    for (LevelRecord& r : records_) r = LevelRecord::fresh();
    starCount_ = completedCount_ = diamondsAwarded_ = totalTime_ = 0;
}

bool PuzzlesData::isLocked() const {
    // The first level's flag stands for the lock of the whole chapter. A chapter without levels
    // counts as locked.
    return records_.empty() || records_[0].levelFlag == -2;
}

void PuzzlesData::unlock() {
    // An empty chapter also reports locked, so the second test is what keeps records_[0] from
    // being read there.
    if (!isLocked() || records_.empty()) return;
    // Opens the first level only; recordPass() opens each following one as the level before it is
    // solved.
    records_[0].levelFlag = -1;
    saveData();
}

bool PuzzlesData::isCompleted() const {
    // Looks at the last level alone, and a solve with no stars is enough, since its flag is then
    // 0.
    return !records_.empty() && records_.back().levelFlag >= 0;
}

bool PuzzlesData::isFullCompleted() const {
    return starCount_ == 3 * getLevelCount();
}

bool PuzzlesData::hasLevel(int level, const char* function) const {
    if (level >= 0 && level < getLevelCount()) return true;
    gv::assertBox(kSource, function, __LINE__);
    return false;
}

int PuzzlesData::getLevelFlag(int level) const {
    // An index outside the chapter reads as locked.
    return hasLevel(level, "getLevelFlag") ? records_[level].levelFlag : -2;
}

int PuzzlesData::getCompletedCount(int level) const {
    return hasLevel(level, "getCompletedCount") ? records_[level].completedCount : 0;
}

int PuzzlesData::getDiamondsAwarded(int level) const {
    return hasLevel(level, "getDiamondsAwarded") ? records_[level].diamondsAwarded : 0;
}

int PuzzlesData::getTotalTime(int level) const {
    return hasLevel(level, "getTotalTime") ? records_[level].totalTime : 0;
}

int PuzzlesData::getShortestTime(int level) const {
    if (!hasLevel(level, "getShortestTime")) return 0;
    int t = records_[level].shortestTime;
    // The placeholder for no time is given to callers as 0. isNewRecord() compares with the stored
    // value instead, so a first time below the placeholder counts as a record.
    return isMaxTime(t) ? 0 : t;
}

bool PuzzlesData::isNewRecord(int level, int time) const {
    return hasLevel(level, "isNewRecord") && time < records_[level].shortestTime;
}

int PuzzlesData::passPuzzle(int level, int blankCount, int stars, int time) {
    if (!hasLevel(level, "passPuzzle")) return 0;
    // The plan must be made before recordPass(), which raises the flag and lowers the best time
    // that the award is measured against. Planned afterwards, the same solve would earn nothing
    // for its new stars.
    Pass pass = planPass(level, blankCount, stars, time);
    recordPass(pass);
    payPass(pass);
    return pass.award;
}

PuzzlesData::Pass PuzzlesData::planPass(int level, int blankCount, int stars, int time) const {
    // Out-of-range input is pulled in rather than refused: 5 stars become 3, and a time of -4
    // becomes 0.
    Pass pass{level, blankCount, std::clamp(stars, 0, 3), std::max(time, 0), 0};
    const LevelRecord& r = records_.at(static_cast<size_t>(level));
    // Pays for the stars gained over the earlier best: going from 1 star to 3 pays 2. A negative
    // flag counts as 0 stars, so a first solve with 2 stars pays 2.
    if (pass.stars > r.levelFlag) pass.award += pass.stars - (r.levelFlag < 0 ? 0 : r.levelFlag);
    // One more diamond for beating a best time that was already within the three-star limit. In
    // chapter 1, level 2, with 40 blanks the limit is 320 + 20 + 20 = 360 s: improving 300 to 280
    // pays it, improving 400 to 280 does not.
    if (pass.time < r.shortestTime && r.shortestTime <= fullStarTime(chapter_, level, blankCount))
        pass.award += 1;
    return pass;
}

bool PuzzlesData::recordPass(const Pass& pass) {
    if (!hasLevel(pass.level, "recordPass")) return false;
    LevelRecord& r = records_[static_cast<size_t>(pass.level)];
    r.completedCount = addSaturating(r.completedCount, 1);
    completedCount_ = addSaturating(completedCount_, 1);
    r.totalTime = addSaturating(r.totalTime, pass.time);
    totalTime_ = addSaturating(totalTime_, pass.time);
    // Compared with the raw flag, so a solve with no stars still moves -1 to 0 and marks the level
    // solved, while adding nothing to starCount_.
    if (pass.stars > r.levelFlag) {
        starCount_ += pass.stars - (r.levelFlag < 0 ? 0 : r.levelFlag);
        r.levelFlag = pass.stars;
    }
    if (pass.time < r.shortestTime) r.shortestTime = pass.time;
    // Opens the next level only if it is locked, so that stars already earned there are kept. The
    // bound check comes first because the last level has no successor.
    if (pass.level + 1 < getLevelCount() && records_[static_cast<size_t>(pass.level) + 1].levelFlag == -2)
        records_[static_cast<size_t>(pass.level) + 1].levelFlag = -1;
    if (pass.award > 0) {
        r.diamondsAwarded = addSaturating(r.diamondsAwarded, pass.award);
        diamondsAwarded_ = addSaturating(diamondsAwarded_, pass.award);
    }
    // One save covers the whole solve, including the newly opened level.
    return saveData();
}

void PuzzlesData::payPass(const Pass& pass) const {
    ProfileRecords& r = profile_->records();
    gv::SettingsStore& s = profile_->settings();
    // Level 7 of chapter 4 rates 4.7.
    r.classicRating.set(s, static_cast<float>(chapter_) + static_cast<float>(pass.level) * 0.1f);
    r.classicComplete.add(s, 1);
    r.classicTime.add(s, pass.time);
    if (pass.award > 0) {
        r.classicDiamonds.add(s, pass.award);
        // Uses the award fixed by planPass(); working it out again here would compare with the
        // record already updated.
        DiamondStore::diamondChange(*profile_, pass.award);
    }
}

void PuzzlesData::failPuzzle(int level, int time) {
    if (!hasLevel(level, "failPuzzle")) return;
    if (time < 0) time = 0;
    LevelRecord& r = records_[level];
    // Only time is added: the flag, the solve count and the best time stay as they were.
    r.totalTime = addSaturating(r.totalTime, time);
    totalTime_ = addSaturating(totalTime_, time);
    profile_->records().classicTime.add(profile_->settings(), time);
    saveData();
}

int PuzzlesData::getAwardedLevel(int level, int blankCount, int time) const {
    int full = fullStarTime(chapter_, level, blankCount);
    // The limit must be positive, as it is the divisor below. A time over the limit earns nothing.
    if (time > full || full <= 0) return 0;
    // Multiplies before dividing, to lose less to integer rounding. Chapter 4, level 5 has a limit
    // of 420 s; a solve in 210 s gives 210 * 4 * 3 / 2 = 1260, and 1260 / 420 = 3. Chapter 0
    // always gives 0.
    return ((full - time) * chapter_ * 3 / 2) / full;
}

// The longest time in seconds that still earns three stars. Chapters 0 to 3 depend on the number
// of blanks, later ones on the level alone. Chapter 2, level 5 with 50 blanks allows 300 + 60 + 60
// = 420 s.
int PuzzlesData::fullStarTime(int chapter, int level, int blankCount) {
    const int L = level;
    const int B = blankCount;
    switch (chapter) {
        case 0:
            return 10 * B;
        case 1:
            return 8 * B + 10 * L + 20;
        case 2:
            return 6 * B + 12 * L + 60;
        case 3:
            return 4 * B + 20 * L + 240;
        case 4:
            return 12 * L + 360;
        case 5:
            return 12 * L + 600;
        case 6:
            return 30 * L + 1200;
        case 7:
            return 30 * L + 2400;
        case 8:
            return 120 * L + 1800;
        case 9:
            return 120 * L + 3000;
        case 10:
            return 80 * L + 4200;
        case 11:
            return 60 * L + 5400;
        case 12:
            return 60 * L + 6000;
        default:
            gv::assertBox(kSource, "fullStarTime", __LINE__);
            // With a limit of 0, getAwardedLevel() returns 0 and getStarCount() gives no star for
            // a positive time.
            return 0;
    }
}

// The factors 2 here and 4 in oneStarTime() are written out again in getStarCount(), so they must
// be changed together.
int PuzzlesData::twoStarTime(int chapter, int level, int blankCount) {
    return 2 * fullStarTime(chapter, level, blankCount);
}

int PuzzlesData::oneStarTime(int chapter, int level, int blankCount) {
    return 4 * fullStarTime(chapter, level, blankCount);
}

int PuzzlesData::getStarCount(int time, int chapter, int level, int blankCount) {
    int full = fullStarTime(chapter, level, blankCount);
    // Each limit is inclusive. For a full-star time of 420 s, 420 gives 3 stars, 421 to 840 gives
    // 2, 841 to 1680 gives 1, and 1681 gives none.
    if (time <= full) return 3;
    if (time <= 2 * full) return 2;
    if (time <= 4 * full) return 1;
    return 0;
}

// The static totals read and change the current profile, while payPass() and failPuzzle() use the
// profile the chapter belongs to.
int PuzzlesData::totalCompleteCount() {
    return records().classicComplete.get(settings());
}
int PuzzlesData::totalDiamondsAwarded() {
    return records().classicDiamonds.get(settings());
}
int PuzzlesData::totalGameTime() {
    return records().classicTime.get(settings());
}
void PuzzlesData::addTotalCompleteCount(int amount) {
    records().classicComplete.add(settings(), amount);
}
void PuzzlesData::addTotalDiamondsAwarded(int amount) {
    records().classicDiamonds.add(settings(), amount);
}
void PuzzlesData::addTotalGameTime(int amount) {
    records().classicTime.add(settings(), amount);
}
float PuzzlesData::getMaxRating() {
    return records().classicRating.get(settings());
}
void PuzzlesData::setMaxRating(float rating) {
    records().classicRating.set(settings(), rating);
}

bool PuzzlesData::validate() const {
    if (static_cast<int>(records_.size()) != PuzzlesDefine::count(chapter_)) return false;
    // The sums saturate as rebuildSums() and passPuzzle() keep them.
    int32_t stars = 0, completed = 0, diamonds = 0, time = 0;
    for (const LevelRecord& r : records_) {
        // These ranges are the ones loadData() repairs to, so a change to one needs the same
        // change in the other.
        if (r.levelFlag < -2 || r.levelFlag > 3) return false;
        if (r.completedCount < 0 || r.diamondsAwarded < 0 || r.totalTime < 0) return false;
        if (r.shortestTime < 0 || r.shortestTime > LevelRecord::kNoTime) return false;
        if (r.levelFlag > 0) stars += r.levelFlag;
        completed = addSaturating(completed, r.completedCount);
        diamonds = addSaturating(diamonds, r.diamondsAwarded);
        time = addSaturating(time, r.totalTime);
    }
    return stars == starCount_ && completed == completedCount_ && diamonds == diamondsAwarded_ &&
           time == totalTime_;
}
