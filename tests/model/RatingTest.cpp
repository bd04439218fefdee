// Whole-puzzle ratings: the outcomes at the edges, and real puzzles pinned.
#include <gtest/gtest.h>

#include <vector>

#include "RatingFixtures.h"
#include "TestSupport.h"
#include "base/AutoreleasePool.h"
#include "model/RatingSudoku.h"
#include "model/Solution.h"
#include "model/Sudoku.h"
#include "model/filter/AlternativeFilter.h"
#include "model/filter/Filter.h"

using namespace ratingtest;

namespace {

// Each entry is a puzzle and its rating as text for std::stof. Tests below pick entries 0 and 20
// by index, so new puzzles belong at the end.
const char* const kHardSample[][2] = {
    {"4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........", "5.98999977"},
    {"...3.9.7.8..4.....1........2..5..6...3.....4.....1....5.....8......2.1.....7....9", "5.98999977"},
    {"8.5.....2...9.1...3.........6.7..4..2...5...........1....38.....9....7...4.....6.", "4.98999977"},
    {"5..7.........3..7...8..5..36..1..4...8..2..9...9..8..1...4..3...6..9..4...2..6..9", "5.98999977"},
    {"..345..8..........7.9.31...24...7.....8..9..5....1..2..7....29.8..........2...6.4", "5.87780333"},
    {"....2.7.84.1............9..3..4.1.5..7....2.....6.....6..5......8..9...........3.", "5.30000114"},
    {"1...7........49...9.6.8..3.....9...7.2....5....846.12..618.....3.......8..5.....2", "5.87780333"},
    {".397.4....71............6.....3.5.4.8...2.........69...165...9.....4..6.2....8...", "5.74078417"},
    {"....7...56.1.92....95.6....8.......3.6........3..4.7...5.....1...2.5..78...4.95..", "5.30000114"},
    {"1.25...78.4...........81...........9.8.....136....7...2..6.89.54...2......9.13.2.", "5.24500179"},
    {"..5.32.....9..1..34........6.....2..2....5.84..7...1..8...6...7.1...85.2.......4.", "5.98999977"},
    {"....6..87..9.......31.7.2....6.98.4.1.....7....87....6..4.....2...5.3...32.......", "5.88225937"},
    {"1.....68.....6.2...652.1....1.49.8.7........4..7......5..7....8..893....7....2.3.", "5.98999977"},
    {"..6..48..47..3....2.3.1...532...8..7....5.6....7.....4...2...9.......4..1.....3.6", "5.43050289"},
    {"....2....6....48.....9....7....7....8.5.1...3..18....9.5....34.4.2..36...8.....5.", "5.61050272"},
    {".......42581.........86.......4..9.5.....3....68..7....53.2..84........72.....1..", "5.42050219"},
    {"4.....8.5.3..........7......2.....6.....5.4......1.......6.3.7.5..2.....1.9......", "4.67950201"},
    {"39....1.............648....5.8.....1.7..2..562..7....3...9.3.6.......2......57..8", "5.54585648"},
    {"..7...6..8......53.6.4...9775....1....1.3.....9......6...7.2..8.256..........4...", "5.29000187"},
    {"..8.6.........9...36..12.....7....51.35.....91...8...2.....34..95.6.1..3.......9.", "5.09500217"},
    {"....4...6.325..7..........56.7.3.5...........9...7.8.....8.2..9.5....1.34....1...", "3.99000001"},
    {"3.41...8....2.6.3..8....9....8...65.9............65..3.....3..74..7...2..2...8...", "5.63025904"},
    {"....7......5.6..4..68..42..9...1.3.77............4..21..12....95......8...7....3.", "5.38000154"},
    {"....6...8..2......49....31...6.34........85..94...1......2.94...8.......51.....3.", "5.39975882"},
    {"....8.7......9......9.4...34.8.....2.5..37....7...5.........61.19.........2..3..4", "4.40000105"},
};

RatingSudoku* board(const std::string& text) {
    return RatingSudoku::createWithOnlyData(grid(text)->getData(), 0);
}

}  // namespace

// The techniques record only on rating boards, and on boards of any class derived from one.
TEST(RatingTest, RatingBoardsAreToldFromPlainOnes) {
    struct DerivedRating : RatingSudoku {};
    gv::AutoreleaseScope scope;
    Sudoku* plain = Sudoku::createWithOnlyData(grid(kSolved)->getData(), 0);
    RatingSudoku* rating = board(kSolved);
    DerivedRating derived;
    EXPECT_EQ(RatingSudoku::of(plain), nullptr);
    EXPECT_EQ(RatingSudoku::of(rating), rating);
    EXPECT_EQ(RatingSudoku::of(&derived), &derived);
    EXPECT_EQ(RatingSudoku::of(nullptr), nullptr);
}

TEST(RatingTest, CompleteGridsRateWithoutAStep) {
    gv::AutoreleaseScope scope;
    RatingSudoku* valid = board(kSolved);
    EXPECT_FLOAT_EQ(valid->rateIt(), 0.0f);
    EXPECT_EQ(valid->getState(), Sudoku::STATE_SOLVED);
    EXPECT_EQ(valid->getFilter()->level(), 0);  // no technique ran

    std::string repeated = kSolved;
    // Cells (0,0) and (1,1) share box 0, so that box stays complete and only rows and columns
    // repeat: row 0 becomes 734678912, with two 7s.
    std::swap(repeated[0], repeated[10]);  // rows 0 and 1 now repeat digits
    RatingSudoku* invalid = board(repeated);
    EXPECT_FLOAT_EQ(invalid->rateIt(), -1.0f);
    EXPECT_EQ(invalid->getState(), Sudoku::STATE_ERROR);
}

// Every placement is a full house (the only blank of a unit): rating level 1, where the tenths
// follow the number of blanks (steps 4, 3, 3, 2, 2, 2, 1, 1, 1).
TEST(RatingTest, FullHousesRateByBlankCount) {
    // Adding up the steps, four blanks reach 0.1, seven reach 0.2 and 4+3+3+2+2+2+1+1+1 = 19 reach
    // 0.9, which is why the 20 blanks of the cross show nine tenths.
    struct Case {
        std::vector<int> blanks;
        int tenths;
    };
    // Each of the three lone cells is the only blank of its box, and each cell of row 0 from
    // column 1 on has a column or, once the lone cells are filled, gets one with no other blank.
    // The corner (0,0) becomes a full house when the rest of its row or column is done.
    std::vector<int> crossAndThree;  // row 0, column 0 and three lone cells: 20 blanks
    for (int c = 0; c < 9; ++c) crossAndThree.push_back(c);
    for (int r = 1; r < 9; ++r) crossAndThree.push_back(r * 9);
    for (int i : {4 * 9 + 4, 8 * 9 + 8, 4 * 9 + 7}) crossAndThree.push_back(i);
    const Case cases[] = {
        {{0}, 0},              // one blank, forced by its row
        {{0, 13, 26}, 0},      // three lone blanks
        {{0, 13, 26, 37}, 1},  // four
        {{0, 13, 26, 37, 48, 59, 70}, 2},
        {crossAndThree, 9},
    };
    for (const Case& c : cases) {
        gv::AutoreleaseScope scope;
        RatingSudoku* b = board(solvedWithBlanks(c.blanks));
        float rating = b->rateIt();
        EXPECT_EQ(b->getState(), Sudoku::STATE_SOLVED) << c.blanks.size();
        EXPECT_EQ(b->getRatingLevel(), 1) << c.blanks.size();
        EXPECT_EQ(shownTenths(rating), c.tenths) << c.blanks.size() << " blanks";
        // However many blanks there are, level 1 must not reach 1.0; the small term allows for
        // float rounding at 0.99.
        EXPECT_LT(rating, 0.99f + 1e-6f);
        EXPECT_TRUE(b->isValid());
    }
}

TEST(RatingTest, TwoSolutionsRateError) {
    // Blank a rectangle of two digits over two boxes: exactly two completions.
    const std::string s = kSolved;
    // The two rows lie in one band and the two columns in different boxes, so swapping the digits
    // leaves every row, column and box with the same digits. In kSolved the search stops at 1 and
    // 3 in rows 3 and 4, columns 5 and 8: cells 32, 35, 41 and 44.
    std::vector<int> rect;
    for (int r1 = 0; r1 < 9 && rect.empty(); ++r1)
        for (int r2 = r1 + 1; r2 < r1 / 3 * 3 + 3 && rect.empty(); ++r2)
            for (int c1 = 0; c1 < 9 && rect.empty(); ++c1)
                for (int c2 = c1 / 3 * 3 + 3; c2 < 9 && rect.empty(); ++c2)
                    if (s[r1 * 9 + c1] == s[r2 * 9 + c2] && s[r1 * 9 + c2] == s[r2 * 9 + c1])
                        rect = {r1 * 9 + c1, r1 * 9 + c2, r2 * 9 + c1, r2 * 9 + c2};
    ASSERT_EQ(rect.size(), 4u);
    std::vector<int> blanks = rect;
    // The extra blank must not be a corner of the rectangle. A first corner below 40 keeps the
    // rectangle within rows 0 to 5, away from cell 80; otherwise it starts at row 4 or later, away
    // from cell 0. Here rect[0] is 32, so (8,8) is blanked, the only blank of its row and box.
    blanks.push_back(rect[0] < 40 ? 80 : 0);  // one forced cell besides
    gv::AutoreleaseScope scope;
    RatingSudoku* b = board(solvedWithBlanks(blanks));
    EXPECT_FLOAT_EQ(b->rateIt(), -1.0f);
    EXPECT_EQ(b->getState(), Sudoku::STATE_MULTI);
    EXPECT_EQ(b->getSolution()->solutionCount(), 2);
    // The error value is stored on the board as well as returned.
    EXPECT_FLOAT_EQ(b->getRating(), -1.0f);
}

TEST(RatingTest, ContradictionAndTimeLimitRateError) {
    gv::AutoreleaseScope scope;
    // Two 5s in row 0 with blanks around them.
    RatingSudoku* repeated =
        board("55...............................................................................");
    EXPECT_FLOAT_EQ(repeated->rateIt(), -1.0f);
    EXPECT_EQ(repeated->getState(), Sudoku::STATE_ERROR);

    // Moving the start time back makes the limit expire without the test having to wait for it.
    RatingSudoku* late = board(kHardSample[0][0]);
    late->getBeginTime()->seconds -= 100;  // its 10-second limit passed long ago
    EXPECT_FLOAT_EQ(late->rateIt(), -1.0f);
    EXPECT_EQ(late->getState(), Sudoku::STATE_TIMEOUT);
}

// Hard puzzles with one solution: a step that needs a trial costs 6, so they rate 5.x at most
// (never 6.0: the depth-1 trial decides every candidate by a complete solve). The primer, with
// trials of depth 1 only, must then agree exactly. Values are pinned.
TEST(RatingTest, HardPuzzlesWithOneSolutionPinned) {
    // Internal checks can report through message boxes, as minusExistFlags does when a count would
    // underflow. Recording across all puzzles lets the last line require that none appeared.
    gvtest::MessageBoxRecorder boxes;
    for (const auto& entry : kHardSample) {
        gv::AutoreleaseScope scope;
        const float pinned = std::stof(entry[1]);
        RatingSudoku* b = board(entry[0]);
        float rating = b->rateIt();
        EXPECT_FLOAT_EQ(rating, pinned) << entry[0];
        EXPECT_GE(rating, 3.0f) << entry[0];
        EXPECT_LT(rating, 6.0f) << entry[0];
        EXPECT_EQ(b->getState(), Sudoku::STATE_SOLVED);
        EXPECT_TRUE(b->isValid());
        // Deeper trial techniques (levels 10 and up) never ran.
        EXPECT_LE(b->getFilter()->level(), 9) << entry[0];

        // The first board is solved by now, so tryRateIt needs a fresh one from the same text.
        RatingSudoku* primer = board(entry[0]);
        EXPECT_FLOAT_EQ(primer->tryRateIt(), rating) << entry[0];
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

// The rating level and the technique level are separate scales: here the costliest step has level
// 6 while the highest technique used has level 9.
TEST(RatingTest, DepthOneTrialGivesLevelSix) {
    gv::AutoreleaseScope scope;
    RatingSudoku* b = board(kHardSample[0][0]);
    float rating = b->rateIt();
    EXPECT_EQ(b->getRatingLevel(), 6);
    // A rating of level 6 lies between 5 and 6: 5.98999977 shows as 59 tenths, and 59 / 10 gives
    // 5.
    EXPECT_EQ(shownTenths(rating) / 10, 5);
    EXPECT_EQ(b->getFilter()->level(), 9);  // the depth-1 trial technique ran, no deeper one
}

// rateIt rates with a gradual pipeline whose techniques have not run, whatever the board held
// before: another pipeline, or the gradual one after a partial rating.
TEST(RatingTest, EveryRatingStartsFromAnUnusedGradualPipeline) {
    gv::AutoreleaseScope scope;
    const char* puzzle = kHardSample[0][0];
    const float pinned = std::stof(kHardSample[0][1]);
    RatingSudoku* fastest = board(puzzle);
    fastest->setFilterType(1);
    EXPECT_FLOAT_EQ(fastest->rateIt(), pinned);
    EXPECT_EQ(fastest->getFilter()->level(), 9);  // the gradual depth-1 trial technique

    RatingSudoku* again = board(puzzle);
    again->rateItWithCount(10);
    Filter* used = again->getFilter();
    again->resetToData(grid(puzzle)->getData());
    EXPECT_FLOAT_EQ(again->rateIt(), pinned);
    EXPECT_NE(again->getFilter(), used);

    RatingSudoku* touched = board(puzzle);
    touched->getFilter()->filter(touched, 1);
    Filter* ran = touched->getFilter();
    EXPECT_FLOAT_EQ(touched->rateIt(), pinned);
    EXPECT_NE(touched->getFilter(), ran);
}

// A rating board that goes leaves its pipeline, when no one else holds it, to the next rating
// board of the thread; that one starts as on a new pipeline: no technique has run, and its
// rating counts every technique's runs and successes as a rating on a new pipeline does.
TEST(RatingTest, ALeftPipelineRatesAsANewOne) {
    gv::AutoreleasePool::frame();  // the bottom pool first, so that each scope below drains its own
    const char* first = kHardSample[0][0];
    const char* second = kHardSample[20][0];
    Filter* left = nullptr;
    {
        gv::AutoreleaseScope scope;
        RatingSudoku* b = board(first);  // takes any pipeline left before
        b->rateIt();
        left = b->getFilter();
    }
    gv::AutoreleaseScope scope;
    RatingSudoku* next = board(second);
    ASSERT_EQ(next->getFilter(), left);
    EXPECT_EQ(next->getFilter()->level(), 0);
    for (AlternativeFilter* t : next->getFilter()->techniques()) {
        EXPECT_EQ(t->invokeTimes(), 0) << t->getLevel();
        EXPECT_EQ(t->effectTimes(), 0) << t->getLevel();
    }
    const float rating = next->rateIt();
    RatingSudoku* fresh = board(second);
    fresh->setFilter(Filter::createGradual());
    EXPECT_FLOAT_EQ(fresh->rate(fresh->getBlankCount()), rating);
    const std::vector<AlternativeFilter*> a = next->getFilter()->techniques(),
                                          b = fresh->getFilter()->techniques();
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k]->invokeTimes(), b[k]->invokeTimes()) << a[k]->getLevel();
        EXPECT_EQ(a[k]->effectTimes(), b[k]->effectTimes()) << a[k]->getLevel();
    }
    // A pipeline changed by hand is not passed on.
    {
        gv::AutoreleaseScope inner;
        board(first)->getFilter()->setDifficulty(5, 3);
    }
    RatingSudoku* after = board(first);
    EXPECT_EQ(after->getFilter()->difficulty(5), 2);
}

TEST(RatingTest, CountedRatingStopsAfterThatManyPlacements) {
    gv::AutoreleaseScope scope;
    const char* puzzle = kHardSample[20][0];  // rates 3.99 in full
    RatingSudoku* whole = board(puzzle);
    float full = whole->rateIt();
    // The puzzle has 22 givens and so 59 blanks. Even 30 placements leave 29, so no count in this
    // list can finish the board.
    for (int steps : {1, 10, 30}) {
        RatingSudoku* b = board(puzzle);
        float partial = b->rateItWithCount(steps);
        EXPECT_EQ(b->getBlankCount(), b->getSourceBlankCount() - steps) << steps;
        EXPECT_GE(partial, 0.0f) << steps;
        // Steps cheaper than the current level are ignored and costlier ones raise it, so the
        // first steps alone cannot rate above the whole solve.
        EXPECT_LE(partial, full) << steps;
        EXPECT_EQ(b->getState(), Sudoku::STATE_NEW) << steps;  // stopped part-way
    }
    RatingSudoku* none = board(puzzle);
    // With no placement allowed there is nothing to price, and the result is the error value -1
    // rather than 0.
    EXPECT_FLOAT_EQ(none->rateItWithCount(0), -1.0f);
}

TEST(RatingTest, GeneratedRatingBoardRates) {
    gv::AutoreleaseScope scope;
    // The fixed seed repeats the same sequence of lrand48 draws on each run.
    srand48(11);
    RatingSudoku* b = RatingSudoku::create(30, true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getState(), Sudoku::STATE_NEW);
    // 81 minus the source blanks is the number of givens, which may exceed the 30 asked for but
    // not fall short.
    EXPECT_GE(81 - b->getSourceBlankCount(), 30);
    float rating = b->rateIt();
    EXPECT_GE(rating, 0.0f);
    EXPECT_LT(rating, 6.0f);
    EXPECT_EQ(b->getState(), Sudoku::STATE_SOLVED);
}
