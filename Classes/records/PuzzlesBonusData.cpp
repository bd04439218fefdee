/*
 * Keeps one object per bonus chapter in a fixed table and mirrors each in its own file. create()
 * makes and loads a chapter on first use. A solve or a failed attempt updates the level's record,
 * the chapter's sums and the lifetime totals, then saves the chapter. The sums are not stored:
 * loadData() rebuilds them from the levels and validate() compares them again. The lifetime totals
 * sit in the settings store and are untouched by a chapter reset.
 */
#include "records/PuzzlesBonusData.h"

#include <climits>

#include "base/Log.h"
#include "base/MessageBox.h"
#include "records/DiamondStore.h"
#include "records/LifetimeTotal.h"
#include "records/RecordBytes.h"

namespace {
const char* const kSource = "jni/../../Classes/data/PuzzlesBonusData";
// The last chapter has no levels, so its record list is empty and code that picks a last level
// must allow for that.
constexpr int kLevels[PuzzlesBonusData::kChapterCount] = {10, 100, 100, 100, 100, 100, 0};

// Holds the reference created by new. create() returns the same pointer without retaining it for
// the caller, so purgeAll() ends the table's hold on objects handed out earlier.
PuzzlesBonusData* gChapters[PuzzlesBonusData::kChapterCount] = {};

LifetimeTotal gTotalComplete("gBonusTotalCompleteCount");
LifetimeTotal gTotalDiamonds("gBonusTotalDiamondsAwarded");
LifetimeTotal gTotalTime("gBonusTotalGameTime");
LifetimeRating gMaxRating("gBonusMaxRating");

// Adds in 64 bits and holds the result at the int32 limits, so a full counter stays at its maximum
// instead of turning negative.
int32_t addSaturating(int32_t a, int32_t b) {
    long long sum = static_cast<long long>(a) + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}
}  // namespace

int PuzzlesBonusData::levelCountOf(int chapter) {
    return chapter >= 0 && chapter < kChapterCount ? kLevels[chapter] : 0;
}

PuzzlesBonusData* PuzzlesBonusData::create(int chapter) {
    if (chapter < 0 || chapter >= kChapterCount) {
        gv::assertBox(kSource, "create", 29);
        // After the report the nearest chapter is used, so the caller still gets an object: -3
        // becomes 0 and 9 becomes 6.
        chapter = chapter < 0 ? 0 : kChapterCount - 1;
    }
    PuzzlesBonusData*& slot = gChapters[chapter];
    if (!slot) {
        slot = new PuzzlesBonusData();
        slot->initWithChapter(chapter);
    }
    return slot;
}

void PuzzlesBonusData::resetAllData() {
    for (int c = 0; c < kChapterCount; ++c) {
        // Goes through create(), so chapters not yet opened are loaded and cleared too.
        PuzzlesBonusData* data = create(c);
        data->clearData();
        data->saveData();
    }
}

void PuzzlesBonusData::purgeAll() {
    for (PuzzlesBonusData*& data : gChapters) gv::releaseAndClear(data);
    gTotalComplete.purge();
    gTotalDiamonds.purge();
    gTotalTime.purge();
    gMaxRating.purge();
}

bool PuzzlesBonusData::initWithChapter(int chapter) {
    chapter_ = chapter;
    loadData();
    return true;
}

std::string PuzzlesBonusData::dataKey() const {
    return "KeyChapterBonusData-" + std::to_string(chapter_);
}

void PuzzlesBonusData::loadData() {
    // The loop below adds to these sums, so a repeated load must start from zero.
    completedCount_ = diamondsAwarded_ = totalTime_ = 0;
    records_.assign(static_cast<size_t>(levelCountOf(chapter_)), BonusLevelRecord{});
    // Filled with zeros so that levels beyond the end of a short file load as unplayed.
    std::vector<uint8_t> bytes(records_.size() * BonusLevelRecord::kBytes, 0);
    std::string file = dataKey();
    RecordBytes::ReadResult read = RecordBytes::read(RecordBytes::pathOf(file), bytes);
    if (!read.exists) {
        saveData();
        return;
    }
    if (read.bytesRead < bytes.size()) gv::assertBox(kSource, "loadData", 202);
    for (size_t i = 0; i < records_.size(); ++i) {
        // Each level takes 12 bytes: level 2 starts at byte 24, with its flag at 24, count at 28
        // and time at 32.
        const uint8_t* p = bytes.data() + i * BonusLevelRecord::kBytes;
        BonusLevelRecord& r = records_[i];
        r.prizePaid = p[0];
        r.completionCount = RecordBytes::getInt32(p + 4);
        r.playTime = RecordBytes::getInt32(p + 8);
        // Values out of range are replaced before they enter the sums, so the chapter passes
        // validate() after loading. The file itself changes only at the next saveData().
        if (r.prizePaid > 1) {
            gv::log("%s: level %zu prize flag %d out of range, reset to 0", file.c_str(), i, r.prizePaid);
            r.prizePaid = 0;
        }
        if (r.completionCount < 0) {
            gv::log("%s: level %zu completion count %d out of range, reset to 0", file.c_str(), i,
                    r.completionCount);
            r.completionCount = 0;
        }
        if (r.playTime < 0) {
            gv::log("%s: level %zu play time %d out of range, reset to 0", file.c_str(), i, r.playTime);
            r.playTime = 0;
        }
        if (r.prizePaid) ++diamondsAwarded_;
        completedCount_ = addSaturating(completedCount_, r.completionCount);
        totalTime_ = addSaturating(totalTime_, r.playTime);
    }
}

void PuzzlesBonusData::saveData() {
    // The zero fill also supplies the three padding bytes after each flag, which are not written
    // below.
    std::vector<uint8_t> bytes(records_.size() * BonusLevelRecord::kBytes, 0);
    for (size_t i = 0; i < records_.size(); ++i) {
        uint8_t* p = bytes.data() + i * BonusLevelRecord::kBytes;
        p[0] = records_[i].prizePaid;
        RecordBytes::putInt32(p + 4, records_[i].completionCount);
        RecordBytes::putInt32(p + 8, records_[i].playTime);
    }
    if (!RecordBytes::write(RecordBytes::pathOf(dataKey()), bytes)) gv::log("fopen error");
}

void PuzzlesBonusData::clearData() {
    for (BonusLevelRecord& r : records_) r = BonusLevelRecord{};
    completedCount_ = diamondsAwarded_ = totalTime_ = 0;
}

bool PuzzlesBonusData::hasLevel(int level, const char* function) const {
    if (level >= 0 && level < getLevelCount()) return true;
    gv::assertBox(kSource, function, __LINE__);
    return false;
}

bool PuzzlesBonusData::isCompleted(int level) const {
    // In a chapter without levels this gives -1, which the next line turns into false.
    if (level < 0) level = getLevelCount() - 1;
    if (level < 0 || level >= getLevelCount()) return false;
    return records_[level].prizePaid != 0;
}

int PuzzlesBonusData::passPuzzle(int level, int seconds) {
    if (!hasLevel(level, "passPuzzle")) return 0;
    // Negative time counts as 0, so no play time can shrink.
    if (seconds < 0) seconds = 0;
    BonusLevelRecord& r = records_[level];
    // Done on every solve, not just the first; LifetimeRating keeps the value only when it beats
    // the best so far.
    setMaxRating(ratingFromLevel(chapter_, level));

    // The level, the chapter and the lifetime total each take the same step. The first two must
    // change together, or validate() fails.
    r.completionCount = addSaturating(r.completionCount, 1);
    completedCount_ = addSaturating(completedCount_, 1);
    addTotalCompleteCount(1);

    r.playTime = addSaturating(r.playTime, seconds);
    totalTime_ = addSaturating(totalTime_, seconds);
    addTotalGameTime(seconds);

    int award = 0;
    // The flag guards the whole prize: the chapter count, the lifetime total and the balance move
    // only on the first solve. A replay still adds to completions and time but returns 0.
    if (!r.prizePaid) {
        r.prizePaid = 1;
        ++diamondsAwarded_;
        addTotalDiamondsAwarded(1);
        DiamondStore::diamondChange(1);
        award = 1;
    }
    saveData();
    return award;
}

// Adds time at all three levels but leaves completions, prize and best rating alone.
void PuzzlesBonusData::failPuzzle(int level, int seconds) {
    if (!hasLevel(level, "failPuzzle")) return;
    if (seconds < 0) seconds = 0;
    BonusLevelRecord& r = records_[level];
    r.playTime = addSaturating(r.playTime, seconds);
    totalTime_ = addSaturating(totalTime_, seconds);
    addTotalGameTime(seconds);
    saveData();
}

float PuzzlesBonusData::ratingFromLevel(int chapter, int level) {
    // Every level of chapter 0 shares this one rating.
    if (chapter == 0) return 0.90001f;
    // The last digit of the level sets the tenths: chapter 3, level 47 gives 3 + 0.7 + 0.00001 =
    // 3.70001, the same as level 7.
    return static_cast<float>(chapter) + static_cast<float>(level % 10) * 0.1f + 0.00001f;
}

int PuzzlesBonusData::totalCompleteCount() {
    return gTotalComplete.get();
}
void PuzzlesBonusData::addTotalCompleteCount(int amount) {
    gTotalComplete.add(amount);
}
int PuzzlesBonusData::totalDiamondsAwarded() {
    return gTotalDiamonds.get();
}
void PuzzlesBonusData::addTotalDiamondsAwarded(int amount) {
    gTotalDiamonds.add(amount);
}
int PuzzlesBonusData::totalGameTime() {
    return gTotalTime.get();
}
void PuzzlesBonusData::addTotalGameTime(int amount) {
    gTotalTime.add(amount);
}
float PuzzlesBonusData::getMaxRating() {
    return gMaxRating.get();
}
void PuzzlesBonusData::setMaxRating(float rating) {
    gMaxRating.set(rating);
}

bool PuzzlesBonusData::validate() const {
    if (getLevelCount() != levelCountOf(chapter_)) return false;
    // The sums saturate as loadData() and passPuzzle() keep them.
    int32_t completed = 0, time = 0;
    int paid = 0;
    for (const BonusLevelRecord& r : records_) {
        if (r.prizePaid > 1 || r.completionCount < 0 || r.playTime < 0) return false;
        // Each flag has just been checked to be 0 or 1, so their sum is the number of paid levels.
        paid += r.prizePaid;
        completed = addSaturating(completed, r.completionCount);
        time = addSaturating(time, r.playTime);
    }
    return paid == diamondsAwarded_ && completed == completedCount_ && time == totalTime_;
}
