// The pricing rules of the rating, each on a board or on level sets where it shows alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RatingFixtures.h"
#include "TestSupport.h"
#include "base/AutoreleasePool.h"
#include "base/Dictionary.h"
#include "model/ExistFlag.h"
#include "model/RatingSudoku.h"
#include "model/filter/RatingFilterBase.h"
#include "model/filter/RatingFilterLine.h"

using namespace ratingtest;
using LevelSet = RatingSudoku::LevelSet;

namespace {

RatingSudoku* board(const std::string& text) {
    return RatingSudoku::createWithOnlyData(grid(text)->getData(), 0);
}

// Only four 1s: at (1,4), (2,7), (3,1) and (7,2). Digit 1 then has one cell left in row 0,
// column 0 and box 0, (0,0), and no other single exists anywhere.
std::string fourOnes() {
    std::string text(81, '.');
    for (int i : {1 * 9 + 4, 2 * 9 + 7, 3 * 9 + 1, 7 * 9 + 2}) text[i] = '1';
    return text;
}

LevelSet levels(std::initializer_list<int> list) {
    LevelSet set;
    for (int l : list) set.add(l);
    return set;
}

}  // namespace

// The hidden single at (0,0) costs 5 + 1 = 6 in a step that used only the base technique: it
// is recorded as three cost-5 placements with one way each.
TEST(RatingPricingTest, ExpensiveEasyPlacementCountsThreeTimesAtFive) {
    gv::AutoreleaseScope scope;
    RatingSudoku* b = board(fourOnes());
    float rating = b->rateItWithCount(1);
    EXPECT_EQ(b->getLastFilledRow(), 0);
    EXPECT_EQ(b->getLastFilledColumn(), 0);
    EXPECT_EQ(b->getData()[0][0], 1);
    EXPECT_EQ(b->getRatingLevel(), 5);
    const int* counts = b->getRatingCounts();
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[1] + counts[2] + counts[3], 0);
    EXPECT_EQ(shownTenths(rating), 48);  // 4 + 0.4 + 0.4 * 0.65 + 0.4 * 0.65^2
}

// Full houses cost 1. Between equal naked singles the earlier cell wins, unless a later cell
// reaches the cost by two or more combinations of records.
TEST(RatingPricingTest, EqualNakedSinglesPreferEarlierCellUnlessLaterHasMoreWays) {
    struct Case {
        std::vector<int> blanks;
        int row, col;
    };
    const Case cases[] = {
        {{0, 1}, 0, 0},                 // each completes only its column: (0,0) first
        {{0, 1, 80}, 8, 8},             // (8,8) completes its row, column and box
        {{0, 1, 8 * 9 + 7, 80}, 0, 0},  // (8,7) and (8,8) complete one column each
    };
    for (const Case& c : cases) {
        gv::AutoreleaseScope scope;
        RatingSudoku* b = board(solvedWithBlanks(c.blanks));
        b->rateItWithCount(1);
        EXPECT_EQ(b->getLastFilledRow(), c.row) << c.blanks.size();
        EXPECT_EQ(b->getLastFilledColumn(), c.col) << c.blanks.size();
        EXPECT_EQ(b->getRatingLevel(), 1);
    }
}

TEST(RatingPricingTest, BaseTechniqueRecordsPresentDigitsPerUnit) {
    gv::AutoreleaseScope scope;
    RatingSudoku* b = board(fourOnes());
    b->rateItWithCount(1);  // records of the step stay until the next one
    // (0,1): row 0 holds nothing (an empty record still exists), column 1 holds a 1.
    gv::Dictionary* flags = b->existFlagsAt(0, 1);
    ASSERT_EQ(flags->count(), 2u);
    auto* row = static_cast<ExistFlag*>(flags->objectForKey(RatingSudoku::getFlagKey(1)));
    auto* column = static_cast<ExistFlag*>(flags->objectForKey(RatingSudoku::getFlagKey(2)));
    ASSERT_TRUE(row && column);
    EXPECT_EQ(row->getCount(), 0);
    EXPECT_EQ(column->getCount(), 1);
    EXPECT_EQ(column->getExistFlags()[1], 1);
    EXPECT_EQ(column->getFilterLevel(), 2);
    // (7,4): row 7 holds the 1 at (7,2), column 4 the one at (1,4), box 7 none.
    EXPECT_EQ(b->existMask(7, 4, 1), 1 << 1);
    EXPECT_EQ(b->existMask(7, 4, 2), 1 << 1);
    EXPECT_EQ(b->existMask(7, 4, 3), 0);
    EXPECT_EQ(b->existFlagCount(7, 4), 2);
    // A filled cell gets no records.
    int digitFlags[10] = {0, 0, 1};
    b->addExistFlag(digitFlags, 1, 4, 6);
    EXPECT_EQ(b->existFlagCount(1, 4), 0);
}

TEST(RatingPricingTest, ExclusionSumsCountDigitsAndGuardUnderflow) {
    gvtest::MessageBoxRecorder boxes;
    int sums[10] = {0};
    const int a[10] = {0, 1, 1}, b[10] = {0, 0, 1, 1}, c[10] = {0, 0, 0, 0, 0, 1};
    RatingSudoku::addExistFlags(sums, a);
    RatingSudoku::addExistFlags(sums, b);
    EXPECT_EQ(sums[0], 3);
    EXPECT_EQ(sums[2], 2);
    RatingSudoku::minusExistFlags(sums, a);
    EXPECT_EQ(sums[0], 2);
    RatingSudoku::minusExistFlags(sums, b);
    EXPECT_EQ(sums[0], 0);
    EXPECT_TRUE(boxes.boxes().empty());
    RatingSudoku::minusExistFlags(sums, c);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Assert error");
    EXPECT_NE(boxes.boxes()[0].text.find("function:minusExistFlags line:161"), std::string::npos);
}

// The covering search with the gradual difficulties (levels 1-3: 1, 4-6: 2, 7: 3, 8: 4, 9: 6).
TEST(RatingPricingTest, CoveringSearchPricesLevelSets) {
    struct Case {
        const char* what;
        std::vector<LevelSet> sets;
        int best;  // budget in
        bool result;
        int cost, ways;
    };
    const Case cases[] = {
        {"one set: each level offers its difficulty", {levels({2, 3})}, 100, true, 1, 2},
        {"forced levels cover the rest", {levels({2}), levels({2, 3}), levels({3})}, 100, true, 2, 1},
        {"half a point per set covered on the side",
         {levels({2}), levels({2}), levels({2}), levels({2}), levels({3})},
         100,
         true,
         3,
         1},
        {"one set left after forcing", {levels({2}), levels({4, 6}), levels({2, 5})}, 100, true, 3, 2},
        {"two ways to cover two equal sets", {levels({4, 6}), levels({4, 6})}, 100, true, 2, 2},
        {"a branching level is not charged", {levels({4, 7}), levels({6, 7})}, 100, true, 2, 1},
        {"nothing within the budget", {levels({4, 7}), levels({6, 7})}, 1, false, 1, 0},
        {"forced cost reaches the budget", {levels({2}), levels({4, 6}), levels({5, 6})}, 1, false, 1, 0},
        {"an equal offer within the budget counts", {levels({4, 6}), levels({4, 6})}, 2, true, 2, 2},
    };
    gv::AutoreleaseScope scope;
    RatingSudoku* b = board(kSolved);
    for (const Case& c : cases) {
        int best = c.best, ways = -1;
        bool result = b->procOneAlternative(c.sets.data(), static_cast<int>(c.sets.size()), &best, &ways);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(best, c.cost) << c.what;
        EXPECT_EQ(ways, c.ways) << c.what;
    }
}

TEST(RatingPricingTest, FinalValueFollowsLevelAndCounts) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> steps;  // (cost, ways) in order
        float expected;
    };
    const float fiveThrice = [] {
        float r = 4.0f, f = 1.0f;
        for (int k = 0; k < 3; ++k) {
            r += 0.400001f * f;
            f *= 0.65f;
        }
        return r;
    }();
    const Case cases[] = {
        {"one step at 2", {{2, 1}}, 1.500001f},
        {"cheaper steps do not count", {{3, 2}, {2, 1}}, 2.200001f},
        {"a higher cost restarts the counts", {{2, 1}, {2, 1}, {3, 4}}, 2.050001f},
        {"ways above four count as four", {{4, 9}}, 3.050001f},
        {"three steps at 5 decay", {{5, 1}, {5, 1}, {5, 1}}, fiveThrice},
        {"capped below the next integer", {{7, 1}, {7, 1}, {7, 1}, {7, 1}, {7, 1}}, 6.99f},
        {"levels above 7 use the row of 7", {{8, 1}}, 7.250001f},
    };
    for (const Case& c : cases) {
        gv::AutoreleaseScope scope;
        RatingSudoku* b = board(kSolved);
        for (auto [cost, ways] : c.steps) b->updateRating(cost, ways);
        EXPECT_FLOAT_EQ(b->finalRating(), c.expected) << c.what;
    }
}

// Pointing run again on the state where it changed nothing changes and adds nothing; another
// rating board with the same grid and candidates but records of its own still gets every one
// of the records.
TEST(RatingPricingTest, IdleRunsAreSkippedOnlyOnTheirOwnRecords) {
    gv::AutoreleaseScope scope;
    const char* puzzle = "4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........";
    RatingFilterBase* base = RatingFilterBase::create(1);
    RatingFilterLine* line = RatingFilterLine::create(4);
    RatingSudoku* a = board(puzzle);
    base->doFilter(a);
    ASSERT_TRUE(line->doFilter(a));
    while (line->doFilter(a)) {
    }
    auto pointingRecords = [](RatingSudoku* b) {
        int n = 0;
        for (int i = 0; i < 81; ++i)
            n += (b->existMask(i / 9, i % 9, 4) | b->existMask(i / 9, i % 9, 5)) != 0;
        return n;
    };
    const int made = pointingRecords(a);
    ASSERT_GT(made, 0);
    EXPECT_FALSE(line->doFilter(a));
    EXPECT_EQ(pointingRecords(a), made);

    RatingSudoku* b = board(puzzle);
    base->doFilter(b);
    for (int i = 0; i < 810; ++i) b->alternatives()[i] = a->alternatives()[i];
    EXPECT_FALSE(line->doFilter(b));
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            ASSERT_EQ(b->existFlagCount(r, c), a->existFlagCount(r, c)) << r << c;
            for (int k = 0; k < a->existFlagCount(r, c); ++k) {
                const int level = a->existFlagLevel(r, c, k);
                EXPECT_EQ(b->existFlagLevel(r, c, k), level) << r << c;
                EXPECT_EQ(b->existMask(r, c, level), a->existMask(r, c, level)) << r << c << " " << level;
            }
        }
}

// The covering search on 16-bit level sets (the one the rating uses while every record lies
// below level 16) gives what the search on level sets gives: random sets of levels 1..15 with
// the gradual difficulties, from one to eight sets, budgets from 0 to 12.
TEST(RatingPricingTest, LowCoveringMatchesTheCoveringSearch) {
    gv::AutoreleaseScope scope;
    RatingSudoku* b = board(kSolved);
    b->rateIt();  // installs the gradual difficulties
    uint32_t state = 12345;
    auto next = [&state](uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    int differing = 0;
    for (int round = 0; round < 4000; ++round) {
        const int n = 1 + static_cast<int>(next(8));
        std::vector<LevelSet> sets(static_cast<size_t>(n));
        std::vector<uint16_t> low(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            // Mostly the base and cheap levels, as the rating's sets are, now and then any.
            const int width = next(4) == 0 ? 15 : 6;
            do {
                const int count = 1 + static_cast<int>(next(3));
                for (int c = 0; c < count; ++c) sets[k].add(1 + static_cast<int>(next(width)));
            } while (sets[k].empty());
            low[k] = static_cast<uint16_t>(sets[k].bits[0]);
        }
        const int budget = static_cast<int>(next(13));
        int bestA = budget, waysA = -1, bestB = budget, waysB = -1;
        const bool a = b->procOneAlternative(sets.data(), n, &bestA, &waysA);
        const bool c = b->coverLow(low.data(), n, &bestB, &waysB);
        if (a != c || bestA != bestB || waysA != waysB) ++differing;
    }
    EXPECT_EQ(differing, 0);
}
