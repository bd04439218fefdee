#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "BoardTaps.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/SettingsStore.h"
#include "base/controls/DlgKeyHelp.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/PellinSwitch.h"
#include "base/controls/QuarterTimer.h"
#include "base/controls/SimpleLayerCover.h"
#include "core/Director.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"
#include "nodes/LabelTTF.h"
#include "nodes/MenuItem.h"
#include "nodes/TransitionScene.h"
#include "records/BonusChapterProducts.h"
#include "records/Profile.h"
#include "records/PuzzlesBonusData.h"
#include "records/PuzzlesData.h"
#include "render/Renderer.h"
#include "rules/BoardFiles.h"
#include "rules/SavedClassicGame.h"
#include "rules/Shield.h"
#include "scene/bonus/SceneGameplayBonus.h"
#include "scene/gameplay/GameplayScene.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/panels/SmartDigital.h"
#include "scene/shop/SceneShop.h"
#include "services/Host.h"
#include "services/TimeUtility.h"
#include "testing/Harness.h"
#include "text/LocalizedString.h"

namespace {

const char* const kSolved = gvtest::kSolvedGrid;

// The classic screen on a fixed puzzle: the solved grid less the given cells.
class FixedGameplayScene : public GameplayScene {
  public:
    static std::vector<int> blanks;
    SudokuData* takePuzzle(int, int, SudokuData** answer) override { return fixedPuzzle(answer); }
    static SudokuData* fixedPuzzle(SudokuData** answer) {
        int flat[81], solved[81];
        for (int i = 0; i < 81; ++i) flat[i] = solved[i] = kSolved[i] - '0';
        for (int i : blanks) flat[i] = 0;
        *answer = DataUtils::convertData(solved);
        return DataUtils::convertData(flat);
    }
};
std::vector<int> FixedGameplayScene::blanks;

// The bonus screen on the same fixed puzzle.
class FixedBonusScene : public SceneGameplayBonus {
  public:
    SudokuData* takePuzzle(int, int, SudokuData** answer) override {
        return FixedGameplayScene::fixedPuzzle(answer);
    }
};

class GameplaySceneTest : public gvtest::ShellTest {
  protected:
    GameplayScene* startGame(int chapter, int level, std::vector<int> blanks) {
        FixedGameplayScene::blanks = std::move(blanks);
        start(gv::Size(360, 640));
        auto* scene = gv::createObject<FixedGameplayScene>();
        scene->reset(chapter, level);
        harness->run(scene);
        return scene;
    }
    // A bonus level of the fixed puzzle with these blanks.
    GameplayScene* startBonus(int chapter, int level, std::vector<int> blanks) {
        FixedGameplayScene::blanks = std::move(blanks);
        start(gv::Size(360, 640));
        auto* scene = gv::createObject<FixedBonusScene>();
        scene->reset(chapter, level);
        harness->run(scene);
        return scene;
    }
    // The shown picture of that name (a button's face), or nullptr.
    gv::Node* shownPicture(const std::string& name) {
        return harness->findIf([&](gv::Node* n) {
            auto* sprite = dynamic_cast<gv::Sprite*>(n);
            return sprite && sprite->getImageName() == name && harness->isShown(sprite);
        });
    }
    GameplayScene* running() {
        return dynamic_cast<GameplayScene*>(gv::Director::sharedDirector()->getRunningScene());
    }
    // Runs frames until play begins.
    void untilPlaying(GameplayScene* s) {
        for (int i = 0; i < 600 && s->isPaused(); ++i) harness->step();
        ASSERT_FALSE(s->isPaused());
    }
    void tapDigit(GameplayScene* s, int digit) {
        harness->tap(gvtest::pickerPoint(s->getDigitalsPanel(), digit));
    }
    void tapCell(GameplayScene* s, int row, int column) {
        harness->tap(gvtest::cellPoint(s->getGridPanel(), row, column));
    }
    // Places the answer's digit of a cell by a tap on the picker and a tap on the cell.
    void play(GameplayScene* s, int index) {
        int row = index / 9, column = index % 9;
        tapDigit(s, s->getAnswerSudoku()->getData()[row][column]);
        tapCell(s, row, column);
    }
    // Fills every blank, then, with the board full and play stopped, sets the clock to seconds
    // and lets the result open.
    void solveIn(GameplayScene* s, const std::vector<int>& cells, float seconds) {
        for (int index : cells) {
            play(s, index);
            harness->advance(1.0);
        }
        ASSERT_TRUE(s->isPaused());
        s->setElapsed(seconds);
        harness->advance(4);
        ASSERT_NE(s->getCover(), nullptr);
    }
    void miss(GameplayScene* s, int index) {
        tapDigit(s, wrongDigit(s, index));
        tapCell(s, index / 9, index % 9);
    }
    int wrongDigit(GameplayScene* s, int index) {
        int right = s->getAnswerSudoku()->getData()[index / 9][index % 9];
        for (int d = 1; d <= 9; ++d)
            if (d != right && s->getDigitalsPanel()->digitalCount(d) > 0) return d;
        return 0;
    }
};

TEST_F(GameplaySceneTest, WholeChapterZeroGameByTaps) {
    GameplayScene* s = startGame(0, 0, {0, 10, 20, 40, 80});
    EXPECT_EQ(harness->currentMusic(), "music_gameplay.mp3");
    // The givens fly in from the picker; the clock starts when the banner has dropped in.
    harness->advance(1.5);
    EXPECT_GE(harness->audio().effectCount("fill_digitals.mp3"), 1);
    EXPECT_TRUE(s->isPaused());
    untilPlaying(s);
    // Measured from the harness start, so it includes the 1.5 s advanced above: play is expected
    // at about 2.5 s, give or take 0.2.
    EXPECT_NEAR(harness->elapsed(), 2.1 + 0.4, 0.2);
    EXPECT_EQ(s->getShownSudoku()->getData()[0][1], 3);  // a given has landed

    const std::vector<int> cells = {0, 10, 20, 40, 80};
    for (size_t i = 0; i < cells.size(); ++i) {
        play(s, cells[i]);
        int r = cells[i] / 9, c = cells[i] % 9;
        // The two boards are compared around one flight: the play board has the digit straight
        // after the tap, the shown board still has 0 and gets the digit within the next second.
        EXPECT_EQ(s->getPlaySudoku()->getData()[r][c], kSolved[cells[i]] - '0');
        EXPECT_EQ(s->getShownSudoku()->getData()[r][c], 0) << "still in flight";
        harness->advance(1.0);
        EXPECT_EQ(s->getShownSudoku()->getData()[r][c], kSolved[cells[i]] - '0') << "landed";
    }
    // The board is full: play stops at once and the result opens 1.5 s later.
    EXPECT_TRUE(s->isPaused());
    EXPECT_EQ(s->getErrorCount(), 0);
    harness->advance(4);
    ASSERT_NE(s->getCover(), nullptr);
    // Truncated to whole seconds, since that is the form in which the record below keeps the time.
    int t = static_cast<int>(s->getElapsed());
    EXPECT_EQ(s->getStars(), 3);
    EXPECT_TRUE(s->wasNewRecord());
    EXPECT_EQ(PuzzlesData::create(0)->getCompletedCount(0), 1);
    EXPECT_EQ(PuzzlesData::create(0)->getShortestTime(0), t);
    EXPECT_GT(s->getPrize(), 0);
    // Equality holds only because the purse was empty before this game; a test that adds diamonds
    // first cannot compare this way.
    EXPECT_EQ(SceneShop::diamondCount(), s->getPrize());
    EXPECT_EQ(effectCount("star.mp3"), 3);
    EXPECT_EQ(effectCount("box_open.mp3"), 1);
    EXPECT_TRUE(harness->findLabel(localizedString("New Record")));
    EXPECT_TRUE(s->validate());
}

TEST_F(GameplaySceneTest, MissesShowTheGameOverAndAPaidContinue) {
    // Chapter 1: the third miss ends the game with one continue offered, the fourth is final.
    GameplayScene* s = startGame(1, 0, {0, 10, 20, 30, 40, 50, 60, 70});
    SceneShop::diamondChange(10);
    untilPlaying(s);
    for (int miss = 1; miss <= 4; ++miss) {
        tapDigit(s, wrongDigit(s, 0));
        tapCell(s, 0, 0);
        EXPECT_EQ(s->getErrorCount(), miss);
        EXPECT_EQ(s->getPlaySudoku()->getData()[0][0], 0);
        EXPECT_TRUE(harness->findLabel(gv::format(localizedString("Miss Count").c_str(), miss, 2)));
        EXPECT_EQ(s->getCover() != nullptr, miss >= 3) << miss;
        if (miss < 3) continue;
        EXPECT_TRUE(s->isPaused());
        harness->advance(0.5);
        EXPECT_TRUE(harness->findLabel(localizedString("Game Over")));
        EXPECT_TRUE(harness->findLabel(gv::format(localizedString("Over Misses").c_str(), miss, 2)))
            << "the game over says why";
        if (miss == 4) {
            EXPECT_EQ(s->getContinueItem(), nullptr) << "the fourth miss is final";
            break;
        }
        ASSERT_NE(s->getContinueItem(), nullptr);
        s->onContinuePlus(nullptr);
        EXPECT_EQ(s->getCover(), nullptr);
        EXPECT_FALSE(s->isPaused());
    }
    EXPECT_EQ(SceneShop::diamondCount(), 9);
    EXPECT_EQ(effectCount("fill_error.mp3"), 4);
}

TEST_F(GameplaySceneTest, AMissedCellIsMarkedWhileTheMissNoticeShows) {
    GameplayScene* s = startGame(0, 0, {0, 10, 20, 30, 40, 50, 60, 70});
    untilPlaying(s);
    auto marks = [&] {
        return harness->findAllIf([&](gv::Node* n) {
            return n->getTag() == GameplayScene::kMissMarkTag && n->getParent() == s->getGridPanel() &&
                   harness->isShown(n) && n->getDisplayedOpacity() > 100;
        });
    };
    miss(s, 40);
    harness->advance(0.3);
    std::vector<gv::Node*> shown = marks();
    ASSERT_EQ(shown.size(), 1u);
    GridPanel* grid = s->getGridPanel();
    EXPECT_EQ(shown[0]->getPosition(),
              gv::Point(grid->axisForPosition(40 % 9), grid->axisForPosition(40 / 9)))
        << "on the cell that was missed";
    gv::Node* notice = harness->findLabel(gv::format(localizedString("Miss Count").c_str(), 1, 3));
    ASSERT_NE(notice, nullptr);
    harness->advance(GameplayScene::kMissSeconds);
    EXPECT_TRUE(marks().empty()) << "gone with the notice";
    EXPECT_FALSE(harness->findLabel(gv::format(localizedString("Miss Count").c_str(), 1, 3)));
}

TEST_F(GameplaySceneTest, HintsCostAThirdOfTheFullStarTimeAndTheButtonLeaves) {
    GameplayScene* s = startGame(0, 0, {0, 10, 20, 30, 40, 50, 60, 70});
    untilPlaying(s);
    // A third of 80 s is 26.67, and the whole seconds, 26, are what each hint adds to the clock.
    const int third = 26;  // chapter 0 with 8 blanks: a full-star time of 80 s
    for (int hint = 1; hint <= 3; ++hint) {
        // Read right before the hint with no frame in between, so the difference is the penalty
        // alone and not time played.
        float before = s->getElapsed();
        s->onFind(nullptr);
        EXPECT_EQ(s->getFindCount(), 3 - hint);
        EXPECT_NEAR(s->getElapsed() - before, third, 0.01);
        harness->advance(1);
    }
    // Eight blanks less three hints leave five, which shows that each hint filled a cell as well
    // as costing time.
    EXPECT_EQ(s->getPlaySudoku()->getBlankCount(), 5);
    harness->advance(0.5);
    EXPECT_FALSE(harness->isShown(s->getFindItem()));
    float before = s->getElapsed();
    // With no hints left the call has to be without effect: the clock would jump by 26 s if it
    // still charged.
    s->onFind(nullptr);
    EXPECT_NEAR(s->getElapsed(), before, 0.01);
}

TEST_F(GameplaySceneTest, AHintAskedWhileTheBannerDropsInIsRefusedAndPlayBegins) {
    // The clock starts when the banner has dropped in, 2.1 to 2.5 s after entry; a hint asked
    // during the drop (its button, or F) waits for no one and must not stop the game starting.
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "key" : "tap");
        GameplayScene* s = startGame(0, 0, {0, 10, 20, 30, 40, 50, 60, 70});
        harness->advance(2.3);
        ASSERT_TRUE(s->isPaused());
        ASSERT_TRUE(harness->isShown(s->getFindItem()));
        if (byKey)
            ASSERT_TRUE(harness->pressKey("f"));
        else
            harness->tapNode(s->getFindItem());
        harness->advance(10);
        EXPECT_FALSE(s->isPaused()) << "the clock started";
        EXPECT_EQ(s->getFindCount(), 3) << "no hint before the clock starts";
        EXPECT_EQ(s->getPlaySudoku()->getBlankCount(), 8);
        EXPECT_NEAR(s->getElapsed(), 12.3 - 2.5, 0.2) << "no penalty either";
        // The board takes taps, and the pause key opens the menu.
        play(s, 0);
        EXPECT_EQ(s->getPlaySudoku()->getBlankCount(), 7);
        ASSERT_TRUE(harness->pressKey("escape"));
        EXPECT_NE(s->getCover(), nullptr);
        harness.reset();
    }
}

TEST_F(GameplaySceneTest, ASolveWhoseLastDigitLandsUnderThePauseMenuIsRecordedOnce) {
    struct Case {
        bool bonus;
        int level;            // a level not solved before, so the solve pays
        const char* leaveBy;  // the menu's button pressed, or nullptr to play on
    };
    for (Case c : {Case{false, 0, "home.png"}, Case{false, 1, "levels.png"}, Case{false, 2, nullptr},
                   Case{true, 0, "home.png"}, Case{true, 1, nullptr}}) {
        SCOPED_TRACE(std::string(c.bonus ? "bonus " : "classic ") + (c.leaveBy ? c.leaveBy : "play on"));
        SceneShop::resetAllData();
        if (c.bonus) BonusChapterProducts::setPurchased(1);  // a bonus level pays only once bought
        GameplayScene* s = c.bonus ? startBonus(1, c.level, {0, 40}) : startGame(0, c.level, {0, 40});
        int earlier = c.bonus ? PuzzlesBonusData::create(1)->getCompletedCount()
                              : PuzzlesData::create(0)->getCompletedCount(c.level);
        auto solves = [&] {
            return (c.bonus ? PuzzlesBonusData::create(1)->getCompletedCount()
                            : PuzzlesData::create(0)->getCompletedCount(c.level)) -
                   earlier;
        };
        untilPlaying(s);
        play(s, 0);
        harness->advance(1);
        // The last digit is on its way when the menu opens, and lands under it.
        play(s, 40);
        ASSERT_TRUE(harness->pressKey("escape"));
        ASSERT_TRUE(s->getGame().isMenuOpen());
        harness->advance(2);
        ASSERT_EQ(s->getShownSudoku()->getBlankCount(), 0);
        int solvesBefore = solves(), diamondsBefore = SceneShop::diamondCount();
        if (c.leaveBy) {
            gv::Node* button = shownPicture(c.leaveBy);
            ASSERT_NE(button, nullptr);
            harness->tapNode(button);
            harness->advance(2);
            EXPECT_NE(running(), s) << "left";
        } else {
            ASSERT_TRUE(harness->pressKey("escape"));  // the menu's play button
            harness->advance(4);
            EXPECT_EQ(effectCount("box_open.mp3"), 1) << "the result opens";
            EXPECT_EQ(SceneShop::diamondCount(), s->getPrize()) << "it shows what was paid";
        }
        EXPECT_EQ(solves(), 1) << "recorded, once";
        EXPECT_EQ(solvesBefore, 1) << "when the digit landed";
        EXPECT_EQ(SceneShop::diamondCount(), diamondsBefore);
        EXPECT_GT(SceneShop::diamondCount(), 0) << "and paid";
        EXPECT_FALSE(GameplayScene::hasOldGameScene()) << "nothing left to resume";
        harness.reset();
    }
}

TEST_F(GameplaySceneTest, TheKeyListStopsTheClockWhileItCoversTheBoard) {
    for (bool bonus : {false, true}) {
        SCOPED_TRACE(bonus ? "bonus countdown" : "classic clock");
        GameplayScene* s = bonus ? startBonus(1, 0, {0, 10, 20, 30}) : startGame(0, 0, {0, 10, 20, 30});
        untilPlaying(s);
        harness->advance(1);
        auto clock = [&] {
            return bonus ? static_cast<SceneGameplayBonus*>(s)->getCountdown()->getElapsed()
                         : s->getElapsed();
        };
        float before = clock();
        ASSERT_TRUE(harness->pressKey("f1"));
        ASSERT_NE(DlgKeyHelp::shownOn(s), nullptr);
        harness->advance(5);
        EXPECT_NEAR(clock(), before, 0.05) << "stands still under the key list";
        ASSERT_TRUE(harness->pressKey("escape"));  // the list's OK button
        EXPECT_EQ(DlgKeyHelp::shownOn(s), nullptr);
        harness->advance(2);
        EXPECT_NEAR(clock(), before + 2, 0.05) << "runs again once it is closed";
        // Play goes on: the board takes taps.
        play(s, 0);
        EXPECT_EQ(s->getPlaySudoku()->getBlankCount(), 3);
        harness.reset();
    }
}

TEST_F(GameplaySceneTest, FillHelpBlinksAfterTwentyIdleSecondsInChapterZeroOnly) {
    // Each box of cells 0 and 40 has one blank: the help has a box to show.
    for (int chapter : {0, 1, 2}) {
        SCOPED_TRACE(chapter);
        SceneShop::resetAllData();
        GameplayScene* s = startGame(chapter, 0, {0, 40});
        untilPlaying(s);
        auto helpShown = [&] {
            gv::Node* hint = harness->findByTag(GridPanel::kTagHint, s->getGridPanel());
            return hint && harness->isShown(hint);
        };
        harness->advance(19);
        EXPECT_FALSE(helpShown());
        harness->advance(2);
        EXPECT_EQ(helpShown(), chapter == 0);
        harness.reset();
    }
}

TEST_F(GameplaySceneTest, ThePauseMenuOpensOnlyOncePlayHasRunATenthOfASecond) {
    enum Moment { DuringTheDropIn, AtTheFirstFrameOfPlay, OnAFullBoard, HalfASecondIn };
    for (int run = 0; run < 8; ++run) {
        Moment moment = static_cast<Moment>(run / 2);
        bool byKey = run % 2 == 1;
        SCOPED_TRACE(std::to_string(moment) + (byKey ? " key" : " tap"));
        GameplayScene* s = startGame(0, 0, {0, 40});
        if (moment == DuringTheDropIn) {
            harness->advance(2.3);
            ASSERT_TRUE(s->isPaused());
        } else {
            untilPlaying(s);
        }
        if (moment == OnAFullBoard) {
            harness->advance(0.5);
            play(s, 0);
            play(s, 40);
            harness->advance(1);
            ASSERT_EQ(s->getShownSudoku()->getBlankCount(), 0);
            ASSERT_EQ(s->getCover(), nullptr) << "the result is not up yet";
        }
        if (moment == HalfASecondIn) harness->advance(0.5);
        // The button (while it drops in, or where it stands), or the key.
        if (byKey)
            ASSERT_TRUE(harness->pressKey("escape"));
        else
            harness->tapNode(s->getPauseItem());
        EXPECT_EQ(s->getGame().isMenuOpen(), moment == HalfASecondIn);
        EXPECT_EQ(s->getCover() != nullptr, moment == HalfASecondIn);
        if (moment == OnAFullBoard) {
            harness->advance(4);
            EXPECT_EQ(effectCount("box_open.mp3"), 1) << "the result comes as ever";
        }
        if (moment == DuringTheDropIn) {
            harness->advance(1);
            EXPECT_FALSE(s->isPaused()) << "play begins as ever";
        }
        harness.reset();
    }
}

TEST_F(GameplaySceneTest, PauseLeaveAndResumeRestoreTheGame) {
    GameplayScene* s = startGame(1, 2, {0, 10, 20, 30, 40, 50, 60, 70});
    untilPlaying(s);
    // Builds a state in which each saved value differs from a fresh game: one right digit, one
    // miss, one hint, the pencil used, a mark and a chosen digit. A value that was not restored
    // then shows up below.
    play(s, 0);
    harness->advance(1);
    tapDigit(s, wrongDigit(s, 10));
    tapCell(s, 1, 1);  // a miss
    s->onFind(nullptr);
    harness->advance(1);
    s->getDigitalsPanel()->switchBase();
    // Marks 4 in row 7, column 7, which is blank cell 70. The same three numbers are asked of the
    // resumed grid.
    s->onFillAlternative(4, 7, 7);
    s->highlightDigital(6);
    harness->advance(0.7);
    s->onMenu(nullptr);
    ASSERT_NE(s->getCover(), nullptr);
    // Taken under the pause menu, where the clock stands still, so it is the value that gets
    // saved. The blanks are counted at the same moment.
    float elapsed = s->getElapsed();
    int blanks = s->getPlaySudoku()->getBlankCount();
    // Leaving is what writes the game. After the two seconds s may no longer be used; the checks
    // go by the store and by the new scene.
    s->onMainMenu(nullptr);
    harness->advance(2);
    auto& store = gv::SettingsStore::shared();
    ASSERT_TRUE(store.getBoolForKey("OldGameKey"));
    EXPECT_EQ(store.getIntegerForKey("mChapter"), 1);
    EXPECT_EQ(store.getIntegerForKey("mLevel"), 2);

    // The saved game, resumed later.
    harness->run(GameplayScene::createResumed());
    GameplayScene* r = running();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isResumed());
    // Checked before any time is advanced, so the label has to show the restored time from the
    // start and not only after the clock's first tick.
    EXPECT_EQ(r->getTimeLabel()->getString(), TimeUtility::timeFormated(static_cast<int>(elapsed)));
    EXPECT_NEAR(r->getElapsed(), elapsed, 0.001);
    EXPECT_EQ(r->getFindCount(), 2);
    EXPECT_EQ(r->getErrorCount(), 1);
    EXPECT_EQ(r->getErrorLimit(), 2);
    EXPECT_TRUE(r->hasUsedPencil());
    EXPECT_EQ(r->getPlaySudoku()->getBlankCount(), blanks);
    EXPECT_EQ(r->getDigitalsPanel()->digital(), 6);
    EXPECT_TRUE(r->getGridPanel()->hasAlternative(4, 7, 7));
    harness->advance(1);
    EXPECT_FALSE(r->isPaused());
}

TEST_F(GameplaySceneTest, TheResultScoresWholeSecondsAndAFirstSolveIsARecord) {
    struct Case {
        int level;
        float seconds;
        int scored, stars;
        bool record;
    };
    // Two blanks: a full-star time of 20 s. Level 0 twice (the second slower), then a first
    // solve of level 1 too slow for any star.
    for (Case c :
         {Case{0, 12.9f, 12, 3, true}, Case{0, 5000.5f, 5000, 0, false}, Case{1, 5000.5f, 5000, 0, true}}) {
        // Gives each case its own number in a failure message: 12, 5000 and 105000.
        SCOPED_TRACE(c.level * 100000 + c.scored);
        // The records are purged from memory by each start, yet the second case needs the 12 s of
        // the first to stand, so the best time has to survive in storage.
        GameplayScene* s = startGame(0, c.level, {0, 40});
        untilPlaying(s);
        solveIn(s, {0, 40}, c.seconds);
        EXPECT_EQ(s->getStars(), c.stars);
        // The count can be compared with a single case's stars because each case has a fresh
        // harness, whose sound counts begin at zero.
        EXPECT_EQ(effectCount("star.mp3"), c.stars);
        EXPECT_EQ(s->wasNewRecord(), c.record);
        EXPECT_EQ(harness->findLabel(localizedString("New Record")) != nullptr, c.record);
        std::string time = localizedString("Time") + ": " + TimeUtility::timeFormated(c.scored);
        EXPECT_TRUE(harness->findLabel(time)) << time;
        // Level 0 keeps 12 after the slower second solve; level 1 takes 5000, since any time beats
        // none.
        EXPECT_EQ(PuzzlesData::create(0)->getShortestTime(c.level), c.level == 0 ? 12 : 5000);
        harness.reset();
    }
}

TEST_F(GameplaySceneTest, StarsAreScoredAgainstTheSolvedLevelsOwnAllowance) {
    struct Case {
        int level;
        int stars;
    };
    // Chapter 1 with two blanks: level 9 gives three stars up to 126 s, level 0 up to 36 s (two up
    // to 72 s, one up to 144 s). The same 100 s solve scores differently on the two.
    for (Case c : {Case{9, 3}, Case{0, 1}}) {
        SCOPED_TRACE(c.level);
        SceneShop::resetAllData();
        GameplayScene* s = startGame(1, c.level, {0, 40});
        untilPlaying(s);
        solveIn(s, {0, 40}, 100.5f);
        EXPECT_EQ(effectCount("star.mp3"), c.stars);
        EXPECT_EQ(PuzzlesData::create(1)->getLevelFlag(c.level), c.stars) << "the level's record";
        EXPECT_EQ(SceneShop::diamondCount(), c.stars) << "a diamond a star";
        harness.reset();
    }
}

TEST_F(GameplaySceneTest, LeavingAfterAGameOverDropsTheSavedGameAndCountsTheTime) {
    auto& store = gv::SettingsStore::shared();
    store.setBoolForKey("OldGameKey", true);  // an older saved game
    GameplayScene* s = startGame(0, 3, {0, 10, 20, 30});
    untilPlaying(s);
    for (int i = 0; i < 4; ++i) miss(s, 0);
    ASSERT_TRUE(s->isGameOver());
    // The fraction is dropped when the time is added: 30.7 counts as 30 in both the level's total
    // and the overall total.
    s->setElapsed(30.7f);
    int before = PuzzlesData::totalGameTime();
    s->onMainMenu(nullptr);
    harness->advance(2);
    // Only the address of s is compared, as the scene has been left. A null from running(), when a
    // menu is up, passes too.
    EXPECT_NE(running(), s);
    // The default of true matters: if the key were merely missing, this would read true and fail.
    // It has to be stored as false.
    EXPECT_FALSE(store.getBoolForKey("OldGameKey", true));
    EXPECT_EQ(PuzzlesData::create(0)->getTotalTime(3), 30);
    EXPECT_EQ(PuzzlesData::totalGameTime(), before + 30);
    EXPECT_EQ(PuzzlesData::create(0)->getCompletedCount(3), 0);
}

TEST_F(GameplaySceneTest, ToolsFollowTheShopFromChapterOneUnlessSwitchedOff) {
    struct Case {
        int chapter;
        const char* disabled;  // a tool switch turned off in the main menu, or nullptr
        int pencil, autoFill, shield;
    };
    // Which levels each chapter and switch grants is the rules' table; here, that the screen
    // takes them, and when.
    const Case cases[] = {{0, nullptr, 2, 0, 0}, {3, "DisableAutoFill", 2, 0, 2}};
    // The tools are bought once per case at fixed levels: item 1, the pencil, to 2, item 2, the
    // shield, to 2, and item 3, autofill, to 3. Any other level on the screen therefore comes from
    // the chapter or from a switch.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + (c.disabled ? c.disabled : ""));
        auto& store = gv::SettingsStore::shared();
        // All three switches are written in each case, so one turned off by an earlier case cannot
        // leak into the next. The null test comes first because a std::string may not be built
        // from a null pointer.
        for (const char* key : {"DisablePencil", "DisableAutoFill", "DisableShield"})
            store.setBoolForKey(key, c.disabled && std::string(key) == c.disabled);
        SceneShop::resetAllData();
        for (int i = 0; i < 2; ++i) SceneShop::upgradeItem(1);
        for (int i = 0; i < 2; ++i) SceneShop::upgradeItem(2);
        for (int i = 0; i < 3; ++i) SceneShop::upgradeItem(3);
        // Makes sure autofill was really bought; without this, the expected level 0 could just
        // mean that the purchase failed.
        ASSERT_EQ(SceneShop::itemLevel(3), 3);
        GameplayScene* s = startGame(c.chapter, 0, {0, 10, 20, 30, 40, 50, 60, 70, 80});
        untilPlaying(s);
        EXPECT_EQ(s->getPencilLevel(), c.pencil);
        EXPECT_EQ(s->getAutoFillLevel(), c.autoFill);
        EXPECT_EQ(s->getShieldLevel(), c.shield);
        harness.reset();
    }
}

TEST_F(GameplaySceneTest, TheShieldCoversBoxRowAndColumnByLevel) {
    // Blank the whole middle band and column 4, so box, row and column shields differ.
    std::vector<int> blanks;
    // That is 27 cells of the middle band plus the 6 cells of column 4 outside it, 33 in all.
    for (int i = 0; i < 81; ++i)
        if ((i / 9 >= 3 && i / 9 <= 5) || i % 9 == 4) blanks.push_back(i);
    for (int level : {1, 3}) {
        SCOPED_TRACE(level);
        SceneShop::resetAllData();
        // The shield level is the number of upgrades bought, so they have to follow the reset and
        // come before the start.
        for (int i = 0; i < level; ++i) SceneShop::upgradeItem(2);
        GameplayScene* s = startGame(1, 0, blanks);
        untilPlaying(s);
        ASSERT_EQ(s->getShieldLevel(), level);
        const int d = 5;
        s->highlightDigital(d);
        harness->advance(0.5);
        // The screen shows what the rules cover, no more and no less.
        Shield::Cover cover = Shield::cover(level, s->getShownSudoku()->getData(), d);
        int shown = 0;
        for (int i = 0; i < 81; ++i) {
            EXPECT_EQ(s->shieldWorking(i / 9, i % 9), cover[static_cast<size_t>(i)]) << i;
            shown += s->shieldWorking(i / 9, i % 9) ? 1 : 0;
        }
        // The 5s stand at (0,0), (1,5), (2,6), (6,3), (7,8) and (8,2): boxes 1 and 7 hold the
        // blanks of column 4 (6 cells); their rows add none, their six columns the middle band (18).
        EXPECT_EQ(shown, level == 1 ? 6 : 24);
        // A shielded cell takes no digit, and the refusal is no miss.
        int row = -1, column = -1;
        // Stops at the first shielded cell in index order. At both levels that is index 4, row 0,
        // column 4, in the box that has its 5 at (1,5).
        for (int i = 0; i < 81 && row < 0; ++i)
            if (s->shieldWorking(i / 9, i % 9)) row = i / 9, column = i % 9;
        ASSERT_GE(row, 0);
        tapDigit(s, s->getAnswerSudoku()->getData()[row][column]);
        // Tapping the picker chose the cell's own digit; this puts 5 back, so the click that
        // follows tries a 5 under its own shield. An unguarded click would have counted as a miss.
        s->highlightDigital(d);
        s->onClick(row, column);
        EXPECT_EQ(s->getPlaySudoku()->getData()[row][column], 0);
        EXPECT_EQ(s->getErrorCount(), 0);
        // Its own digit goes in at once: the shield of 5 fading out no longer guards it.
        int own = s->getAnswerSudoku()->getData()[row][column];
        // No frame passes between this and the click, so the fading shield is still on the board
        // when the right digit is tried.
        s->highlightDigital(own);
        s->onClick(row, column);
        EXPECT_EQ(s->getPlaySudoku()->getData()[row][column], own);
        harness.reset();
    }
}

TEST_F(GameplaySceneTest, InPencilModeAShieldedCellTakesNoNewMarkAndLetsItsMarkGo) {
    // Blanks: cells 0 (a 5) and 1 in the bottom-left box, 40 (the other 5) and 80. With 5 selected
    // and the box shield, every box holding a 5 is guarded: 80 is, 1 is not until 0 is in.
    SceneShop::resetAllData();
    SceneShop::upgradeItem(1);
    SceneShop::upgradeItem(2);
    GameplayScene* s = startGame(1, 0, {0, 1, 40, 80});
    untilPlaying(s);
    ASSERT_EQ(s->getShieldLevel(), 1);
    GridPanel* g = s->getGridPanel();
    auto mark = [&](int index) { return g->hasAlternative(5, index / 9, index % 9); };
    auto tapThumb = [&] {
        harness->tapNode(s->getDigitalsPanel()->thumbSwitch());
        harness->advance(0.5);
    };
    tapDigit(s, 5);
    harness->advance(0.5);
    ASSERT_TRUE(s->shieldWorking(8, 8));
    ASSERT_FALSE(s->shieldWorking(0, 1));
    tapThumb();
    ASSERT_FALSE(s->getDigitalsPanel()->getDigitalMode());
    tapCell(s, 8, 8);
    EXPECT_FALSE(mark(80)) << "the shield refuses a new mark";
    tapCell(s, 0, 1);
    EXPECT_TRUE(mark(1)) << "an open cell takes it";
    // The 5 of the box goes in: the shield now stands over cell 1 and its mark.
    tapThumb();
    tapCell(s, 0, 0);
    harness->advance(1.5);
    ASSERT_EQ(s->getShownSudoku()->getData()[0][0], 5);
    ASSERT_EQ(s->getDigitalsPanel()->digital(), 5);
    ASSERT_TRUE(s->shieldWorking(0, 1));
    tapThumb();
    tapCell(s, 0, 1);
    EXPECT_FALSE(mark(1)) << "the mark already there can go";
    tapCell(s, 0, 1);
    EXPECT_FALSE(mark(1)) << "and cannot come back";
}

TEST_F(GameplaySceneTest, PencilLevelThreeClearsOnlyTheLandedDigitsMarks) {
    // Cell 0 (row 0, column 0) takes 5. Its row, column and box hold blanks 5, 45 and 10;
    // cell 40 (row 4, column 4) shares none of them.
    struct Mark {
        int digit, index;
        bool clearedAtLevelThree;
    };
    // The first three marks share a unit with cell 0 and its digit 5. The fourth has the digit but
    // no shared unit; the last two share a unit but have another digit, so a rule that checks only
    // one of the two is caught.
    const Mark marks[] = {{5, 5, true},   {5, 45, true}, {5, 10, true},
                          {5, 40, false}, {9, 5, false}, {3, 10, false}};
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        SceneShop::resetAllData();
        for (int i = 0; i < level; ++i) SceneShop::upgradeItem(1);
        GameplayScene* s = startGame(0, 0, {0, 5, 10, 40, 45});
        untilPlaying(s);
        ASSERT_EQ(s->getPencilLevel(), level);
        // Set by direct calls, so the pencil mode stays off and play below places a real digit.
        for (const Mark& m : marks) s->onFillAlternative(m.digit, m.index / 9, m.index % 9);
        harness->advance(0.5);
        play(s, 0);
        harness->advance(1);
        ASSERT_EQ(s->getShownSudoku()->getData()[0][0], 5);
        for (const Mark& m : marks) {
            // Below level 3 all six marks stay. At level 3 the first three go and the other three
            // stay.
            bool kept = level < 3 || !m.clearedAtLevelThree;
            EXPECT_EQ(s->getGridPanel()->hasAlternative(m.digit, m.index / 9, m.index % 9), kept)
                << m.digit << " at " << m.index;
        }
        harness.reset();
    }
}

TEST_F(GameplaySceneTest, AfterAMissEndsTheGameAFlyingDigitLandsWithoutAutofillOrResult) {
    SceneShop::resetAllData();
    for (int i = 0; i < 3; ++i) SceneShop::upgradeItem(3);
    SceneShop::diamondChange(10);
    // Two blanks in each of rows 0 and 1 and columns 0 and 1: nothing is forced until cell 0 is
    // in, and then autofill can finish the board.
    GameplayScene* s = startGame(2, 0, {0, 1, 9, 10});
    // Chapter 2 ends at the second miss, which is why two are enough below.
    untilPlaying(s);
    ASSERT_EQ(s->getAutoFillLevel(), 3);
    harness->advance(0.5);
    // Autofill has had half a second and must have left the board alone; otherwise a digit found
    // later could have been placed before cell 0 was.
    ASSERT_EQ(s->getPlaySudoku()->getData()[0][1], 0);
    // The right digit takes off and both misses follow with no time advanced, so the game is over
    // before the landing that could trigger autofill and the result.
    play(s, 0);
    miss(s, 1);
    miss(s, 1);
    ASSERT_TRUE(s->isGameOver());
    ASSERT_EQ(s->getShownSudoku()->getData()[0][0], 0) << "still in flight";
    harness->advance(4);
    EXPECT_EQ(s->getShownSudoku()->getData()[0][0], 5) << "the flight lands";
    EXPECT_EQ(s->getPlaySudoku()->getData()[0][1], 0) << "no autofill after a game over";
    EXPECT_TRUE(s->isGameOver());
    EXPECT_NE(s->getContinueItem(), nullptr) << "the game-over panel stays";
    EXPECT_EQ(effectCount("box_open.mp3"), 0);
    // Still the 10 put in at the start: no prize was paid and no continue was charged.
    EXPECT_EQ(SceneShop::diamondCount(), 10);
    EXPECT_EQ(PuzzlesData::create(2)->getCompletedCount(0), 0);

    // A paid continue plays on: what the landing held back runs now and the board completes.
    s->onContinuePlus(nullptr);
    harness->advance(4);
    // Nobody placed this 3; its presence shows that autofill ran once play went on.
    EXPECT_EQ(s->getShownSudoku()->getData()[0][1], 3);
    EXPECT_EQ(effectCount("box_open.mp3"), 1);
    EXPECT_EQ(PuzzlesData::create(2)->getCompletedCount(0), 1);
    // Read after the win has been recorded, so any time added by leaving would show as a
    // difference.
    int total = PuzzlesData::create(2)->getTotalTime(0);
    s->onMainMenu(nullptr);
    harness->advance(2);
    EXPECT_EQ(PuzzlesData::create(2)->getTotalTime(0), total) << "a solved game records no failure";
}

TEST_F(GameplaySceneTest, ALandingUnderThePauseMenuStaysHiddenAndCompletesNothing) {
    SceneShop::resetAllData();
    for (int i = 0; i < 3; ++i) SceneShop::upgradeItem(3);
    GameplayScene* s = startGame(2, 0, {0, 1, 9, 10});
    untilPlaying(s);
    harness->advance(0.5);
    play(s, 0);
    // Opened while the digit is in flight, so the landing happens under the cover and not before
    // it.
    s->onMenu(nullptr);
    ASSERT_NE(s->getCover(), nullptr);
    harness->advance(4);
    auto* landed = dynamic_cast<SmartDigital*>(s->getGridPanel()->digitalItem(0, 0));
    ASSERT_NE(landed, nullptr) << "the flight lands";
    // One glyph is for the normal look and one for the highlighted. Neither may be visible,
    // whether it is hidden itself, by a parent, or by zero opacity.
    for (gv::Node* glyph : std::vector<gv::Node*>{landed->normalGlyph(), landed->highlightedGlyph()})
        EXPECT_TRUE(!harness->isShown(glyph) || glyph->getOpacity() == 0) << "the board stays hidden";
    EXPECT_EQ(s->getPlaySudoku()->getData()[0][1], 0) << "no autofill under the menu";
    EXPECT_EQ(effectCount("box_open.mp3"), 0);
    EXPECT_EQ(PuzzlesData::create(2)->getCompletedCount(0), 0);

    // Play resumes: the digit fades in with the rest, autofill fills the box, the board completes.
    s->onContinue(nullptr);
    harness->advance(0.4);
    EXPECT_TRUE(harness->isShown(landed->normalGlyph()) || harness->isShown(landed->highlightedGlyph()));
    // Which of the two glyphs shows depends on the selected digit, so the stronger opacity counts.
    // More than 200 of 255 means that the fade is nearly done.
    EXPECT_GT(std::max(landed->normalGlyph()->getOpacity(), landed->highlightedGlyph()->getOpacity()), 200);
    harness->advance(4);
    EXPECT_EQ(s->getShownSudoku()->getData()[0][1], 3);
    EXPECT_EQ(effectCount("box_open.mp3"), 1);
}

// A host that counts the full-screen advertisements asked of it.
class AdCountingHost : public Host {
  public:
    // Raises the shared counter on a void call and gives neutral answers to the other two kinds.
    // The counter belongs to the test and has to outlive the host.
    struct Method : HostStaticMethod {
        explicit Method(int* calls) : calls(calls) {}
        void callVoid() override { ++*calls; }
        int callInt() override { return 0; }
        bool callBooleanWithInt(int) override { return false; }
        int* calls;
    };
    explicit AdCountingHost(int* calls) : calls(calls) {}
    std::unique_ptr<HostStaticMethod> findStaticMethod(const std::string&, const std::string& name,
                                                       const std::string&) override {
        // Null stands for a method this host does not have, so requests under other names are not
        // counted.
        if (name != "showFullAd") return nullptr;
        return std::make_unique<Method>(calls);
    }
    int* calls;
};

TEST_F(GameplaySceneTest, TheBottomPanelAsksTheHostForAnAdOnceEnoughWasPlayed) {
    struct Case {
        int playedBefore;
        int ads;
    };
    for (Case c : {Case{0, 0}, Case{1200, 1}}) {
        SCOPED_TRACE(c.playedBefore);
        int calls = 0;
        GameplayScene* s = startGame(0, 0, {0, 10, 20, 30});
        Host::install(std::make_unique<AdCountingHost>(&calls));
        // Added in seconds on top of what is stored. With 0 the pause menu asks for no
        // advertisement, with 1200 for exactly one.
        PuzzlesData::addTotalGameTime(c.playedBefore);
        untilPlaying(s);
        harness->advance(0.5);
        s->onMenu(nullptr);
        harness->advance(1);
        EXPECT_EQ(calls, c.ads);
        // The host points at calls, which ends with this pass of the loop, so it is taken out
        // before that and before the scene goes.
        Host::install(nullptr);
        harness.reset();
    }
}

TEST_F(GameplaySceneTest, AResumeWithoutAReadableBoardStartsTheLevelAfresh) {
    enum Damage { None, NoBoard, NoAnswer, CellOutOfRange, ShortAnswer, FullBoard, HugeTime };
    for (Damage damage : {None, NoBoard, NoAnswer, CellOutOfRange, ShortAnswer, FullBoard, HugeTime}) {
        SCOPED_TRACE(damage);
        // A saved game of chapter 1 level 2, as the screen wrote it before its files had
        // generations (plain file names, no "mSavedGeneration").
        auto& store = gv::SettingsStore::shared();
        store.removeKey("mSavedGeneration");
        store.setIntegerForKey("mChapter", 1);
        store.setIntegerForKey("mLevel", 2);
        store.setDoubleForKey("mTimepast", 42.5);
        store.setIntegerForKey("mErrorCount", 1);
        store.setBoolForKey("OldGameKey", true);
        int solved[81], board[81];
        for (int i = 0; i < 81; ++i) solved[i] = board[i] = kSolved[i] - '0';
        board[0] = board[1] = board[2] = 0;
        SudokuData* answer = DataUtils::convertData(solved);
        SudokuData* play = DataUtils::convertData(board);
        ASSERT_TRUE(BoardFiles::saveBoard("OldGameDataKey", play->getData()));
        ASSERT_TRUE(BoardFiles::saveBoard("OldGameAnswerKey", answer->getData()));
        // Marks on a blank cell and on a filled one.
        BoardFiles::Marks marks{};
        marks[BoardFiles::markIndex(4, 0, 1)] = 1;
        marks[BoardFiles::markIndex(4, 0, 5)] = 1;
        ASSERT_TRUE(BoardFiles::saveMarks("OldGameAlterKey", marks));
        std::string dataPath = BoardFiles::pathFor("OldGameDataKey");
        std::string answerPath = BoardFiles::pathFor("OldGameAnswerKey");
        if (damage == NoBoard) std::remove(dataPath.c_str());
        if (damage == NoAnswer) std::remove(answerPath.c_str());
        if (damage == CellOutOfRange) {
            play->getData()[8][8] = 10;
            ASSERT_TRUE(BoardFiles::saveBoard("OldGameDataKey", play->getData()));
        }
        if (damage == FullBoard) {
            ASSERT_TRUE(BoardFiles::saveBoard("OldGameDataKey", answer->getData()));
        }
        if (damage == HugeTime) store.setDoubleForKey("mTimepast", 1e10);
        if (damage == ShortAnswer) {
            std::string bytes = BoardFiles::encodeBoard(*BoardFiles::loadBoard("OldGameAnswerKey"));
            ASSERT_TRUE(gv::FileUtils::writeFileAtomic(answerPath, bytes.data(), 100));
        }
        logs.clear();

        FixedGameplayScene::blanks = {0, 10, 20, 30};
        start(gv::Size(360, 640));
        auto* s = gv::createObject<FixedGameplayScene>(true);
        harness->run(s);
        EXPECT_EQ(s->isResumed(), damage == None);
        EXPECT_EQ(s->getChapter(), 1);
        EXPECT_EQ(s->getLevel(), 2);
        if (damage == None) {
            EXPECT_NEAR(s->getElapsed(), 42.5, 0.01);
            EXPECT_EQ(s->getPlaySudoku()->getBlankCount(), 3);
            EXPECT_TRUE(s->getGridPanel()->hasAlternative(4, 0, 1));
            EXPECT_FALSE(s->getGridPanel()->hasAlternative(4, 0, 5)) << "a mark on a filled cell";
        } else {
            EXPECT_FALSE(store.getBoolForKey("OldGameKey", true));
            EXPECT_TRUE(logs.contains("saved game dropped"));
            EXPECT_EQ(s->getErrorCount(), 0);
            EXPECT_EQ(s->getPlaySudoku()->getBlankCount(), 4) << "the level's own puzzle";
            untilPlaying(s);
            EXPECT_LT(s->getElapsed(), 1);
            EXPECT_TRUE(s->validate());
        }
        harness.reset();
    }
}

}  // namespace

// Solving the last level of chapter 1 opens the shop: the result's shop button lights up and
// leads there, with no "finish chapter 1" notice.
TEST_F(GameplaySceneTest, TheLastLevelOfChapterOneOpensTheShopFromTheResult) {
    PuzzlesData* data = PuzzlesData::create(0);
    data->unlock();
    int last = data->getLevelCount() - 1;
    for (int level = 0; level < last; ++level) data->passPuzzle(level, 40, 3, 60);
    GameplayScene* s = startGame(0, last, {0});
    untilPlaying(s);
    solveIn(s, {0}, 30);
    ASSERT_TRUE(PuzzlesData::create(0)->isCompleted());
    gv::Node* shop = s->getShopItem();
    ASSERT_NE(shop, nullptr);
    harness->advance(2);
    harness->tapNode(shop);
    harness->advance(0.1);
    for (gv::Node* n :
         harness->findAllIf([](gv::Node* n) { return dynamic_cast<gv::LabelTTF*>(n) != nullptr; }))
        EXPECT_NE(static_cast<gv::LabelTTF*>(n)->getString(), localizedString("Unlock Shop"));
    harness->advance(1.5);
    gv::Scene* now = gv::Director::sharedDirector()->getRunningScene();
    if (auto* t = dynamic_cast<gv::TransitionScene*>(now)) now = t->getInScene();
    EXPECT_NE(dynamic_cast<SceneShop*>(now), nullptr);
}

// The board in play (digits in flight, pencil marks, the dimmed background) looks the same with
// translucent fills drawn as copies of a tile as with the renderer's own fill: no channel of any
// pixel more than two levels apart.
TEST_F(GameplaySceneTest, TheBoardLooksTheSameWithFillsDrawnByCopy) {
    GameplayScene* s = startGame(1, 0, {0, 1, 2, 10, 11, 12, 20, 30, 40, 50, 60, 70, 80});
    untilPlaying(s);
    play(s, 0);
    play(s, 40);
    // Short enough for both digits to be still on their way, so moving glyphs are part of the
    // picture.
    harness->advance(0.1);
    gv::Renderer* r = gv::Director::sharedDirector()->getRenderer();
    ASSERT_TRUE(r->getFillsByCopy());
    gv::Harness::Image copied = harness->capture();
    // No time is advanced between the captures, so the way fills are drawn is the only difference
    // between the two pictures.
    r->setFillsByCopy(false);
    gv::Harness::Image filled = harness->capture();
    // Put back before the first assertion, so a failure cannot leave the renderer in the other
    // mode. The equal sizes then make one index valid for both pictures.
    r->setFillsByCopy(true);
    ASSERT_EQ(copied.argb.size(), filled.argb.size());
    int worst = 0;
    size_t differing = 0;
    for (size_t i = 0; i < copied.argb.size(); ++i) {
        bool differs = false;
        for (int shift = 0; shift < 32; shift += 8) {
            // Compares one 8-bit channel at a time, as a difference of the whole 32-bit value
            // would weigh channels unequally. For instance 0x10 against 0x12 gives 2 and passes,
            // 0x13 gives 3 and fails.
            int d = std::abs(static_cast<int>((copied.argb[i] >> shift) & 0xff) -
                             static_cast<int>((filled.argb[i] >> shift) & 0xff));
            worst = std::max(worst, d);
            differs = differs || d > 0;
        }
        differing += differs;
    }
    EXPECT_LE(worst, 2);
    std::printf("pixels differing: %zu of %zu, by at most %d\n", differing, copied.argb.size(), worst);
}

// A solve that cannot be written (the settings folder taken) shows no record or prize as won but
// that it is not kept, and the player is told once however many results fail.
TEST_F(GameplaySceneTest, AResultThatCannotBeWrittenShowsThatItIsNotKept) {
    const std::vector<int> cells = {0, 10, 20, 40, 80};
    ASSERT_TRUE(gv::SettingsStore::shared().flush());
    std::filesystem::remove(dir.path() + "settings.plist");
    std::filesystem::create_directories(dir.path() + "settings.plist/keep");
    for (int game = 0; game < 2; ++game) {
        GameplayScene* s = game == 0 ? startGame(0, 0, cells) : gv::createObject<FixedGameplayScene>();
        if (game == 1) {  // the same run plays the level again
            s->reset(0, 0);
            harness->run(s);
        }
        untilPlaying(s);
        solveIn(s, cells, 100);
        harness->advance(4);
        EXPECT_TRUE(harness->findLabel(localizedString("Cannot Save"))) << game;
        EXPECT_FALSE(harness->findLabel(localizedString("New Record"))) << game;
        EXPECT_FALSE(harness->findLabel(" x 3")) << "no prize shown as won";
        EXPECT_EQ(effectCount("diamond.mp3"), 0);
        EXPECT_EQ(SceneShop::diamondCount(), 0);
    }
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, localizedString("Cannot Save"));
    EXPECT_EQ(boxes.boxes()[0].text, localizedString("Cannot Write Tip"));
}

namespace {

// A kill at any moment of play loses at most the move in flight: each move is on disk at the end
// of its frame, without leaving the screen, and the pause menu keeps the clock as it stopped.
TEST_F(GameplaySceneTest, EveryMoveIsKeptAtTheEndOfItsFrame) {
    GameplayScene* s = startGame(1, 2, {0, 10, 20, 30, 40, 50, 60, 70});
    untilPlaying(s);
    EXPECT_FALSE(SavedClassicGame::load(Profile::current())) << "nothing played, nothing kept yet";
    struct Step {
        const char* move;
        std::function<void()> make;
        std::function<void(const SavedClassicGame&)> check;
    };
    const Step steps[] = {
        {"a placement", [&] { play(s, 0); },
         [&](const SavedClassicGame& g) { EXPECT_EQ(g.play[0], kSolved[0] - '0'); }},
        {"a miss", [&] { miss(s, 10); }, [](const SavedClassicGame& g) { EXPECT_EQ(g.errorCount, 1); }},
        {"a mark",
         [&] {
             s->getDigitalsPanel()->switchBase();
             s->onFillAlternative(4, 7, 7);
         },
         [](const SavedClassicGame& g) {
             EXPECT_EQ(g.marks[BoardFiles::markIndex(4, 7, 7)], 1);
             EXPECT_TRUE(g.usedPencil);
         }},
        {"a hint", [&] { s->onFind(nullptr); }, [](const SavedClassicGame& g) { EXPECT_EQ(g.findCount, 2); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.move);
        step.make();
        harness->step();
        std::optional<SavedClassicGame> saved = SavedClassicGame::load(Profile::current());
        ASSERT_TRUE(saved);
        step.check(*saved);
        harness->advance(1);
    }
    s->onMenu(nullptr);
    ASSERT_NE(s->getCover(), nullptr);
    std::optional<SavedClassicGame> saved = SavedClassicGame::load(Profile::current());
    ASSERT_TRUE(saved);
    EXPECT_NEAR(saved->elapsed, s->getElapsed(), 0.001) << "the pause menu keeps the clock";
}

}  // namespace
