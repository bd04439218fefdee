/*
 * Checks the bonus chapters' records: solves, failures and prizes go in through passPuzzle and
 * failPuzzle, and come out as chapter figures, totals over all chapters, diamonds and file bytes.
 * Each chapter has its own file of 12-byte level records. A level pays its diamond once, and only
 * when the chapter is open and the solve could be saved. Tests that call restart() must create the
 * chapter again before using it, since the records are then read back from disk.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "GameStateTest.h"
#include "base/SettingsStore.h"
#include "records/BonusChapterProducts.h"
#include "records/DiamondStore.h"
#include "records/Ledger.h"
#include "records/PuzzlesBonusData.h"

namespace {

using gvtest::int32At;

// Every bonus chapter bought, as a player who has unlocked them all.
class PuzzlesBonusDataTest : public gvtest::GameStateTest {
  protected:
    // The base constructor has already reset the game, so these purchases start from an empty
    // directory. The loop begins at 1 because chapter 0 is open without a purchase.
    PuzzlesBonusDataTest() {
        for (int c = 1; c < BonusChapterProducts::kChapterCount; ++c) BonusChapterProducts::setPurchased(c);
    }
};

TEST_F(PuzzlesBonusDataTest, MissingFileIsCreatedWithZeroRecords) {
    // The file size follows from the level count: 10 * 12 = 120 bytes for chapter 0 and 1200 for a
    // chapter of 100 levels. Chapter 6 has no levels, so its expected size is 0.
    const int levels[] = {10, 100, 100, 100, 100, 100, 0};
    for (int c = 0; c < 7; ++c) {
        PuzzlesBonusData* data = PuzzlesBonusData::create(c);
        EXPECT_EQ(data->getLevelCount(), levels[c]);
        auto bytes = fileBytes("KeyChapterBonusData-" + std::to_string(c));
        EXPECT_EQ(bytes.size(), static_cast<size_t>(levels[c]) * 12u);
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), static_cast<long>(bytes.size()));
    }
}

TEST_F(PuzzlesBonusDataTest, PrizeIsPaidOnceButEverySolveCounts) {
    PuzzlesBonusData* data = PuzzlesBonusData::create(2);
    // The first solve returns the diamond paid, the second returns 0 but still counts, and the
    // failure adds only its time. That leaves two completions, one diamond and 120 + 80 + 15 = 215
    // of time.
    EXPECT_EQ(data->passPuzzle(37, 120), 1);
    EXPECT_EQ(data->passPuzzle(37, 80), 0);
    data->failPuzzle(37, 15);
    EXPECT_EQ(DiamondStore::diamondCount(), 1);
    EXPECT_TRUE(data->isCompleted(37));
    EXPECT_EQ(data->getCompletedCount(), 2);
    EXPECT_EQ(data->getDiamondsAwarded(), 1);
    EXPECT_EQ(data->getTotalTime(), 215);
    EXPECT_EQ(PuzzlesBonusData::totalCompleteCount(), 2);
    EXPECT_EQ(PuzzlesBonusData::totalDiamondsAwarded(), 1);
    EXPECT_EQ(PuzzlesBonusData::totalGameTime(), 215);

    auto bytes = fileBytes("KeyChapterBonusData-2");
    ASSERT_EQ(bytes.size(), 1200u);
    // Level 37 starts at byte 37 * 12 = 444: the prize flag is there, the count at 448 and the
    // time at 452. The three bytes after the flag stay zero.
    const size_t at = 37 * 12;
    EXPECT_EQ(bytes[at], 1);
    EXPECT_EQ(bytes[at + 1] | bytes[at + 2] | bytes[at + 3], 0);
    EXPECT_EQ(int32At(bytes, at + 4), 2);
    EXPECT_EQ(int32At(bytes, at + 8), 215);

    restart();
    data = PuzzlesBonusData::create(2);
    EXPECT_TRUE(data->isCompleted(37));
    EXPECT_EQ(data->getDiamondsAwarded(), 1);
    EXPECT_EQ(data->getTotalTime(), 215);
    // The prize flag came back from the file, so solving the level again after a restart still
    // pays nothing.
    EXPECT_EQ(data->passPuzzle(37, 1), 0);
    EXPECT_TRUE(data->validate());
}

TEST_F(PuzzlesBonusDataTest, RatingsAndTheStoredBest) {
    // Outside chapter 0 the rating is the chapter plus a tenth of the level's last digit plus
    // 0.00001: level 27 of chapter 3 gives 3 + 0.7 + 0.00001. Both chapter 0 cases give 0.90001
    // whatever the level.
    struct Case {
        int chapter, level;
        float rating;
    } cases[] = {{0, 7, 0.90001f}, {0, 0, 0.90001f}, {3, 27, 3.70001f}, {1, 0, 1.00001f}, {5, 99, 5.90001f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PuzzlesBonusData::ratingFromLevel(c.chapter, c.level), c.rating) << c.chapter;

    PuzzlesBonusData::create(3)->passPuzzle(27, 10);
    EXPECT_FLOAT_EQ(PuzzlesBonusData::getMaxRating(), 3.70001f);
    // The settings store keeps the best rating as an integer, so 3.70001 is saved as 3. The
    // fraction lives in memory only, and after the restart below the best reads 3.0.
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("gBonusMaxRating"), 3);
    PuzzlesBonusData::create(1)->passPuzzle(5, 10);  // 1.5: lower, ignored
    EXPECT_FLOAT_EQ(PuzzlesBonusData::getMaxRating(), 3.70001f);
    restart();
    EXPECT_FLOAT_EQ(PuzzlesBonusData::getMaxRating(), 3.0f);
}

TEST_F(PuzzlesBonusDataTest, OutOfRangeChapterAndLastLevel) {
    // Chapter 9 does not exist: the call reports it in one message box and returns the same object
    // as chapter 6, the one without levels.
    PuzzlesBonusData* data = PuzzlesBonusData::create(9);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text.find("Classes/data/PuzzlesBonusData function:create line:29"),
              std::string::npos);
    EXPECT_EQ(data, PuzzlesBonusData::create(6));
    EXPECT_EQ(data->getLevelCount(), 0);
    EXPECT_FALSE(data->isCompleted(-1));

    PuzzlesBonusData* one = PuzzlesBonusData::create(1);
    // Level -1 stands for the chapter's last level. It becomes true once level 99 is solved, and
    // stays false in chapter 6, which has no last level.
    EXPECT_FALSE(one->isCompleted(-1));
    one->passPuzzle(99, 10);
    EXPECT_TRUE(one->isCompleted(-1));
    EXPECT_FALSE(one->isCompleted(100));
    EXPECT_EQ(one->passPuzzle(100, 10), 0);
}

TEST_F(PuzzlesBonusDataTest, DamagedFilesAreReadSafely) {
    // Five records are half of the ten that chapter 0 needs, so loading reports the file once but
    // still uses the records present. Level 0 is a prize with no completions, which is why one
    // diamond and zero solves are expected together.
    std::vector<uint8_t> bytes(5 * 12, 0);
    bytes[0] = 1;
    bytes[12] = 7;  // not a prize flag
    bytes[24 + 4] = 0xff, bytes[24 + 5] = 0xff, bytes[24 + 6] = 0xff, bytes[24 + 7] = 0xff;  // count -1
    writeBytes("KeyChapterBonusData-0", bytes);
    PuzzlesBonusData* data = PuzzlesBonusData::create(0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text.find("function:loadData line:202"), std::string::npos);
    EXPECT_TRUE(data->isCompleted(0));
    EXPECT_FALSE(data->isCompleted(1));
    EXPECT_TRUE(logs.contains("prize flag 7 out of range"));
    EXPECT_TRUE(logs.contains("completion count -1 out of range"));
    EXPECT_EQ(data->getDiamondsAwarded(), 1);
    EXPECT_EQ(data->getCompletedCount(), 0);
    EXPECT_TRUE(data->validate());
}

TEST_F(PuzzlesBonusDataTest, SumsPastThirtyTwoBitsSaturateAndTheRecordStaysValid) {
    std::vector<uint8_t> bytes;
    // Ten counts of 1000000000 add up to 10000000000, past the 2147483647 an int32_t can hold. The
    // sum must stop at that limit instead of wrapping to a wrong or negative count.
    for (int level = 0; level < 10; ++level) {
        bytes.insert(bytes.end(), {1, 0, 0, 0});
        gvtest::putInt32(bytes, 1000000000);
        gvtest::putInt32(bytes, 1000000000);
    }
    writeBytes("KeyChapterBonusData-0", bytes);
    PuzzlesBonusData* data = PuzzlesBonusData::create(0);
    EXPECT_EQ(data->getCompletedCount(), INT32_MAX);
    EXPECT_TRUE(data->validate());
}

TEST_F(PuzzlesBonusDataTest, UnwritableFileAndResetKeepTotals) {
    PuzzlesBonusData* data = PuzzlesBonusData::create(4);
    blockFile("KeyChapterBonusData-4");
    // Not recorded, so not paid: every later solve would pay again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(data->passPuzzle(3, 50), 0);
        EXPECT_FALSE(data->isCompleted(3));
        EXPECT_EQ(data->getCompletedCount(), 0);
        EXPECT_EQ(DiamondStore::diamondCount(), 0);
    }
    EXPECT_TRUE(logs.contains("fopen error"));
    // A failed save must also leave no payment step open in the ledger.
    EXPECT_EQ(Ledger::pending().kind, LedgerStep::None);

    PuzzlesBonusData* other = PuzzlesBonusData::create(5);
    other->passPuzzle(0, 20);
    // The reset clears the levels of each chapter but not the totals or the diamonds. What remains
    // is the one solve in chapter 5 with its 20 of time; the two failed attempts in chapter 4
    // added nothing.
    PuzzlesBonusData::resetAllData();
    EXPECT_FALSE(other->isCompleted(0));
    EXPECT_EQ(other->getCompletedCount(), 0);
    restart();
    EXPECT_FALSE(PuzzlesBonusData::create(5)->isCompleted(0));
    EXPECT_EQ(PuzzlesBonusData::totalCompleteCount(), 1);
    EXPECT_EQ(PuzzlesBonusData::totalGameTime(), 20);
    EXPECT_EQ(DiamondStore::diamondCount(), 1);
}

TEST_F(PuzzlesBonusDataTest, AChapterNotBoughtRecordsAndPaysNothing) {
    // The constructor's purchases are both on disk and in memory, so the file is removed first and
    // the restart then reads the chapters as not bought.
    std::filesystem::remove(pathOf(BonusChapterProducts::kFileName));
    restart();  // a player who bought nothing
    PuzzlesBonusData* data = PuzzlesBonusData::create(2);
    EXPECT_EQ(data->passPuzzle(5, 30), 0);
    data->failPuzzle(5, 30);
    EXPECT_FALSE(data->isCompleted(5));
    EXPECT_EQ(data->getCompletedCount(), 0);
    EXPECT_EQ(data->getTotalTime(), 0);
    EXPECT_EQ(DiamondStore::diamondCount(), 0);
    EXPECT_EQ(PuzzlesBonusData::totalCompleteCount(), 0);
    EXPECT_EQ(PuzzlesBonusData::create(0)->passPuzzle(5, 30), 1) << "chapter 0 is always open";
}

}  // namespace
