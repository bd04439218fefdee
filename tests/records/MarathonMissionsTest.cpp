/*
 * Checks the ladder of marathon missions: its times and prizes, the move to the next mission, task
 * titles, and recovery from lost, damaged or unwritable state. The state lives in two places, the
 * gCurrentMission setting and the MissionFlags file with one byte per task, and several tests set
 * these to disagree. They then restart, so that the records are read from disk again, and compare
 * memory, settings and file bytes with what is expected.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GameStateTest.h"
#include "base/SettingsStore.h"
#include "records/DiamondStore.h"
#include "records/Ledger.h"
#include "records/MarathonMissions.h"

namespace {

class MarathonMissionsTest : public gvtest::GameStateTest {
  protected:
    // Fetch the object again after a restart: the records belong to the profile, which restart()
    // replaces.
    MarathonMissions* missions() { return MarathonMissions::create(); }
    void completeAll() {
        for (int i = 0; i < 3; ++i) missions()->completeTask(i);
    }
    // Puts the ladder at a given mission with no task done. The flags file has to be written too,
    // since a missing one sends the ladder back to mission 0, and the flush must come before
    // restart() so that the new profile reads the value.
    void startAt(int current) {
        gv::SettingsStore::shared().setIntegerForKey("gCurrentMission", current);
        gv::SettingsStore::shared().flush();
        writeBytes("MissionFlags", {0, 0, 0});
        restart();
    }
};

TEST_F(MarathonMissionsTest, FreshInstallStartsAtMissionZero) {
    MarathonMissions* m = missions();
    EXPECT_EQ(m->getCount(), 8);
    EXPECT_EQ(m->getCurrent(), 0);
    EXPECT_EQ(m->getCurSeconds(), 120);
    EXPECT_EQ(m->getNextSeconds(), 132);
    EXPECT_EQ(m->getDiamonds(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(m->isCompleted(i));
    // Reading the missions on an empty directory already creates the flags file, with three clear
    // bytes.
    EXPECT_EQ(fileBytes("MissionFlags"), (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(m->missionTask(1).kind, EnterStreak);
    EXPECT_EQ(m->missionTask(1).target, 3);
}

// Time is 120 + 12 * current and the prize 3 * (current + 1): mission 4 gives 168 seconds, 180
// next, and 15 diamonds. Mission 8 is past the last step, so the next time stays at 216 and the
// prize at 24 instead of growing to 228 and 27.
TEST_F(MarathonMissionsTest, SecondsAndPrizesFollowTheLadder) {
    struct Case {
        int current, cur, next, diamonds;
    } cases[] = {{0, 120, 132, 3}, {1, 132, 144, 6}, {4, 168, 180, 15}, {7, 204, 216, 24}, {8, 216, 216, 24}};
    for (const Case& c : cases) {
        startAt(c.current);
        MarathonMissions* m = missions();
        EXPECT_EQ(m->getCurrent(), c.current);
        EXPECT_EQ(m->getCurSeconds(), c.cur) << c.current;
        EXPECT_EQ(m->getNextSeconds(), c.next) << c.current;
        EXPECT_EQ(m->getDiamonds(), c.diamonds) << c.current;
    }
}

TEST_F(MarathonMissionsTest, GoNextMissionOutcomes) {
    MarathonMissions* m = missions();
    // Task 1 is left open, so the advance is refused, nothing is paid, and the two finished tasks
    // stay recorded as 1, 0, 1.
    m->completeTask(0);
    m->completeTask(2);
    EXPECT_FALSE(m->allCompleted());
    EXPECT_FALSE(m->goNextMission());
    EXPECT_TRUE(logs.contains("mission tasks are not all compledted"));
    EXPECT_EQ(m->getCurrent(), 0);
    EXPECT_EQ(DiamondStore::diamondCount(), 0);
    EXPECT_EQ(fileBytes("MissionFlags"), (std::vector<uint8_t>{1, 0, 1}));

    // The last open task lets the ladder move. The 3 diamonds paid are the prize of mission 0, the
    // one just finished, while getDiamonds() already shows the 6 of mission 1. The flags are
    // cleared for the new tasks.
    m->completeTask(1);
    EXPECT_TRUE(m->goNextMission());
    EXPECT_EQ(DiamondStore::diamondCount(), 3);
    EXPECT_EQ(m->getCurrent(), 1);
    EXPECT_EQ(m->getCurSeconds(), 132);
    EXPECT_EQ(m->getNextSeconds(), 144);
    EXPECT_EQ(m->getDiamonds(), 6);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(m->isCompleted(i));
    EXPECT_EQ(fileBytes("MissionFlags"), (std::vector<uint8_t>{0, 0, 0}));
    // The advance must also have reached the disk, so it is checked again through a new profile.
    restart();
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("gCurrentMission"), 1);
    EXPECT_EQ(missions()->getCurrent(), 1);

    // At mission 8 allCompleted() is true, so the refusal comes from the end of the ladder and not
    // from an open task. The balance is compared with a saved value because the earlier prize is
    // still in it.
    startAt(8);
    m = missions();
    writeBytes("MissionFlags", {1, 1, 1});
    int before = DiamondStore::diamondCount();
    logs.clear();
    EXPECT_TRUE(m->allCompleted());
    EXPECT_FALSE(m->goNextMission());
    EXPECT_TRUE(logs.contains("already reach the last mission"));
    EXPECT_EQ(DiamondStore::diamondCount(), before);
    EXPECT_EQ(m->getCurrent(), 8);
    EXPECT_EQ(m->missionTask(0).kind, -1);  // once all are done the tasks read as absent
    EXPECT_EQ(m->title(0), "");
}

// The target replaces an integer conversion in the text: 50 in the first title, 3 in the one for
// task 1. A %s stays as it is, so a wrong format in a translation never makes the code read an
// argument that is not there.
TEST_F(MarathonMissionsTest, TitlesFillTheTargetSafely) {
    MarathonMissions* m = missions();
    EXPECT_EQ(m->title(0), "Fill 50 cells");
    EXPECT_EQ(m->title(2), "Enter the fever");    // target 0: the text as it is
    EXPECT_EQ(m->title(1), "Reach %s puzzle 3");  // only the integer conversion is filled
    startAt(1);
    // A percent sign in the finished title comes through as a single character.
    EXPECT_EQ(missions()->title(2), "Chain 5 fills (100%)");
    EXPECT_EQ(missions()->title(1), "Reach puzzle 4 with no error");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(MarathonMissions::titleKey(12), std::string("Task Time Overflow"));
    EXPECT_EQ(MarathonMissions::titleKey(0), std::string(""));
}

// Without the flags file the saved mission number is not kept: 5 goes back to 0 in memory and in
// the settings, and a new file of three bytes is written.
TEST_F(MarathonMissionsTest, LostFlagsFileRestartsTheLadder) {
    startAt(5);
    EXPECT_EQ(missions()->getCurrent(), 5);
    std::filesystem::remove(pathOf("MissionFlags"));
    restart();
    EXPECT_EQ(missions()->getCurrent(), 0);
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("gCurrentMission"), 0);
    EXPECT_EQ(fileBytes("MissionFlags").size(), 3u);
}

TEST_F(MarathonMissionsTest, DamagedStateIsRepaired) {
    // 42 lies outside the range 0 to 8, so it is reset to 0 and logged. The flags are judged one
    // by one: 9 reads as not completed while its neighbours keep their 1, and the bytes past the
    // third are ignored, so isCompleted(3) is false.
    gv::SettingsStore::shared().setIntegerForKey("gCurrentMission", 42);
    gv::SettingsStore::shared().flush();
    writeBytes("MissionFlags", {1, 9, 1, 1, 1});
    restart();
    MarathonMissions* m = missions();
    EXPECT_EQ(m->getCurrent(), 0);
    EXPECT_TRUE(logs.contains("gCurrentMission: mission 42 out of range, reset to 0"));
    EXPECT_TRUE(m->isCompleted(0));
    EXPECT_FALSE(m->isCompleted(1));
    EXPECT_TRUE(m->isCompleted(2));
    EXPECT_FALSE(m->isCompleted(3));

    writeBytes("MissionFlags", {1});  // short: the other flags stay clear
    restart();
    EXPECT_TRUE(missions()->isCompleted(0));
    EXPECT_FALSE(missions()->isCompleted(1));
}

// An advance that cannot store its flags must not pay, now or later. Otherwise a player could
// collect the prize again on each launch.
TEST_F(MarathonMissionsTest, UnwritableFlagsNeitherAdvanceNorPayOnAnyLaunch) {
    blockFile("MissionFlags");
    for (int launch = 0; launch < 3; ++launch) {
        SCOPED_TRACE(launch);
        // Repeated on every pass, because completions that were not written are gone after
        // restart().
        completeAll();  // in memory: the flags cannot be written either
        EXPECT_FALSE(missions()->goNextMission());
        EXPECT_EQ(missions()->getCurrent(), 0);
        // The failed advance leaves the tasks completed, so it can be tried again in the same run.
        EXPECT_TRUE(missions()->allCompleted());
        EXPECT_EQ(DiamondStore::diamondCount(), 0);
        restart();
        // Finishing an interrupted step is the other place where the prize could be paid, so the
        // balance is checked after it as well.
        Ledger::finishInterrupted();
        EXPECT_EQ(DiamondStore::diamondCount(), 0);
        EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("gCurrentMission"), 0);
    }
    EXPECT_TRUE(logs.contains("fopen error"));
}

// Starts from mission 3 with a task done, so both the number and the flags have something to
// clear. The checks after restart() show that the reset reached the disk and not just memory.
TEST_F(MarathonMissionsTest, ResetAllData) {
    startAt(3);
    missions()->completeTask(1);
    MarathonMissions::resetAllData();
    EXPECT_EQ(missions()->getCurrent(), 0);
    EXPECT_FALSE(missions()->isCompleted(1));
    restart();
    EXPECT_EQ(missions()->getCurrent(), 0);
    EXPECT_FALSE(missions()->isCompleted(1));
}

}  // namespace
