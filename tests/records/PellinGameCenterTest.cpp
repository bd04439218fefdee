/*
 * Runs the achievement record against a new, empty data directory for each test and compares what
 * it answers in memory with the bytes of ACHIEVEMENT_DATA. Reports go in through the shared
 * instance, which keeps the highest percentage and saves it. A restart then makes the next
 * sharedInstance() call read the file again. For that reason a pointer taken before restart() is
 * fetched anew after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameStateTest.h"
#include "records/PellinGameCenter.h"

namespace {

using gvtest::floatAt;
using gvtest::int32At;

class PellinGameCenterTest : public gvtest::GameStateTest {
  protected:
    PellinGameCenter* center() { return PellinGameCenter::sharedInstance(); }
};

TEST_F(PellinGameCenterTest, FirstStartWritesEveryAchievementAtZero) {
    EXPECT_EQ(center()->getAchievementCompletedCount(), 0);
    auto bytes = fileBytes("ACHIEVEMENT_DATA");
    ASSERT_EQ(bytes.size(), 228u);
    // A record is 12 bytes: index, float percentage, then an int that is 1 from the start.
    // Nineteen of them give 19 * 12 = 228 bytes, and record 2 begins at byte 24.
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(int32At(bytes, i * 12), i);
        EXPECT_EQ(floatAt(bytes, i * 12 + 4), 0.0f);
        EXPECT_EQ(int32At(bytes, i * 12 + 8), 1);
    }
    EXPECT_EQ(PellinGameCenter::achievementsCount(), 19);
    EXPECT_STREQ(PellinGameCenter::achievementId(16), "achievement_full_items");
    EXPECT_EQ(PellinGameCenter::achievementTitle(0), "Chapter One");
    EXPECT_EQ(PellinGameCenter::achievementDescription(0), "Solve chapter one");
    EXPECT_EQ(PellinGameCenter::achievementDescription(18), "achievement_chapter_7_fullstar-Desc");
}

TEST_F(PellinGameCenterTest, PercentagesNeverGoDown) {
    PellinGameCenter* c = center();
    // The rows run in order on one instance, so each stored value depends on the rows before it.
    // Achievement 5 keeps 50 when 30 is reported, then completes at 100. A report of 150 is held
    // to 100, while NAN and -10 leave achievement 3 at 0.
    struct Step {
        int index;
        float report, stored;
        int completed;
    } steps[] = {
        {5, 50, 50, 0},   {5, 30, 50, 0},  {5, 100, 100, 1}, {5, 100, 100, 1},
        {8, 150, 100, 2}, {8, 20, 100, 2}, {3, NAN, 0, 2},   {3, -10, 0, 2},
    };
    for (const Step& s : steps) {
        c->reportAchievement(s.index, s.report);
        EXPECT_FLOAT_EQ(c->achievementPercent(s.index), s.stored) << s.index << " " << s.report;
        EXPECT_EQ(c->getAchievementCompletedCount(), s.completed);
        EXPECT_TRUE(c->validate());
    }
    EXPECT_TRUE(c->achievementIsCompleted(5));
    c->reportAchievementDirect(5, 100);  // a repeat never counts twice
    EXPECT_EQ(c->getAchievementCompletedCount(), 2);
    // Index 19 is one past the last achievement and raises a message box. The count of one also
    // shows that none of the earlier reports raised any, NAN included.
    c->reportAchievement(19, 100);
    EXPECT_EQ(boxes.boxes().size(), 1u);

    restart();
    c = center();
    EXPECT_FLOAT_EQ(c->achievementPercent(5), 100.0f);
    EXPECT_EQ(c->getAchievementCompletedCount(), 2);
    c->resetAchievements();
    EXPECT_EQ(c->getAchievementCompletedCount(), 0);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(c->achievementPercent(i), 0.0f);
    // The second restart shows that the reset reached the file and not just memory.
    restart();
    EXPECT_EQ(center()->getAchievementCompletedCount(), 0);
}

TEST_F(PellinGameCenterTest, DamagedFileIsReadSafely) {
    std::vector<uint8_t> bytes;
    const float percents[] = {100.0f, NAN, 250.0f, -3.0f, 40.0f};
    for (int i = 0; i < 5; ++i) {
        gvtest::putInt32(bytes, i);
        gvtest::putInt32(bytes, std::bit_cast<int32_t>(percents[i]));
        gvtest::putInt32(bytes, 1);
    }
    // The file is now 5 * 12 + 6 = 66 bytes. The five whole records are used and the six stray
    // bytes are not, so achievements 5 and 6 read as 0. Achievements 0 and 2 end at 100, which
    // makes the completed count 2.
    bytes.resize(bytes.size() + 6, 0x11);  // half a record more
    writeBytes("ACHIEVEMENT_DATA", bytes);
    PellinGameCenter* c = center();
    const float expected[] = {100, 0, 100, 0, 40, 0, 0};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(c->achievementPercent(i), expected[i]) << i;
    EXPECT_EQ(c->getAchievementCompletedCount(), 2);
    EXPECT_TRUE(logs.contains("achievement 2 percent 250.000000 out of range, read as 100"));
    EXPECT_TRUE(c->validate());
}

TEST_F(PellinGameCenterTest, UnwritableFileKeepsMemory) {
    PellinGameCenter* c = center();
    // The instance is loaded before the path is blocked, so what fails here is the save after the
    // report, not the first read.
    blockFile("ACHIEVEMENT_DATA");
    c->reportAchievement(11, 100);
    EXPECT_TRUE(logs.contains("fopen error"));
    EXPECT_TRUE(c->achievementIsCompleted(11));
}

}  // namespace
