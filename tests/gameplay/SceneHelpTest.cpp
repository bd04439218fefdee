/*
 * Runs the help scene in a 360 x 640 window and checks it stage by stage, both hurried along by
 * taps and left to its own clock. A subclass counts the twinkles as they start, and the fixture
 * puts an instance of it on screen for the tests to tap or advance in time. getStage() gives the
 * stage that runs next, so it already reads 1 once stage 0 has run. The last test checks the
 * command line option instead and starts no scene.
 */
#include <gtest/gtest.h>

#include "LaunchOptions.h"
#include "ShellFixture.h"
#include "base/controls/DlgTip.h"
#include "base/controls/LabelArea.h"
#include "base/controls/LayerClip.h"
#include "core/Director.h"
#include "model/Sudoku.h"
#include "scene/gameplay/GameplayScene.h"
#include "scene/gameplay/SceneHelp.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "services/GameColors.h"
#include "text/LocalizedString.h"

namespace {

// Counts the twinkles of each kind as they start.
class CountingHelp : public SceneHelp {
  public:
    int rows = 0, columns = 0, boxes = 0;
    // The comma operator bumps the counter first and then returns the base result unchanged, so
    // counting does not alter the value the scene gets back.
    float twinkRow() override { return ++rows, SceneHelp::twinkRow(); }
    float twinkColumn() override { return ++columns, SceneHelp::twinkColumn(); }
    float twinkGrid() override { return ++boxes, SceneHelp::twinkGrid(); }
};

class SceneHelpTest : public gvtest::ShellTest {
  protected:
    CountingHelp* startHelp() {
        start(gv::Size(360, 640));
        auto* help = gv::createObject<CountingHelp>();
        harness->run(help);
        return help;
    }
    gv::Point middle() {
        gv::Size s = gv::Director::sharedDirector()->getWinSize();
        return gv::Point(s.width / 2, s.height / 2);
    }
    GameplayScene* runningGame() {
        // The cast gives null while a scene of another type is running, so assert on the result
        // before using it.
        return dynamic_cast<GameplayScene*>(gv::Director::sharedDirector()->getRunningScene());
    }
};

TEST_F(SceneHelpTest, TheBoardIsShownAtOnceAtTheTopAndNothingCanBePlayed) {
    CountingHelp* help = startHelp();
    GridPanel* grid = help->getGridPanel();
    EXPECT_FALSE(harness->isShown(help->getDigitalsPanel()));
    int** shown = help->getShownSudoku()->getData();
    for (int i = 0; i < 81; ++i) {
        EXPECT_EQ(shown[i / 9][i % 9], SceneHelp::kBoard[i]) << i;
        // kBoard is flat and row by row: i = 40 is row 4, column 4. A zero there means a blank
        // cell, which must have no glyph at all.
        EXPECT_EQ(grid->digitalAt(i / 9, i % 9) != nullptr, SceneHelp::kBoard[i] != 0) << i;
    }
    gv::Rect board = harness->worldRect(grid);
    gv::Rect content = harness->worldRect(help->getContentLayer());
    EXPECT_GT(board.getMaxY(), content.getMaxY() - 60);
    EXPECT_LT(board.getMaxY(), content.getMaxY());
    gv::Size screen = gv::Director::sharedDirector()->getWinSize();

    // A tap on a blank cell and one where the picker would be only move the stages on.
    harness->tap(grid->convertToWorldSpace(grid->cellCenter(0, 0)));
    harness->tap(gv::Point(screen.width / 2, 40));
    // The scene stood at stage 1 before the two taps, so each tap moved it on by one.
    EXPECT_EQ(help->getStage(), 3);
    // The play board keeps its 21 givens and 60 blanks, which shows that neither tap placed a
    // digit.
    EXPECT_EQ(help->getPlaySudoku()->getBlankCount(), 81 - 21);
    EXPECT_EQ(help->getPlaySudoku()->getData()[0][0], 0);
}

TEST_F(SceneHelpTest, FiveQuickTapsRunEveryStageAndOpenTheFirstLevel) {
    CountingHelp* help = startHelp();
    EXPECT_EQ(help->getStage(), 1) << "stage 0 runs when the entry has finished";
    ASSERT_EQ(help->getTips().size(), 1u);
    for (int tap = 1; tap <= 4; ++tap) {
        harness->tap(middle());
        harness->step();
        EXPECT_EQ(help->getStage(), tap + 1);
    }
    // Each tap cancelled the previous stage's repeats: one twinkle of each kind.
    EXPECT_EQ(help->rows, 1);
    EXPECT_EQ(help->columns, 1);
    EXPECT_EQ(help->boxes, 1);
    const char* keys[] = {"HelpTipTitle", "HelpTip1", "HelpTip2", "HelpTip3", "HelpEndTip"};
    ASSERT_EQ(help->getTips().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        LabelArea* tip = help->getTips()[i];
        EXPECT_EQ(tip->getString(), localizedString(keys[i]));
        EXPECT_TRUE(harness->isShown(tip)) << "earlier tips stay";
        // The end tip, index 4, is left out of the colour check, and below also out of the
        // stacking check because it is placed at the bottom.
        if (i < 4) {
            EXPECT_EQ(tip->getColor(), COLOR_MAIN) << i;
        }
        if (i > 0 && i < 4) {
            LabelArea* above = help->getTips()[i - 1];
            // World y grows upwards, so a tip hangs directly under the previous one when its top
            // meets that one's bottom.
            EXPECT_NEAR(harness->worldRect(tip).getMaxY(), harness->worldRect(above).getMinY(), 1) << i;
        }
    }
    LabelArea* end = help->getTips()[4];
    gv::Rect content = harness->worldRect(help->getContentLayer());
    EXPECT_GT(harness->worldRect(end).getMinY(), content.getMinY());
    EXPECT_LT(harness->worldRect(end).getMinY(), content.getMinY() + 60) << "the end tip sits at the bottom";
    EXPECT_TRUE(harness->findLabel(localizedString("SudokuSolutionTips")));
    EXPECT_GE(effectCount("milestone.mp3"), 1);

    // Stage 4 waits for the fifth tap, which opens chapter 0 level 0 (more taps change nothing).
    harness->advance(5);
    EXPECT_EQ(gv::Director::sharedDirector()->getRunningScene(), help);
    harness->tap(middle());
    harness->tap(middle());
    harness->advance(1.5);
    GameplayScene* game = runningGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getChapter(), 0);
    EXPECT_EQ(game->getLevel(), 0);
    EXPECT_FALSE(game->isResumed());
}

TEST_F(SceneHelpTest, WithoutTapsItReachesTheLastStageAfterNineteenSecondsAndWaits) {
    CountingHelp* help = startHelp();
    struct Moment {
        double at;  // seconds since stage 0
        int stage;  // the stage that runs next
        int rows, columns, boxes;
    };
    // Sampled just before and after each change. Rows start to twinkle at about 7 s and reach
    // three by 10.9 s, columns follow from 11 s and boxes from 15 s, and at 19 s the next stage
    // becomes 5. The sample at 21 s shows that nothing more starts after that.
    const Moment moments[] = {{6.9, 1, 0, 0, 0},  {7.1, 2, 1, 0, 0},  {10.9, 2, 3, 0, 0}, {11.1, 3, 3, 1, 0},
                              {15.1, 4, 3, 3, 1}, {18.9, 4, 3, 3, 3}, {19.1, 5, 3, 3, 3}, {21, 5, 3, 3, 3}};
    double now = 0;
    for (const Moment& m : moments) {
        // advance() takes a duration, not a time of day, so the step from 6.9 to 7.1 advances by
        // 0.2 s.
        harness->advance(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(help->getStage(), m.stage);
        EXPECT_EQ(help->rows, m.rows);
        EXPECT_EQ(help->columns, m.columns);
        EXPECT_EQ(help->boxes, m.boxes);
    }
    EXPECT_EQ(gv::Director::sharedDirector()->getRunningScene(), help);
    EXPECT_EQ(help->getTips().size(), 5u);
}

TEST_F(SceneHelpTest, TheLauncherOptionOpensTheGuidedGame) {
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(parseLaunchOptions({"--help-game"}, options, error)) << error;
    EXPECT_TRUE(options.helpGame);
    LaunchOptions both;
    // The guided game cannot be combined with a choice of level, so parsing must fail.
    EXPECT_FALSE(parseLaunchOptions({"--help-game", "--classic", "0,0"}, both, error));
}

}  // namespace
