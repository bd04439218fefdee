#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "tips/TipsBoard.h"

namespace {

using Cells = std::vector<std::array<int, 3>>;  // digit, row, column
using Hint = TipsStep::Hint;

Cells sorted(const std::vector<TipsStep::Cell>& cells) {
    Cells out;
    for (const auto& c : cells) out.push_back({c.digit, c.row, c.column});
    std::sort(out.begin(), out.end());
    return out;
}

Cells sorted(Cells cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

// A board with 5 at (0, 0) and 3 at (4, 4).
tagTipsStage smallStage() {
    tagTipsStage stage = {};
    stage.board[0] = 5;
    stage.board[4 * 9 + 4] = 3;
    return stage;
}

TEST(TipsBoardTest, OperationsThatBreakTheirPreconditionAreReported) {
    const struct {
        std::vector<tagTipsOperation> setUp;
        tagTipsOperation op;
        const char* fault;
    } cases[] = {
        {{}, {10, 0, 0, 0}, "(0, 0) already holds 5"},
        {{{40, 7, 0, 0}}, {11, 0, 0, 0}, "(0, 0) already holds 5"},
        {{}, {11, 0, 1, 1}, "no digit is selected"},
        {{{40, 5, 0, 0}, {48, 0, 0, 0}}, {11, 0, 1, 1}, "(1, 1) is under a shield"},
        {{{20, 0, 2, 2}}, {20, 0, 2, 2}, "(2, 2) already has 1"},
        {{}, {26, 4, 2, 2}, "(2, 2) has no candidate 4"},
        {{}, {27, 4, 2, 2}, "(2, 2) has no candidate 4"},
        {{}, {40, 0, 0, 0}, "code 40 needs a digit"},
        {{}, {13, 0, 0, 0}, "unknown code 13"},
        {{}, {10, 0, 2, 2}, "(2, 2) has no candidate to place"},
        {{}, {12, 0, 9, 0}, "cell (9, 0) is off the board"},
        {{}, {25, 4, 0, 0}, "(0, 0) holds a digit"},
    };
    for (const auto& c : cases) {
        tagTipsStage stage = smallStage();
        TipsBoard board(stage);
        for (const auto& op : c.setUp) ASSERT_EQ(board.apply(op).fault(), "");
        EXPECT_EQ(board.apply(c.op).fault(), c.fault) << "code " << c.op.code;
    }
    // All nine marks already there: each one is a fault, and only a blink of a missing mark stops.
    tagTipsStage stage = smallStage();
    TipsBoard board(stage);
    board.apply({20, 0, 2, 2});
    EXPECT_EQ(board.apply({20, 0, 2, 2}).problems.size(), 9u);
    EXPECT_FALSE(board.apply({26, 4, 1, 1}).stops);
    EXPECT_TRUE(board.apply({27, 4, 1, 1}).stops);
}

TEST(TipsBoardTest, PencilsShieldsAndPlacementsChangeTheBoardAsTheScreenDoes) {
    tagTipsStage stage = smallStage();
    TipsBoard board(stage);
    // Full shield of 5: its row, column and box; pencilling the board skips shielded cells.
    ASSERT_EQ(board.apply({40, 5, 0, 0}).fault(), "");
    ASSERT_EQ(board.apply({48, 0, 0, 0}).fault(), "");
    EXPECT_TRUE(board.shielded(0, 8));
    EXPECT_TRUE(board.shielded(2, 2));
    EXPECT_FALSE(board.shielded(4, 3));
    ASSERT_EQ(board.apply({21, 0, 0, 0}).fault(), "");
    EXPECT_FALSE(board.hasCandidate(5, 0, 8));
    EXPECT_TRUE(board.hasCandidate(5, 4, 3));
    // Placing 5 at (4, 3) takes the 5s off its row, column and box.
    ASSERT_EQ(board.apply({47, 0, 0, 0}).fault(), "");
    const TipsStep placing = board.apply({11, 0, 4, 3});
    ASSERT_EQ(placing.fault(), "");
    ASSERT_EQ(placing.placed.size(), 1u);
    EXPECT_EQ(board.digit(4, 3), 5);
    EXPECT_FALSE(board.hasCandidate(5, 4, 8));
    EXPECT_FALSE(board.hasCandidate(5, 8, 3));
    EXPECT_TRUE(board.hasCandidate(5, 8, 8));
    // All nine into a cell, then the digits of its row and column come off.
    ASSERT_EQ(board.apply({20, 0, 4, 0}).fault(), "");
    const TipsStep row = board.apply({31, 0, 4, 0});
    ASSERT_EQ(row.fault(), "");
    EXPECT_EQ(row.removed.size(), 2u);  // 3 and 5 of row 4
    ASSERT_EQ(board.apply({33, 0, 4, 0}).fault(), "");
    EXPECT_EQ(board.candidateCount(4, 0), 7 - 0);  // column 0's 5 was already gone
}

// The two stages written out in full, step by step, as they are told: what each step shows.
TEST(TipsBoardTest, TheTwoWrittenOutStagesShowWhatTheyTell) {
    const struct Expect {
        int level = 0, stage = 0, step = 0;
        Cells placed = {}, added = {}, removed = {}, blinkedCells = {}, shieldsUp = {};
        Hint hint = Hint::None;
        int selected = 0;
    } steps[] = {
        // Level 0, stage 0: the empty cell of column 3 gets all nine candidates.
        {.level = 0,
         .stage = 0,
         .step = 0,
         .added = {{1, 4, 3},
                   {2, 4, 3},
                   {3, 4, 3},
                   {4, 4, 3},
                   {5, 4, 3},
                   {6, 4, 3},
                   {7, 4, 3},
                   {8, 4, 3},
                   {9, 4, 3}}},
        // The column's digits blink.
        {.level = 0,
         .stage = 0,
         .step = 1,
         .blinkedCells =
             {{1, 0, 3}, {2, 1, 3}, {3, 2, 3}, {4, 3, 3}, {5, 5, 3}, {6, 6, 3}, {7, 7, 3}, {8, 8, 3}}},
        // The eight eliminated candidates vanish.
        {.level = 0,
         .stage = 0,
         .step = 2,
         .removed = {{1, 4, 3}, {2, 4, 3}, {3, 4, 3}, {4, 4, 3}, {5, 4, 3}, {6, 4, 3}, {7, 4, 3}, {8, 4, 3}}},
        // The remaining 9 is placed.
        {.level = 0, .stage = 0, .step = 3, .placed = {{9, 4, 3}}},
        // Level 1, stage 0: digit 5 is selected.
        {.level = 1, .stage = 0, .step = 0, .selected = 5},
        // Its column is shielded: the empty cells of column 2, all but row 7's 5.
        {.level = 1,
         .stage = 0,
         .step = 1,
         .shieldsUp =
             {{0, 0, 2}, {0, 1, 2}, {0, 2, 2}, {0, 3, 2}, {0, 4, 2}, {0, 5, 2}, {0, 6, 2}, {0, 8, 2}},
         .selected = 5},
        // The top-left box lights up.
        {.level = 1, .stage = 0, .step = 2, .hint = Hint::Box, .selected = 5},
        // 5 is placed in the only free cell, row 0, column 0.
        {.level = 1, .stage = 0, .step = 3, .placed = {{5, 0, 0}}, .selected = 5},
    };
    TipsBoard board;
    for (const Expect& e : steps) {
        SCOPED_TRACE(testing::Message() << "level " << e.level << " stage " << e.stage << " step " << e.step);
        const tagTipsStage* stage = TipsData::create(e.level)->stageAtIndex(e.stage);
        if (e.step == 0) board = TipsBoard(*stage);
        const TipsStep step = board.apply(stage->operations[e.step]);
        EXPECT_EQ(step.fault(), "");
        EXPECT_EQ(sorted(step.placed), sorted(e.placed));
        EXPECT_EQ(sorted(step.added), sorted(e.added));
        EXPECT_EQ(sorted(step.removed), sorted(e.removed));
        EXPECT_EQ(sorted(step.blinkedCells), sorted(e.blinkedCells));
        EXPECT_EQ(sorted(step.shieldsUp), sorted(e.shieldsUp));
        EXPECT_EQ(step.hint, e.hint);
        EXPECT_EQ(step.selected, e.selected);
        EXPECT_EQ(board.selected(), e.selected);
        for (const auto& p : e.placed) EXPECT_EQ(board.digit(p[1], p[2]), p[0]);
    }
    EXPECT_EQ(board.boxHints(0), 1);
    EXPECT_TRUE(board.shielded(1, 2));
}

// Each code on a small board: 5 at (0, 0), 3 at (4, 4), 2 at (3, 1), 7 at (8, 2).
TEST(TipsBoardTest, EachCodeReportsWhatItChanged) {
    const struct Case {
        std::vector<tagTipsOperation> setUp = {};
        tagTipsOperation op = {};
        Cells placed = {}, added = {}, removed = {}, blinkedCells = {}, blinkedMarks = {}, shieldsUp = {};
        bool shieldsDown = false;
        Hint hint = Hint::None;
        TipsStep::Message message = TipsStep::Message::None;
        int selected = 0;
    } cases[] = {
        {.op = {12, 0, 3, 3}, .blinkedCells = {{0, 3, 3}}},
        {.setUp = {{40, 3, 0, 0}},
         .op = {23, 0, 8, 0},  // row 8 but for its 7
         .added = {{3, 8, 0}, {3, 8, 1}, {3, 8, 3}, {3, 8, 4}, {3, 8, 5}, {3, 8, 6}, {3, 8, 7}, {3, 8, 8}},
         .selected = 3},
        {.setUp = {{40, 3, 0, 0}, {49, 0, 0, 7}},
         .op = {24, 0, 0, 7},  // column 7 but for its shielded row-0 cell
         .added = {{3, 1, 7}, {3, 2, 7}, {3, 3, 7}, {3, 4, 7}, {3, 5, 7}, {3, 6, 7}, {3, 7, 7}, {3, 8, 7}},
         .selected = 3},
        {.setUp = {{40, 2, 0, 0}},
         .op = {22, 0, 5, 2},  // the box of rows 3 to 5, columns 0 to 2, but for its 2
         .added = {{2, 3, 0}, {2, 3, 2}, {2, 4, 0}, {2, 4, 1}, {2, 4, 2}, {2, 5, 0}, {2, 5, 1}, {2, 5, 2}},
         .selected = 2},
        {.op = {25, 9, 6, 6}, .added = {{9, 6, 6}}},
        {.setUp = {{25, 9, 6, 6}}, .op = {26, 9, 6, 6}, .removed = {{9, 6, 6}}},
        {.setUp = {{25, 9, 6, 6}}, .op = {27, 9, 6, 6}, .blinkedMarks = {{9, 6, 6}}},
        {.setUp = {{40, 4, 0, 0}, {25, 4, 6, 6}, {25, 4, 8, 8}, {25, 9, 7, 7}, {25, 4, 5, 5}},
         .op = {28, 0, 7, 7},
         .blinkedMarks = {{4, 6, 6}, {4, 8, 8}},
         .selected = 4},
        // 29 blinks its own digit's marks and leaves the selection alone.
        {.setUp = {{40, 4, 0, 0}, {25, 4, 6, 6}, {25, 9, 7, 7}},
         .op = {29, 9, 7, 7},
         .blinkedMarks = {{9, 7, 7}},
         .selected = 4},
        {.setUp = {{20, 0, 4, 0}}, .op = {30, 0, 4, 0}, .blinkedCells = {{3, 4, 4}}},
        {.setUp = {{20, 0, 4, 0}}, .op = {31, 0, 4, 0}, .removed = {{3, 4, 0}}},
        {.setUp = {{20, 0, 4, 0}}, .op = {32, 0, 4, 0}, .blinkedCells = {{5, 0, 0}}},
        {.setUp = {{20, 0, 4, 0}}, .op = {33, 0, 4, 0}, .removed = {{5, 4, 0}}},
        {.setUp = {{20, 0, 4, 0}}, .op = {34, 0, 4, 0}, .blinkedCells = {{2, 3, 1}}},
        {.setUp = {{20, 0, 4, 0}}, .op = {35, 0, 4, 0}, .removed = {{2, 4, 0}}},
        // A digit whose candidate the cell lacks does not blink.
        {.setUp = {{25, 6, 4, 0}}, .op = {30, 0, 4, 0}},
        {.op = {40, 6, 0, 0}, .shieldsDown = true, .selected = 6},
        {.setUp = {{40, 6, 0, 0}}, .op = {47, 0, 0, 0}, .shieldsDown = true, .selected = 6},
        {.op = {41, 0, 0, 0}, .hint = Hint::ClearUnits},
        {.op = {42, 0, 1, 0}, .hint = Hint::Row},
        {.op = {43, 0, 0, 1}, .hint = Hint::Column},
        {.op = {44, 0, 0, 0}, .hint = Hint::Box},
        {.op = {45, 0, 2, 2}, .hint = Hint::MarkCell},
        {.op = {46, 0, 2, 2}, .hint = Hint::ClearCell},
        // The full shield of 2 at (3, 1): the blank cells of its row, column and box.
        {.setUp = {{40, 2, 0, 0}},
         .op = {48, 0, 0, 0},
         .shieldsUp = {{0, 3, 0}, {0, 3, 2}, {0, 3, 3}, {0, 3, 4}, {0, 3, 5}, {0, 3, 6}, {0, 3, 7},
                       {0, 3, 8}, {0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {0, 4, 1}, {0, 5, 1}, {0, 6, 1},
                       {0, 7, 1}, {0, 8, 1}, {0, 4, 0}, {0, 4, 2}, {0, 5, 0}, {0, 5, 2}},
         .shieldsDown = true,
         .selected = 2},
        // No digit selected: the full shield shows nothing and takes nothing down.
        {.op = {48, 0, 0, 0}},
        {.setUp = {{40, 3, 0, 0}, {25, 3, 7, 5}},
         .op = {49, 0, 7, 0},  // row 7 but for the cell with the 3 mark
         .shieldsUp =
             {{0, 7, 0}, {0, 7, 1}, {0, 7, 2}, {0, 7, 3}, {0, 7, 4}, {0, 7, 6}, {0, 7, 7}, {0, 7, 8}},
         .selected = 3},
        {.setUp = {{40, 3, 0, 0}},
         .op = {50, 0, 0, 0},  // column 0 but for its 5
         .shieldsUp =
             {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 0}, {0, 6, 0}, {0, 7, 0}, {0, 8, 0}},
         .selected = 3},
        {.setUp = {{40, 3, 0, 0}, {25, 3, 6, 0}},
         .op = {51, 0, 8, 2},  // the box of rows 6 to 8, columns 0 to 2, but for the 7 and the 3 mark
         .shieldsUp = {{0, 6, 1}, {0, 6, 2}, {0, 7, 0}, {0, 7, 1}, {0, 7, 2}, {0, 8, 0}, {0, 8, 1}},
         .selected = 3},
        {.op = {60, 0, 0, 0}, .message = TipsStep::Message::Suppose},
        {.op = {61, 0, 0, 0}, .message = TipsStep::Message::Conflict},
        {.setUp = {{25, 6, 6, 6}, {25, 8, 6, 6}}, .op = {10, 0, 6, 6}, .placed = {{6, 6, 6}}},
        // Placing takes its digit's marks off its row, column and box, which the step does not
        // count among the marks it removed.
        {.setUp = {{40, 6, 0, 0}, {25, 6, 6, 3}, {25, 6, 2, 8}, {25, 6, 4, 6}, {25, 6, 7, 0}},
         .op = {11, 0, 6, 8},
         .placed = {{6, 6, 8}},
         .selected = 6},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i << " code " << c.op.code);
        tagTipsStage stage = smallStage();
        stage.board[3 * 9 + 1] = 2;
        stage.board[8 * 9 + 2] = 7;
        TipsBoard board(stage);
        for (const auto& op : c.setUp) ASSERT_EQ(board.apply(op).fault(), "");
        const TipsStep step = board.apply(c.op);
        EXPECT_EQ(step.fault(), "");
        EXPECT_FALSE(step.stops);
        EXPECT_EQ(sorted(step.placed), sorted(c.placed));
        EXPECT_EQ(sorted(step.added), sorted(c.added));
        EXPECT_EQ(sorted(step.removed), sorted(c.removed));
        EXPECT_EQ(sorted(step.blinkedCells), sorted(c.blinkedCells));
        EXPECT_EQ(sorted(step.blinkedMarks), sorted(c.blinkedMarks));
        EXPECT_EQ(sorted(step.shieldsUp), sorted(c.shieldsUp));
        EXPECT_EQ(step.shieldsDown, c.shieldsDown);
        EXPECT_EQ(step.hint, c.hint);
        if (c.hint != Hint::None) {
            EXPECT_EQ(step.hintRow, c.op.row);
            EXPECT_EQ(step.hintColumn, c.op.column);
        }
        EXPECT_EQ(step.message, c.message);
        EXPECT_EQ(step.selected, c.selected);
        EXPECT_EQ(step.highlighted, c.op.code == 40 ? c.op.digit : 0);
    }
}

TEST(TipsBoardTest, APlacementClearsItsDigitsMarksAndMovesThePickerOnWhenItsGlyphsRunOut) {
    // Eight 9s, one in each row but the last; (8, 8) takes the ninth, the selected digit's last glyph.
    tagTipsStage stage = {};
    const int nineAt[8] = {0, 3, 6, 1, 4, 7, 2, 5};
    for (int r = 0; r < 8; ++r) stage.board[r * 9 + nineAt[r]] = 9;
    TipsBoard board(stage);
    ASSERT_EQ(board.apply({40, 9, 0, 0}).fault(), "");
    ASSERT_EQ(board.apply({49, 0, 0, 0}).fault(), "");  // shields on row 0
    ASSERT_TRUE(board.shielded(0, 4));
    for (const tagTipsOperation& mark : {tagTipsOperation{25, 4, 8, 8}, {25, 9, 8, 3}, {25, 9, 2, 2}})
        ASSERT_EQ(board.apply(mark).fault(), "");
    const TipsStep step = board.apply({11, 0, 8, 8});
    ASSERT_EQ(step.fault(), "");
    EXPECT_EQ(sorted(step.placed), sorted(Cells{{9, 8, 8}}));
    EXPECT_EQ(board.glyphsLeft(9), 0);
    // The cell's own marks, its row's 9, and with the digit's nine placed every 9 mark.
    EXPECT_EQ(board.candidateCount(8, 8), 0);
    EXPECT_FALSE(board.hasCandidate(9, 8, 3));
    EXPECT_FALSE(board.hasCandidate(9, 2, 2));
    EXPECT_TRUE(step.removed.empty());
    // The picker moves on to the next digit with glyphs (after 9 comes 1) and the shields go.
    EXPECT_EQ(step.selected, 1);
    EXPECT_EQ(board.selected(), 1);
    EXPECT_TRUE(step.shieldsDown);
    EXPECT_FALSE(board.shielded(0, 4));
}

TEST(TipsBoardTest, HintsStandUntilTheirClearingCode) {
    tagTipsStage stage = smallStage();
    TipsBoard board(stage);
    for (const tagTipsOperation& op : {tagTipsOperation{42, 0, 1, 0},
                                       {42, 0, 1, 5},
                                       {43, 0, 0, 6},
                                       {44, 0, 5, 7},
                                       {45, 0, 2, 2},
                                       {45, 0, 3, 3}})
        ASSERT_EQ(board.apply(op).fault(), "");
    EXPECT_EQ(board.rowHints(1), 2);
    EXPECT_EQ(board.columnHints(6), 1);
    EXPECT_EQ(board.boxHints(5), 1);
    EXPECT_EQ(board.cellHints(2, 2), 1);
    board.apply({46, 0, 2, 2});
    EXPECT_EQ(board.cellHints(2, 2), 0);
    EXPECT_EQ(board.cellHints(3, 3), 1);
    // Clearing the hints leaves the cells' red marks.
    board.apply({41, 0, 0, 0});
    EXPECT_EQ(board.rowHints(1), 0);
    EXPECT_EQ(board.columnHints(6), 0);
    EXPECT_EQ(board.boxHints(5), 0);
    EXPECT_EQ(board.cellHints(3, 3), 1);
}

}  // namespace
