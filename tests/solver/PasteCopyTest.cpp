/*
 * Feeds the solver screen through the clipboard and the keyboard, without taps on the board, and
 * checks what arrives. A pasted puzzle is in the play board at once, while the shown board fills
 * only as the digits land, so tests compare the first right away and the second after settling.
 * Text and grid run in opposite row order, which readingOrder evens out. The last test needs no
 * screen and checks how a script line becomes a paste action.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Script.h"
#include "SolverFixture.h"
#include "base/Log.h"
#include "base/controls/DlgTip.h"
#include "model/Sudoku.h"
#include "platform/Clipboard.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/solver/SceneSupercomputer.h"
#include "text/LocalizedString.h"

using gvtest::cellsOf;
using gvtest::kHardPuzzle;

namespace {

// The board's cells in reading order as text shows them: the view's top row (row 8) first.
std::vector<int> readingOrder(int** grid) {
    std::vector<int> cells(81);
    // Text cell 0 is grid[8][0], cell 10 is grid[7][1] and cell 80 is grid[0][8]: rows are
    // flipped, columns are not.
    for (int i = 0; i < 81; ++i) cells[i] = grid[8 - i / 9][i % 9];
    return cells;
}

std::vector<std::string> hardestSample(size_t every) {
    std::ifstream in(std::string(GV_PUZZLE_DATA_DIR) + "/hardest.txt");
    std::vector<std::string> out;
    size_t n = 0;
    for (std::string line; std::getline(in, line); ++n)
        if (line.size() >= 81 && n % every == 0) out.push_back(line.substr(0, 81));
    return out;
}

class PasteCopyTest : public gvtest::SolverTest {
  protected:
    void paste(const std::string& text) {
        harness->clipboard().setText(text);
        // The key only triggers the paste, so the text has to be on the clipboard first.
        harness->key(gv::KeyCode::Paste);
    }
};

TEST_F(PasteCopyTest, HardestPuzzlesSurviveCopyThenPasteWithEveryGivenFlyingIn) {
    std::vector<std::string> puzzles = hardestSample(97);
    ASSERT_GE(puzzles.size(), 15u) << "the shared puzzle collections are needed: " GV_PUZZLE_DATA_DIR;
    SceneSupercomputer* s = openSolver(std::string(81, '.'), 2);
    for (const std::string& puzzle : puzzles) {
        SCOPED_TRACE(puzzle);
        // Blanks go in as zeros and must come out as dots, so the copy is shown to be written from
        // the board and not handed back from the clipboard.
        std::string zeros = puzzle;
        for (char& c : zeros)
            if (c == '.') c = '0';
        paste(zeros);
        EXPECT_EQ(readingOrder(s->getPlaySudoku()->getData()), cellsOf(puzzle));
        // All 81 shown cells are blank here, also when the previous puzzle was on the board, so a
        // paste clears the old digits before the new ones land.
        EXPECT_EQ(Sudoku::blankCount(s->getShownSudoku()->getData()), 81) << "the givens are on their way";
        settle(1.0);
        EXPECT_EQ(readingOrder(s->getShownSudoku()->getData()), cellsOf(puzzle));
        harness->key(gv::KeyCode::Copy);
        std::string copied = harness->clipboard().getText();
        EXPECT_EQ(copied, puzzle);
        // The copied text pasted back gives the same board.
        paste(copied);
        settle(1.0);
        EXPECT_EQ(readingOrder(s->getShownSudoku()->getData()), cellsOf(puzzle));
        EXPECT_TRUE(s->validate());
    }
}

TEST_F(PasteCopyTest, TextThatIsNotAPuzzleIsRefusedWithTheReasonAndTheBoardKept) {
    std::string p = kHardPuzzle;
    // The puzzle has 81 characters, so the first two texts count 80 and 82. The third keeps the
    // length at 81 and puts its first bad character at index 20, counted from 0.
    struct Case {
        std::string text, notice;
    } cases[] = {
        {p.substr(0, 80), gv::format(localizedString("Paste Wrong Count").c_str(), 80)},
        {p + "7", gv::format(localizedString("Paste Wrong Count").c_str(), 82)},
        {p.substr(0, 20) + "abc" + p.substr(23),
         gv::format(localizedString("Paste Bad Character").c_str(), "'a'", 20)},
        {"", localizedString("Paste Empty")},
        {" \n ", localizedString("Paste Empty")},
    };
    // Starting from a full grid means that a refused paste which touched any cell would show as a
    // difference.
    SceneSupercomputer* s = openSolver(gvtest::kSolvedGrid, 2);
    std::vector<int> before = cellsOf(s->getPlaySudoku()->getData());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        paste(c.text);
        EXPECT_EQ(cellsOf(s->getPlaySudoku()->getData()), before);
        EXPECT_EQ(cellsOf(s->getShownSudoku()->getData()), before);
        EXPECT_NE(harness->findLabel(c.notice), nullptr) << c.notice;
        // The notice has to disappear by itself within this time, and the board must still be
        // unchanged then.
        settle(4);
        EXPECT_EQ(cellsOf(s->getShownSudoku()->getData()), before);
        EXPECT_EQ(harness->findLabel(c.notice), nullptr);
    }
}

TEST_F(PasteCopyTest, DigitsArrowsAndDeletionTypeAPuzzleWithoutTheMouse) {
    SceneSupercomputer* s = openSolver(std::string(81, '.'), 2);
    // The cursor starts at the top-left cell; digits move it on in reading order.
    harness->typeDigit(4);
    // Typing the 4 has moved the cursor to column 1, counted from 0, so three steps right reach
    // column 4.
    harness->key(gv::KeyCode::Right);
    harness->key(gv::KeyCode::Right);
    harness->key(gv::KeyCode::Right);
    harness->typeDigit(3);  // fifth cell of the top row
    // The 3 moved the cursor to column 5. Down and Left put it at column 4, right below the 3, so
    // the 6 and the 9 fill columns 4 and 5.
    harness->key(gv::KeyCode::Down);
    harness->key(gv::KeyCode::Left);
    harness->typeDigit(6);  // fourth cell of the second row
    harness->typeDigit(9);
    harness->key(gv::KeyCode::Left);
    settle(1.5);
    std::string expected = std::string("4...3....") + "....69..." + std::string(63, '.');
    EXPECT_EQ(s->boardText(), expected);
    // Deleting leaves the cursor where it is, so Up reaches column 5 of the top row, and one Left
    // from there reaches the 3.
    harness->key(gv::KeyCode::Backspace);  // on the 9
    harness->key(gv::KeyCode::Up);
    harness->key(gv::KeyCode::Delete);  // the cell above the 9 is empty: nothing
    settle(1.5);
    EXPECT_EQ(s->boardText(), std::string("4...3....") + "....6...." + std::string(63, '.'));
    harness->key(gv::KeyCode::Left);
    harness->key(gv::KeyCode::Delete);  // the 3
    settle(1.5);
    EXPECT_EQ(s->boardText(), std::string("4........") + "....6...." + std::string(63, '.'));
    // The deleted 3 is back in the picker, which again holds all nine.
    EXPECT_EQ(s->getDigitalsPanel()->digitalCount(3), 9);
    EXPECT_TRUE(s->validate());
}

TEST(PasteScriptTest, APasteStepCarriesTheRestOfItsLine) {
    std::vector<std::string> errors;
    // Spaces inside the text are kept, spaces around it and the trailing comment are dropped, and
    // a bare paste is still a step, with empty text.
    auto steps = parseScript("paste 12 .3\npaste\npaste  4...3.. # a comment\n", "paste.txt", errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Paste);
    EXPECT_EQ(steps[0].text, "12 .3");
    EXPECT_EQ(steps[1].text, "");
    EXPECT_EQ(steps[2].text, "4...3..");
    std::vector<std::string> pasted;
    ScriptPlayer::Actions actions;
    actions.paste = [&](const std::string& text) { pasted.push_back(text); };
    ScriptPlayer player(steps, actions);
    // One update with no time passing runs all three steps, so a paste does not hold up the step
    // after it.
    player.update(0);
    EXPECT_EQ(pasted, (std::vector<std::string>{"12 .3", "", "4...3.."}));
}

}  // namespace
