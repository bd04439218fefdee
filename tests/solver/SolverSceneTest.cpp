/*
 * Follows the solver screen from a typed puzzle to its outcome: the message, the charge, the
 * digits filled in, and what is left after going back, clearing or moving on to custom play.
 * openSolver() stores puzzle, level and balance before it creates the screen, and pressSolve()
 * only makes the press, so a test runs further frames before it reads the outcome. The typed
 * puzzle is read from getPlaySudoku() and the visible board from getShownSudoku(), while the saved
 * board file carries the puzzle from one screen to the next. The last test checks the rule table
 * alone, without a screen.
 */
#include <gtest/gtest.h>

#include "SolverFixture.h"
#include "base/SettingsStore.h"
#include "base/controls/LabelShadow.h"
#include "core/Director.h"
#include "model/Solution.h"
#include "model/Sudoku.h"
#include "rules/BoardFiles.h"
#include "rules/SolverRules.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/panels/SmartDigital.h"
#include "scene/shop/SceneShop.h"
#include "scene/solver/ScenePlayCustom.h"
#include "scene/solver/SceneSupercomputer.h"
#include "services/GameColors.h"
#include "services/PellinUtility.h"
#include "text/LocalizedString.h"

using gvtest::cellsOf;
using gvtest::kHardAnswer;
using gvtest::kHardPuzzle;
using gvtest::kSolvedGrid;

namespace {

// The success colour: a deep green that reads on the dimmed paper.
const gv::Color3B kGreen(0, 80, 25);

// Each unit collects its digits as bits, 5 as 1 << 5. Nine cells reach 0x3fe, bits 1 to 9, only
// when they hold nine different digits; a blank sets bit 0 and so fails the grid.
bool validGrid(const std::vector<int>& cells) {
    for (int i = 0; i < 9; ++i) {
        int row = 0, column = 0, box = 0;
        for (int j = 0; j < 9; ++j) {
            row |= 1 << cells[i * 9 + j];
            column |= 1 << cells[j * 9 + i];
            // Cell j of box i: for i = 4 and j = 5 the row is 3 + 1 = 4 and the column 3 + 2 = 5,
            // so index 41.
            box |= 1 << cells[(i / 3 * 3 + j / 3) * 9 + i % 3 * 3 + j % 3];
        }
        if (row != 0x3fe || column != 0x3fe || box != 0x3fe) return false;
    }
    return true;
}

class SolverSceneTest : public gvtest::SolverTest {};

// The outcomes of a solve: message, charge, what is filled in.
TEST_F(SolverSceneTest, OutcomesShowTheirMessageChargeAndResult) {
    std::string twoFives = std::string("55") + std::string(79, '.');
    std::string almost = kSolvedGrid;
    // Levels 0 and 1 pay 5 for a solve, so 7 becomes 2, and level 2 pays nothing. Finding no
    // solution costs the same as finding one.
    struct Case {
        const char* name;
        std::string puzzle;
        int level, balance;
        int outcome;
        int balanceAfter;
        std::string answer;  // the board after the solve ("" when nothing is filled)
    } cases[] = {
        {"one solution, level 2 never pays", kHardPuzzle, 2, 0, Sudoku::RESULT_UNIQUE, 0, kHardAnswer},
        {"one solution, level 1 pays", kHardPuzzle, 1, 7, Sudoku::RESULT_UNIQUE, 2, kHardAnswer},
        {"two equal digits in a row", twoFives, 1, 5, Sudoku::RESULT_NONE, 0, ""},
        {"a complete valid grid", kSolvedGrid, 0, 5, Sudoku::RESULT_UNIQUE, 0, kSolvedGrid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneSupercomputer* s = openSolver(c.puzzle, c.level, c.balance);
        // Copied before the solve, to tell givens from solved digits afterwards and to check that
        // a puzzle without a solution leaves the board as typed.
        std::vector<int> typed = cellsOf(s->getPlaySudoku()->getData());
        EXPECT_EQ(typed, cellsOf(c.puzzle));
        pressSolve(s);
        EXPECT_TRUE(s->isSolved());
        EXPECT_EQ(s->getMenuCover(), nullptr);
        // The test has run no frame since the press, so the message still announces the work;
        // outcome and charge are read after the two steps below.
        EXPECT_EQ(s->getMessageLabel()->getString(), localizedString("Processing..."));
        harness->step();
        harness->step();
        EXPECT_EQ(s->getOutcome(), c.outcome);
        EXPECT_EQ(SceneShop::diamondCount(), c.balanceAfter);
        // Lets the digits arrive and the rating take its place in the message before either is
        // checked.
        settle();
        if (c.outcome == Sudoku::RESULT_UNIQUE) {
            EXPECT_STREQ(s->resultString(), "Valid Puzzle");
            EXPECT_GE(s->getRating(), 0);
            EXPECT_EQ(s->getMessageLabel()->getString(), PellinUtility::ratingString(s->getRating()));
            EXPECT_EQ(s->getMessageLabel()->getColor(), kGreen);
            EXPECT_TRUE(logs.contains("flurry event: Puzzle Solver Result"));
        } else {
            EXPECT_STREQ(s->resultString(), "No Solution");
            EXPECT_EQ(s->getMessageLabel()->getString(), localizedString("No Solution"));
            EXPECT_EQ(s->getMessageLabel()->getColor(), COLOR_DEEP_RED);
        }
        // A grid with nothing left to solve is rated exactly 0, and the message is the text for
        // that rating.
        if (c.puzzle == kSolvedGrid) {
            EXPECT_FLOAT_EQ(s->getRating(), 0.0f);
            EXPECT_EQ(s->getMessageLabel()->getString(), PellinUtility::ratingString(0));
        }
        std::vector<int> shown = cellsOf(s->getShownSudoku()->getData());
        EXPECT_EQ(shown, c.answer.empty() ? typed : cellsOf(c.answer));
        // Givens grey, solved digits normal.
        if (!c.answer.empty() && c.puzzle != kSolvedGrid) {
            // Only cells blank in the typed puzzle have their state checked, but a digit must
            // stand in all 81. The complete grid is left out above, as it has no solved digits.
            GridPanel* g = s->getGridPanel();
            for (int i = 0; i < 81; ++i) {
                SmartDigital* d = g->digitalAt(i / 9, i % 9);
                ASSERT_NE(d, nullptr);
                if (typed[i] == 0) {
                    EXPECT_TRUE(d->getNormalState()) << i;
                }
            }
        }
        harness.reset();
    }
}

TEST_F(SolverSceneTest, AnEmptyBoardShowsTwoSolutionsMarkedWhereTheyDifferAndCostsFive) {
    SceneSupercomputer* s = openSolver(std::string(81, '.'), 1, 12);
    pressSolve(s);
    harness->step();
    harness->step();
    EXPECT_EQ(s->getOutcome(), Sudoku::RESULT_MULTI);
    EXPECT_EQ(s->getMessageLabel()->getString(), localizedString("Multi Solutions"));
    EXPECT_EQ(s->getMessageLabel()->getColor(), COLOR_DEEP_RED);
    EXPECT_EQ(SceneShop::diamondCount(), 7);
    EXPECT_TRUE(logs.contains("flurry event: Puzzle Solver  5"));
    ASSERT_NE(s->getSecondGridPanel(), nullptr);
    settle(5);
    int*** slots = s->getSolverSudoku()->getSolution()->solutions();
    // Slot 0 is what the main board shows, slot 1 what the second board shows.
    std::vector<int> a = cellsOf(slots[0]), b = cellsOf(slots[1]);
    EXPECT_TRUE(validGrid(a));
    EXPECT_TRUE(validGrid(b));
    EXPECT_NE(a, b);
    EXPECT_EQ(cellsOf(s->getShownSudoku()->getData()), a);
    int differing = 0;
    for (GridPanel* view : {s->getGridPanel(), s->getSecondGridPanel()}) {
        for (int i = 0; i < 81; ++i) {
            SmartDigital* d = view->digitalAt(i / 9, i % 9);
            ASSERT_NE(d, nullptr) << i;
            EXPECT_EQ(d->getNumber(), view == s->getGridPanel() ? a[i] : b[i]);
            // Normal state marks agreement: a cell where both solutions hold the same digit is
            // normal in both views, one where they differ is normal in neither.
            EXPECT_EQ(d->getNormalState(), a[i] == b[i]) << i;
            differing += a[i] != b[i];
        }
    }
    EXPECT_GT(differing, 0);
    // One above the other, at the same smaller scale, the picker gone below.
    GridPanel* top = s->getGridPanel();
    GridPanel* bottom = s->getSecondGridPanel();
    EXPECT_LT(top->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(top->getScale(), bottom->getScale());
    EXPECT_GT(top->getPositionY(), bottom->getPositionY());
    // Centre plus half the height is the picker's top edge, which must lie at the bottom edge of
    // the screen or below it, with 1 unit of tolerance.
    EXPECT_LE(s->getDigitalsPanel()->getPositionY() + s->getDigitalsPanel()->getContentSize().height / 2,
              1.0f);
}

TEST_F(SolverSceneTest, WithoutTheDiamondsTheSolveDoesNothing) {
    // The price is 5 at levels 0 and 1, so 4 is refused and exactly 5 is enough; level 2 solves
    // with nothing.
    struct Case {
        int level, balance;
        bool solves;
    } cases[] = {{1, 4, false}, {0, 4, false}, {1, 5, true}, {2, 0, true}};
    for (Case c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " balance " << c.balance);
        SceneSupercomputer* s = openSolver(kHardPuzzle, c.level, c.balance);
        pressSolve(s);
        harness->advance(0.2);
        EXPECT_EQ(s->isSolved(), c.solves);
        EXPECT_EQ(SceneShop::diamondCount(),
                  c.solves ? c.balance - SolverRules::solvePrice(c.level) : c.balance);
        if (!c.solves) {
            EXPECT_NE(s->getMenuCover(), nullptr);
            ASSERT_NE(s->getNotEnoughDiamondLabel(), nullptr);
            EXPECT_TRUE(s->getNotEnoughDiamondLabel()->isVisible());
        }
        harness.reset();
    }
}

TEST_F(SolverSceneTest, LeavingAfterASolveAndComingBackShowsTheTypedPuzzleUnsolved) {
    SceneSupercomputer* s = openSolver(std::string(81, '.'), 2);
    // Type two digits by taps: pick 7, tap a cell; pick 3, tap another.
    tapDigit(s->getDigitalsPanel(), 7);
    tapCell(s->getGridPanel(), 4, 4);
    tapDigit(s->getDigitalsPanel(), 3);
    tapCell(s->getGridPanel(), 0, 8);
    settle(2);
    std::vector<int> typed(81, 0);
    typed[4 * 9 + 4] = 7;
    typed[8] = 3;
    EXPECT_EQ(cellsOf(s->getShownSudoku()->getData()), typed);
    pressSolve(s);
    settle(3);
    ASSERT_TRUE(s->isSolved());
    s->onBack();
    harness->advance(2);
    EXPECT_EQ(runningSolver(), nullptr);
    // The file must hold the two typed digits, and not the solution that was on the board when the
    // screen was left.
    auto saved = BoardFiles::loadBoard(SolverRules::kDataFile);
    ASSERT_TRUE(saved);
    for (int i = 0; i < 81; ++i) EXPECT_EQ((*saved)[i], typed[i]) << i;
    // Created directly, because openSolver() would save a board of its own over the one under
    // test.
    harness->run(SceneSupercomputer::create());
    harness->advance(1);
    SceneSupercomputer* again = runningSolver();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isSolved());
    EXPECT_EQ(cellsOf(again->getShownSudoku()->getData()), typed);
    EXPECT_TRUE(SceneSupercomputer::hasEntered());
}

TEST_F(SolverSceneTest, ClearLeavesAnEmptyBoardAlsoAfterARestart) {
    SceneSupercomputer* s = openSolver(kHardPuzzle, 2);
    s->onMenu(nullptr);
    harness->advance(0.5);
    s->onClear(nullptr);
    harness->advance(2);
    SceneSupercomputer* fresh = runningSolver();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, s);
    EXPECT_EQ(cellsOf(fresh->getPlaySudoku()->getData()), std::vector<int>(81, 0));
    // The application restarts: a new engine, the settings read again from the file.
    harness.reset();
    restartProfile();
    start(gv::Size(360, 640));
    // Again without openSolver(), so that its save cannot replace what the clear left behind.
    harness->run(SceneSupercomputer::create());
    harness->advance(1);
    ASSERT_NE(runningSolver(), nullptr);
    EXPECT_EQ(cellsOf(runningSolver()->getPlaySudoku()->getData()), std::vector<int>(81, 0));
}

TEST_F(SolverSceneTest, TwoRemovalsFlyBackTogetherAndTheSolveWaitsForBoth) {
    std::string two = std::string(81, '.');
    two[0] = '1';
    two[40] = '2';
    SceneSupercomputer* s = openSolver(two, 2);
    DigitalsPanel* picker = s->getDigitalsPanel();
    int ones = picker->digitalCount(1), twos = picker->digitalCount(2);
    tapCell(s->getGridPanel(), 0, 0);
    // With one frame between the taps, the second digit sets off while the first is still in
    // flight.
    harness->step();
    tapCell(s->getGridPanel(), 4, 4);
    EXPECT_EQ(s->getPendingMoves(), 2);
    // The player's grid loses the digits at the tap; the picker regains them only on arrival.
    EXPECT_EQ(s->getPlaySudoku()->getData()[0][0], 0);
    EXPECT_EQ(s->getPlaySudoku()->getData()[4][4], 0);
    EXPECT_EQ(picker->digitalCount(1), ones) << "the picker takes it back on arrival";
    // pressSolve() itself runs half a second, and digits are still pending after it, so the press
    // starts no solve.
    pressSolve(s);
    harness->step();
    EXPECT_FALSE(s->isSolved()) << "digits still on their way back";
    settle(2);
    EXPECT_EQ(s->getPendingMoves(), 0);
    EXPECT_EQ(picker->digitalCount(1), ones + 1);
    EXPECT_EQ(picker->digitalCount(2), twos + 1);
    EXPECT_EQ(s->getGridPanel()->digitalItem(0, 0), nullptr);
    // With nothing pending, the same request goes through.
    s->onSolver(nullptr);
    EXPECT_TRUE(s->isSolved());
    EXPECT_TRUE(s->validate());
}

TEST_F(SolverSceneTest, PlayHandsTheTypedPuzzleToCustomPlay) {
    SceneSupercomputer* s = openSolver(kHardPuzzle, 2);
    s->onMenu(nullptr);
    harness->advance(0.5);
    s->onPlay(nullptr);
    harness->advance(2);
    ScenePlayCustom* custom = runningCustom();
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(cellsOf(custom->getPlaySudoku()->getData()), cellsOf(kHardPuzzle));
    // Its back leads to the solver again, which still holds the puzzle.
    custom->onBack();
    harness->advance(2);
    ASSERT_NE(runningSolver(), nullptr);
    EXPECT_EQ(cellsOf(runningSolver()->getPlaySudoku()->getData()), cellsOf(kHardPuzzle));
}

TEST(SolverRulesTest, OutcomeTableAndPrices) {
    // Results 0, 1 and 2 are answers and are charged, also when the answer is no solution or more
    // than one; 10 and 9 are errors that bring neither a charge nor analytics.
    struct Case {
        int result;
        const char* message;
        const char* text;
        bool error, analytics, charged;
    } cases[] = {
        {0, "No Solution", "No Solution", true, true, true},
        {1, "Rating...", "Valid Puzzle", false, true, true},
        {2, "Multi Solutions", "Multi Solutions", true, true, true},
        {10, "Timeout", "Timeout", true, false, false},
        {9, "Unknow Error", "Unknow Error", true, false, false},
    };
    for (const Case& c : cases) {
        SolverRules::Outcome o = SolverRules::outcomeFor(c.result);
        // Message and result text differ only for result 1, whose message is a placeholder until
        // the rating is known.
        EXPECT_STREQ(o.messageKey, c.message);
        EXPECT_STREQ(SolverRules::resultString(c.result), c.text);
        EXPECT_EQ(o.error, c.error);
        EXPECT_EQ(o.analytics, c.analytics);
        EXPECT_EQ(o.charged, c.charged);
    }
    EXPECT_EQ(SolverRules::outcomeFor(9).next, SolverRules::Next::Assert);
    // One below the price is refused, the price itself is accepted.
    EXPECT_FALSE(SolverRules::canStartSolve(1, 4));
    EXPECT_TRUE(SolverRules::canStartSolve(1, 5));
    EXPECT_TRUE(SolverRules::canStartSolve(2, 0));
}

}  // namespace
