/*
 * Checks the rules of the two timed modes. The bonus tests cover pure calculations, such as
 * catalogue places, countdown lengths, darkness steps and pages, plus the page remembered in the
 * settings. The marathon tests follow a run from its parts to its storage: puzzle order, seconds
 * given back, scores, the fill chain with its fever, tasks, and then saving, range checks and
 * stopped saves. Tests that need a profile, a log or message boxes use the fixture; the others run
 * on plain values. Many are tables whose rows sit on either side of a limit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameStateTest.h"
#include "base/FileUtils.h"
#include "base/SettingsStore.h"
#include "rules/BonusRules.h"
#include "rules/MarathonChain.h"
#include "rules/MarathonFillTotals.h"
#include "rules/MarathonPuzzle.h"
#include "rules/MarathonRules.h"
#include "rules/MarathonRun.h"

namespace {

using TimedRulesTest = gvtest::GameStateTest;

// --- bonus ---

TEST(BonusRules, EachLevelPlaysAFixedCataloguePlace) {
    // From chapter 1 on, the second number is the level's last digit and the third its tens: level
    // 27 of chapter 3 gives 3, 7, 2. Chapter 0 has just ten levels and takes 9 as its second
    // number, with the level itself as the third.
    struct Case {
        int chapter, level;
        BonusRules::CataloguePlace place;
    };
    for (Case c : {Case{3, 27, {3, 7, 2}}, Case{0, 4, {0, 9, 4}}, Case{0, 0, {0, 9, 0}},
                   Case{1, 0, {1, 0, 0}}, Case{5, 99, {5, 9, 9}}, Case{2, 10, {2, 0, 1}}}) {
        SCOPED_TRACE(testing::Message() << c.chapter << "," << c.level);
        EXPECT_EQ(BonusRules::cataloguePlace(c.chapter, c.level), c.place);
    }
}

TEST(BonusRules, TheCountdownIsAWholeThirdOfTheFullStarTimeAndEachDigitGivesBackTwiceItsShare) {
    // The division drops the remainder, so 300 and 302 both give 100 seconds. With 45 blanks a
    // digit then returns 2 * 100 / 45, about 4.44 seconds. A full-star time of 2 gives a period of
    // 0, and so nothing per digit.
    struct Case {
        int fullStar, blanks;
        float period, perDigit;
    };
    for (Case c : {Case{300, 45, 100, 100 * 2.0f / 45}, Case{302, 45, 100, 100 * 2.0f / 45},
                   Case{90, 30, 30, 2}, Case{2, 10, 0, 0}}) {
        SCOPED_TRACE(c.fullStar);
        float period = BonusRules::countdownPeriod(c.fullStar);
        EXPECT_FLOAT_EQ(period, c.period);
        EXPECT_NEAR(BonusRules::secondsPerDigit(period, c.blanks), c.perDigit, 1e-5);
    }
    EXPECT_NEAR(BonusRules::secondsPerDigit(100, 45), 4.444f, 0.001f);
    // No blanks must give 0 rather than a division by zero.
    EXPECT_EQ(BonusRules::secondsPerDigit(100, 0), 0);
}

// A band includes its upper end: 30 down to 21 is the first dark step, 20 to 11 the second and 10
// to 1 the third. At 0 and below there is no value at all, which tells the caller to leave the
// screen as it is.
TEST(BonusRules, TheScreenDarkensInStepsOfTenSecondsBelowThirty) {
    struct Case {
        int seconds;
        int background, board;  // -1: unchanged
    };
    for (Case c :
         {Case{500, 255, 255}, Case{31, 255, 255}, Case{30, 195, 240}, Case{21, 195, 240}, Case{20, 135, 180},
          Case{11, 135, 180}, Case{10, 75, 120}, Case{1, 75, 120}, Case{0, -1, -1}, Case{-3, -1, -1}}) {
        SCOPED_TRACE(c.seconds);
        auto dark = BonusRules::darknessFor(c.seconds);
        if (c.background < 0) {
            EXPECT_FALSE(dark);
            continue;
        }
        ASSERT_TRUE(dark);
        EXPECT_EQ(dark->background, c.background);
        EXPECT_EQ(dark->board, c.board);
    }
    // 60 steps of opacity take 0.2 s.
    EXPECT_FLOAT_EQ(BonusRules::fadeSeconds(255, 195), 0.2f);
    // The speed is the same when brightening: 180 steps at 300 a second make 0.6 s, and the result
    // stays positive in both directions.
    EXPECT_FLOAT_EQ(BonusRules::fadeSeconds(75, 255), 0.6f);
}

// A page holds 16 levels and a started page counts whole, so 100 levels need 7 pages and 10 levels
// need 1. Chapter 6 lies past the last one and gives zeros instead of failing.
TEST(BonusRules, ChaptersPricesAndLevelPages) {
    struct Case {
        int chapter, price, levels, pages;
    };
    for (Case c : {Case{0, 0, 10, 1}, Case{1, 30, 100, 7}, Case{5, 30, 100, 7}, Case{6, 0, 0, 0}}) {
        SCOPED_TRACE(c.chapter);
        EXPECT_EQ(BonusRules::price(c.chapter), c.price);
        EXPECT_EQ(BonusRules::levelCount(c.chapter), c.levels);
        EXPECT_EQ(BonusRules::pageCount(c.chapter), c.pages);
    }
    // The last page of a chapter of 100 holds levels 97 to 100 (indexes 96 to 99).
    EXPECT_EQ(BonusRules::pageOfLevel(95), 5);
    EXPECT_EQ(BonusRules::pageOfLevel(96), 6);
    EXPECT_EQ(BonusRules::pageOfLevel(99), 6);
}

TEST_F(TimedRulesTest, AStartedLevelRemembersItsPageOnlyWhenItChanges) {
    // Index 36 divided by 16 is page 2. The key ends in the chapter number, which here happens to
    // be 2 as well.
    BonusRules::rememberLevelPage(*profile, 2, 36);  // level 37
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("ChapterBonusIndex2", -1), 2);
    EXPECT_TRUE(logs.contains("change page from 0 to 2"));
    logs.clear();
    // Index 47 is the last level of page 2, so the page is unchanged and no change is logged.
    BonusRules::rememberLevelPage(*profile, 2, 47);
    EXPECT_FALSE(logs.contains("change page"));
    EXPECT_EQ(BonusRules::levelPage(*profile, 1), 0);
}

// --- marathon ---

TEST(MarathonRules, PuzzlesClimbTheChaptersThenStayOnTheHardestLevel) {
    // A chapter lasts five puzzles, starting at chapter 2, and the level rises by two each time.
    // Streak 19 gives chapter 2 + 19 / 5 = 5 and level 19 % 5 * 2 = 8. From streak 25 on the place
    // stays at chapter 6, level 9.
    struct Case {
        int streak;
        MarathonRules::Place place;
    };
    for (Case c :
         {Case{0, {2, 0}}, Case{1, {2, 2}}, Case{4, {2, 8}}, Case{5, {3, 0}}, Case{19, {5, 8}},
          Case{20, {6, 0}}, Case{24, {6, 8}}, Case{25, {6, 9}}, Case{26, {6, 9}}, Case{500, {6, 9}}}) {
        SCOPED_TRACE(c.streak);
        EXPECT_EQ(MarathonRules::puzzlePlace(c.streak), c.place);
    }
}

TEST_F(TimedRulesTest, AFinishedPuzzleGivesBackStreakSeconds) {
    // The rows up to streak 10 follow 15 + 2 * streak, for example 35 seconds at 10. Later rows
    // grow faster: the same sum would give 83 at streak 34, where 99 is expected. The rows at 39,
    // 40 and 41 guard the step from the table to the fixed factor.
    struct Case {
        int streak, seconds;
    };
    // Up to 39 the factor table; from 40 on the factor stays 1.7 (the growth per puzzle carries on
    // as in the last block instead of jumping).
    for (Case c :
         {Case{0, 15}, Case{1, 17}, Case{4, 23}, Case{5, 25}, Case{6, 27}, Case{10, 35}, Case{34, 99},
          Case{35, 103}, Case{39, 115}, Case{40, 119}, Case{41, 121}, Case{45, 135}, Case{50, 151}}) {
        SCOPED_TRACE(c.streak);
        EXPECT_EQ(MarathonRules::streakSeconds(c.streak), c.seconds);
    }
    EXPECT_TRUE(logs.contains("streakSeconds: 0"));
    // The factor is kept as a whole number of tenths, so 17 means 1.7.
    EXPECT_EQ(MarathonRules::streakFactorTenths(7), 17);
    EXPECT_EQ(MarathonRules::streakFactorTenths(8), 17);
}

// The arguments are the fills counted and the blanks left. Either condition is enough, so ten
// fills end the puzzle with five cells still open, and a full board ends it after four.
TEST(MarathonRules, APuzzleEndsAtItsTenthFillOrAFullBoard) {
    EXPECT_FALSE(MarathonRules::puzzleEnds(9, 1));
    EXPECT_TRUE(MarathonRules::puzzleEnds(10, 5));
    EXPECT_TRUE(MarathonRules::puzzleEnds(4, 0));
    EXPECT_TRUE(MarathonRules::puzzleEnds(0, 0));
}

TEST(MarathonRules, FillsAndOverflowScore) {
    EXPECT_EQ(MarathonRules::fillScore(false), 10);
    EXPECT_EQ(MarathonRules::fillScore(true), 20);
    struct Case {
        // Time beyond a full countdown pays 5 points a second, or 10 in fever, with fractions
        // dropped: 0.1 s is worth 0.5 and pays nothing, while in fever it pays 1. Zero or negative
        // time pays nothing.
        bool fever;
        int milliseconds;
        int points;
    };
    for (Case c : {Case{false, 1000, 5}, Case{false, 100, 0}, Case{false, 200, 1}, Case{true, 100, 1},
                   Case{true, 1000, 10}, Case{true, 2500, 25}, Case{false, 0, 0}, Case{false, -500, 0}}) {
        SCOPED_TRACE(testing::Message() << c.fever << " " << c.milliseconds);
        EXPECT_EQ(MarathonRules::overflowPoints(c.fever, static_cast<float>(c.milliseconds) / 1000),
                  c.points);
    }
}

// Three separate counts are at work: the current chain, the fever fills within it, and totals for
// the whole run. Ending a chain clears the first two and leaves the run's totals alone.
TEST(MarathonChain, TheThirdFillOfAChainStartsTheFeverAndTheEndOfTheChainEndsIt) {
    MarathonChain chain;
    using F = MarathonChain::Fill;
    EXPECT_EQ(chain.addClick(), F::Pulse);
    EXPECT_EQ(chain.addClick(), F::Pulse);
    EXPECT_FALSE(chain.fever);
    EXPECT_EQ(chain.addClick(), F::EnterFever);
    EXPECT_TRUE(chain.fever);
    // The fill that starts the fever already counts as a fever fill, so five clicks make three of
    // them.
    EXPECT_EQ(chain.currentFever, 1);
    EXPECT_EQ(chain.addClick(), F::InFever);
    EXPECT_EQ(chain.addClick(), F::InFever);
    EXPECT_EQ(chain.currentFever, 3);
    EXPECT_EQ(chain.totalFever, 3);
    EXPECT_EQ(chain.longestFever, 3);
    // Finish returns whether the chain had reached fever; the two-fill chain further down returns
    // false.
    EXPECT_TRUE(chain.finish());
    EXPECT_FALSE(chain.fever);
    EXPECT_EQ(chain.chainCount, 0);
    EXPECT_EQ(chain.currentFever, 0);
    // A short chain never reaches fever; the run's records stay.
    chain.addClick();
    chain.addClick();
    EXPECT_FALSE(chain.finish());
    // This chain of four has two fever fills, bringing the total to 3 + 2 = 5 while the longest
    // stays 3. The run now has 5 + 2 + 4 = 11 fills.
    for (int i = 0; i < 4; ++i) chain.addClick();
    EXPECT_EQ(chain.fillCount, 11);
    EXPECT_EQ(chain.totalFever, 5);
    EXPECT_EQ(chain.longestFever, 3);
    chain.resetRun();
    EXPECT_EQ(chain.fillCount, 0);
    EXPECT_EQ(chain.longestFever, 0);
}

TEST(MarathonRun, ASettledRunCountsItsUncountedFillsAndTheCountdownTimeStillToCome) {
    struct Case {
        const char* what;
        int fills, chainBefore;
        float elapsed, pending;
        float elapsedAfter;
        int score, fillCount, overflowCount;
        bool fever;
    };
    // A fill takes 2.5 s off the elapsed time, and pending time is added to it; a result below
    // zero becomes overflow points. In the second row the fills score 10 and then 20, because the
    // second starts the fever, and 30 s becomes 25. In the third, 5 - 17.5 is 12.5 s beyond, worth
    // 62 points. In the last, 1 - 2.5 leaves 1.5 s beyond, worth 7 on top of the fill's 10. An
    // overflow worth no points is not counted as one.
    const Case cases[] = {
        {"a miss's 10 s still to be taken", 0, 0, 30, 10, 40, 0, 5, 0, false},
        {"two fills, the second the third of its chain", 2, 1, 30, 0, 25, 30, 7, 0, true},
        {"a finished puzzle's time beyond a full countdown", 0, 0, 5, -17.5f, 0, 62, 5, 1, false},
        {"a tenth of a second beyond: no points", 0, 0, 5, -5.1f, 0, 0, 5, 0, false},
        {"a fill taking the countdown beyond full", 1, 0, 1, 0, 0, 17, 6, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MarathonRun run;
        // Five fills were counted earlier, so the expected fill count is 5 plus the row's own
        // fills.
        run.chain.fillCount = 5;
        run.chain.chainCount = c.chainBefore;
        EXPECT_NEAR(run.settle(c.fills, c.elapsed, c.pending), c.elapsedAfter, 1e-4);
        EXPECT_EQ(run.score, c.score);
        EXPECT_EQ(run.chain.fillCount, c.fillCount);
        EXPECT_EQ(run.overflowCount, c.overflowCount);
        EXPECT_EQ(run.chain.fever, c.fever);
    }
}

// The mission test asks whether finishing the given task now would leave no other task open. Task
// 0 therefore gives true once tasks 1 and 2 are done, without being marked done itself.
TEST_F(TimedRulesTest, APuzzleTakesTenDigitsAndTheLastOpenTaskCompletesTheMission) {
    EXPECT_TRUE(MarathonRules::takesDigit(9));
    EXPECT_FALSE(MarathonRules::takesDigit(10));
    MarathonMissions* missions = MarathonMissions::create();
    EXPECT_FALSE(MarathonRules::completesMission(*missions, 0));
    missions->completeTask(1);
    EXPECT_FALSE(MarathonRules::completesMission(*missions, 0));
    missions->completeTask(2);
    EXPECT_TRUE(MarathonRules::completesMission(*missions, 0));
    EXPECT_FALSE(MarathonRules::completesMission(*missions, 1)) << "task 0 is still open";
}

TEST_F(TimedRulesTest, TasksAreTestedOnTheRunsFacts) {
    MarathonRules::Facts base;
    // Streaks count from zero and task targets from one, so comparisons add 1 to the streak.
    base.streak = 4;  // puzzle 5
    struct Case {
        MarathonTask task;
        // A plain function pointer, so the lambdas in the rows must not capture anything.
        void (*change)(MarathonRules::Facts&);
        bool done;
    };
    auto none = [](MarathonRules::Facts&) {};
    // Totals and puzzle numbers may pass their target: 51 fills satisfy 50. Two kinds need an
    // exact match: SuperEnter wants the fever on in the very puzzle named, so 4 fails in puzzle 5,
    // and TimeOverflow of 1 fails at 2. SuperFill counts one ahead, so a current fever of 4
    // completes a target of 5.
    const Case cases[] = {
        {{TotalFill, 50}, [](MarathonRules::Facts& f) { f.totalFilled = 50; }, true},
        {{TotalFill, 50}, [](MarathonRules::Facts& f) { f.totalFilled = 49; }, false},
        {{TotalFillWithoutError, 50}, [](MarathonRules::Facts& f) { f.totalFilledWithNoError = 51; }, true},
        {{EnterStreak, 5}, none, true},
        {{EnterStreak, 6}, none, false},
        {{EnterStreakWithoutError, 5}, [](MarathonRules::Facts& f) { f.errorCount = 1; }, false},
        {{EnterStreakWithoutError, 5}, none, true},
        {{EnterStreakWithoutPencil, 5}, [](MarathonRules::Facts& f) { f.pencilUsed = true; }, false},
        {{EnterStreakWithoutTool, 5}, [](MarathonRules::Facts& f) { f.toolsUsed = true; }, false},
        {{EnterStreakWithoutTool, 4}, none, true},
        {{EnterSuper, 0}, none, false},
        {{EnterSuper, 0}, [](MarathonRules::Facts& f) { f.fever = true; }, true},
        {{SuperFill, 5}, [](MarathonRules::Facts& f) { f.currentFever = 4; }, true},
        {{SuperFill, 5}, [](MarathonRules::Facts& f) { f.currentFever = 3; }, false},
        {{SuperTotal, 30}, [](MarathonRules::Facts& f) { f.totalFever = 30; }, true},
        {{SuperEnter, 5}, [](MarathonRules::Facts& f) { f.fever = true; }, true},
        {{SuperEnter, 4}, [](MarathonRules::Facts& f) { f.fever = true; }, false},
        {{SuperThrough, 2},
         [](MarathonRules::Facts& f) {
             // Fill 20 is the end of the second puzzle, and a fever of 10 fills covers that whole
             // puzzle. With 9 fever fills, as in the next row, its first fill came before the
             // fever.
             f.fillCount = 20;
             f.fever = true;
             f.currentFever = 10;
         },
         true},
        {{SuperThrough, 2},
         [](MarathonRules::Facts& f) {
             f.fillCount = 20;
             f.fever = true;
             f.currentFever = 9;
         },
         false},
        {{TimeOverflow, 1}, [](MarathonRules::Facts& f) { f.overflowCount = 1; }, true},
        {{TimeOverflow, 1}, [](MarathonRules::Facts& f) { f.overflowCount = 2; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.task.kind << "/" << c.task.target);
        // Each row changes a fresh copy, so no fact carries over into the next row.
        MarathonRules::Facts f = base;
        c.change(f);
        EXPECT_EQ(MarathonRules::taskDone(c.task, f), c.done);
    }
    // Checked before the unknown kind is tried, so the box counted below can come from that call
    // alone.
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(MarathonRules::taskDone({13, 1}, base));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text.find("function:missionDetect line:631"), std::string::npos);
}

// Every field gets a value different from its neighbours where its type allows, so two keys
// exchanged in save or load would show. The time 187.25 has an exact binary form, which lets the
// test compare it without a tolerance.
TEST_F(TimedRulesTest, ASavedRunComesBackExactlyUnderItsKeys) {
    MarathonRun run;
    run.streak = 3;
    run.elapsed = 187.25;
    run.score = 1230;
    run.chain.fever = true;
    run.chain.chainCount = 7;
    run.chain.fillCount = 36;
    run.chain.currentFever = 5;
    run.chain.longestFever = 9;
    run.chain.totalFever = 14;
    run.currentDigit = 6;
    run.errorCount = 2;
    run.pencilUsed = true;
    run.toolsUsed = true;
    run.overflowCount = 4;
    run.save(*profile);
    gv::SettingsStore& s = gv::SettingsStore::shared();
    EXPECT_EQ(s.getIntegerForKey("mMarathonStreak"), 3);
    EXPECT_EQ(s.getDoubleForKey("mMarathonTimepast"), 187.25);
    EXPECT_EQ(s.getIntegerForKey("mMarathonTotalClicksCount"), 36);
    EXPECT_TRUE(s.getBoolForKey("mMarathonInFeverState"));
    EXPECT_EQ(s.getIntegerForKey("MarathonCurrentDigital"), 6);
    EXPECT_EQ(s.getIntegerForKey("mMarathonTimeOverflowCount"), 4);

    // Save is called without a separate flush, so reading the values after a restart proves that
    // it wrote them to disk itself.
    restart();
    MarathonRun back;
    back.load(*profile);
    EXPECT_EQ(back.streak, 3);
    EXPECT_EQ(back.elapsed, 187.25);
    EXPECT_EQ(back.score, 1230);
    EXPECT_TRUE(back.chain.fever);
    EXPECT_EQ(back.chain.chainCount, 7);
    EXPECT_EQ(back.chain.fillCount, 36);
    EXPECT_EQ(back.chain.currentFever, 5);
    EXPECT_EQ(back.chain.longestFever, 9);
    EXPECT_EQ(back.chain.totalFever, 14);
    EXPECT_EQ(back.currentDigit, 6);
    EXPECT_EQ(back.errorCount, 2);
    EXPECT_TRUE(back.pencilUsed);
    EXPECT_TRUE(back.toolsUsed);
    EXPECT_EQ(back.overflowCount, 4);
    // Three finished puzzles account for 30 of the 36 fills, which leaves 6 in the current one.
    EXPECT_EQ(back.digitsOfPuzzle(), 6);
}

TEST_F(TimedRulesTest, ASavedRunWithATimeOrCounterOutOfRangeIsUnreadable) {
    struct Case {
        const char* key;
        double value;  // a real for the times, an integer otherwise
        bool readable;
    };
    // Both sides of the limits are tried: errors stop at 6, the digit at 9 and times at 86400,
    // while no count may be negative. Streak 214748365 times ten is 2147483650, just above the
    // largest 32-bit int, so it is refused although the streak itself fits.
    const Case cases[] = {
        {"mMarathonTimepast", 1e10, false},
        {"mMarathonTimepast", std::nan(""), false},
        {"mMarathonTimepast", -1e6, false},
        {"mMarathonTimepast", 86400, true},
        {"Pie:mTimepast", 1e10, false},  // a timer's time named by the caller
        {"Pie:mTimepast", std::nan(""), false},
        {"Pie:mTimepast", 12.5, true},
        {"mMarathonErrorCount", -1, false},
        {"mMarathonErrorCount", 7, false},
        {"mMarathonErrorCount", 6, true},
        {"mMarathonStreak", -3, false},
        {"mMarathonStreak", 214748365, false},  // ten digits a puzzle would overflow
        {"mMarathonStreak", 10000000, true},
        {"mMarathonScore", 2147483647, false},
        {"mMarathonScore", -1, false},
        {"mMarathonTotalClicksCount", -1, false},
        {"mMarathonClicksCount", -1, false},
        {"mMarathonTotalFever", -1, false},
        {"mMarathonTimeOverflowCount", -1, false},
        {"MarathonCurrentDigital", 10, false},
        {"MarathonCurrentDigital", 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.value);
        MarathonRun run;
        run.streak = 2;
        run.chain.fillCount = 25;
        run.save(*profile);
        gv::SettingsStore& s = gv::SettingsStore::shared();
        std::string key = c.key;
        // Both time keys contain this text, and the store keeps times as reals. The remaining keys
        // hold integers.
        if (key.find("Timepast") != std::string::npos)
            s.setDoubleForKey(key, c.value);
        else
            s.setIntegerForKey(key, static_cast<int>(c.value));
        MarathonRun back;
        // The extra key makes load check a time that the run itself does not own, and a bad one
        // makes the whole run unreadable.
        std::string problem = back.load(*profile, {"Pie:mTimepast"});
        EXPECT_EQ(problem.empty(), c.readable) << problem;
        // The run's own keys are rewritten by the next save, but the timer's key is not; left in
        // place, a bad time would spoil every later row.
        s.removeKey(key);
    }
}

// Thrown by the write hook to stop a save where a kill would.
struct Killed {};

// Covers the run's numbers, its three board files and a timer that belongs to the caller. The save
// of b is stopped one write later in each round, and the loop ends when it completes.
TEST_F(TimedRulesTest, ARunSaveStoppedAtAnyWriteLeavesThePreviousRunWhole) {
    BoardFiles::Cells answer{};
    for (size_t i = 0; i < answer.size(); ++i)
        answer[i] =
            (static_cast<int>(i / 9) * 3 + static_cast<int>(i / 27) + static_cast<int>(i % 9)) % 9 + 1;
    struct Saved {
        MarathonRun run;
        BoardFiles::Cells play, answer;
        BoardFiles::Marks marks{};
        double timer = 0;
    };
    Saved a, b;
    a.run.streak = 1;
    a.run.chain.fillCount = 12;
    a.answer = a.play = answer;
    a.play[0] = 0;
    a.marks[BoardFiles::markIndex(3, 0, 0)] = 1;
    a.timer = 20;
    b.run.streak = 2;
    b.run.chain.fillCount = 25;
    // Raising each digit by one, with 9 turning into 1, gives a second solved grid that differs
    // from the first in every cell, so a board file from the wrong run cannot pass unnoticed.
    for (size_t i = 0; i < answer.size(); ++i) b.answer[i] = b.play[i] = answer[i] % 9 + 1;
    b.play[40] = 0;
    b.marks[BoardFiles::markIndex(6, 4, 4)] = 1;
    b.timer = 30;
    auto save = [this](const Saved& s) {
        // The timer is stored inside the callback so that it belongs to the same save as the run.
        // Stored before or after the call, a stop in between could pair one run's time with the
        // other's boards.
        s.run.saveWithBoards(*profile, s.play, s.answer, s.marks, [&s] {
            gv::SettingsStore::shared().setDoubleForKey("Pie:mTimepast", s.timer);
            gv::SettingsStore::shared().flush();
        });
    };
    save(a);
    for (int writes = 0;; ++writes) {
        SCOPED_TRACE(testing::Message() << "stopped before write " << writes + 1);
        int seen = 0;
        gv::FileUtils::setWriteHook([&](const std::string&) {
            if (seen++ == writes) throw Killed{};
        });
        bool stopped = false;
        try {
            save(b);
        } catch (const Killed&) {
            stopped = true;
        }
        // Taken off before the restart and before the next save of a, neither of which may be
        // stopped.
        gv::FileUtils::setWriteHook(nullptr);
        restart();
        const Saved& expected = stopped ? a : b;
        ASSERT_TRUE(MarathonRun::hasSavedRun(*profile));
        MarathonRun back;
        EXPECT_EQ(back.load(*profile, {"Pie:mTimepast"}), "");
        EXPECT_EQ(back.streak, expected.run.streak);
        EXPECT_EQ(back.chain.fillCount, expected.run.chain.fillCount);
        EXPECT_EQ(gv::SettingsStore::shared().getDoubleForKey("Pie:mTimepast"), expected.timer);
        SavedBoardSet::Files files = MarathonRun::loadBoards(*profile);
        EXPECT_EQ(files.play, expected.play);
        EXPECT_EQ(files.answer, expected.answer);
        EXPECT_EQ(files.marks, expected.marks);
        if (!stopped) break;
        save(a);
    }
}

// Needs at least one fill and a run that is not over; 6 errors still pass and 7 do not, the same
// upper limit that load accepts.
TEST(MarathonRun, ARunIsResumableOnlyWithAFillWithinTheContinuesAndNotOver) {
    struct Case {
        int fills, errors;
        bool over, resumable;
    };
    for (Case c : {Case{0, 0, false, false}, Case{1, 0, false, true}, Case{5, 6, false, true},
                   Case{5, 7, false, false}, Case{5, 0, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.fills << " " << c.errors << " " << c.over);
        MarathonRun run;
        run.chain.fillCount = c.fills;
        run.errorCount = c.errors;
        EXPECT_EQ(run.resumable(c.over, MarathonRules::kContinueLimit), c.resumable);
    }
}

TEST_F(TimedRulesTest, TheFillTotalsAreReadOnceAndWrittenOnlyWhenSaved) {
    gv::SettingsStore& s = gv::SettingsStore::shared();
    s.setIntegerForKey("gTotalFilled", 40);
    s.setIntegerForKey("gTotalFilledWithNoError", 9);
    s.flush();
    EXPECT_EQ(MarathonFillTotals::totalFilled(*profile), 40);
    // Changes the store behind the cached total to show that it is not read again; the value is
    // put back to 40 so the later checks of the store mean something.
    s.setIntegerForKey("gTotalFilled", 7);
    EXPECT_EQ(MarathonFillTotals::totalFilled(*profile), 40) << "cached";
    s.setIntegerForKey("gTotalFilled", 40);
    MarathonFillTotals::addTotalFilled(*profile, 2);
    MarathonFillTotals::addTotalFilled(*profile, 0);
    MarathonFillTotals::addTotalFilledWithNoError(*profile, 3);
    // The reset also touches just the cached value: the store still says 9, and the restart brings
    // that 9 back.
    MarathonFillTotals::resetTotalFilledWithNoError(*profile);
    EXPECT_EQ(MarathonFillTotals::totalFilled(*profile), 42);
    EXPECT_EQ(MarathonFillTotals::totalFilledWithNoError(*profile), 0);
    EXPECT_EQ(s.getIntegerForKey("gTotalFilled"), 40) << "not before the save";
    EXPECT_EQ(s.getIntegerForKey("gTotalFilledWithNoError"), 9);
    s.flush();  // another owner's write takes nothing of them either
    restart();
    EXPECT_EQ(MarathonFillTotals::totalFilled(*profile), 40) << "lost with the run they were not saved with";

    MarathonFillTotals::addTotalFilled(*profile, 2);
    MarathonFillTotals::addTotalFilledWithNoError(*profile, 1);
    // Writes 42 + 3 = 45 but leaves the cached total at 42. The three fills will still be added
    // when they are counted, so raising the cache here would count them twice.
    MarathonFillTotals::saveTotalFilled(*profile, 3);  // three more fills still to be counted
    MarathonFillTotals::saveTotalFilledWithNoError(*profile);
    EXPECT_EQ(MarathonFillTotals::totalFilled(*profile), 42) << "those are counted when they come";
    restart();
    EXPECT_EQ(MarathonFillTotals::totalFilled(*profile), 45);
    // The earlier reset was never saved, so the total is 9 + 1 = 10.
    EXPECT_EQ(MarathonFillTotals::totalFilledWithNoError(*profile), 10);
}

}  // namespace

namespace {

// A marathon puzzle's fills: ten digits at most, a fill counts once (only for a digit placed on
// this puzzle), landings while the countdown stands still wait in order, and a resumed puzzle
// starts with its counted fills placed.
TEST(MarathonPuzzleTest, FillsCountOnceAndWaitInOrder) {
    MarathonPuzzle p;
    p.start();
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(p.takesDigit()) << i;
        // Fills the nine cells of row 0 and then the first of row 1, so all ten places are
        // distinct.
        p.placed(i / 9, i % 9);
    }
    EXPECT_FALSE(p.takesDigit()) << "the eleventh digit of a puzzle";
    EXPECT_FALSE(p.waitsToCount(5, 5)) << "a given flying in is no fill";
    p.count(0, 0);
    p.count(0, 0);
    EXPECT_EQ(p.countedCount(), 1) << "a fill counts once";
    // The arguments are digit, row and column. The second fill waits at an earlier column, so the
    // order checked below is the order of arrival and not that of the board.
    p.defer(4, 0, 2);
    p.defer(7, 0, 1);
    std::vector<MarathonPuzzle::Fill> waiting = p.takeDeferred();
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].column, 2);
    EXPECT_EQ(waiting[1].digit, 7);
    EXPECT_FALSE(p.hasDeferred());
    // Ten placed less one counted. Taking the waiting fills empties the queue but does not count
    // them; that remains the caller's task.
    EXPECT_EQ(p.uncounted(), 9);
    // A start drops the previous puzzle's fills. The six resumed ones are both placed and counted,
    // so they are not scored again, and four more digits can be taken.
    p.start(6);
    EXPECT_EQ(p.placedCount(), 6);
    EXPECT_EQ(p.countedCount(), 6);
    EXPECT_EQ(p.uncounted(), 0);
    EXPECT_TRUE(p.takesDigit());
}

}  // namespace
