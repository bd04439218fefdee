/*
 * Checks the puzzle tables against fixed counts and against each other. The raw store is counted,
 * range-checked and probed out of bounds; both chapter views are then walked with
 * cattest::forEachReference, while cattest::rawOrderIndex turns a reference into its slot in a
 * tally. The last test compares the two views directly. Raw reads come after PuzzlesDB::load(),
 * called by the test itself or by the walk helper.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CatalogueWalk.h"
#include "data/PuzzlesDB.h"
#include "data/PuzzlesDB10Converted.h"
#include "data/PuzzlesDBConverted.h"
#include "data/PuzzlesRatings.h"

namespace {

// Rows are raw levels and columns are points; the cells add up to 1453. A point may be empty, as
// level 6 point 3 is, whereas a level of a view may not.
const int kRawCounts[11][10] = {
    {10, 10, 10, 11, 11, 10, 10, 10, 11, 10}, {16, 15, 26, 19, 16, 28, 16, 22, 16, 25},
    {33, 26, 19, 15, 16, 17, 18, 16, 18, 16}, {25, 19, 23, 19, 23, 26, 26, 23, 24, 17},
    {17, 20, 21, 23, 12, 17, 20, 35, 16, 15}, {79, 18, 40, 16, 8, 34, 10, 15, 21, 14},
    {2, 5, 14, 0, 1, 28, 12, 12, 1, 3},       {3, 12, 14, 0, 0, 19, 1, 2, 4, 0},
    {9, 39, 12, 0, 0, 15, 11, 9, 12, 16},     {1, 0, 3, 0, 0, 10, 6, 0, 0, 0},
    {1, 0, 0, 0, 0, 4, 0, 0, 0, 0},
};

// Rows are chapters and columns are levels of the first view. These cells also add up to 1453, so
// moving a puzzle between levels must change two of them and leave the sum alone.
const int kFirstViewCounts[7][10] = {
    {10, 10, 10, 11, 11, 10, 10, 10, 11, 10}, {11, 13, 29, 39, 22, 18, 34, 38, 16, 23},
    {27, 31, 28, 18, 15, 17, 29, 20, 20, 15}, {22, 25, 32, 33, 16, 41, 39, 15, 19, 17},
    {10, 10, 21, 22, 38, 66, 18, 16, 54, 40}, {106, 23, 57, 46, 34, 14, 10, 10, 10, 10},
    {2, 2, 2, 1, 1, 1, 1, 1, 1, 1},
};

TEST(CatalogueStructure, RawStoreHasTheCountsOfEveryPoint) {
    PuzzlesDB::load();
    ASSERT_EQ(PuzzlesDB::levelCount(), 11);
    int total = 0;
    for (int r = 0; r < 11; ++r) {
        ASSERT_EQ(PuzzlesDB::pointsCount(r), 10) << "raw level " << r;
        for (int p = 0; p < 10; ++p) {
            EXPECT_EQ(PuzzlesDB::puzzlesCount(r, p), kRawCounts[r][p]) << "raw level " << r << " point " << p;
            total += PuzzlesDB::puzzlesCount(r, p);
            for (int i = 0; i < PuzzlesDB::puzzlesCount(r, p); ++i) {
                const int* flat = PuzzlesDB::puzzleData(r, p, i);
                ASSERT_NE(flat, nullptr);
                for (int k = 0; k < 81; ++k) ASSERT_TRUE(flat[k] >= 0 && flat[k] <= 9);
                const int g = cattest::givensOf(flat);
                // Level 0 stays out of this range because its grids are nearly full: those at
                // point 0 have 78 givens.
                if (r > 0) {
                    EXPECT_TRUE(g >= 17 && g <= 50) << "raw level " << r << " point " << p << ": " << g;
                }
            }
        }
    }
    EXPECT_EQ(total, kCataloguePuzzleCount);
    // Level 0 point 0 holds 10 puzzles, so index 10 is the first past the end, just as level 11
    // follows the last level, 10.
    EXPECT_EQ(PuzzlesDB::puzzleData(0, 0, 10), nullptr);
    EXPECT_EQ(PuzzlesDB::puzzleData(11, 0, 0), nullptr);
    EXPECT_EQ(PuzzlesDB::pointsCount(-1), 0);
    // Raw level 0: 78 givens at point 0, 60 to 62 at point 9, fewer givens point by point.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(cattest::givensOf(PuzzlesDB::puzzleData(0, 0, i)), 78);
    for (int i = 0; i < 10; ++i) {
        const int g = cattest::givensOf(PuzzlesDB::puzzleData(0, 9, i));
        EXPECT_TRUE(g >= 60 && g <= 62) << g;
    }
}

TEST(CatalogueStructure, EachViewReferencesEveryRawPuzzleOnceInSevenChaptersOfTen) {
    for (int v = 0; v < 2; ++v) {
        SCOPED_TRACE(v == 0 ? "first view" : "second view");
        const PuzzleChapter* t = cattest::viewTable(v);
        for (int c = 0; c < 7; ++c) {
            ASSERT_EQ(t[c].count, 10);
            for (int l = 0; l < 10; ++l)
                EXPECT_GT(t[c].levels[l].count, 0) << "chapter " << c << " level " << l;
        }
        std::vector<int> seen(kCataloguePuzzleCount, 0);
        // ASSERT_GE returns from the lambda only, so a bad reference is left untallied and the
        // walk goes on. The loop below then finds 0 for a raw puzzle left out and 2 for one
        // referenced twice.
        cattest::forEachReference(v, [&](int c, int l, int, const PuzzleReference& ref) {
            const int at = cattest::rawOrderIndex(ref);
            ASSERT_GE(at, 0) << "chapter " << c << " level " << l;
            ++seen[at];
        });
        for (int i = 0; i < kCataloguePuzzleCount; ++i) EXPECT_EQ(seen[i], 1) << "raw puzzle " << i;
    }
    for (int c = 0; c < 7; ++c)
        for (int l = 0; l < 10; ++l)
            EXPECT_EQ(PuzzlesDBConverted::puzzlesConvertedCount(c, l), kFirstViewCounts[c][l])
                << "chapter " << c << " level " << l;
}

TEST(CatalogueStructure, ChaptersZeroAndSixAreTheSameInBothViews) {
    for (int c : {0, 6})
        for (int l = 0; l < 10; ++l) {
            // Equal counts are asserted first so that the index below is valid in both views. The
            // data is compared by address, so a copy with equal digits would fail.
            ASSERT_EQ(PuzzlesDB10Converted::puzzlesConvertedCount(c, l),
                      PuzzlesDBConverted::puzzlesConvertedCount(c, l));
            for (int i = 0; i < PuzzlesDBConverted::puzzlesConvertedCount(c, l); ++i)
                EXPECT_EQ(PuzzlesDB10Converted::dataConvertedWithIndex(c, l, i),
                          PuzzlesDBConverted::dataConvertedWithIndex(c, l, i));
        }
    // Chapter 0 is raw level 0, level n = point n in the same order.
    PuzzlesDB::load();
    for (int l = 0; l < 10; ++l)
        for (int i = 0; i < PuzzlesDB::puzzlesCount(0, l); ++i)
            EXPECT_EQ(PuzzlesDBConverted::dataConvertedWithIndex(0, l, i), PuzzlesDB::puzzleData(0, l, i));
    for (int l = 0; l < 10; ++l)
        for (int i = 0; i < PuzzlesDBConverted::puzzlesConvertedCount(6, l); ++i) {
            const int g = cattest::givensOf(PuzzlesDBConverted::dataConvertedWithIndex(6, l, i));
            EXPECT_TRUE(g == 21 || g == 23) << g;
        }
    // A level's answers lie end to end, 81 ints per puzzle, so level 0 with its 2 puzzles compares
    // 162 ints.
    for (int l = 0; l < 10; ++l)
        for (int k = 0; k < 81 * PuzzlesDBConverted::puzzlesConvertedCount(6, l); ++k)
            ASSERT_EQ(gPuzzleAnswer6[l][k], gPuzzle10Answer6[l][k]);
}

}  // namespace
