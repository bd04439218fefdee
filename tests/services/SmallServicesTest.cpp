/*
 * Pins the exact texts and numbers given by the time, rating, analytics and high score helpers.
 * The formatters run through tables of cases, and each case streams its input into the failure
 * message so that the failing row can be told. The high score tests pass through the shared
 * settings store, once across a restart, while the analytics and range tests read the log lines
 * recorded by the fixture.
 */
#include <gtest/gtest.h>

#include "GameStateTest.h"
#include "base/SettingsStore.h"
#include "services/HighScores.h"
#include "services/PellinUtility.h"
#include "services/TimeUtility.h"

namespace {

class SmallServicesTest : public gvtest::GameStateTest {};

TEST_F(SmallServicesTest, TimeFormated) {
    // The hours appear from 3600 seconds on: 3599 is still 59:59 and 3600 turns into 01:00:00. A
    // negative time reads as zero.
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00"},       {59, "00:59"},      {60, "01:00"},       {3599, "59:59"},
                 {3600, "01:00:00"}, {3661, "01:01:01"}, {36000, "10:00:00"}, {-5, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(TimeUtility::timeFormated(c.seconds), c.text) << c.seconds;
}

TEST_F(SmallServicesTest, TimeIntervals) {
    // Each pair holds seconds and microseconds, the start first. The microseconds go down here, so
    // they must borrow from the seconds: 12.1 - 10.9 = 1.2.
    EXPECT_FLOAT_EQ(TimeUtility::timeIntervalBetween({10, 900000}, {12, 100000}), 1.2f);
    // An end before its start keeps its sign: 10.5 - 12 = -1.5.
    EXPECT_FLOAT_EQ(TimeUtility::timeIntervalBetween({12, 0}, {10, 500000}), -1.5f);
    // With the clock held at 1000.25, the interval from 999 is 1.25 on every run.
    gv::VirtualClock clock(1000.25);
    clock.install();
    EXPECT_FLOAT_EQ(TimeUtility::timeIntervalToNow({999, 0}), 1.25f);
}

TEST_F(SmallServicesTest, RatingString) {
    // The rating is cut to one decimal, not rounded, so 4.37 gives 4.3. The float 2.3f lies
    // slightly below 2.3 and must still read 2.3. Negative ratings read as 0.0.
    struct Case {
        float rating;
        const char* text;
    } cases[] = {{2.3f, "Difficulty: 2.3"},     {4.37f, "Difficulty: 4.3"},    {6.9f, "Difficulty: 6.9"},
                 {0.90001f, "Difficulty: 0.9"}, {3.70001f, "Difficulty: 3.7"}, {5.0f, "Difficulty: 5.0"},
                 {-1.0f, "Difficulty: 0.0"}};
    for (const Case& c : cases) EXPECT_EQ(PellinUtility::ratingString(c.rating), c.text) << c.rating;
}

// A catalogue level never reads as of no difficulty: below 0.1 it is easy, above as rated.
TEST_F(SmallServicesTest, LevelRatingStringSaysEasyWhereTheRatingWouldReadZero) {
    struct Case {
        float rating;
        const char* text;
    } cases[] = {{0.00001f, "Difficulty: Easy"}, {0.0f, "Difficulty: Easy"},    {0.09f, "Difficulty: Easy"},
                 {0.10001f, "Difficulty: 0.1"},  {2.30001f, "Difficulty: 2.3"}, {-1.0f, "Difficulty: Easy"}};
    for (const Case& c : cases) EXPECT_EQ(PellinUtility::levelRatingString(c.rating), c.text) << c.rating;
}

TEST_F(SmallServicesTest, AnalyticsEventsGoToTheLog) {
    PellinUtility::flurryEvent("Shop");
    PellinUtility::flurryEventWithParameter("Puzzle Solver Result", std::string("One Solution"));
    PellinUtility::flurryEventWithParameter("Upgrade:Tips Item", "price", "15");
    PellinUtility::flurryEventWithParameter("Achievement", 4);
    // A text parameter given alone is left out of the line, a key is logged without its value (no
    // 15 here), and a number follows after two spaces.
    std::vector<std::string> expected = {"flurry event: Shop", "flurry event: Puzzle Solver Result",
                                         "flurry event: Upgrade:Tips Item price",
                                         "flurry event: Achievement  4"};
    EXPECT_EQ(logs.lines(), expected);
}

TEST_F(SmallServicesTest, HighScoresKeys) {
    // The stored key is the name, then HS, then the number. The raw read of KeyScoreHS0 below
    // relies on this form, and changing it would orphan saved scores.
    EXPECT_EQ(HighScores::keyString("KeyScore", 2), "KeyScoreHS2");
    EXPECT_EQ(HighScores::keyString("KeyStreak", 2), "KeyStreakHS2");
    EXPECT_EQ(HighScores::intValue(0, "KeyScore"), 0);
    HighScores::setIntValue(0, "KeyScore", 1234);
    restart();  // flushed at once
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("KeyScoreHS0"), 1234);
    EXPECT_EQ(HighScores::intValue(0, "KeyScore"), 1234);
}

// Values edited by hand beyond what play gives read as none, so the start screen's "+ 1" and the
// run's comparisons never overflow.
TEST_F(SmallServicesTest, HighScoresOutsideTheirRangeReadAsNone) {
    auto& store = gv::SettingsStore::shared();
    // One billion is the highest value accepted; one more already reads as 0.
    for (auto [stored, read] : {std::pair{2147483647, 0}, std::pair{-5, 0}, std::pair{1000000001, 0},
                                std::pair{1000000000, 1000000000}}) {
        store.setIntegerForKey("KeyStreakHS2", stored);
        EXPECT_EQ(HighScores::intValue(2, "KeyStreak"), read) << stored;
    }
    EXPECT_TRUE(logs.contains("KeyStreakHS2: stored value 2147483647 out of range, read as 0"));
}

}  // namespace
