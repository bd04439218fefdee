// Every puzzle against its stored ratings and place. Built twice: in the normal run the
// solves and ratings cover a fixed sample, in the slow run (GV_CATALOGUE_ALL) every puzzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "CatalogueWalk.h"
#include "base/AutoreleasePool.h"
#include "data/PuzzlesDB.h"
#include "data/PuzzlesRatings.h"
#include "model/DataUtils.h"
#include "model/RatingSudoku.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"

namespace {

#ifdef GV_CATALOGUE_ALL
constexpr int kEvery = 1;
#else
constexpr int kEvery = 37;  // about 40 puzzles, spread over every raw level
#endif

int shownTenths(float rating) {
    return static_cast<int>(rating * 10.0f);
}

float rate(const int* flat, int steps) {
    gv::AutoreleaseScope scope;
    int** grid = DataUtils::createData();
    for (int i = 0; i < 81; ++i) grid[i / 9][i % 9] = flat[i];
    RatingSudoku* board = RatingSudoku::createWithOnlyData(grid, 0);
    DataUtils::destroyData(grid);
    return steps > 0 ? board->rateItWithCount(steps) : board->rateIt();
}

// Chapter 0 level of a blank count.
int easyLevel(int blanks) {
    static const int kFirst[11] = {3, 4, 7, 10, 12, 14, 16, 17, 18, 19, 22};
    for (int l = 0; l < 10; ++l)
        if (blanks >= kFirst[l] && blanks < kFirst[l + 1]) return l;
    return -1;
}

TEST(CatalogueContent, EveryPuzzleHasOneSolutionAndItsStoredRatings) {
    PuzzlesDB::load();
    int at = 0, checked = 0;
    for (int r = 0; r < PuzzlesDB::levelCount(); ++r)
        for (int p = 0; p < PuzzlesDB::pointsCount(r); ++p)
            for (int i = 0; i < PuzzlesDB::puzzlesCount(r, p); ++i, ++at) {
                if (at % kEvery) continue;
                SCOPED_TRACE("raw " + std::to_string(r) + "/" + std::to_string(p) + "/" + std::to_string(i));
                const int* flat = PuzzlesDB::puzzleData(r, p, i);
                {
                    gv::AutoreleaseScope scope;
                    SudokuData* data = DataUtils::convertData(flat);
                    Sudoku* board = Sudoku::createWithOnlyData(data->getData(), 0);
                    ASSERT_EQ(board->fillAll(120.0f), Sudoku::RESULT_UNIQUE);
                }
                ++checked;
                if (r == 0) {
                    // Chapter 0 is placed by blank count alone and stores its level as the rating.
                    EXPECT_EQ(gPuzzleRatingTenths[at][0], p);
                    EXPECT_EQ(gPuzzleRatingTenths[at][1], p);
                    continue;
                }
                EXPECT_EQ(shownTenths(rate(flat, 0)), gPuzzleRatingTenths[at][0]);
                EXPECT_EQ(shownTenths(rate(flat, 10)), gPuzzleRatingTenths[at][1]);
            }
    EXPECT_EQ(at, kCataloguePuzzleCount);
    EXPECT_GE(checked, kCataloguePuzzleCount / kEvery);
}

TEST(CatalogueContent, EveryPuzzleStandsWhereItsRatingPutsIt) {
    for (int v = 0; v < 2; ++v) {
        SCOPED_TRACE(v == 0 ? "first view" : "second view");
        // Stored tenths per chapter and level.
        std::map<std::pair<int, int>, std::vector<int>> tenths;
        cattest::forEachReference(v, [&](int c, int l, int, const PuzzleReference& ref) {
            tenths[{c, l}].push_back(gPuzzleRatingTenths[cattest::rawOrderIndex(ref)][v]);
        });
        cattest::forEachReference(v, [&](int c, int l, int k, const PuzzleReference& ref) {
            const int t = gPuzzleRatingTenths[cattest::rawOrderIndex(ref)][v];
            const std::string where = std::to_string(c) + "/" + std::to_string(l) + "/" + std::to_string(k);
            if (c == 0) {
                EXPECT_EQ(easyLevel(81 - cattest::givensOf(cattest::puzzleOf(ref))), l) << where;
            } else if (c <= 4) {
                // Its own tenth, or a later one when no puzzle of the chapter has the ratings between;
                // a level of chapter 4 the build found too few puzzles for may hold puzzles rated
                // 5.0 and more.
                ASSERT_GE(t, c * 10 + l) << where;
                if (c == 4 && v == 0 && t >= 50) return;
                ASSERT_EQ(t / 10, c) << where;
                for (int skipped = l; skipped < t % 10; ++skipped)
                    for (int other = 0; other < 10; ++other)
                        for (int u : tenths[{c, other}]) EXPECT_NE(u, c * 10 + skipped) << where;
            } else if (c == 5) {
                EXPECT_GE(t, 50) << where;
                if (l > 0) {
                    EXPECT_GE(t, *std::max_element(tenths[{5, l - 1}].begin(), tenths[{5, l - 1}].end()))
                        << where;
                }
            }
        });
    }
    // Chapter 6 holds the hardest puzzles, easiest first.
    std::vector<int> five, six;
    cattest::forEachReference(0, [&](int c, int, int, const PuzzleReference& ref) {
        if (c >= 5) (c == 5 ? five : six).push_back(gPuzzleRatingTenths[cattest::rawOrderIndex(ref)][0]);
    });
    EXPECT_TRUE(std::is_sorted(six.begin(), six.end()));
    EXPECT_GE(six.front(), *std::max_element(five.begin(), five.end()));
}

TEST(CatalogueContent, ChapterSixAnswersAreTheSolutions) {
    for (int l = 0; l < 10; ++l) {
        const PuzzleLevel& level = gPuzzlesConverted[6].levels[l];
        for (int k = 0; k < level.count; ++k) {
            gv::AutoreleaseScope scope;
            SudokuData* data = DataUtils::convertData(cattest::puzzleOf(level.references[k]));
            Sudoku* board = Sudoku::createWithOnlyData(data->getData(), 0);
            ASSERT_EQ(board->fillAll(120.0f), Sudoku::RESULT_UNIQUE);
            for (int i = 0; i < 81; ++i)
                EXPECT_EQ(board->getData()[i / 9][i % 9], gPuzzleAnswer6[l][k * 81 + i]);
        }
    }
}

}  // namespace
