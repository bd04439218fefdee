#include <gtest/gtest.h>

#include "tips/TipsBoard.h"

namespace {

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
        {{{20, 0, 2, 2}}, {20, 0, 2, 2}, "(2, 2) already has 9"},
        {{}, {26, 4, 2, 2}, "(2, 2) has no candidate 4"},
        {{}, {27, 4, 2, 2}, "(2, 2) has no candidate 4"},
        {{}, {40, 0, 0, 0}, "code 40 needs a digit"},
        {{}, {13, 0, 0, 0}, "unknown code 13"},
        {{}, {10, 0, 2, 2}, "(2, 2) has no candidate to place"},
    };
    for (const auto& c : cases) {
        tagTipsStage stage = smallStage();
        TipsBoard board(stage);
        for (const auto& op : c.setUp) ASSERT_EQ(board.apply(op), "");
        EXPECT_EQ(board.apply(c.op), c.fault) << "code " << c.op.code;
    }
}

TEST(TipsBoardTest, PencilsShieldsAndPlacementsChangeTheBoardAsTheScreenDoes) {
    tagTipsStage stage = smallStage();
    TipsBoard board(stage);
    // Full shield of 5: its row, column and box; pencilling the board skips shielded cells.
    ASSERT_EQ(board.apply({40, 5, 0, 0}), "");
    ASSERT_EQ(board.apply({48, 0, 0, 0}), "");
    EXPECT_TRUE(board.shielded(0, 8));
    EXPECT_TRUE(board.shielded(2, 2));
    EXPECT_FALSE(board.shielded(4, 3));
    ASSERT_EQ(board.apply({21, 0, 0, 0}), "");
    EXPECT_FALSE(board.hasCandidate(5, 0, 8));
    EXPECT_TRUE(board.hasCandidate(5, 4, 3));
    // Placing 5 at (4, 3) takes the 5s off its row, column and box.
    ASSERT_EQ(board.apply({47, 0, 0, 0}), "");
    std::vector<TipsBoard::Cell> placed;
    ASSERT_EQ(board.apply({11, 0, 4, 3}, nullptr, &placed), "");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(board.digit(4, 3), 5);
    EXPECT_FALSE(board.hasCandidate(5, 4, 8));
    EXPECT_FALSE(board.hasCandidate(5, 8, 3));
    EXPECT_TRUE(board.hasCandidate(5, 8, 8));
    // All nine into a cell, then the digits of its row and column come off.
    std::vector<TipsBoard::Cell> removed;
    ASSERT_EQ(board.apply({20, 0, 4, 0}), "");
    ASSERT_EQ(board.apply({31, 0, 4, 0}, &removed), "");
    EXPECT_EQ(removed.size(), 2u);  // 3 and 5 of row 4
    ASSERT_EQ(board.apply({33, 0, 4, 0}, &removed), "");
    EXPECT_EQ(board.candidateCount(4, 0), 7 - 0);  // column 0's 5 was already gone
}

}  // namespace
