/*
 * Tests the main chapter records: star flags, best times, awards and totals for each level, and
 * the time limits that decide the stars. A solve passes through the level's record, the chapter
 * sums, the lifetime totals in the settings and the diamond balance, and the tests check that
 * these agree. restart() separates what is stored from what lives only in memory. Further tests
 * feed in short, oversized and out-of-range files, block writing, and ask for chapters and levels
 * that do not exist.
 */
#include <gtest/gtest.h>

#include <climits>

#include "GameStateTest.h"
#include "base/SettingsStore.h"
#include "data/PuzzlesDefine.h"
#include "records/DiamondStore.h"
#include "records/PuzzlesData.h"

namespace {

using gvtest::int32At;

class PuzzlesDataTest : public gvtest::GameStateTest {};

TEST_F(PuzzlesDataTest, FirstStartWritesLockedFreshChapter) {
    PuzzlesData* data = PuzzlesData::create(3);
    auto bytes = fileBytes("KeyChapterData-3");
    ASSERT_EQ(bytes.size(), 10u * 24u);
    for (size_t level = 0; level < 10; ++level) {
        // The six fields in file order are level flag, completion count, diamonds awarded,
        // shortest time, a reserved value and total time. A flag of -2 is a locked level, -1 an
        // open one not yet solved, and 0 to 3 the stars earned. 100000 stands for no time yet.
        const int32_t expected[] = {-2, 0, 0, 100000, 100000, 0};
        for (size_t f = 0; f < 6; ++f) EXPECT_EQ(int32At(bytes, level * 24 + f * 4), expected[f]) << level;
    }
    EXPECT_TRUE(data->isLocked());
    EXPECT_FALSE(data->isCompleted());
    EXPECT_EQ(PuzzlesData::create(3), data);  // one record per chapter
    EXPECT_TRUE(data->validate());
}

// Two stars allow twice the full-star time and one star four times. Chapter 4 appears with 30 and
// with 70 blanks and the same 480 seconds, so the blanks do not count there.
TEST_F(PuzzlesDataTest, StarTimesPerChapter) {
    struct Case {
        int chapter, level, blanks, full;
    } cases[] = {
        {0, 3, 50, 500},  {1, 2, 40, 360},  {2, 5, 45, 390},  {3, 9, 55, 640},   {4, 10, 30, 480},
        {4, 10, 70, 480}, {5, 1, 0, 612},   {6, 9, 0, 1470},  {7, 2, 0, 2460},   {8, 3, 0, 2160},
        {9, 1, 0, 3120},  {10, 2, 0, 4360}, {11, 4, 0, 5640}, {12, 9, 10, 6540},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PuzzlesData::fullStarTime(c.chapter, c.level, c.blanks), c.full) << c.chapter;
        EXPECT_EQ(PuzzlesData::twoStarTime(c.chapter, c.level, c.blanks), 2 * c.full) << c.chapter;
        EXPECT_EQ(PuzzlesData::oneStarTime(c.chapter, c.level, c.blanks), 4 * c.full) << c.chapter;
    }
    EXPECT_TRUE(boxes.boxes().empty());

    struct Stars {
        int time, stars;
    } bounds[] = {{0, 3}, {500, 3}, {501, 2}, {1000, 2}, {1001, 1}, {2000, 1}, {2001, 0}};
    for (const Stars& s : bounds) EXPECT_EQ(PuzzlesData::getStarCount(s.time, 0, 0, 50), s.stars) << s.time;

    // Star times exist for chapters 0 to 12, so these are the nearest values outside. Each gives a
    // time of 0 and one box, and even a solve in 1 second earns no star.
    for (int chapter : {-1, 13}) {
        boxes.clear();
        EXPECT_EQ(PuzzlesData::fullStarTime(chapter, 0, 50), 0);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].title, "Assert error");
        EXPECT_NE(boxes.boxes()[0].text.find("Classes/data/PuzzlesData function:fullStarTime"),
                  std::string::npos);
        EXPECT_EQ(PuzzlesData::getStarCount(1, chapter, 0, 50), 0);
    }
}

// The award has two parts: one diamond for each star above the level's old flag, and one more for
// beating a best time that was already within the full-star time. Stars and time are passed in
// separately, so the table can vary one without the other.
TEST_F(PuzzlesDataTest, PassPuzzlePaysStarsAndRecordDiamonds) {
    PuzzlesData* data = PuzzlesData::create(1);
    data->unlock();
    const int blanks = 40;  // full-star time of chapter 1, level 0: 340 s
    struct Solve {
        int stars, time, award, flag, best;
    } solves[] = {
        {2, 600, 2, 2, 600},  // first solve: one diamond per star, no record diamond
        {3, 700, 1, 3, 600},  // the third star; slower, so no record
        {3, 500, 0, 3, 500},  // record, but the old best (600) was beyond the full-star time
        {3, 300, 0, 3, 300},  // the same: 500 was beyond it
        {3, 200, 1, 3, 200},  // the old best 300 was within it: one record diamond
        {2, 100, 1, 3, 100},  // fewer stars never lower the flag; record diamond again
        {3, 100, 0, 3, 100},  // equal time is no record
    };
    // Nothing is spent here, so the balance and the diamonds recorded as awarded have to grow in
    // step.
    int balance = 0, paid = 0;
    for (const Solve& s : solves) {
        int award = data->passPuzzle(0, blanks, s.stars, s.time);
        EXPECT_EQ(award, s.award) << s.time;
        balance += s.award;
        paid += s.award;
        EXPECT_EQ(data->getLevelFlag(0), s.flag);
        EXPECT_EQ(data->getShortestTime(0), s.best);
        EXPECT_EQ(DiamondStore::diamondCount(), balance);
        EXPECT_TRUE(data->validate());
    }
    EXPECT_EQ(data->getDiamondsAwarded(0), paid);
    EXPECT_EQ(data->getDiamondsAwarded(), paid);
    EXPECT_EQ(data->getStarCount(), 3);
    EXPECT_EQ(data->getCompletedCount(0), 7);
    // Every solve adds its time, whether or not it is a record: 600 + 700 + 500 + 300 + 200 + 100
    // + 100 = 2500.
    EXPECT_EQ(data->getTotalTime(), 2500);
    EXPECT_EQ(PuzzlesData::totalCompleteCount(), 7);
    EXPECT_EQ(PuzzlesData::totalDiamondsAwarded(), paid);
    EXPECT_EQ(PuzzlesData::totalGameTime(), 2500);
    EXPECT_EQ(data->getLevelFlag(1), -1);  // solving opened the next level

    restart();
    // The chapter sums must come out the same when the record is loaded again, and must still
    // match the totals kept in the settings.
    data = PuzzlesData::create(1);
    EXPECT_EQ(data->getShortestTime(0), 100);
    EXPECT_EQ(data->getStarCount(), 3);
    EXPECT_EQ(data->getDiamondsAwarded(), paid);
    EXPECT_EQ(data->getTotalTime(), 2500);
    EXPECT_EQ(PuzzlesData::totalGameTime(), 2500);
    EXPECT_EQ(DiamondStore::diamondCount(), balance);
    EXPECT_TRUE(data->validate());
}

TEST_F(PuzzlesDataTest, ZeroStarSolveOpensNextAndLastLevelCompletesChapter) {
    PuzzlesData* data = PuzzlesData::create(2);
    data->unlock();
    // A solve without stars still counts as solved: the flag becomes 0, not -1. It opens just the
    // next level, so level 2 stays locked.
    EXPECT_EQ(data->passPuzzle(0, 50, 0, 99999), 0);
    EXPECT_EQ(data->getLevelFlag(0), 0);
    EXPECT_EQ(data->getLevelFlag(1), -1);
    EXPECT_EQ(data->getLevelFlag(2), -2);
    EXPECT_FALSE(data->isCompleted());
    EXPECT_EQ(DiamondStore::diamondCount(), 0);

    // Whether the chapter is completed depends on the last level: the levels between are still
    // unsolved here. Full completion takes three stars on every level, which the loop below brings
    // about.
    EXPECT_EQ(data->passPuzzle(9, 50, 0, 5000), 0);  // the last level: nothing further to open
    EXPECT_TRUE(data->isCompleted());
    EXPECT_FALSE(data->isFullCompleted());
    EXPECT_TRUE(data->validate());
    for (int level = 0; level < 10; ++level) data->passPuzzle(level, 50, 3, 1);
    EXPECT_TRUE(data->isFullCompleted());
}

TEST_F(PuzzlesDataTest, NeverSolvedLevelHasNoBestTime) {
    PuzzlesData* data = PuzzlesData::create(0);
    // The stored 100000 is shown as 0, but a record is still measured against the stored value.
    // Any time below 100000 is therefore a first record, and 100000 itself is not.
    EXPECT_EQ(data->getShortestTime(4), 0);
    EXPECT_TRUE(data->isNewRecord(4, 0));
    EXPECT_TRUE(data->isNewRecord(4, 99999));
    EXPECT_FALSE(data->isNewRecord(4, 100000));
    EXPECT_TRUE(PuzzlesData::isMaxTime(100000));
    data->passPuzzle(4, 20, 3, 150);
    // A record has to be strictly faster: with a best of 150, 150 is none and 149 is.
    EXPECT_FALSE(data->isNewRecord(4, 150));
    EXPECT_TRUE(data->isNewRecord(4, 149));
}

TEST_F(PuzzlesDataTest, AwardedLevelGradesSpeed) {
    PuzzlesData* data = PuzzlesData::create(3);  // level 0, 50 blanks: full-star time 440 s
    struct Case {
        // The grade rises as the time falls: 0 at the full-star time or above it, 2 at half of it,
        // 4 at zero seconds.
        int time, grade;
    } cases[] = {{441, 0}, {440, 0}, {220, 2}, {0, 4}};
    for (const Case& c : cases) EXPECT_EQ(data->getAwardedLevel(0, 50, c.time), c.grade) << c.time;
    // With no blanks this level has a full-star time of zero, which leaves nothing to measure
    // against, so the grade is 0.
    EXPECT_EQ(PuzzlesData::create(0)->getAwardedLevel(0, 0, 0), 0);  // a zero full-star time
}

TEST_F(PuzzlesDataTest, FailPuzzleAddsTimeOnly) {
    PuzzlesData* data = PuzzlesData::create(0);
    data->failPuzzle(2, 75);
    data->failPuzzle(2, -10);  // a negative time counts as nothing
    EXPECT_EQ(data->getTotalTime(2), 75);
    EXPECT_EQ(data->getTotalTime(), 75);
    EXPECT_EQ(data->getCompletedCount(2), 0);
    EXPECT_EQ(PuzzlesData::totalGameTime(), 75);
    restart();
    EXPECT_EQ(PuzzlesData::create(0)->getTotalTime(2), 75);
}

TEST_F(PuzzlesDataTest, LifetimeTotalsIgnoreAmountsBelowOne) {
    // The starting value is put straight into the settings, so the loop can show that 0 and
    // negative amounts leave an existing total alone as well as the empty ones.
    gv::SettingsStore::shared().setIntegerForKey("gTotalGameTime", 40);
    for (int amount : {0, -1, -1000}) {
        PuzzlesData::addTotalGameTime(amount);
        PuzzlesData::addTotalCompleteCount(amount);
        PuzzlesData::addTotalDiamondsAwarded(amount);
    }
    EXPECT_EQ(PuzzlesData::totalGameTime(), 40);
    EXPECT_EQ(PuzzlesData::totalCompleteCount(), 0);
    EXPECT_EQ(PuzzlesData::totalDiamondsAwarded(), 0);
    PuzzlesData::addTotalGameTime(2);
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("gTotalGameTime"), 42);
    PuzzlesData::addTotalGameTime(0x7fffffff);  // saturates instead of wrapping
    EXPECT_EQ(PuzzlesData::totalGameTime(), 0x7fffffff);

    // A negative total in the settings is read as 0 after a restart.
    gv::SettingsStore::shared().setIntegerForKey("gTotalCompleteCount", -7);
    gv::SettingsStore::shared().flush();
    restart();
    EXPECT_EQ(PuzzlesData::totalCompleteCount(), 0);
}

TEST_F(PuzzlesDataTest, MaxRatingKeepsFractionInMemoryOnly) {
    gv::SettingsStore::shared().setIntegerForKey("gMaxRating", 3);
    gv::SettingsStore::shared().flush();
    restart();
    EXPECT_FLOAT_EQ(PuzzlesData::getMaxRating(), 3.0f);
    // The fraction is kept in memory while the key stays at the whole part, 3. The lower 3.2 that
    // follows changes neither.
    PuzzlesData::setMaxRating(3.5f);
    EXPECT_FLOAT_EQ(PuzzlesData::getMaxRating(), 3.5f);
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("gMaxRating"), 3);
    PuzzlesData::setMaxRating(3.2f);
    EXPECT_FLOAT_EQ(PuzzlesData::getMaxRating(), 3.5f);
    // Chapter 4, level 7 rates 4 + 0.7. This passes the next whole number, so the key moves to 4,
    // which is all that remains after the restart.
    PuzzlesData::create(4)->passPuzzle(7, 30, 3, 10);  // rates 4.7
    EXPECT_FLOAT_EQ(PuzzlesData::getMaxRating(), 4.7f);
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("gMaxRating"), 4);
    restart();
    EXPECT_FLOAT_EQ(PuzzlesData::getMaxRating(), 4.0f);
}

TEST_F(PuzzlesDataTest, ResetAllDataLocksEveryChapterAndKeepsTotals) {
    // Every chapter gets a solve and a failed try, so that each kind of field holds something for
    // the reset to clear.
    for (int c = 0; c < PuzzlesDefine::chapterCount(); ++c) {
        PuzzlesData* data = PuzzlesData::create(c);
        data->unlock();
        data->passPuzzle(0, 30, 3, 20);
        data->failPuzzle(1, 30);
    }
    // The totals are noted before the reset because they must survive it, unlike the chapter
    // records.
    int completed = PuzzlesData::totalCompleteCount();
    int time = PuzzlesData::totalGameTime();
    PuzzlesData::resetAllData();
    // The restart makes the checks below read the files and not the objects that were just reset.
    restart();
    for (int c = 0; c < PuzzlesDefine::chapterCount(); ++c) {
        PuzzlesData* data = PuzzlesData::create(c);
        EXPECT_TRUE(data->isLocked());
        EXPECT_EQ(data->getStarCount() + data->getCompletedCount() + data->getDiamondsAwarded() +
                      data->getTotalTime(),
                  0);
        for (int level = 0; level < data->getLevelCount(); ++level) {
            EXPECT_EQ(data->getLevelFlag(level), -2);
            EXPECT_EQ(data->getTotalTime(level), 0);
            EXPECT_EQ(data->getShortestTime(level), 0);
        }
    }
    EXPECT_EQ(PuzzlesData::totalCompleteCount(), completed);
    EXPECT_EQ(PuzzlesData::totalGameTime(), time);
}

TEST_F(PuzzlesDataTest, DamagedFilesAreReadSafely) {
    // Short: one whole record and the first field of the next. What the file covers is read;
    // every field it does not cover keeps its fresh value, so no level reads as solved in 0 s.
    std::vector<uint8_t> shortFile;
    // These are 28 bytes where the chapter needs 240. Level 0 is whole, and level 1 has only its
    // flag.
    for (int32_t v : {2, 5, 2, 80, 100000, 400}) gvtest::putInt32(shortFile, v);
    gvtest::putInt32(shortFile, 1);
    writeBytes("KeyChapterData-5", shortFile);
    PuzzlesData* data = PuzzlesData::create(5);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text.find("function:loadData"), std::string::npos);
    EXPECT_EQ(data->getLevelFlag(0), 2);
    EXPECT_EQ(data->getShortestTime(0), 80);
    EXPECT_EQ(data->getTotalTime(), 400);
    EXPECT_EQ(data->getLevelFlag(1), 1);
    // record() gives the stored values, so the 100000 is visible here where getShortestTime()
    // would show 0.
    EXPECT_EQ(data->record(1).shortestTime, 100000);
    EXPECT_EQ(data->record(1).reserved, 100000);
    for (int level = 2; level < data->getLevelCount(); ++level) {
        EXPECT_EQ(data->getLevelFlag(level), -2) << level;
        EXPECT_EQ(data->record(level).shortestTime, 100000) << level;
    }
    EXPECT_FALSE(data->isCompleted()) << "the last level was never solved";
    EXPECT_TRUE(data->isNewRecord(9, 5000));
    EXPECT_TRUE(data->validate());

    // Oversized, with values out of range: the records are read, the tail ignored, bad fields reset.
    std::vector<uint8_t> bad;
    // One field is bad in each of the first three levels: a flag of 9, a completion count of -4
    // and a shortest time of -1. All the other fields are valid, which shows that a bad field does
    // not spoil its neighbours.
    for (int level = 0; level < 10; ++level)
        for (int32_t v : {level == 0 ? 9 : 1, level == 1 ? -4 : 1, 1, level == 2 ? -1 : 50, 100000, 10})
            gvtest::putInt32(bad, v);
    bad.resize(bad.size() + 100, 0xee);
    writeBytes("KeyChapterData-6", bad);
    boxes.clear();
    data = PuzzlesData::create(6);
    // A file that is too long is only logged; the box is raised for one that is too short.
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(logs.contains("100 bytes beyond the records ignored"));
    EXPECT_TRUE(logs.contains("level 0 levelFlag 9 out of range, reset to -2"));
    EXPECT_EQ(data->getLevelFlag(0), -2);
    EXPECT_EQ(data->getCompletedCount(1), 0);
    EXPECT_EQ(data->getShortestTime(2), 0);
    // Nine levels hold one star each. Level 0 went back to -2 and adds nothing to the sum.
    EXPECT_EQ(data->getStarCount(), 9);
    EXPECT_TRUE(data->validate());
}

TEST_F(PuzzlesDataTest, SumsPastThirtyTwoBitsSaturateAndTheRecordStaysValid) {
    std::vector<uint8_t> bytes;
    // Ten times 1000000000 is well past INT32_MAX in each of the three sums.
    for (int level = 0; level < 10; ++level)
        for (int32_t v : {3, 1000000000, 1000000000, 50, 100000, 1000000000}) gvtest::putInt32(bytes, v);
    writeBytes("KeyChapterData-2", bytes);
    PuzzlesData* data = PuzzlesData::create(2);
    EXPECT_EQ(data->getTotalTime(), INT32_MAX);
    EXPECT_EQ(data->getCompletedCount(), INT32_MAX);
    EXPECT_EQ(data->getDiamondsAwarded(), INT32_MAX);
    EXPECT_TRUE(data->validate());
    // A sum already at its limit stays there when another second is added, and the record must
    // still validate after that change.
    data->failPuzzle(0, 1);
    EXPECT_EQ(data->getTotalTime(), INT32_MAX);
    EXPECT_TRUE(data->validate());
}

// A failed write is logged and does not undo the solve: the three stars stay in memory and their
// three diamonds are paid, with the balance kept apart from the blocked file.
TEST_F(PuzzlesDataTest, UnwritableFileKeepsMemoryAndOldContents) {
    PuzzlesData* data = PuzzlesData::create(0);
    data->unlock();
    blockFile("KeyChapterData-0");
    EXPECT_EQ(data->passPuzzle(0, 10, 3, 30), 3);
    EXPECT_TRUE(logs.contains("fopen file error"));
    EXPECT_EQ(data->getLevelFlag(0), 3);
    EXPECT_EQ(DiamondStore::diamondCount(), 3);
}

TEST_F(PuzzlesDataTest, OutOfRangeChapterAndLevelAreRefused) {
    // Records exist for chapters 0 to 6, fewer than the star times cover. Asking for 7 gives the
    // record of chapter 6 and a box.
    PuzzlesData* last = PuzzlesData::create(6);
    EXPECT_EQ(PuzzlesData::create(7), last);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text.find("function:create"), std::string::npos);
    EXPECT_EQ(last->passPuzzle(10, 30, 3, 10), 0);
    EXPECT_EQ(last->getLevelFlag(-1), -2);
    // One box each for the chapter, for level 10 and for level -1. Here -1 does not mean the last
    // level as it does in the bonus records; it is refused and reads as locked.
    EXPECT_EQ(boxes.boxes().size(), 3u);
    EXPECT_TRUE(last->validate());
}

}  // namespace
