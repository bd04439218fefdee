#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "RulesFixture.h"
#include "base/SettingsStore.h"
#include "records/DiamondStore.h"
#include "records/PuzzlesData.h"
#include "rules/ClassicGame.h"
#include "rules/ClassicResult.h"

namespace {

using ClassicResultTest = gvtest::RulesTest;

ClassicGame solved(int chapter, int level, int blanks, float seconds, bool usedPencil = false) {
    ClassicGame g;
    g.reset(chapter, level);
    g.setBlankCount(blanks);
    g.setElapsed(seconds);
    if (usedPencil) g.setUsedPencil();
    return g;
}

TEST_F(ClassicResultTest, StarsRecordsAndPrizesOfSuccessiveSolves) {
    struct Case {
        float seconds;
        int scored, stars;
        bool record;
        int prize, balance;
    };
    // Chapter 0 level 0 with 50 blanks: full-star time 500 s, two-star 1000 s, one-star 2000 s.
    const Case cases[] = {
        {2001.9f, 2001, 0, true, 0, 0},  // a first solve is a record even without stars
        {1000.0f, 1000, 2, true, 2, 2},  // two new stars
        {500.5f, 500, 3, true, 1, 3},    // the third star; the old best was beyond 500 s
        {499.0f, 499, 3, true, 1, 4},    // a record diamond: the old best was within 500 s
        {600.0f, 600, 2, false, 0, 4},   //
    };
    for (const Case& c : cases) {
        ClassicResult r = ClassicResult::record(solved(0, 0, 50, c.seconds), *profile);
        EXPECT_EQ(r.seconds, c.scored);
        EXPECT_EQ(r.stars, c.stars) << c.seconds;
        EXPECT_EQ(r.newRecord, c.record) << c.seconds;
        EXPECT_EQ(r.prize, c.prize) << c.seconds;
        EXPECT_EQ(DiamondStore::diamondCount(), c.balance) << c.seconds;
    }
    PuzzlesData* data = PuzzlesData::create(0);
    EXPECT_EQ(data->getCompletedCount(0), 5);
    EXPECT_EQ(data->getShortestTime(0), 499);
    EXPECT_EQ(data->getLevelFlag(1), -1) << "the next level opened";
}

TEST_F(ClassicResultTest, AchievementsOfASolve) {
    using R = std::vector<AchievementReport>;
    struct Case {
        int chapter, level, blanks;
        float seconds;
        bool usedPencil;
        R expected;
    };
    const Case cases[] = {
        // Chapter progress and stars: level 4 of 10, three stars of 30.
        {0, 4, 50, 100, false, R{{0, 50}, {1, 10}}},
        // A slower solve of the same level: no star gained.
        {0, 4, 50, 900, false, R{{0, 50}, {1, 10}}},
        // Chapter 2 reports its diamonds out of 40 (3 paid here).
        {2, 0, 40, 50, false, R{{6, 10}, {8, 7}, {7, 10}}},
        // Three stars on chapter 1 level 4: counted twice, then no more.
        {1, 4, 30, 50, false, R{{2, 50}, {3, 10}, {4, 50}}},
        {1, 4, 30, 50, false, R{{2, 50}, {3, 10}, {4, 100}}},
        {1, 4, 30, 50, false, R{{2, 50}, {3, 10}}},
        // Chapter 3 level 0 without pencil marks, and with them.
        {3, 0, 30, 50, true, R{{9, 10}, {10, 10}}},
        {3, 0, 30, 50, false, R{{9, 10}, {10, 10}, {11, 100}}},
        // Two stars only: none of the three-star checks.
        {3, 1, 30, 500, false, R{{9, 20}, {10, 16}}},
    };
    for (const Case& c : cases) {
        ClassicResult r =
            ClassicResult::record(solved(c.chapter, c.level, c.blanks, c.seconds, c.usedPencil), *profile);
        EXPECT_EQ(r.achievements, c.expected) << c.chapter << "-" << c.level << " in " << c.seconds;
    }
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("2-5FullStarCount"), 2);
}

// A counter edited below zero counts from none: its report stays a percentage.
TEST_F(ClassicResultTest, ANegativeTwiceCounterCountsFromNone) {
    gv::SettingsStore::shared().setIntegerForKey("2-5FullStarCount", -7);
    ClassicResult r = ClassicResult::record(solved(1, 4, 30, 50), *profile);
    EXPECT_EQ(r.achievements, (std::vector<AchievementReport>{{2, 50}, {3, 10}, {4, 50}}));
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("2-5FullStarCount"), 1);
}

TEST_F(ClassicResultTest, ARecordDiamondOnALevelThatPaidMoreThanThree) {
    ClassicResult::record(solved(0, 0, 50, 400), *profile);  // 3 stars: 3 diamonds
    std::vector<int> awards;
    for (float seconds : {300.0f, 200.0f, 100.0f, 150.0f}) {
        ClassicResult r = ClassicResult::record(solved(0, 0, 50, seconds), *profile);
        int count = 0;
        for (const AchievementReport& a : r.achievements)
            if (a.id == 5) awards.push_back(static_cast<int>(a.percent)), ++count;
        EXPECT_LE(count, 1);
    }
    // Three record diamonds, the award counted twice; the slower solve pays nothing.
    EXPECT_EQ(awards, (std::vector<int>{50, 100}));
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("NewRecordAwardCount"), 2);
}

}  // namespace

namespace {

TEST_F(ClassicResultTest, AnInterruptedResultIsFinishedOnceAndADamagedJournalDropped) {
    auto& store = gv::SettingsStore::shared();
    auto journal = [&](int level, int stars, int prize) {
        store.setIntegerForKey("mResultChapter", 0);
        store.setIntegerForKey("mResultLevel", level);
        store.setIntegerForKey("mResultBlankCount", 50);
        store.setIntegerForKey("mResultStars", stars);
        store.setIntegerForKey("mResultTime", 400);
        store.setIntegerForKey("mResultPrize", prize);
        store.setIntegerForKey("mResultCompletedBefore", 0);
        store.setBoolForKey("mResultPending", true);
    };
    // Killed before the record: the record and the payout are made, once, with the achievement
    // reports of the solve handed back to be sent.
    journal(0, 3, 3);
    std::vector<AchievementReport> reports;
    EXPECT_TRUE(ClassicResult::finishInterrupted(*profile, &reports));
    EXPECT_EQ(reports, (std::vector<AchievementReport>{{0, 10}, {1, 10}}))
        << "a tenth of chapter 0 solved, a tenth of its stars";
    EXPECT_EQ(PuzzlesData::create(0)->getCompletedCount(0), 1);
    EXPECT_EQ(PuzzlesData::create(0)->getLevelFlag(0), 3);
    EXPECT_EQ(DiamondStore::diamondCount(), 3);
    EXPECT_FALSE(store.getBoolForKey("mResultPending"));
    EXPECT_FALSE(ClassicResult::finishInterrupted(*profile)) << "nothing left to finish";
    EXPECT_EQ(DiamondStore::diamondCount(), 3);

    // Killed after the record: only the payout is left.
    journal(0, 3, 3);
    store.setIntegerForKey("mResultCompletedBefore", 0);  // the record already counts 1
    EXPECT_TRUE(ClassicResult::finishInterrupted(*profile));
    EXPECT_EQ(PuzzlesData::create(0)->getCompletedCount(0), 1);
    EXPECT_EQ(DiamondStore::diamondCount(), 6);

    // A journal this game cannot have written is dropped.
    for (auto [level, stars, prize] : {std::tuple{99, 3, 1}, std::tuple{1, 7, 1}, std::tuple{1, 3, 1000}}) {
        journal(level, stars, prize);
        logs.clear();
        EXPECT_FALSE(ClassicResult::finishInterrupted(*profile));
        EXPECT_TRUE(logs.contains("journal is out of range"));
        EXPECT_FALSE(store.getBoolForKey("mResultPending"));
        EXPECT_EQ(DiamondStore::diamondCount(), 6);
        EXPECT_EQ(PuzzlesData::create(0)->getCompletedCount(1), 0);
    }
}

}  // namespace

namespace {

// Puts a non-empty folder where a file of the data directory goes, so writing it fails (even as
// root); unblock takes it away.
void block(const std::string& path) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path + "/keep");
}
void unblock(const std::string& path) {
    std::filesystem::remove_all(path);
}

// The settings cannot be written: nothing of the solve is kept, the player is not shown a record or
// a prize as won, and the saved game stays; once the disk takes writes again, the next result
// finishes this one first, recording and paying it once.
TEST_F(ClassicResultTest, AResultWhoseJournalCannotBeWrittenIsKeptByTheNextOne) {
    auto& store = gv::SettingsStore::shared();
    store.setBoolForKey("OldGameKey", true);
    ASSERT_TRUE(store.flush());
    PuzzlesData::create(0);
    std::string settings = dir.path() + "settings.plist";
    block(settings);
    ClassicResult lost = ClassicResult::record(solved(0, 0, 50, 400), *profile);
    EXPECT_FALSE(lost.kept);
    EXPECT_EQ(lost.stars, 3);
    EXPECT_TRUE(lost.newRecord);
    EXPECT_TRUE(logs.contains("*** result of chapter 0 level 0 not kept: its journal cannot be written"));
    EXPECT_EQ(PuzzlesData::create(0)->getCompletedCount(0), 0) << "the record is not written either";
    EXPECT_EQ(DiamondStore::diamondCount(), 0);

    unblock(settings);
    ClassicResult next = ClassicResult::record(solved(0, 0, 50, 450), *profile);
    EXPECT_TRUE(next.kept);
    EXPECT_FALSE(next.newRecord) << "the first solve's 400 s is the best now";
    EXPECT_EQ(PuzzlesData::create(0)->getCompletedCount(0), 2);
    EXPECT_EQ(DiamondStore::diamondCount(), 3);
    gv::SettingsStore reread(settings);
    EXPECT_FALSE(reread.getBoolForKey("mResultPending", true));
    EXPECT_FALSE(reread.getBoolForKey("OldGameKey", true));
}

// The chapter record cannot be written: the result is not kept and its journal stays open on
// disk, so the next launch records and pays it once.
TEST_F(ClassicResultTest, AResultWhoseRecordCannotBeWrittenIsFinishedAtTheNextLaunch) {
    PuzzlesData::create(0);
    std::string record = dir.path() + "KeyChapterData-0";
    block(record);
    ClassicResult lost = ClassicResult::record(solved(0, 0, 50, 400), *profile);
    EXPECT_FALSE(lost.kept);
    EXPECT_TRUE(logs.contains("not kept: the chapter record cannot be written"));
    EXPECT_EQ(DiamondStore::diamondCount(), 0) << "nothing paid before the record is kept";
    EXPECT_TRUE(gv::SettingsStore(dir.path() + "settings.plist").getBoolForKey("mResultPending"));
    // While the record still cannot be written, a later result leaves the open journal alone.
    ClassicResult blocked = ClassicResult::record(solved(0, 1, 50, 400), *profile);
    EXPECT_FALSE(blocked.kept);
    EXPECT_EQ(gv::SettingsStore(dir.path() + "settings.plist").getIntegerForKey("mResultLevel"), 0);

    unblock(record);
    restart();
    EXPECT_TRUE(ClassicResult::finishInterrupted(*profile));
    EXPECT_EQ(PuzzlesData::create(0)->getCompletedCount(0), 1);
    EXPECT_EQ(PuzzlesData::create(0)->getCompletedCount(1), 0);
    EXPECT_EQ(DiamondStore::diamondCount(), 3);
    EXPECT_FALSE(ClassicResult::finishInterrupted(*profile));
}

}  // namespace
