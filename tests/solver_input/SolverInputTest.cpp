// Puzzles typed into the solver screen as a line reads, and pasted over a solved board.
#include "SolverInputFixture.h"

using gvtest::cliRatings;
using gvtest::firstLines;
using gvtest::readingText;
using gvtest::SolverInputTest;

namespace {

TEST_F(SolverInputTest, ATypedLineIsThePuzzleAsItReadsAndRatesAsTheCommandLineDoes) {
    std::vector<std::string> lines = firstLines("hardest.txt", 3);
    ASSERT_EQ(lines.size(), 3u);
    std::vector<float> expected = cliRatings(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        SceneSupercomputer* s = openSolver();
        s->getGridPanel()->showCursor(8, 0);
        type(lines[i]);
        harness->advance(1.5);
        EXPECT_EQ(readingText(s->getPlaySudoku()->getData()), lines[i]);
        EXPECT_EQ(readingText(s->getShownSudoku()->getData()), lines[i]);
        // 81 cells on, the cursor is back at the top left.
        EXPECT_EQ(s->cursorRow(), 8);
        EXPECT_EQ(s->cursorColumn(), 0);
        EXPECT_EQ(solveAndRate(s), expected[i]);
        harness.reset();
    }
}

TEST_F(SolverInputTest, ABlankTypedOverADigitTakesItBackAndMovesOn) {
    std::vector<std::string> lines = firstLines("hardest.txt", 1);
    SceneSupercomputer* s = openSolver();
    paste(lines[0]);
    harness->advance(1.5);
    ASSERT_EQ(lines[0].substr(0, 2), "4.");
    struct Case {
        gv::KeyCode key;
        int column;  // of the top row, where the key is typed
    } cases[] = {
        {gv::KeyCode::Period, 0}, {gv::KeyCode::Digit, 0}, {gv::KeyCode::Space, 0}, {gv::KeyCode::Space, 4}};
    for (const Case& c : cases) {
        std::string before = readingText(s->getPlaySudoku()->getData());
        s->getGridPanel()->showCursor(8, c.column);
        harness->key(c.key, 0);
        harness->advance(1.0);
        std::string after = before;
        after[static_cast<size_t>(c.column)] = '.';
        EXPECT_EQ(readingText(s->getPlaySudoku()->getData()), after) << c.column;
        EXPECT_EQ(readingText(s->getShownSudoku()->getData()), after) << c.column;
        EXPECT_EQ(s->cursorRow(), 8);
        EXPECT_EQ(s->cursorColumn(), c.column + 1);
    }
}

TEST_F(SolverInputTest, TheRightArrowAtARowsEndGoesOnToTheNextRow) {
    SceneSupercomputer* s = openSolver();
    struct Case {
        int row, column;          // where the cursor stands
        int nextRow, nextColumn;  // where the right arrow takes it
    } cases[] = {
        {8, 8, 7, 0},  // the top row's end: the start of the row below
        {4, 8, 3, 0},
        {0, 8, 8, 0},  // the last cell: back to the first
        {5, 3, 5, 4},  // inside a row: one to the right
    };
    for (const Case& c : cases) {
        s->getGridPanel()->showCursor(c.row, c.column);
        harness->key(gv::KeyCode::Right);
        EXPECT_EQ(s->cursorRow(), c.nextRow) << c.row << "," << c.column;
        EXPECT_EQ(s->cursorColumn(), c.nextColumn) << c.row << "," << c.column;
    }
}

TEST_F(SolverInputTest, APasteAfterASolveReplacesTheBoardOrSaysWhyNot) {
    std::vector<std::string> lines = firstLines("hardest.txt", 2);
    SceneSupercomputer* s = openSolver();
    paste(lines[0]);
    harness->advance(1.0);
    solveAndRate(s);
    std::string solved = readingText(s->getPlaySudoku()->getData());

    // While the solution is still landing: a notice, the solved board stays.
    paste(lines[1]);
    EXPECT_NE(harness->findLabel(localizedString("Paste After Landing")), nullptr);
    EXPECT_EQ(running(), s);
    harness->advance(2.5);

    // Text that is no puzzle: the reason, the solved board stays.
    paste("12345");
    EXPECT_NE(harness->findLabel(gv::format(localizedString("Paste Wrong Count").c_str(), 5)), nullptr);
    harness->advance(0.6);
    EXPECT_EQ(running(), s);
    EXPECT_TRUE(s->isSolved());
    EXPECT_EQ(readingText(s->getPlaySudoku()->getData()), solved);

    // A puzzle: a fresh screen on it, ready to solve, and kept as the typed puzzle.
    paste(lines[1]);
    harness->advance(1.0);
    SceneSupercomputer* fresh = running();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, s);
    EXPECT_FALSE(fresh->isSolved());
    EXPECT_EQ(readingText(fresh->getPlaySudoku()->getData()), lines[1]);
    auto saved = BoardFiles::loadBoard(SolverRules::kDataFile);
    ASSERT_TRUE(saved.has_value());
    int** grid = DataUtils::createData();
    for (int i = 0; i < 81; ++i) grid[i / 9][i % 9] = (*saved)[static_cast<size_t>(i)];
    EXPECT_EQ(readingText(grid), lines[1]);
    DataUtils::destroyData(grid);
}

}  // namespace

namespace {

// After a solve the givens read grey beside the digits the solve found: their ink fades to part
// of its strength (a tint cannot lighten dark ink).
TEST_F(SolverInputTest, AfterASolveTheGivensAreFadedAndTheFoundDigitsAreNot) {
    std::vector<std::string> lines = firstLines("hardest.txt", 1);
    SceneSupercomputer* s = openSolver();
    paste(lines[0]);
    harness->advance(1.5);
    solveAndRate(s);
    harness->advance(4);
    GridPanel* board = s->getGridPanel();
    for (int i = 0; i < 81; ++i) {
        SmartDigital* glyph = board->digitalAt(8 - i / 9, i % 9);
        ASSERT_NE(glyph, nullptr) << i;
        int opacity = glyph->normalGlyph()->getOpacity();
        if (lines[0][static_cast<size_t>(i)] != '.')
            EXPECT_LE(opacity, 128) << "given " << i;
        else
            EXPECT_EQ(opacity, 255) << "found " << i;
    }
}

}  // namespace

namespace {

// Back from custom play throws the digits placed away: with any placed it asks first; with none
// it goes back at once.
TEST_F(SolverInputTest, BackFromCustomPlayAsksWhenDigitsArePlaced) {
    std::string puzzle = gvtest::kSolvedGrid;
    puzzle[0] = puzzle[1] = '.';  // the top row's first two cells open
    struct Case {
        int digitsPlaced;
        int button;  // the answer to the question, when asked
        bool leaves;
    } cases[] = {{0, -1, true}, {1, DlgModal::kButtonCancel, false}, {1, DlgModal::kButtonOk, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.digitsPlaced) + " placed, answer " + std::to_string(c.button));
        ScenePlayCustom* custom = openCustom(puzzle);
        ASSERT_NE(custom, nullptr);
        if (c.digitsPlaced > 0) {
            custom->getGridPanel()->showCursor(0, 0);
            harness->typeDigit(gvtest::kSolvedGrid[0] - '0');
            harness->advance(1);
        }
        harness->tapNode(custom->getBackItem());
        auto* dlg = harness->find<DlgModal>();
        EXPECT_EQ(dlg != nullptr, c.button >= 0);
        if (dlg) {
            EXPECT_NE(harness->findLabel(localizedString("Leave Custom Lost"), dlg), nullptr);
            harness->advance(0.6);
            harness->tapNode(c.button == DlgModal::kButtonOk ? dlg->getOkItem() : dlg->getCancelItem());
        }
        harness->advance(1.5);
        gv::Scene* now = gv::Director::sharedDirector()->getRunningScene();
        EXPECT_EQ(dynamic_cast<SceneSupercomputer*>(now) != nullptr, c.leaves);
        EXPECT_EQ(now == custom, !c.leaves);
        harness.reset();
    }
}

}  // namespace

namespace {

double luminance(gv::Color3B c) {
    auto channel = [](uint8_t v) {
        double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The "Solved!" notice of custom play reads on the paper it lies on.
TEST_F(SolverInputTest, CustomPlaysSolvedNoticeReadsOnThePaper) {
    std::string puzzle = gvtest::kSolvedGrid;
    puzzle[0] = '.';
    ScenePlayCustom* custom = openCustom(puzzle);
    ASSERT_NE(custom, nullptr);
    custom->getGridPanel()->showCursor(0, 0);
    harness->typeDigit(gvtest::kSolvedGrid[0] - '0');
    ASSERT_EQ(Sudoku::blankCount(custom->getPlaySudoku()->getData()), 0);
    gv::LabelTTF* notice = nullptr;
    for (int i = 0; i < 600 && !notice; ++i) {
        harness->step();
        notice = dynamic_cast<gv::LabelTTF*>(harness->findLabel(localizedString("Custom Success")));
    }
    ASSERT_NE(notice, nullptr);
    const gv::Color3B paper(255, 249, 240);  // the notice panel's paper
    double ratio = (luminance(paper) + 0.05) / (luminance(notice->getColor()) + 0.05);
    EXPECT_GE(ratio, 4.5);
}

}  // namespace

namespace {

// The pause menu's bottom panel stands where the picker is on a tall screen: the picker steps
// aside while the menu is open and comes back with the board.
TEST_F(SolverInputTest, ThePickerStepsAsideForThePauseMenu) {
    for (gv::Size frame : {gv::Size(720, 1280), gv::Size(1536, 2048)}) {
        SCOPED_TRACE(frame.width);
        SceneSupercomputer* s = openSolver(frame);
        EXPECT_TRUE(harness->isShown(s->getDigitalsPanel()));
        harness->tapNode(s->getPauseItem());
        harness->advance(0.5);
        ASSERT_NE(s->getMenuCover(), nullptr);
        EXPECT_FALSE(harness->isShown(s->getDigitalsPanel()));
        gv::Node* close = harness->findIf([](gv::Node* n) {
            auto* item = dynamic_cast<gv::MenuItemSprite*>(n);
            auto* picture = item ? dynamic_cast<gv::Sprite*>(item->getNormalImage()) : nullptr;
            return picture && picture->getImageName() == "close_big.png";
        });
        ASSERT_NE(close, nullptr);
        harness->tapNode(close);
        harness->advance(0.5);
        EXPECT_EQ(s->getMenuCover(), nullptr);
        EXPECT_TRUE(harness->isShown(s->getDigitalsPanel()));
        harness.reset();
    }
}

}  // namespace

namespace {

// Play from the pause menu opens custom play, except on a board with nothing to solve: one that
// repeats a digit in a unit, one without a solution, a full one. The screen says which and stays.
TEST_F(SolverInputTest, PlayRefusesABoardWithNothingToSolve) {
    std::string twoFives = std::string("55") + std::string(79, '.');
    // No digit repeats, but the top row's last cell can take none: its row holds 1 to 8 and its
    // column a 9.
    std::string noCandidate = std::string("12345678.") + std::string("........9") + std::string(63, '.');
    std::vector<std::string> lines = firstLines("hardest.txt", 1);
    struct Case {
        std::string puzzle;
        bool plays;
        const char* refusal;
    } cases[] = {{lines[0], true, nullptr},
                 {twoFives, false, "Play Repeated Digit"},
                 {noCandidate, false, "Play No Solution"},
                 {gvtest::kSolvedGrid, false, "Play Board Full"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        SceneSupercomputer* s = openSolver();
        paste(c.puzzle);
        harness->advance(1.5);
        harness->tapNode(s->getPauseItem());
        harness->advance(0.5);
        gv::Node* play = harness->findIf([](gv::Node* n) {
            auto* item = dynamic_cast<gv::MenuItemSprite*>(n);
            auto* picture = item ? dynamic_cast<gv::Sprite*>(item->getNormalImage()) : nullptr;
            return picture && picture->getImageName() == "play_big.png";
        });
        ASSERT_NE(play, nullptr);
        harness->tapNode(play);
        if (c.refusal) {
            EXPECT_NE(harness->findLabel(localizedString(c.refusal)), nullptr);
        }
        harness->advance(1.5);
        gv::Scene* now = gv::Director::sharedDirector()->getRunningScene();
        EXPECT_EQ(dynamic_cast<ScenePlayCustom*>(now) != nullptr, c.plays);
        if (!c.plays) {
            EXPECT_EQ(now, s);
        }
        harness.reset();
    }
}

}  // namespace

namespace {

// A refused paste counts its cells in words that agree with the count.
TEST_F(SolverInputTest, ARefusedPasteCountsItsCellsInTheRightNumber) {
    struct Case {
        const char* text;
        const char* notice;
    } cases[] = {
        {"5", "Not a puzzle: 1 cell found, 81 needed."},
        {"56", "Not a puzzle: 2 cells found, 81 needed."},
        {"5x", "Not a puzzle: 'x' is not a digit or a dot (after 1 cell)."},
        {"56x", "Not a puzzle: 'x' is not a digit or a dot (after 2 cells)."},
    };
    SceneSupercomputer* s = openSolver();
    (void)s;
    for (const Case& c : cases) {
        paste(c.text);
        EXPECT_NE(harness->findLabel(c.notice), nullptr) << c.text;
        harness->advance(3);
    }
}

}  // namespace

namespace {

// "Not enough diamonds" in the pause menu's bottom panel stands clear of the shop's cart.
TEST_F(SolverInputTest, TheNotEnoughNoticeStandsClearOfTheShopButton) {
    solverLevel_ = 1;  // a solve costs diamonds; the balance is 0
    for (gv::Size frame : {gv::Size(720, 1280), gv::Size(1536, 2048)}) {
        SCOPED_TRACE(frame.width);
        SceneSupercomputer* s = openSolver(frame);
        harness->tapNode(s->getPauseItem());
        harness->advance(0.8);
        gv::Node* label = s->getNotEnoughDiamondLabel();
        ASSERT_NE(label, nullptr);
        ASSERT_NE(s->getShopItem(), nullptr);
        EXPECT_TRUE(harness->isShown(label));
        gv::Rect text = harness->worldRect(label), cart = harness->worldRect(s->getShopItem());
        EXPECT_FALSE(text.intersectsRect(cart)) << "text " << text.getMinX() << "," << text.getMinY()
                                                << " cart " << cart.getMaxX() << "," << cart.getMaxY();
        harness.reset();
    }
}

}  // namespace
