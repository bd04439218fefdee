/*
 * Plays custom puzzles by taps, keys and simulated time, and checks what becomes of the digits,
 * the verdict and the pause menu. play() starts the screen on a puzzle and place() sends a digit
 * to a cell; its flight and what follows happen only as the test advances the harness.
 * getPlaySudoku() is the player's grid, while getShownSudoku() tells which digits have landed. A
 * test with several cases resets the harness after each one, so that play() starts afresh.
 */
#include <gtest/gtest.h>

#include "SolverFixture.h"
#include "base/SettingsStore.h"
#include "base/controls/SimpleLayerCover.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "scene/ScreenRouter.h"
#include "scene/gameplay/GameplayScene.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/panels/SmartDigital.h"
#include "scene/solver/ScenePlayCustom.h"
#include "text/LocalizedString.h"

using gvtest::cellsOf;
using gvtest::kSolvedGrid;

namespace {

class CustomPlayTest : public gvtest::SolverTest {
  protected:
    // Custom play of the puzzle (row-major text), running with play begun.
    ScenePlayCustom* play(const std::string& puzzle) {
        start(gv::Size(360, 640));
        std::vector<int> cells = cellsOf(puzzle);
        int** grid = DataUtils::createData();
        for (int i = 0; i < 81; ++i) grid[i / 9][i % 9] = cells[i];
        gv::Scene* scene = ScreenRouter::customPlay(grid);
        // customPlay() must have taken what it needs from the grid by now, since the scene runs
        // only after the grid is gone.
        DataUtils::destroyData(grid);
        harness->run(scene);
        harness->advance(1);
        auto* s = runningCustom();
        EXPECT_NE(s, nullptr);
        EXPECT_FALSE(s->isPaused()) << "the clock runs from the start";
        return s;
    }
    // Places digit in the cell by a tap on the picker and a tap on the cell.
    void place(ScenePlayCustom* s, int row, int column, int digit) {
        // The digit is picked first, because the tap on the cell places the picked one. Nothing
        // waits here, so the digit is still on its way when this returns.
        tapDigit(s->getDigitalsPanel(), digit);
        tapCell(s->getGridPanel(), row, column);
    }
};

TEST_F(CustomPlayTest, ACompletionIsJudgedByValidityAlone) {
    std::string solved = kSolvedGrid;
    // Rows 0 and 1 swapped: a second valid completion of the puzzle with those rows blank.
    std::string swappedRows = solved.substr(9, 9) + solved.substr(0, 9) + solved.substr(18);
    // Columns 2 and 3 swapped: rows and columns still hold 1 to 9, boxes repeat digits.
    std::string swappedColumns = solved;
    // Columns 2 and 3 lie on either side of a box border, so the swap moves digits between boxes.
    // The blanks of the failing case are these two columns, from 2 and 3 up to 74 and 75, which
    // leaves the misplaced digits to the player.
    for (int r = 0; r < 9; ++r) std::swap(swappedColumns[r * 9 + 2], swappedColumns[r * 9 + 3]);
    struct Case {
        const char* name;
        std::vector<int> blanks;
        std::string completion;
        bool success;
    } cases[] = {
        {"several solutions, the other one",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
         swappedRows,
         true},
        {"several solutions, the stored one",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
         solved,
         true},
        {"a box repeats",
         {2, 3, 11, 12, 20, 21, 29, 30, 38, 39, 47, 48, 56, 57, 65, 66, 74, 75},
         swappedColumns,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string puzzle = c.completion;
        // The givens come from the completion itself; with rows 0 and 1 blank, both valid cases
        // start from the same puzzle.
        for (int i : c.blanks) puzzle[i] = '.';
        ScenePlayCustom* s = play(puzzle);
        for (int i : c.blanks) {
            place(s, i / 9, i % 9, c.completion[i] - '0');
            harness->advance(0.2);
        }
        // Time for the last digit to land and for the verdict, which comes a while after the grid
        // is full.
        harness->advance(3);
        EXPECT_EQ(cellsOf(s->getShownSudoku()->getData()), cellsOf(c.completion));
        EXPECT_EQ(s->isCompleted(), c.success);
        EXPECT_EQ(s->isPaused(), c.success) << "play goes on after a failure";
        EXPECT_NE(harness->findLabel(localizedString(c.success ? "Custom Success" : "Custom Failed")),
                  nullptr);
        EXPECT_EQ(s->getCover(), nullptr) << "no result screen";
        // The units that break the rules are lit: the swapped columns break the six boxes they
        // cross, and no row or column.
        auto lit = [&] {
            return harness
                ->findAllIf([](gv::Node* n) { return n->getTag() == -3 && n->getDisplayedOpacity() > 100; },
                            s->getGridPanel())
                .size();
        };
        // Six is three bands of boxes times the two box columns that columns 2 and 3 belong to.
        EXPECT_EQ(lit(), c.success ? 0u : 6u);
        EXPECT_EQ(s->showsBrokenUnits(), !c.success);
        if (!c.success) {
            // The player corrects the grid: a placed digit flies back, a given stays.
            int i = c.blanks[0];
            tapCell(s->getGridPanel(), i / 9, i % 9);
            tapCell(s->getGridPanel(), 0, 0);
            harness->advance(1);
            EXPECT_EQ(lit(), 0u) << "the lit units go as the grid changes";
            EXPECT_FALSE(s->showsBrokenUnits());
            EXPECT_EQ(s->getPlaySudoku()->getData()[i / 9][i % 9], 0);
            EXPECT_EQ(s->getPlaySudoku()->getData()[0][0], c.completion[0] - '0');
        }
        harness.reset();
    }
    EXPECT_FALSE(GameplayScene::hasOldGameScene()) << "custom play saves no game";
}

TEST_F(CustomPlayTest, RestartKeepsOnlyTheGivensAndThePauseMenuHidesTheBoard) {
    std::string puzzle = gvtest::kHardPuzzle;
    ScenePlayCustom* s = play(puzzle);
    // Both are the right digits for cells blank in the puzzle, index 1 and index 80; the grid
    // stays far from full, so no verdict comes in between.
    place(s, 0, 1, 6);
    place(s, 8, 8, 6);
    harness->advance(1);
    EXPECT_NE(cellsOf(s->getPlaySudoku()->getData()), cellsOf(puzzle));
    s->onMenu(nullptr);
    harness->advance(0.5);
    EXPECT_TRUE(s->isPaused());
    // digitalAt() gives null for a cell without a digit. A digit can show through either of its
    // two glyphs, so neither may be visible.
    for (int i = 0; i < 81; ++i)
        if (SmartDigital* d = s->getGridPanel()->digitalAt(i / 9, i % 9)) {
            EXPECT_FALSE(harness->isShown(d->normalGlyph()) || harness->isShown(d->highlightedGlyph()))
                << "digit " << i << " shows under the menu";
        }
    s->onRestart(nullptr);
    harness->advance(2);
    ScenePlayCustom* again = runningCustom();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, s);
    EXPECT_EQ(cellsOf(again->getPlaySudoku()->getData()), cellsOf(puzzle));
    EXPECT_EQ(cellsOf(again->getShownSudoku()->getData()), cellsOf(puzzle));
}

// Covers two moments at which the menu can catch the last digit. Still in flight, it lands under
// the menu and the verdict waits until the menu closes; already landed, it is judged under the
// menu. Both end completed and paused.
TEST_F(CustomPlayTest, ThePauseMenuHoldsBackALandingAndAlwaysGivesTheBoardBack) {
    struct Case {
        const char* name;
        double flight;         // seconds between placing the last digit and opening the menu
        bool judgedUnderMenu;  // the full grid's verdict comes while the menu is open
    } cases[] = {
        {"the last digit lands under the menu", 0, false},
        {"the menu opens after it landed, before the verdict", 1, true},
    };
    std::string solved = kSolvedGrid;
    std::string puzzle = solved;
    puzzle[40] = '.';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenePlayCustom* s = play(puzzle);
        auto shownDigits = [&] {
            int shown = 0;
            for (int i = 0; i < 81; ++i)
                if (SmartDigital* d = s->getGridPanel()->digitalAt(i / 9, i % 9))
                    shown += harness->isShown(d->normalGlyph()) || harness->isShown(d->highlightedGlyph());
            return shown;
        };
        place(s, 4, 4, solved[40] - '0');
        harness->advance(c.flight);
        ASSERT_TRUE(harness->pressKey("escape"));  // the pause button
        ASSERT_NE(s->getCover(), nullptr);
        harness->advance(2.5);
        ASSERT_EQ(s->getShownSudoku()->getBlankCount(), 0) << "it landed";
        EXPECT_EQ(shownDigits(), 0) << "the board is hidden under the menu";
        EXPECT_EQ(s->isCompleted(), c.judgedUnderMenu);
        EXPECT_EQ(harness->findLabel(localizedString("Custom Success")) != nullptr, c.judgedUnderMenu);
        harness->advance(1);
        ASSERT_TRUE(harness->pressKey("escape"));  // the menu's close button
        harness->advance(2);
        EXPECT_EQ(s->getCover(), nullptr);
        EXPECT_TRUE(s->isCompleted());
        EXPECT_TRUE(s->isPaused());
        // The two truth values must differ: a verdict that was held back has its message showing
        // by now, while one given under the menu has already lost its message.
        EXPECT_NE(harness->findLabel(localizedString("Custom Success")) != nullptr, c.judgedUnderMenu)
            << "the verdict comes once play goes on";
        EXPECT_EQ(shownDigits(), 81) << "the whole board shows again";
        harness.reset();
    }
}

TEST_F(CustomPlayTest, APlacedDigitComesBackEvenWhenAllNineCopiesAreOnTheBoard) {
    // Cell 0 is the board's only missing 5 (row 0 is the bottom row); cell 1 stays blank.
    std::string solved = kSolvedGrid;
    std::string puzzle = solved;
    // Blank cell 1 keeps the grid from filling up, since a full valid grid would complete the game
    // and pause play before the digit could be taken back.
    puzzle[0] = puzzle[1] = '.';
    ScenePlayCustom* s = play(puzzle);
    place(s, 0, 0, 5);
    settle(1);
    ASSERT_EQ(s->getShownSudoku()->getData()[0][0], 5);
    // The picker counts the copies still to be placed: 0 with nine 5s on the board, 1 again once
    // this one returns.
    ASSERT_EQ(s->getDigitalsPanel()->digitalCount(5), 0) << "all nine 5s are placed";
    tapCell(s->getGridPanel(), 0, 0);
    settle(1);
    EXPECT_EQ(s->getPlaySudoku()->getData()[0][0], 0) << "taken back";
    EXPECT_EQ(s->getShownSudoku()->getData()[0][0], 0);
    EXPECT_EQ(s->getDigitalsPanel()->digitalCount(5), 1) << "back in the picker";
    // A given 5 stays whatever its count.
    tapCell(s->getGridPanel(), 4, 4);
    settle(1);
    EXPECT_EQ(s->getPlaySudoku()->getData()[4][4], 5);
    EXPECT_EQ(s->getDigitalsPanel()->digitalCount(5), 1);
}

}  // namespace
