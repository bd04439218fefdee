// The scripts judged by the solver: what each stage shows must be true of every completion of the
// digits on the board at that moment.
#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "tips/TipsBoard.h"
#include "tips/TipsData.h"

namespace {

// Whether the digits, with digit written into (row, column) when given, can be completed.
// The solver reports no solution, one, several, or that it ran out of time; the last fails.
bool hasCompletion(const TipsBoard& board, int digit = 0, int row = 0, int column = 0) {
    gv::AutoreleaseScope scope;
    int** grid = DataUtils::createData();
    board.copyDigits(grid);
    if (digit) grid[row][column] = digit;
    Sudoku* sudoku = Sudoku::createWithOnlyData(grid, 0);
    DataUtils::destroyData(grid);
    if (!sudoku->givensConsistent()) return false;
    int result = sudoku->fillAll(30);
    EXPECT_TRUE(result == Sudoku::RESULT_NONE || result == Sudoku::RESULT_UNIQUE ||
                result == Sudoku::RESULT_MULTI)
        << "solver result " << result;
    return result == Sudoku::RESULT_UNIQUE || result == Sudoku::RESULT_MULTI;
}

class TipsContentTest : public ::testing::TestWithParam<int> {};

TEST_P(TipsContentTest, EveryRemovalAndPlacementHoldsInEveryCompletion) {
    const int level = GetParam();
    TipsData* data = TipsData::create(level);
    for (int s = 0; s < data->stageCount(); ++s) {
        SCOPED_TRACE(testing::Message() << "level " << level << " stage " << s);
        const tagTipsStage* stage = data->stageAtIndex(s);
        TipsBoard board(*stage);
        ASSERT_TRUE(hasCompletion(board)) << "the starting board has no completion";
        const int count = operationsCount(stage);
        ASSERT_GT(count, 0);
        const int lastCode = stage->operations[count - 1].code;
        EXPECT_TRUE(lastCode == kTipsPlaceCandidate || lastCode == kTipsPlaceSelected)
            << "ends with " << lastCode;

        int placements = 0;
        for (int i = 0; i < count; ++i) {
            const tagTipsOperation& op = stage->operations[i];
            SCOPED_TRACE(testing::Message() << "operation " << i << " (" << op.code << ", " << op.digit
                                            << ", " << op.row << ", " << op.column << ")");
            if (op.code == kTipsPlaceCandidate) {
                EXPECT_EQ(board.candidateCount(op.row, op.column), 1) << "a placement shows one candidate";
            }
            TipsBoard before = board;
            const TipsStep step = board.apply(op);
            EXPECT_EQ(step.fault(), "");
            for (const auto& r : step.removed)
                EXPECT_FALSE(hasCompletion(before, r.digit, r.row, r.column))
                    << "candidate " << r.digit << " removed at (" << r.row << ", " << r.column
                    << ") fits a completion";
            for (const auto& p : step.placed) {
                ++placements;
                EXPECT_TRUE(hasCompletion(before, p.digit, p.row, p.column));
                for (int other = 1; other <= 9; ++other) {
                    if (other == p.digit) continue;
                    EXPECT_FALSE(hasCompletion(before, other, p.row, p.column))
                        << p.digit << " placed at (" << p.row << ", " << p.column
                        << ") is not forced: " << other << " fits a completion";
                }
            }
        }
        EXPECT_GT(placements, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TipsContentTest, ::testing::Range(0, 7));

// The judge itself: a removal that some completion contradicts, and a placement with a rival.
TEST(TipsJudgeTest, CatchesAnUnjustifiedRemovalAndAnUnforcedPlacement) {
    tagTipsStage stage = *TipsData::create(0)->stageAtIndex(0);
    TipsBoard board(stage);
    // (4, 3) can only be 9; (4, 4) could still be many digits.
    EXPECT_TRUE(hasCompletion(board, 9, 4, 3));
    EXPECT_FALSE(hasCompletion(board, 1, 4, 3));
    EXPECT_TRUE(hasCompletion(board, 2, 4, 4));
    EXPECT_TRUE(hasCompletion(board, 3, 4, 4));
}

}  // namespace
