/*
 * Plays marathon runs and opens their start screen under a simulated clock, then checks the run's
 * state, the labels, the sounds and what was saved. A test opens a scene through the fixture,
 * plays or misses cells by index, and moves time on with step and advance; nothing happens between
 * those calls, so two actions without a step fall in the same frame. The scene under test gets a
 * fixed puzzle, so the blanks and their order are known beforehand. Tests of saving leave or
 * suspend the run, then read the settings file afresh or open a second scene from it. The start
 * screen tests write settings before opening the screen, because it pays missions and resets
 * counters as it opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "TimedFixture.h"
#include "base/Log.h"
#include "base/SettingsStore.h"
#include "base/controls/DlgModal.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/LayerClip.h"
#include "base/controls/PagesControl.h"
#include "base/controls/QuarterTimer.h"
#include "base/controls/TinyTimer.h"
#include "nodes/LabelTTF.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "records/MarathonMissions.h"
#include "records/Profile.h"
#include "rules/BoardFiles.h"
#include "rules/MarathonFillTotals.h"
#include "rules/MarathonRun.h"
#include "rules/SavedBoardSet.h"
#include "scene/ScreenRouter.h"
#include "scene/marathon/SceneGameplayMarathon.h"
#include "scene/marathon/SceneMarathonStart.h"
#include "scene/shop/SceneShop.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "services/HighScores.h"
#include "text/LocalizedString.h"

namespace {

using timedtest::fixedPuzzle;
using timedtest::spreadCells;

// A marathon whose every puzzle is the same fixed one, remembering the catalogue places asked.
class FixedMarathon : public SceneGameplayMarathon {
  public:
    // Both lists are static because the scene can ask for a puzzle while it is still being set up,
    // before a test could reach an instance. They outlive a scene, so they have to be cleared or
    // set again before the next run.
    static std::vector<std::pair<int, int>> places;
    static std::vector<int> blanks;
    // Records the place before handing out the board, so the length of places is the number of
    // puzzles taken. A resumed run that plays on with its saved board leaves the list untouched.
    SudokuData* takePuzzle(int chapter, int level, SudokuData** answer) override {
        places.emplace_back(chapter, level);
        return fixedPuzzle(blanks, answer);
    }
};
std::vector<std::pair<int, int>> FixedMarathon::places;
std::vector<int> FixedMarathon::blanks;

// The live store the game writes through. Tests that care about what reached the disk build a
// separate SettingsStore from its path instead, since this one could answer from values not yet
// written.
gv::SettingsStore& store() {
    return gv::SettingsStore::shared();
}

// Fixture for tests that play a run. GoogleTest builds a new fixture object for each test, so the
// constructor puts the static blanks back to 45 spread cells even after a test that chose its own
// list. A test wanting other blanks must set them in its body, before the scene is made.
class MarathonScreensTest : public timedtest::TimedTest {
  protected:
    MarathonScreensTest() { FixedMarathon::blanks = spreadCells(45); }
    // Clears the recorded places first, so places[0] is this run's opening puzzle. The opening
    // puzzle has already been taken when this returns. Tests that must buy a shop item or complete
    // a task before the scene exists can't use it, and repeat its steps by hand after their own
    // start call.
    FixedMarathon* startRun(gv::Size frame = gv::Size(360, 640)) {
        FixedMarathon::places.clear();
        start(frame);
        auto* scene = gv::createObject<FixedMarathon>();
        scene->reset(1, 0);
        harness->run(scene);
        return scene;
    }
    // Plays on from a countdown 30 s down, so time given back stays within a full countdown.
    void untilPlayingSpent(SceneGameplayMarathon* s) {
        // The order matters: the countdown must be running before it is moved, and the step
        // afterwards gives the short 0.01 s offset a frame to take effect. Without the 30 s spent,
        // a fill's bonus time would push the countdown past full and score as overflow, spoiling
        // the exact scores tests expect.
        untilPlaying(s);
        s->getCountdown()->offset(30, 0.01f);
        harness->step();
    }
    // The blanks of the current puzzle, in the order they are played.
    std::vector<int> cells(SceneGameplayMarathon* s) { return blanksOf(s); }
    // Plays the first n open cells. The list is taken once, because blanksOf shrinks as digits are
    // placed and indexing a fresh list would skip cells. n must not exceed the number of blanks.
    // The default gap of 1 s lets a digit land before the next one and stays well inside the 15 s
    // chain window.
    void fill(SceneGameplayMarathon* s, int n, double gap = 1.0) {
        std::vector<int> open = cells(s);
        for (int i = 0; i < n; ++i) {
            play(s, open[static_cast<size_t>(i)]);
            harness->advance(gap);
        }
    }
    // Goes through the router as the game does, so the run's own saving on exit is exercised. The
    // 1.5 s let the change of screen finish; only then does running<SceneMarathonStart>() find the
    // start screen.
    void leave() {
        ScreenRouter::go(ScreenRouter::marathon());
        harness->advance(1.5);
    }
    // The saved run, opened as the start screen's play button opens it.
    FixedMarathon* resume() {
        // The true argument asks for the saved run rather than a new one, so there is no reset
        // call here. The scene is returned before play has begun; callers that need the countdown
        // running call untilPlaying themselves.
        auto* back = gv::createObject<FixedMarathon>(true);
        harness->run(back);
        return back;
    }
    // Taps the real button, unlike the tests that call onMenu directly. Called right after play or
    // miss with no step between, it opens the menu while that move is still under way.
    void tapPause(SceneGameplayMarathon* s) { harness->tapNode(s->pauseButton()); }
};

// Scores here are exact: the first two fills give 10 each, the third starts the fever and gives
// 20, and so does the fourth, making 10, 20, 40, 60. The fever length counts the fill that started
// it, so it is 2 after the fourth.
TEST_F(MarathonScreensTest, QuickFillsBuildAChainAndTheThirdEntersTheFever) {
    SceneGameplayMarathon* s = startRun();
    untilPlayingSpent(s);
    EXPECT_EQ(s->getCountdown()->getPeriod(), 120);
    EXPECT_TRUE(s->getScoreLabel()->isVisible());
    fill(s, 1);
    EXPECT_EQ(s->getRun().chain.chainCount, 1);
    EXPECT_EQ(s->getRun().score, 10);
    // The 0u literal keeps the comparison unsigned on both sides.
    EXPECT_GT(s->getScoreLabel()->numberOfRunningActions(), 0u) << "pulsing";
    fill(s, 1);
    EXPECT_FALSE(s->getRun().chain.fever);
    EXPECT_EQ(effectCount("enter_super.mp3"), 0);
    fill(s, 1);
    EXPECT_TRUE(s->getRun().chain.fever);
    EXPECT_EQ(effectCount("enter_super.mp3"), 1);
    EXPECT_EQ(s->getRun().score, 40);
    fill(s, 1);
    EXPECT_EQ(s->getRun().score, 60);
    EXPECT_EQ(s->getRun().chain.currentFever, 2);
    EXPECT_EQ(s->getProgressLabel()->getString(), "1 (4/10)");
    EXPECT_EQ(MarathonFillTotals::totalFilled(Profile::current()), 4);

    // 15 s without a fill end the fever.
    harness->advance(13);
    EXPECT_TRUE(s->getRun().chain.fever);
    harness->advance(2.5);
    EXPECT_FALSE(s->getRun().chain.fever);
    EXPECT_EQ(s->getRun().chain.chainCount, 0);
    EXPECT_EQ(effectCount("leave_super.mp3"), 1);
    EXPECT_EQ(s->getRun().chain.longestFever, 2);

    // So does an error, which also costs 10 s and the error-free total.
    fill(s, 3);
    ASSERT_TRUE(s->getRun().chain.fever);
    float elapsed = s->getCountdown()->getElapsed();
    miss(s, cells(s)[0]);
    harness->advance(0.5);
    EXPECT_FALSE(s->getRun().chain.fever);
    EXPECT_EQ(effectCount("leave_super.mp3"), 2);
    // The difference is the 10 s penalty plus the 0.5 s that passed since the miss.
    EXPECT_NEAR(s->getCountdown()->getElapsed() - elapsed, 10.5, 0.05);
    EXPECT_EQ(MarathonFillTotals::totalFilledWithNoError(Profile::current()), 0);
    EXPECT_EQ(MarathonFillTotals::totalFilled(Profile::current()), 7);
}

TEST_F(MarathonScreensTest, TheTenthFillEndsThePuzzleAndTheDigitsFlyBackBeforeTheNextBanner) {
    SceneGameplayMarathon* s = startRun();
    untilPlayingSpent(s);
    std::vector<int> open = cells(s);
    // All ten are played with no step between them, so they are in flight together.
    // getDigitsPlaced counts a digit as it is played, while getMovesFinished counts it on landing;
    // the limit of ten goes by the first, or an eleventh could slip in before any had landed.
    for (int i = 0; i < 10; ++i) play(s, open[static_cast<size_t>(i)]);
    EXPECT_EQ(s->getDigitsPlaced(), 10);
    // An eleventh digit is refused silently.
    int index = open[10];
    play(s, index);
    // A cell index is row * 9 + column, so dividing by 9 gives the row and the remainder the
    // column. A 0 in the data means the cell is still blank.
    EXPECT_EQ(s->getPlaySudoku()->getData()[index / 9][index % 9], 0);
    EXPECT_EQ(s->getErrorCount(), 0);
    EXPECT_EQ(effectCount("fill_error.mp3"), 0);

    // Steps frame by frame to stop at the landing of the tenth digit, before the flight back
    // begins. The limit of 120 frames makes a digit that doesn't land fail the assertion below
    // rather than hang the test.
    for (int i = 0; i < 120 && s->getMovesFinished() < 10; ++i) harness->step();
    ASSERT_EQ(s->getMovesFinished(), 10);
    EXPECT_TRUE(s->isPaused());
    int row = open[0] / 9, column = open[0] % 9;
    EXPECT_EQ(s->getGridPanel()->digitalItem(row, column), nullptr) << "taken off the board";
    EXPECT_EQ(harness->findByTag(SceneGameplayMarathon::kBannerTag), nullptr) << "the digits fly first";
    harness->advance(1.2);
    EXPECT_EQ(effectCount("next_streak.mp3"), 1);
    EXPECT_NE(harness->findByTag(SceneGameplayMarathon::kBannerTag), nullptr);
    EXPECT_NE(harness->findLabel(localizedString("Streak") + ": 2"), nullptr);
    // The streak counts finished puzzles while the banner names the puzzle about to start, so a
    // streak of 1 goes with "Streak: 2".
    EXPECT_EQ(s->getRun().streak, 1);
    EXPECT_EQ(s->getDigitsPlaced(), 0);
    // The finished puzzle's 15 s arrive once the countdown runs again.
    float elapsed = s->getCountdown()->getElapsed();
    untilPlaying(s);
    harness->advance(1);
    // About 1 s of play is spent again after the countdown restarts, so the gain is less than the
    // full 15 s. Asking for 10 leaves room for that without letting a missing bonus pass.
    EXPECT_LT(s->getCountdown()->getElapsed(), elapsed - 10);
    EXPECT_EQ(s->getProgressLabel()->getString(), "2 (0/10)");
    ASSERT_GE(FixedMarathon::places.size(), 2u);
    EXPECT_EQ(FixedMarathon::places[0], std::make_pair(2, 0));
    EXPECT_EQ(FixedMarathon::places[1], std::make_pair(2, 2));
}

TEST_F(MarathonScreensTest, ADigitLandingWhilePausedCountsWhenPlayGoesOn) {
    SceneGameplayMarathon* s = startRun();
    untilPlayingSpent(s);
    harness->advance(1);
    play(s, cells(s)[0]);
    // No step separates the play from the menu, so the digit is still in flight when the game
    // pauses. It comes down during the 1.5 s below but is held back, and onContinue counts it at
    // once, with no frame needed.
    s->onMenu(nullptr);
    ASSERT_TRUE(s->isPaused());
    harness->advance(1.5);
    EXPECT_EQ(s->getMovesFinished(), 0);
    s->onContinue(nullptr);
    EXPECT_EQ(s->getMovesFinished(), 1);
    EXPECT_EQ(s->getRun().chain.fillCount, 1);
    EXPECT_EQ(s->getRun().score, 10);
    // Nine more fills join the one that landed under the menu to make ten. Had that one been lost
    // or counted twice, the puzzle would end at a different fill.
    fill(s, 9);
    harness->advance(2);
    EXPECT_EQ(s->getRun().streak, 1) << "the tenth fill still ends the puzzle";
}

// The last digits of a puzzle land under the pause menu: each counts when play goes on, and the
// puzzle ends only after the last of them, not when the first finds the board full.
TEST_F(MarathonScreensTest, TheLastDigitsLandingWhilePausedAllCountBeforeThePuzzleEnds) {
    // Three blanks are fewer than the ten fills that normally end a puzzle, so here it is the full
    // board that ends it. The list must be replaced before startRun, which takes the puzzle.
    FixedMarathon::blanks = spreadCells(3);
    SceneGameplayMarathon* s = startRun();
    untilPlayingSpent(s);
    harness->advance(1);
    for (int cell : cells(s)) play(s, cell);
    s->onMenu(nullptr);
    ASSERT_TRUE(s->isPaused());
    harness->advance(3);
    ASSERT_EQ(s->getMovesFinished(), 0);
    s->onContinue(nullptr);
    EXPECT_EQ(s->getMovesFinished(), 3);
    EXPECT_EQ(MarathonFillTotals::totalFilled(Profile::current()), 3);
    EXPECT_EQ(s->getRun().chain.fillCount, 3);
    EXPECT_TRUE(s->isPaused()) << "the full board ends the puzzle";
    harness->advance(2);
    EXPECT_EQ(s->getRun().streak, 1);
}

TEST_F(MarathonScreensTest, StreaksFromTwentyFiveOnDrawChapterSixLevelNine) {
    SceneGameplayMarathon* s = startRun();
    // startRun has taken one puzzle already, so four more resets make five places and the ones
    // checked start at index 1. Streak 24 is the last to give level 8; 25, 26 and 60 show that the
    // place stays put from there on.
    for (int streak : {24, 25, 26, 60}) s->resetGame(streak);
    ASSERT_EQ(FixedMarathon::places.size(), 5u);
    EXPECT_EQ(FixedMarathon::places[1], std::make_pair(6, 8));
    for (size_t i = 2; i < 5; ++i) EXPECT_EQ(FixedMarathon::places[i], std::make_pair(6, 9));
}

TEST_F(MarathonScreensTest, TimeBeyondAFullCountdownScores) {
    SceneGameplayMarathon* s = startRun();
    untilPlaying(s);
    // Calls the overflow handler directly to pin down its small amounts: 0.1 s gives no points and
    // doesn't count as an overflow, while a full second gives 5 points and counts as one.
    s->onTimeOverflow(0.1f);
    EXPECT_EQ(s->getRun().score, 0);
    EXPECT_EQ(s->getRun().overflowCount, 0);
    s->onTimeOverflow(1.0f);
    EXPECT_EQ(s->getRun().score, 5);
    EXPECT_EQ(s->getRun().overflowCount, 1);
    EXPECT_EQ(s->getScoreLabel()->getString(), "5");
    // Through the countdown itself: time given back at the very start goes beyond full.
    s->getCountdown()->offset(-(s->getCountdown()->getElapsed() + 30), 0.05f);
    harness->advance(0.2);
    EXPECT_EQ(s->getRun().overflowCount, 2);
    EXPECT_GT(s->getRun().score, 5 + 100);
}

TEST_F(MarathonScreensTest, ATimeOutEndsTheRunWithoutAContinue) {
    SceneGameplayMarathon* s = startRun();
    // Diamonds are put in the purse so that the missing continue item below can't be explained by
    // a player who has nothing to pay with.
    SceneShop::diamondChange(5);
    untilPlayingSpent(s);
    fill(s, 2);
    // 200 s is more than the whole 120 s period, so the countdown runs out wherever it stands.
    s->getCountdown()->offset(200, 0.05f);
    harness->advance(0.5);
    EXPECT_TRUE(s->isGameOver());
    EXPECT_EQ(s->getContinueItem(), nullptr);
    EXPECT_TRUE(harness->findLabel(localizedString("Game Over")));
    EXPECT_TRUE(harness->findLabel(localizedString("Over Time Up"))) << "the run's page says why";
    // Marathon records are kept under mode 2. Two fills before the fever give 20 points and 2
    // clicks.
    EXPECT_EQ(HighScores::intValue(2, "KeyScore"), 20);
    EXPECT_EQ(HighScores::intValue(2, "KeyClick"), 2);
    leave();
    EXPECT_FALSE(SceneGameplayMarathon::hasOldGameScene());
    EXPECT_EQ(PuzzlesData::create(1)->getTotalTime(), 0) << "a run is not a classic level";
}

// Errors 1 to 3 are let pass, 4 to 6 end the game but offer a continue, and the 7th ends it for
// good. Three continues at one diamond each leave 7 of the 10. The same cell can be missed over
// and over because a wrong digit doesn't fill it.
TEST_F(MarathonScreensTest, TheFourthErrorOffersAContinueAndTheSeventhDoesNot) {
    SceneGameplayMarathon* s = startRun();
    SceneShop::diamondChange(10);
    untilPlaying(s);
    int index = cells(s)[0];
    for (int error = 1; error <= 7; ++error) {
        SCOPED_TRACE(error);
        miss(s, index);
        EXPECT_TRUE(harness->findLabel(gv::format(localizedString("Miss Count").c_str(), error, 3)));
        harness->advance(0.5);
        EXPECT_EQ(s->getErrorCount(), error);
        EXPECT_EQ(s->isGameOver(), error >= 4);
        if (error < 4) continue;
        EXPECT_TRUE(harness->findLabel(gv::format(localizedString("Over Misses").c_str(), error, 3)));
        if (error == 7) {
            EXPECT_EQ(s->getContinueItem(), nullptr);
            break;
        }
        ASSERT_NE(s->getContinueItem(), nullptr);
        harness->tapNode(s->getContinueItem());
        // The tap on continue must take effect at once, both ending the game-over state and
        // resuming play, since the next miss follows with no step in between.
        EXPECT_FALSE(s->isGameOver());
        EXPECT_FALSE(s->isPaused());
    }
    EXPECT_EQ(SceneShop::diamondCount(), 7);
}

TEST_F(MarathonScreensTest, LeavingBeforeTheFirstFillLeavesNoSavedRun) {
    SceneGameplayMarathon* s = startRun();
    untilPlaying(s);
    harness->advance(3);
    leave();
    EXPECT_FALSE(SceneGameplayMarathon::hasOldGameScene());
    ASSERT_NE(running<SceneMarathonStart>(), nullptr);
    // With no run saved, the start screen has no replay item and offers just a new run.
    EXPECT_EQ(running<SceneMarathonStart>()->getReplayItem(), nullptr);
}

TEST_F(MarathonScreensTest, ASavedRunWhoseBoardIsFullGoesOnToTheNextPuzzle) {
    SceneGameplayMarathon* s = startRun();
    untilPlayingSpent(s);
    fill(s, 4);
    leave();
    ASSERT_TRUE(SceneGameplayMarathon::hasOldGameScene());
    // Left as the board filled: the saved board holds every digit.
    SavedBoardSet boards(Profile::current(), MarathonRun::kDataFile, MarathonRun::kAnswerFile,
                         MarathonRun::kAlterFile, MarathonRun::kGenerationKey);
    // Overwrites the saved play board with the saved answer, leaving the rest of the save as it
    // was. The file name comes from the board set instead of being written out, so the board goes
    // to the file the saved run uses now.
    ASSERT_TRUE(BoardFiles::saveBoard(boards.fileName(MarathonRun::kDataFile),
                                      *MarathonRun::loadBoards(Profile::current()).answer));

    // Clearing the places after leaving makes the count below cover the resumed run alone.
    // Resuming reads the board from disk and takes no puzzle, so the single place recorded belongs
    // to the puzzle that follows the full board.
    FixedMarathon::places.clear();
    auto* back = gv::createObject<FixedMarathon>(true);
    harness->run(back);
    ASSERT_EQ(back->getRun().streak, 0);
    harness->advance(6);
    EXPECT_EQ(FixedMarathon::places.size(), 1u) << "the next puzzle is taken";
    EXPECT_EQ(back->getRun().streak, 1);
    EXPECT_GT(blanksOf(back).size(), 0u);
}

TEST_F(MarathonScreensTest, ASavedRunInFeverComesBackExactly) {
    start(gv::Size(360, 640));
    // Bought after start, which prepares the profile, and before the scene is made, so the run has
    // the tool from its beginning.
    SceneShop::upgradeItem(2);  // the shield: the run counts as using tools
    FixedMarathon::places.clear();
    auto* first = gv::createObject<FixedMarathon>();
    first->reset(1, 0);
    harness->run(first);
    SceneGameplayMarathon* s = first;
    untilPlayingSpent(s);
    fill(s, 4);
    s->onFillAlternative(1, cells(s)[0] / 9, cells(s)[0] % 9);  // a pencil mark
    ASSERT_TRUE(s->getRun().chain.fever);
    // Copied by value because the scene goes away in leave(), and a reference into it would
    // dangle. The countdown, the chosen digit and the open cells are kept for the same reason.
    MarathonRun before = s->getRun();
    float countdown = s->getCountdown()->getElapsed();
    int digit = s->getDigitalsPanel()->digital();
    std::vector<int> open = cells(s);
    leave();
    ASSERT_TRUE(SceneGameplayMarathon::hasOldGameScene());
    ASSERT_NE(running<SceneMarathonStart>()->getReplayItem(), nullptr);

    harness->run(SceneGameplayMarathon::createResumed());
    auto* back = running<SceneGameplayMarathon>();
    ASSERT_NE(back, nullptr);
    const MarathonRun& run = back->getRun();
    EXPECT_TRUE(run.chain.fever);
    EXPECT_EQ(run.chain.chainCount, before.chain.chainCount);
    EXPECT_EQ(run.chain.currentFever, 2);
    EXPECT_EQ(run.chain.longestFever, 2);
    // Two fills were made in fever, the third and the fourth, so the current, longest and total
    // fever all stand at 2. The score is 10 + 10 + 20 + 20 = 60.
    EXPECT_EQ(run.chain.totalFever, 2);
    EXPECT_EQ(run.chain.fillCount, 4);
    EXPECT_EQ(run.score, 60);
    EXPECT_TRUE(back->hasUsedPencil());
    EXPECT_TRUE(run.toolsUsed);
    EXPECT_EQ(back->getDigitsPlaced(), 4);
    EXPECT_EQ(back->getScoreLabel()->getString(), "60");
    EXPECT_FLOAT_EQ(back->getScoreLabel()->getScale(), 1.5f);
    EXPECT_GT(back->getScoreLabel()->numberOfRunningActions(), 0u) << "the fever pulse";
    EXPECT_NEAR(back->getCountdown()->getElapsed(), countdown, 0.02);
    EXPECT_EQ(back->getDigitalsPanel()->digital(), digit);
    EXPECT_EQ(blanksOf(back), open);
    EXPECT_EQ(back->getProgressLabel()->getString(), "1 (4/10)");
    // Unlike a new puzzle, a resumed board has no banner to wait for: half a second later the
    // countdown is already running.
    harness->advance(0.5);
    EXPECT_FALSE(back->isPaused()) << "play goes on at once";
    EXPECT_TRUE(back->getCountdown()->isRunning());
    EXPECT_TRUE(back->getCountdown()->isVisible());
    // The chain goes on: a fill within the window stays in fever.
    fill(back, 1);
    // Another fill worth 20 brings 60 to 80. Had the chain been lost in the save, the fill would
    // have given 10 and the fever would have started again from nothing.
    EXPECT_EQ(back->getRun().chain.currentFever, 3);
    EXPECT_EQ(back->getRun().score, 80);
}

TEST_F(MarathonScreensTest, TheLastOpenTaskEndsTheRunAndTheStartScreenPaysTheMission) {
    start(gv::Size(360, 640));
    // Tasks 0 and 1 are marked done before the scene is made, leaving the fever task as the last
    // one open. The third quick fill completes it and with it the mission.
    MarathonMissions::create()->completeTask(0);
    MarathonMissions::create()->completeTask(1);
    FixedMarathon::places.clear();
    auto* s = gv::createObject<FixedMarathon>();
    s->reset(1, 0);
    harness->run(s);
    untilPlayingSpent(s);
    fill(s, 2);
    EXPECT_FALSE(MarathonMissions::create()->isCompleted(2));
    fill(s, 1);  // the fever: "Enter fever" is done
    EXPECT_TRUE(MarathonMissions::create()->isCompleted(2));
    EXPECT_TRUE(s->isPaused());
    EXPECT_NE(harness->findByTag(SceneGameplayMarathon::kMissionCoverTag), nullptr);
    EXPECT_NE(harness->findLabel(localizedString("Mission Completed")), nullptr);
    const int score = s->getRun().score;
    ASSERT_GT(score, 0);
    EXPECT_EQ(HighScores::intValue(2, "KeyScore"), score) << "the run's records are kept at its end";
    // No tap is needed: the cover leads to the start screen by itself. That screen pays 3 diamonds
    // and moves the current mission from 0 to 1.
    harness->advance(2.5);
    ASSERT_NE(running<SceneMarathonStart>(), nullptr);
    EXPECT_EQ(MarathonMissions::create()->getCurrent(), 1);
    EXPECT_EQ(SceneShop::diamondCount(), 3);
    EXPECT_FALSE(SceneGameplayMarathon::hasOldGameScene()) << "a completed mission ends the run";
    EXPECT_EQ(HighScores::intValue(2, "KeyScore"), score);
    // Three fills were made, and the last one counts in the records although it is the one that
    // ended the run.
    EXPECT_EQ(HighScores::intValue(2, "KeyClick"), 3);
}

TEST_F(MarathonScreensTest, TheChainWindowStandsStillUnderThePauseMenu) {
    SceneGameplayMarathon* s = startRun();
    untilPlayingSpent(s);
    fill(s, 2);
    tapPause(s);
    ASSERT_TRUE(s->isPaused());
    harness->advance(30);         // twice the chain window
    harness->pressKey("escape");  // the menu's play button
    ASSERT_FALSE(s->isPaused());
    fill(s, 1);
    // If the 30 s under the menu had counted against the chain, this fill would be the first of a
    // new one: no fever sound, and a score of 30 instead of 40.
    EXPECT_EQ(effectCount("enter_super.mp3"), 1) << "the chain went on: its third fill starts the fever";
    EXPECT_EQ(s->getScoreLabel()->getString(), "40");
}

TEST_F(MarathonScreensTest, AutofillPlacesNoEleventhDigitOnAPuzzle) {
    // Boxes 0 and 1 with four blanks, box 2 with three: the third digit placed in a box leaves
    // one blank there, which autofill (boxes) fills.
    FixedMarathon::blanks = {0, 1, 2, 9, 3, 4, 5, 12, 6, 7, 8};
    start(gv::Size(360, 640));
    SceneShop::upgradeItem(3);
    auto* s = gv::createObject<FixedMarathon>();
    s->reset(1, 0);
    harness->run(s);
    untilPlayingSpent(s);
    for (int index : {0, 1, 2, 3, 4, 5, 6}) {
        play(s, index);
        harness->advance(1);
    }
    // Row 1, column 0 is cell 9 and row 1, column 3 is cell 12, neither of which the test played.
    ASSERT_NE(s->getGridPanel()->digitalItem(1, 0), nullptr) << "autofilled";
    ASSERT_NE(s->getGridPanel()->digitalItem(1, 3), nullptr) << "autofilled";
    // The tenth digit: box 2 is left with one blank, which autofill must not take.
    play(s, 7);
    for (int i = 0; i < 120 && !s->isPaused(); ++i) harness->step();
    ASSERT_TRUE(s->isPaused()) << "the tenth fill ends the puzzle";
    leave();
    ASSERT_TRUE(SceneGameplayMarathon::hasOldGameScene());
    SavedBoardSet::Files files = MarathonRun::loadBoards(Profile::current());
    ASSERT_TRUE(files.play);
    // The board is read back from the save, so this covers the digit's place in the data and not
    // just what is drawn. Cell 7, played last, must be there.
    EXPECT_EQ((*files.play)[8], 0) << "ten digits placed, the last blank stays";
    EXPECT_NE((*files.play)[7], 0);
}

// --- what is under way when a run is left ---

// Leaving at a moment when time is still to be given or taken: the run comes back with it.
struct LeftMoment {
    const char* name;
    enum Kind { MissThenPause, PuzzleEnded, NextBanner } kind;
    float countdownChange;  // seconds the countdown has moved on once play goes on again
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; without it, a
// struct is shown as raw bytes. It has to stay in the namespace of LeftMoment.
void PrintTo(const LeftMoment& m, std::ostream* os) {
    *os << m.name;
}

// Adds the parameter to the marathon fixture, so these tests keep its helpers and its fresh list
// of blanks.
class MarathonLeftTest : public MarathonScreensTest, public testing::WithParamInterface<LeftMoment> {};

TEST_P(MarathonLeftTest, TimeStillToComeIsKeptInTheSavedRun) {
    const LeftMoment& m = GetParam();
    SceneGameplayMarathon* s = startRun();
    untilPlayingSpent(s);
    s->getCountdown()->offset(30, 0.01f);  // 60 s spent, so the time given back stays within
    harness->advance(1);
    fill(s, 1);
    if (m.kind == LeftMoment::MissThenPause) {
        // The move is made and the menu opened without a step, so the penalty is still owed when
        // atPause is read and has to reach the saved run by another way.
        miss(s, cells(s)[0]);
        tapPause(s);  // in the same frame: the 10 s are not taken yet
    } else {
        // With the one fill before, these eight make nine, and the single play after them is the
        // tenth. The loop then stops on the first paused frame, before the bonus time has been
        // given.
        fill(s, 8);  // landed one by one, so only the tenth fill's time is still to come
        play(s, cells(s)[0]);
        for (int i = 0; i < 120 && !s->isPaused(); ++i) harness->step();
    }
    ASSERT_TRUE(s->isPaused());
    float atPause = s->getCountdown()->getElapsed();
    if (m.kind == LeftMoment::NextBanner) {
        // Waits until the banner of the next puzzle is up. atPause was read before this wait, so
        // both puzzle-end moments are measured from the same point and expect the same change.
        harness->advance(1.5);
        ASSERT_NE(harness->findByTag(SceneGameplayMarathon::kBannerTag), nullptr);
    }
    leave();
    ASSERT_TRUE(SceneGameplayMarathon::hasOldGameScene());

    SceneGameplayMarathon* back = resume();
    untilPlaying(back);
    harness->advance(1);
    // The second played since resuming is subtracted, leaving what was owed when the run was left.
    // For a finished puzzle that is -2.5 - 15 = -17.5 s; a bonus lost or given twice would miss
    // the 0.1 s tolerance by far.
    EXPECT_NEAR(back->getCountdown()->getElapsed() - 1, atPause + m.countdownChange, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Moments, MarathonLeftTest,
                         testing::Values(LeftMoment{"MissThenPause", LeftMoment::MissThenPause, 10},
                                         // The tenth fill's 2.5 s and the first puzzle's 15 s.
                                         LeftMoment{"PuzzleEnded", LeftMoment::PuzzleEnded, -17.5f},
                                         LeftMoment{"NextBanner", LeftMoment::NextBanner, -17.5f}),
                         [](const testing::TestParamInfo<LeftMoment>& info) {
                             // The text becomes part of the test's name, so it must be unique
                             // among the moments and hold letters, digits and underscores only.
                             return std::string(info.param.name);
                         });

TEST_F(MarathonScreensTest, ADigitLandingUnderThePauseMenuCountsInTheSavedRun) {
    SceneGameplayMarathon* s = startRun();
    untilPlayingSpent(s);
    harness->advance(1);
    fill(s, 1);
    play(s, cells(s)[0]);
    tapPause(s);  // in the same frame: the digit lands under the menu
    harness->advance(1.5);
    leave();
    ASSERT_TRUE(SceneGameplayMarathon::hasOldGameScene());
    EXPECT_EQ(MarathonFillTotals::totalFilled(Profile::current()), 2);
    // The total is checked twice: the line above asks the running game, while this one reads the
    // file afresh to see that it was written.
    EXPECT_EQ(gv::SettingsStore(store().path()).getIntegerForKey("gTotalFilled"), 2);

    SceneGameplayMarathon* back = resume();
    EXPECT_EQ(back->getProgressLabel()->getString(), "1 (2/10)");
    EXPECT_EQ(back->getScoreLabel()->getString(), "20");
    untilPlaying(back);
    // Eight more fills end the puzzle.
    fill(back, 8);
    harness->advance(2);
    EXPECT_NE(harness->findLabel(localizedString("Streak") + ": 2"), nullptr);
}

TEST_F(MarathonScreensTest, TheFillTotalsOnDiskAreThoseOfTheSavedRun) {
    SceneGameplayMarathon* s = startRun();
    untilPlayingSpent(s);
    fill(s, 3);
    s->onSaveBeforeSleep();  // sent to the background: the run is saved
    {
        // Opened anew in its own block at each check, since a store built earlier would hold the
        // values it read at that time.
        gv::SettingsStore disk(store().path());
        EXPECT_EQ(disk.getIntegerForKey("mMarathonTotalClicksCount"), 3);
        EXPECT_EQ(disk.getIntegerForKey("gTotalFilled"), 3);
        EXPECT_EQ(disk.getIntegerForKey("gTotalFilledWithNoError"), 3);
    }
    fill(s, 2);
    // The total of fills keeps its 5, while the error-free total drops from 5 to 0. Both must
    // reach the disk with the miss, without the run being left.
    miss(s, cells(s)[0]);
    harness->advance(0.5);
    {
        // Killed now: the disk holds the run as its last move left it and the totals that go
        // with it, so the run resumed counts no fill twice.
        gv::SettingsStore disk(store().path());
        EXPECT_EQ(disk.getIntegerForKey("mMarathonTotalClicksCount"), 5);
        EXPECT_EQ(disk.getIntegerForKey("gTotalFilled"), 5);
        EXPECT_EQ(disk.getIntegerForKey("gTotalFilledWithNoError"), 0);
    }
    leave();
    gv::SettingsStore disk(store().path());
    EXPECT_EQ(disk.getIntegerForKey("mMarathonTotalClicksCount"), 5);
    EXPECT_EQ(disk.getIntegerForKey("gTotalFilled"), 5);
    EXPECT_EQ(disk.getIntegerForKey("gTotalFilledWithNoError"), 0);
}

// Every move of a run is on disk at the end of its frame, without leaving the screen, and the
// countdown and the chain count on through the save; the pause menu saves as it opens.
TEST_F(MarathonScreensTest, EveryMoveOfARunIsKeptAtTheEndOfItsFrame) {
    SceneGameplayMarathon* s = startRun();
    untilPlayingSpent(s);
    // Builds a store on every call, so each check sees the file as it is at that moment. The pair
    // holds the saved clicks first and the saved errors second.
    auto onDisk = [] {
        gv::SettingsStore disk(store().path());
        return std::make_pair(disk.getIntegerForKey("mMarathonTotalClicksCount"),
                              disk.getIntegerForKey("mMarathonErrorCount"));
    };
    // Nothing has been played yet, so there is no saved run; a first move is what creates one.
    EXPECT_FALSE(gv::SettingsStore(store().path()).getBoolForKey(MarathonRun::kOldGameKey, false));
    play(s, cells(s)[0]);
    harness->step();
    EXPECT_EQ(onDisk(), std::make_pair(1, 0)) << "the fill in flight counts in the saved run";
    EXPECT_TRUE(s->getCountdown()->isRunning());
    harness->advance(1);
    play(s, cells(s)[0]);
    // Both times are read before the step in which the save happens. A save that stopped or reset
    // either timer would leave it no further on after that frame.
    float countdown = s->getCountdown()->getElapsed();
    float chain = s->getChainTimer()->getElapsed();
    harness->step();
    EXPECT_EQ(onDisk().first, 2);
    EXPECT_GT(s->getCountdown()->getElapsed(), countdown) << "the countdown counts through the save";
    EXPECT_GT(s->getChainTimer()->getElapsed(), chain) << "so does the chain";
    harness->advance(1);
    miss(s, cells(s)[0]);
    harness->step();
    EXPECT_EQ(onDisk(), std::make_pair(2, 1));
    harness->advance(1);
    float atPause = s->getCountdown()->getElapsed();
    tapPause(s);
    ASSERT_TRUE(s->isPaused());
    EXPECT_NEAR(gv::SettingsStore(store().path()).getDoubleForKey(QuarterTimer::kKeyTimepast), atPause, 0.05)
        << "the countdown as the menu opened";

    // Relaunched without leaving: the run comes back as its last move left it.
    store().flush();
    SceneGameplayMarathon* back = resume();
    // Two fills and one miss were made, each with time to be saved, so the resumed run shows both
    // counts with no move lost or repeated.
    EXPECT_EQ(back->getRun().chain.fillCount, 2);
    EXPECT_EQ(back->getErrorCount(), 1);
}

TEST_F(MarathonScreensTest, ARunClosedUnderTheMissionCoverIsNotResumed) {
    start(gv::Size(360, 640));
    MarathonMissions::create()->completeTask(0);
    MarathonMissions::create()->completeTask(1);
    auto* s = gv::createObject<FixedMarathon>();
    s->reset(1, 0);
    harness->run(s);
    untilPlayingSpent(s);
    fill(s, 2);
    // Makes sure a saved run exists before the mission is completed. The checks below then show
    // that completing it removes an old save, not merely that no new one is written.
    s->onSaveBeforeSleep();  // the game went to the background once: a run is saved
    ASSERT_TRUE(SceneGameplayMarathon::hasOldGameScene());
    fill(s, 1);  // the fever completes the mission
    ASSERT_NE(harness->findLabel(localizedString("Mission Completed")), nullptr);
    EXPECT_FALSE(SceneGameplayMarathon::hasOldGameScene()) << "killed now, nothing is resumed";
    const int score = s->getRun().score;
    harness->advance(0.5);
    ASSERT_NE(harness->findByTag(SceneGameplayMarathon::kMissionCoverTag), nullptr);
    // Saving on the way to the background must not bring the finished run back while its cover is
    // still showing.
    s->onSaveBeforeSleep();  // closed under the cover
    EXPECT_FALSE(SceneGameplayMarathon::hasOldGameScene());

    // The next start pays the mission and its play button starts a new run.
    restartProfile();
    SceneMarathonStart* start = SceneMarathonStart::create();
    harness->run(start);
    EXPECT_EQ(MarathonMissions::create()->getCurrent(), 1);
    EXPECT_EQ(start->getReplayItem(), nullptr);
    EXPECT_GT(score, 0);
    EXPECT_EQ(HighScores::intValue(2, "KeyScore"), score) << "the run's records were kept at its end";
    harness->advance(5.5);  // the next mission has slid in
    harness->tapNode(start->getPlayItem());
    harness->advance(1.5);
    auto* next = running<SceneGameplayMarathon>();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(harness->findLabel(localizedString("Streak") + ": 1"), nullptr) << "a new run";
    // Gives the new run time to get going, then checks that no task of the next mission is marked
    // done: the fills and the fever of the finished run must not carry over into it.
    harness->advance(8);
    for (int i = 0; i < MarathonMissions::kTaskCount; ++i)
        EXPECT_FALSE(MarathonMissions::create()->isCompleted(i)) << i;
}

// --- the start screen ---

class MarathonStartTest : public timedtest::TimedTest {
  protected:
    SceneMarathonStart* open() {
        harness->run(SceneMarathonStart::create());
        // Returns the scene that is really running instead of the one just created, so it is null
        // if the screen didn't become the current one.
        return running<SceneMarathonStart>();
    }
};

TEST_F(MarathonStartTest, AFreshInstallShowsMissionOneWithItsFirstTaskCounted) {
    start(gv::Size(360, 640));
    SceneMarathonStart* screen = open();
    EXPECT_TRUE(SceneMarathonStart::hasEntered());
    EXPECT_NE(harness->findLabel(localizedString("Mission") + " 1"), nullptr);
    ASSERT_EQ(screen->getTaskLabels().size(), 3u);
    EXPECT_EQ(screen->getTaskLabels()[0]->getString(),
              "1, " + gv::format(localizedString("Task Total Fill").c_str(), 50) + " (0/50);");
    EXPECT_EQ(screen->getTaskLabels()[2]->getString(), "3, " + localizedString("Task Enter Super") + ";");
    EXPECT_EQ(screen->getReplayItem(), nullptr);
    // Two pages: the missions on page 0 and the records on page 1.
    EXPECT_EQ(screen->getPages()->getPageCount(), 2);
    // The play button starts a new run.
    harness->tapNode(screen->getPlayItem());
    harness->advance(1.5);
    EXPECT_NE(running<SceneGameplayMarathon>(), nullptr);
}

TEST_F(MarathonStartTest, ACompletedMissionIsPaidAndTheNextSlidesInAfterThreePointSevenSeconds) {
    start(gv::Size(360, 640));
    for (int i = 0; i < 3; ++i) MarathonMissions::create()->completeTask(i);
    // Remembers the records page as the last one shown. A mission to be paid must bring the screen
    // back to page 0, or the player wouldn't see it, and the remembered page is set to 0 as well.
    store().setIntegerForKey("ChapterMarathonIndex", 1);
    store().setIntegerForKey("gTotalFilled", 70);
    SceneMarathonStart* screen = open();
    EXPECT_EQ(MarathonMissions::create()->getCurrent(), 1);
    EXPECT_EQ(SceneShop::diamondCount(), 3);
    EXPECT_EQ(MarathonFillTotals::totalFilled(Profile::current()), 0);
    EXPECT_EQ(screen->getPages()->getCurrentPage(), 0);
    // The default of -1 tells a stored 0 from a key that isn't there.
    EXPECT_EQ(store().getIntegerForKey("ChapterMarathonIndex", -1), 0);
    EXPECT_NE(harness->findLabel(localizedString("Mission") + " 2"), nullptr);
    float y = screen->getMissionLayer()->getPositionY();
    // Checks just before and just after the 3.7 s mark: at 3.6 s the three task sounds have played
    // but not the mission's, and at 3.8 s it has.
    harness->advance(3.6);
    EXPECT_EQ(effectCount("mission_complete.mp3"), 0);
    EXPECT_EQ(effectCount("task_complete.mp3"), 3);
    harness->advance(0.2);
    EXPECT_EQ(effectCount("mission_complete.mp3"), 1);
    harness->advance(1.5);
    // y was read before the animation, and a smaller y is lower on the screen. The 10 units of
    // margin keep a tiny shift from passing as the slide.
    EXPECT_LT(screen->getMissionLayer()->getPositionY(), y - 10) << "the next mission slid in";
}

TEST_F(MarathonStartTest, AMissionWhoseFlagsCannotBeWrittenStaysUnpaidOnEveryVisit) {
    start(gv::Size(360, 640));
    for (int i = 0; i < 3; ++i) MarathonMissions::create()->completeTask(i);
    // Puts a directory with something in it where the flags file belongs, so the file can neither
    // be opened for writing nor simply replaced. The old file must go first, because a directory
    // can't be created over it.
    std::filesystem::remove(dir.path() + "MissionFlags");
    std::filesystem::create_directories(dir.path() + "MissionFlags/keep");
    store().setIntegerForKey("gTotalFilled", 70);
    // Two visits show that the failure isn't paid for later either: the mission stays current, the
    // purse stays empty and the count of 70 isn't cleared. Paying before the flags were written
    // would give diamonds again each time the screen opened.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        open();
        harness->advance(5.5);
        EXPECT_EQ(MarathonMissions::create()->getCurrent(), 0);
        EXPECT_EQ(SceneShop::diamondCount(), 0);
        EXPECT_EQ(MarathonFillTotals::totalFilled(Profile::current()), 70)
            << "the mission's counts stay with it";
        EXPECT_NE(harness->findLabel(localizedString("Mission") + " 1"), nullptr);
        EXPECT_EQ(harness->findLabel(localizedString("Mission") + " 2"), nullptr);
    }
}

TEST_F(MarathonStartTest, AfterTheLastMissionAllIsCompleted) {
    start(gv::Size(360, 640));
    // The length is given explicitly because the bytes are zeros, which would end an ordinary C
    // string before its first character.
    std::ofstream(dir.path() + "MissionFlags", std::ios::binary).write("\0\0\0", 3);
    // The stored mission counts from 0 while the label counts from 1, so 8 would show as "Mission
    // 9". It lies past the last mission, hence the check that no such label appears.
    store().setIntegerForKey("gCurrentMission", 8);
    open();
    EXPECT_NE(harness->findLabel(localizedString("All Completed")), nullptr);
    gv::Node* more = harness->findLabel(localizedString("To Be Continued..."));
    ASSERT_NE(more, nullptr);
    EXPECT_GT(more->numberOfRunningActions(), 0u) << "blinking";
    EXPECT_EQ(harness->findLabel(localizedString("Mission") + " 9"), nullptr);
}

TEST_F(MarathonStartTest, AFillCounterAboveItsTargetShowsNothingAndStartsAgain) {
    start(gv::Size(360, 640));
    // 60 is above the first task's target of 50 while the task isn't marked done. The row then
    // reads (0/50) rather than (60/50), and the counter goes back to 0 both in the running game
    // and in the store.
    store().setIntegerForKey("gTotalFilled", 60);
    SceneMarathonStart* screen = open();
    EXPECT_EQ(screen->getTaskLabels()[0]->getString(),
              "1, " + gv::format(localizedString("Task Total Fill").c_str(), 50) + " (0/50);");
    EXPECT_EQ(MarathonFillTotals::totalFilled(Profile::current()), 0);
    EXPECT_EQ(store().getIntegerForKey("gTotalFilled", -1), 0);
}

}  // namespace

namespace {

// Mission rows read as each language writes a list, with the singular where a task counts one.
TEST_F(MarathonStartTest, MissionRowsUseEachLanguagesPunctuationAndSingular) {
    struct Case {
        const char* language;
        int mission;  // "gCurrentMission"
        std::vector<std::string> rows;
    } cases[] = {
        {"en",
         0,
         {"1, Fill 50 cells in marathon runs (0/50);", "2, Reach puzzle 3 in one run;", "3, Enter fever;"}},
        {"zh_CN",
         0,
         {"1、在马拉松中累计填入 50 格（0/50）；", "2、一局内到达第 3 题；", "3、进入狂热状态；"}},
        {"en", 3, {"1, Overfill the countdown once in one run;"}},
        {"zh_CN", 3, {"1、一局内让倒计时溢出一次；"}},
        {"en", 5, {"1, Overfill the countdown 4 times in one run;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " mission " + std::to_string(c.mission + 1));
        // Each case starts from a new harness and profile, so no mission or counter is left from
        // the case before. The language and the mission are set before the screen opens, because
        // its rows are written then.
        harness.reset();
        restartProfile();
        start(gv::Size(360, 640));
        setLocalizedDictionaryFile(std::string("language/") + c.language + ".plist");
        store().setIntegerForKey("gCurrentMission", c.mission);
        SceneMarathonStart* screen = open();
        // Allows more rows than the case lists, so a case can check just the first task of a
        // mission. Being an assertion, it also keeps the loop below from reading past the end.
        ASSERT_GE(screen->getTaskLabels().size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(screen->getTaskLabels()[i]->getString(), c.rows[i]);
    }
    // The dictionary belongs to the whole process and not to the fixture, so English is put back
    // for the tests that run after this one.
    setLocalizedDictionaryFile("language/en.plist");
}

// The records page has its title; its streak is 0 until a run has been played, then the puzzle
// the best run reached.
TEST_F(MarathonStartTest, TheRecordsPageHasATitleAndAStreakOfNoneBeforeAnyRun) {
    const int mode = SceneGameplayMarathon::kHighScoreMode;
    for (bool played : {false, true}) {
        SCOPED_TRACE(played ? "after a run" : "fresh");
        if (played) {
            // The stored streak counts finished puzzles, so 2 means the run reached puzzle 3,
            // which is what the page shows. Before any run the page must show 0, not the 1 that
            // adding one to a missing record would give.
            HighScores::setIntValue(mode, "KeyStreak", 2);
            HighScores::setIntValue(mode, "KeyTime", 95);
        }
        harness.reset();
        start(gv::Size(360, 640));
        SceneMarathonStart* screen = open();
        gv::Node* page = screen->getPages()->getPageItem(1);
        auto* title =
            dynamic_cast<gv::LabelTTF*>(harness->findByTag(SceneMarathonStart::kRecordsTitleTag, page));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), localizedString("Marathon Records"));
        std::vector<std::string> texts;
        // The value is found by its position: its label comes straight after the heading "Streak:"
        // on the page. The two assertions keep the dereference from going past the end if either
        // is missing.
        for (auto* label : harness->findAll<gv::LabelTTF>(page)) texts.push_back(label->getString());
        auto streak = std::find(texts.begin(), texts.end(), localizedString("Streak") + ":");
        ASSERT_NE(streak, texts.end());
        ASSERT_NE(streak + 1, texts.end());
        EXPECT_EQ(*(streak + 1), played ? "3" : "0");
    }
}

}  // namespace

namespace {

// Replay in the pause menu would throw the run away: it asks first; Cancel keeps the run, OK
// starts a new one.
TEST_F(MarathonScreensTest, ReplayInThePauseMenuAsksBeforeLosingTheRun) {
    for (int button : {DlgModal::kButtonCancel, DlgModal::kButtonOk}) {
        SceneGameplayMarathon* s = startRun();
        untilPlayingSpent(s);
        fill(s, 2);
        tapPause(s);
        ASSERT_TRUE(s->isPaused());
        harness->advance(0.6);  // the menu slides in
        // The replay button has no tag or accessor here, so it is found by its picture. Both casts
        // give null for other nodes, and the picture is tested before its name is read.
        gv::Node* replay = harness->findIf([](gv::Node* n) {
            auto* item = dynamic_cast<gv::MenuItemSprite*>(n);
            auto* picture = item ? dynamic_cast<gv::Sprite*>(item->getNormalImage()) : nullptr;
            return picture && picture->getImageName() == "replay_rect.png";
        });
        ASSERT_NE(replay, nullptr);
        harness->tapNode(replay);
        auto* dlg = harness->find<DlgModal>();
        ASSERT_NE(dlg, nullptr);
        // Looks inside the dialog alone, so the same text elsewhere wouldn't count. The score of
        // 20 comes from the two fills at 10 points each.
        EXPECT_NE(harness->findLabel("Start a new run? This one (puzzle 1, score 20) will be lost.", dlg),
                  nullptr);
        harness->advance(0.6);
        harness->tapNode(button == DlgModal::kButtonOk ? dlg->getOkItem() : dlg->getCancelItem());
        harness->advance(1.5);
        auto* now = running<SceneGameplayMarathon>();
        ASSERT_NE(now, nullptr);
        if (button == DlgModal::kButtonCancel) {
            // Cancel must leave the very same scene running, still paused under its menu. In the
            // other branch only the pointer is compared, since the replaced scene may be gone.
            EXPECT_EQ(now, s);
            EXPECT_TRUE(s->isPaused());
        } else {
            EXPECT_NE(now, s) << "a new run";
        }
        // Ends this run completely, so the second button is tried from a fresh start and not on
        // top of the first one's scenes.
        harness.reset();
    }
}

}  // namespace

namespace {

// The score keeps a colour that reads on the paper: its dark text at rest, after a chain as before
// it, and the chain's pulse never goes pale.
TEST_F(MarathonScreensTest, TheScoreReturnsToItsDarkColourAfterAChain) {
    SceneGameplayMarathon* s = startRun();
    untilPlayingSpent(s);
    EXPECT_EQ(s->getScoreLabel()->getColor(), COLOR_DARK_TEXT);
    // Two fills make a chain but not yet a fever, so the colours sampled are those of the chain's
    // pulse.
    fill(s, 2);
    for (int i = 0; i < 60; ++i) {
        harness->step();
        gv::Color3B c = s->getScoreLabel()->getColor();
        // A colour is pale when all three channels are high, so the lowest one is tested. A tint
        // of 200, 30, 30 passes with 30, while 255, 200, 200 would fail with 200.
        EXPECT_LT(std::min({c.r, c.g, c.b}), 120) << "a pale tint on the paper, frame " << i;
    }
    // One second more than the chain window, so the chain has surely ended and the label must be
    // back at rest.
    harness->advance(MarathonRules::kChainSeconds + 1);
    EXPECT_EQ(s->getScoreLabel()->getColor(), COLOR_DARK_TEXT);
}

}  // namespace

namespace {

// The puzzle progress beside the countdown stands clear of the screen's top edge at every size.
TEST_F(MarathonScreensTest, TheProgressLabelStandsClearOfTheTopEdge) {
    // Covers a small phone, the same shape at twice the size, and a tablet's squarer screen, where
    // the layout has different room at the top.
    for (gv::Size frame : {gv::Size(360, 640), gv::Size(720, 1280), gv::Size(1536, 2048)}) {
        SCOPED_TRACE(frame.width);
        SceneGameplayMarathon* s = startRun(frame);
        untilPlayingSpent(s);
        auto* label = harness->findLabel("1 (0/10)");
        ASSERT_NE(label, nullptr);
        gv::Rect r = harness->worldRect(label);
        gv::Rect layer = harness->worldRect(s->getContentLayer());
        // y grows upwards, so the label's top is its largest y, and it must lie at least one
        // padding below the top of the content layer. The extra 0.5 absorbs rounding in the
        // layout.
        EXPECT_LE(r.getMaxY(), layer.getMaxY() - GameConfig::sharedConfig()->getPadding() + 0.5f);
        harness.reset();
    }
}

}  // namespace
