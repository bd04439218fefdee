/*
 * Checks that chapter purchases are kept in a file of six bytes, one per chapter, and survive a
 * restart. Chapter 0 counts as bought even when its byte is 0, while the indexes 6 and -1 read as
 * not bought.
 */
#include "GameStateTest.h"
#include "records/BonusChapterProducts.h"

namespace {

class BonusChapterProductsTest : public gvtest::GameStateTest {};

TEST_F(BonusChapterProductsTest, AFreshInstallOwnsOnlyChapterZeroAndWritesTheFile) {
    EXPECT_TRUE(BonusChapterProducts::isPurchased(0));
    for (int c = 1; c < 6; ++c) EXPECT_FALSE(BonusChapterProducts::isPurchased(c)) << c;
    // Nothing was bought, so asking alone was enough to write the file, with chapter 0 already
    // set.
    EXPECT_EQ(fileBytes("gChapterProductsFlags"), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0}));
}

TEST_F(BonusChapterProductsTest, APurchaseIsWrittenAndReadBackAfterARestart) {
    BonusChapterProducts::setPurchased(3);
    EXPECT_EQ(fileBytes("gChapterProductsFlags"), (std::vector<uint8_t>{1, 0, 0, 1, 0, 0}));
    // After the restart the answer has to come from the file, not from memory.
    restart();
    EXPECT_TRUE(BonusChapterProducts::isPurchased(3));
    EXPECT_FALSE(BonusChapterProducts::isPurchased(2));
    EXPECT_FALSE(BonusChapterProducts::isPurchased(6));
    EXPECT_FALSE(BonusChapterProducts::isPurchased(-1));
}

TEST_F(BonusChapterProductsTest, ChapterZeroStaysBoughtWhateverTheFileSays) {
    writeBytes("gChapterProductsFlags", {0, 1, 0, 0, 0, 1});
    EXPECT_TRUE(BonusChapterProducts::isPurchased(0));
    EXPECT_TRUE(BonusChapterProducts::isPurchased(1));
    EXPECT_TRUE(BonusChapterProducts::isPurchased(5));
    EXPECT_FALSE(BonusChapterProducts::isPurchased(2));
}

TEST_F(BonusChapterProductsTest, AnUnwritableFileIsLoggedAndThePurchaseHoldsForTheProcess) {
    blockFile("gChapterProductsFlags");
    EXPECT_TRUE(BonusChapterProducts::isPurchased(0));
    BonusChapterProducts::setPurchased(2);
    EXPECT_TRUE(logs.contains("*** fopen error"));
    EXPECT_TRUE(BonusChapterProducts::isPurchased(2));
}

}  // namespace
