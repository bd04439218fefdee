/*
 * Pins the built-in lesson tables: how many stages and operations there are, how they lie in
 * memory, the exact content of two stages, and the helpers that measure a list and time an
 * operation. Any edit to the lesson data that changes a count must be matched in the expected
 * tables here.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"
#include "tips/TipsData.h"

namespace {

TEST(TipsDataTest, LevelTableHoldsSevenLevelsWithTheirStagesOneAfterAnother) {
    const int stages[] = {3, 5, 4, 3, 2, 2, 3};
    // Rows are padded with zeros to five entries; the loop stops at the level's stage count, so
    // the padding is not compared.
    const int operations[][5] = {{4, 6, 8}, {4, 4, 7, 11, 21}, {7, 7, 7, 15}, {15, 20, 20},
                                 {20, 26},  {25, 72},          {17, 29, 78}};
    ASSERT_EQ(TipsData::levelCount(), 7);
    // This pointer moves on by one stage per comparison and is not reset between levels, so level
    // 1 must begin at the fourth stage, right after level 0's three.
    const tagTipsStage* next = TipsData::levelEntry(0).stages;
    for (int level = 0; level < 7; ++level) {
        TipsData* data = TipsData::create(level);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->getLevel(), level);
        ASSERT_EQ(data->stageCount(), stages[level]) << "level " << level;
        for (int s = 0; s < stages[level]; ++s) {
            EXPECT_EQ(data->stageAtIndex(s), next++) << "level " << level << " stage " << s;
            EXPECT_EQ(operationsCount(data->stageAtIndex(s)), operations[level][s])
                << "level " << level << " stage " << s;
        }
    }
    // One past the last level still gives an object, with no stages.
    EXPECT_EQ(TipsData::create(7)->stageCount(), 0);
}

TEST(TipsDataTest, StageLayoutIsBoardThenOneHundredOperationsOfFourIntegers) {
    // 81 board cells of 4 bytes make 324, and 100 operations of 16 bytes make 1600, together 1924.
    EXPECT_EQ(sizeof(tagTipsStage), 1924u);
    EXPECT_EQ(offsetof(tagTipsStage, operations), 324u);
    EXPECT_EQ(offsetof(tagTipsOperation, digit), 4u);
    EXPECT_EQ(offsetof(tagTipsOperation, row), 8u);
    EXPECT_EQ(offsetof(tagTipsOperation, column), 12u);
}

TEST(TipsDataTest, TheTwoWrittenOutStagesAreExact) {
    const tagTipsStage* first = TipsData::create(0)->stageAtIndex(0);
    int board[81] = {};
    const int columnDigits[] = {1, 2, 3, 4, 0, 5, 6, 7, 8};
    for (int r = 0; r < 9; ++r) board[r * 9 + 3] = columnDigits[r];
    EXPECT_EQ(std::memcmp(first->board, board, sizeof board), 0);
    // The closing zero entry is compared too, which proves that the list ends after four
    // operations.
    const tagTipsOperation ops0[] = {
        {20, 0, 4, 3}, {32, 0, 4, 3}, {33, 0, 4, 3}, {10, 0, 4, 3}, {0, 0, 0, 0}};
    EXPECT_EQ(std::memcmp(first->operations, ops0, sizeof ops0), 0);

    const tagTipsStage* hidden = TipsData::create(1)->stageAtIndex(0);
    int board1[81] = {};
    // 5 is forced at (0, 0): its box has blanks only there and in column 2, which the 5 at (7, 2)
    // rules out.
    board1[1] = 1, board1[9] = 6, board1[10] = 2, board1[18] = 7, board1[19] = 3, board1[7 * 9 + 2] = 5;
    EXPECT_EQ(std::memcmp(hidden->board, board1, sizeof board1), 0);
    const tagTipsOperation ops1[] = {
        {40, 5, 0, 0}, {50, 0, 7, 2}, {44, 0, 0, 0}, {11, 0, 0, 0}, {0, 0, 0, 0}};
    EXPECT_EQ(std::memcmp(hidden->operations, ops1, sizeof ops1), 0);
}

TEST(TipsDataTest, OperationsCountStopsAtTheFirstCodeZeroAndLogsAFullList) {
    tagTipsStage stage = {};
    EXPECT_EQ(operationsCount(&stage), 0);
    stage.operations[0] = {12, 0, 1, 1};
    stage.operations[2] = {12, 0, 1, 1};  // after the end: not counted
    EXPECT_EQ(operationsCount(&stage), 1);

    // With no zero code left to stop at, the count ends at the array's size.
    for (auto& op : stage.operations) op = {41, 0, 0, 0};
    gvtest::LogRecorder log;
    EXPECT_EQ(operationsCount(&stage), 100);
    EXPECT_TRUE(log.contains("*** invalid operations"));
}

TEST(TipsDataTest, OperationDurationsComeFromTheTable) {
    const struct {
        int code;
        float seconds;
    } cases[] = {{61, 3},    {60, 3},    {11, 1.5f}, {0, 2},     {12, 0.7f},
                 {28, 0.7f}, {30, 0.7f}, {32, 0.7f}, {34, 0.7f}, {41, 0.7f},
                 {45, 0.7f}, {46, 0.7f}, {47, 0.7f}, {48, 1.5f}, {99, 1.5f}};
    // Values such as 0.7 have no exact binary form, hence the tolerant float comparison.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(operationDuration(c.code), c.seconds) << "code " << c.code;
}

}  // namespace
