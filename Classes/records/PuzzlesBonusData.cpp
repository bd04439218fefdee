/*
 * Keeps the player's progress in the bonus chapters, one binary file per chapter, with sums over
 * the levels held beside the records. create() loads a chapter into the profile's memory on first
 * use and hands out the same object afterwards. A solve is described by passPuzzle() as a ledger
 * step and given to Ledger::run; holdsPass(), writePass() and settlePass() work from that step
 * alone. A failed attempt skips the ledger and adds its time directly. Whatever changes a record
 * must change the sums with it, which validate() checks.
 */
#include "records/PuzzlesBonusData.h"

#include <climits>

#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/SettingsStore.h"
#include "records/BonusChapterProducts.h"
#include "records/Ledger.h"
#include "records/LifetimeTotal.h"
#include "records/Profile.h"
#include "records/ProfileRecords.h"
#include "records/RecordBytes.h"

namespace {
const char* const kSource = "jni/../../Classes/data/PuzzlesBonusData";
// The last chapter has no levels, so its record list is empty and hasLevel() refuses every index
// in it.
constexpr int kLevels[PuzzlesBonusData::kChapterCount] = {10, 100, 100, 100, 100, 100, 0};

ProfileRecords& records() {
    return Profile::current().records();
}

// Adds in 64 bits, because overflow of a signed 32-bit sum is undefined. INT32_MAX plus 1 stays
// INT32_MAX.
int32_t addSaturating(int32_t a, int32_t b) {
    long long sum = static_cast<long long>(a) + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}
}  // namespace

int PuzzlesBonusData::levelCountOf(int chapter) {
    return chapter >= 0 && chapter < kChapterCount ? kLevels[chapter] : 0;
}

PuzzlesBonusData* PuzzlesBonusData::create(int chapter) {
    return create(Profile::current(), chapter);
}

PuzzlesBonusData* PuzzlesBonusData::create(Profile& profile, int chapter) {
    if (chapter < 0 || chapter >= kChapterCount) {
        gv::assertBox(kSource, "create", 29);
        chapter = chapter < 0 ? 0 : kChapterCount - 1;
    }
    // A reference into the profile's table, so the assignment below fills the slot. forgetBonus()
    // releases the object, so callers should fetch it through create() again rather than keep the
    // pointer.
    PuzzlesBonusData*& slot = profile.records().bonusChapters[chapter];
    if (!slot) {
        slot = new PuzzlesBonusData();
        // Must be set before initWithChapter(), which would otherwise take the current profile and
        // load from its folder.
        slot->profile_ = &profile;
        slot->initWithChapter(chapter);
    }
    return slot;
}

void PuzzlesBonusData::resetAllData() {
    for (int c = 0; c < kChapterCount; ++c) {
        PuzzlesBonusData* data = create(c);
        data->clearData();
        data->saveData();
    }
}

bool PuzzlesBonusData::initWithChapter(int chapter) {
    if (!profile_) profile_ = &Profile::current();
    chapter_ = chapter;
    loadData();
    return true;
}

std::string PuzzlesBonusData::dataKey() const {
    return "KeyChapterBonusData-" + std::to_string(chapter_);
}

void PuzzlesBonusData::loadData() {
    completedCount_ = diamondsAwarded_ = totalTime_ = 0;
    records_.assign(static_cast<size_t>(levelCountOf(chapter_)), BonusLevelRecord{});
    // Zero bytes decode to the same values as a default BonusLevelRecord.
    std::vector<uint8_t> bytes(records_.size() * BonusLevelRecord::kBytes, 0);
    std::string file = dataKey();
    RecordBytes::ReadResult read = RecordBytes::read(profile_->pathOf(file), bytes);
    // The records are already fresh here, so a missing file is created with them at once.
    if (!read.exists) {
        saveData();
        return;
    }
    // A short file is reported but still decoded.
    if (read.bytesRead < bytes.size()) gv::assertBox(kSource, "loadData", 202);
    for (size_t i = 0; i < records_.size(); ++i) {
        const uint8_t* p = bytes.data() + i * BonusLevelRecord::kBytes;
        BonusLevelRecord& r = records_[i];
        r.prizePaid = p[0];
        // Bytes 1 to 3 of a record are padding and are not read. Level 2 starts at byte 24, with
        // its count at 28 and its time at 32.
        r.completionCount = RecordBytes::getInt32(p + 4);
        r.playTime = RecordBytes::getInt32(p + 8);
        // The repairs change memory only; the file keeps the bad value until the next saveData().
        // They come before the sums so that these are built from valid fields.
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

bool PuzzlesBonusData::saveData() {
    // Zero filled so that the padding bytes, which the loop never sets, are written as zero.
    std::vector<uint8_t> bytes(records_.size() * BonusLevelRecord::kBytes, 0);
    for (size_t i = 0; i < records_.size(); ++i) {
        uint8_t* p = bytes.data() + i * BonusLevelRecord::kBytes;
        p[0] = records_[i].prizePaid;
        RecordBytes::putInt32(p + 4, records_[i].completionCount);
        RecordBytes::putInt32(p + 8, records_[i].playTime);
    }
    if (RecordBytes::write(profile_->pathOf(dataKey()), bytes)) return true;
    gv::log("fopen error");
    return false;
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
    if (level < 0) level = getLevelCount() - 1;
    // In a chapter without levels a negative index is still -1 here, so this test is needed even
    // after the replacement above. Unlike hasLevel(), it shows no box.
    if (level < 0 || level >= getLevelCount()) return false;
    return records_[level].prizePaid != 0;
}

bool PuzzlesBonusData::isPlayable() const {
    return chapter_ == 0 || BonusChapterProducts::isPurchased(*profile_, chapter_);
}

int PuzzlesBonusData::passPuzzle(int level, int seconds) {
    if (!hasLevel(level, "passPuzzle")) return 0;
    if (!isPlayable()) {
        gv::log("*** bonus chapter %d is not bought: solve of level %d not recorded", chapter_, level);
        return 0;
    }
    LedgerStep step;
    step.kind = LedgerStep::BonusPass;
    step.subject = chapter_;
    step.detail = level;
    step.amount = seconds < 0 ? 0 : seconds;
    // The count before the solve is what holdsPass() compares with. If it was 4 and the record now
    // says 5, the solve is already in the chapter.
    step.before = records_[level].completionCount;
    step.diamonds = records_[level].prizePaid ? 0 : 1;
    // When the ledger reports failure the caller gets 0, even if a diamond was planned.
    return Ledger::run(*profile_, step) ? step.diamonds : 0;
}

namespace {
// A solve the ledger can hold: a level of a chapter of this game.
bool passInRange(const LedgerStep& step) {
    // Has to be tested before create(), which would clamp a bad chapter to a valid one and so
    // reach the wrong record.
    return step.subject >= 0 && step.subject < PuzzlesBonusData::kChapterCount && step.detail >= 0 &&
           step.detail < PuzzlesBonusData::levelCountOf(step.subject);
}
}  // namespace

bool PuzzlesBonusData::holdsPass(Profile& profile, const LedgerStep& step) {
    return passInRange(step) &&
           create(profile, step.subject)->records_[step.detail].completionCount != step.before;
}

bool PuzzlesBonusData::writePass(Profile& profile, const LedgerStep& step) {
    if (!passInRange(step)) return false;
    PuzzlesBonusData* data = create(profile, step.subject);
    BonusLevelRecord& r = data->records_[step.detail];
    // Copies of the record and the three sums, taken before any change so that a failed save can
    // be undone.
    const BonusLevelRecord was = r;
    const int completed = data->completedCount_, awarded = data->diamondsAwarded_, time = data->totalTime_;
    r.completionCount = addSaturating(r.completionCount, 1);
    data->completedCount_ = addSaturating(data->completedCount_, 1);
    r.playTime = addSaturating(r.playTime, step.amount);
    data->totalTime_ = addSaturating(data->totalTime_, step.amount);
    // The flag is tested again here, so a level already paid is not counted twice in
    // diamondsAwarded_. A first solve in 95 s turns a fresh record into count 1, time 95 and flag
    // 1.
    if (step.diamonds > 0 && !r.prizePaid) {
        r.prizePaid = 1;
        ++data->diamondsAwarded_;
    }
    if (data->saveData()) return true;
    // Puts memory back to what it was before the step, so holdsPass() does not take the unsaved
    // solve for a recorded one.
    r = was;
    data->completedCount_ = completed;
    data->diamondsAwarded_ = awarded;
    data->totalTime_ = time;
    return false;
}

// Touches the lifetime totals alone, not the chapter record. It does not check whether the step
// was settled before, so it must run once per solve.
void PuzzlesBonusData::settlePass(Profile& profile, const LedgerStep& step) {
    ProfileRecords& r = profile.records();
    gv::SettingsStore& s = profile.settings();
    r.bonusRating.set(s, ratingFromLevel(step.subject, step.detail));
    r.bonusComplete.add(s, 1);
    r.bonusTime.add(s, step.amount);
    if (step.diamonds > 0) r.bonusDiamonds.add(s, step.diamonds);
}

void PuzzlesBonusData::failPuzzle(int level, int seconds) {
    if (!hasLevel(level, "failPuzzle") || !isPlayable()) return;
    if (seconds < 0) seconds = 0;
    BonusLevelRecord& r = records_[level];
    // The completion count stays as it is, since holdsPass() reads a changed count as a recorded
    // solve.
    r.playTime = addSaturating(r.playTime, seconds);
    totalTime_ = addSaturating(totalTime_, seconds);
    profile_->records().bonusTime.add(profile_->settings(), seconds);
    saveData();
}

float PuzzlesBonusData::ratingFromLevel(int chapter, int level) {
    if (chapter == 0) return 0.90001f;
    // Just the last digit of the level counts: chapter 3 gives about 3.70001 for level 7 and for
    // level 47. Chapter 0 has one flat rating, below the 1.00001 where chapter 1 starts.
    return static_cast<float>(chapter) + static_cast<float>(level % 10) * 0.1f + 0.00001f;
}

// These static totals act on the current profile, whereas settlePass() and failPuzzle() use the
// profile they were given or belong to.
int PuzzlesBonusData::totalCompleteCount() {
    return records().bonusComplete.get(Profile::current().settings());
}
void PuzzlesBonusData::addTotalCompleteCount(int amount) {
    records().bonusComplete.add(Profile::current().settings(), amount);
}
int PuzzlesBonusData::totalDiamondsAwarded() {
    return records().bonusDiamonds.get(Profile::current().settings());
}
void PuzzlesBonusData::addTotalDiamondsAwarded(int amount) {
    records().bonusDiamonds.add(Profile::current().settings(), amount);
}
int PuzzlesBonusData::totalGameTime() {
    return records().bonusTime.get(Profile::current().settings());
}
void PuzzlesBonusData::addTotalGameTime(int amount) {
    records().bonusTime.add(Profile::current().settings(), amount);
}
float PuzzlesBonusData::getMaxRating() {
    return records().bonusRating.get(Profile::current().settings());
}
void PuzzlesBonusData::setMaxRating(float rating) {
    records().bonusRating.set(Profile::current().settings(), rating);
}

bool PuzzlesBonusData::validate() const {
    if (getLevelCount() != levelCountOf(chapter_)) return false;
    // The sums saturate as loadData() and passPuzzle() keep them.
    int32_t completed = 0, time = 0;
    int paid = 0;
    for (const BonusLevelRecord& r : records_) {
        if (r.prizePaid > 1 || r.completionCount < 0 || r.playTime < 0) return false;
        // Adding the flag itself counts the paid levels, which works because flags above 1 were
        // refused just before.
        paid += r.prizePaid;
        completed = addSaturating(completed, r.completionCount);
        time = addSaturating(time, r.playTime);
    }
    return paid == diamondsAwarded_ && completed == completedCount_ && time == totalTime_;
}
