/*
 * Runs the solving techniques on boards shaped by hand and checks which candidates go and which
 * stay, then puts the trial technique through whole solves. The shaped boards start with every
 * candidate, where the techniques find nothing; confine narrows a digit to a few cells of one
 * unit, doFilter reports whether it removed anything, and has or candidates reads the result. The
 * trial technique is reached through fillAll and findOneSolution instead. Its digit order comes
 * from lrand48, so tests that depend on that order set the seed before the technique is made.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ModelTestUtil.h"
#include "TestSupport.h"
#include "model/Solution.h"
#include "model/filter/Alternative.h"
#include "model/filter/ExclusiveFilter.h"
#include "model/filter/Filter.h"
#include "model/filter/GridFilter.h"
#include "model/filter/ImpossibleFilter.h"
#include "model/filter/LineCells.h"
#include "model/filter/LineFilter.h"
#include "model/filter/MatrixFilter.h"
#include "model/filter/Position.h"

using namespace modeltest;

namespace {

const char* kInkala = "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..";
const char* kHard = "4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........";

bool has(Sudoku* b, int row, int col, int digit) {
    return b->getAlternativeData()[row][col][digit] != 0;
}

TEST(LineFilter, PointingClearsTheRestOfTheRow) {
    gv::AutoreleaseScope scope;
    Sudoku* b = readyEmptyBoard();
    LineFilter* line = LineFilter::create(2);
    EXPECT_FALSE(line->doFilter(b));  // nothing applies on a board with every candidate

    // The arguments after the board are the kind of unit (0 row, 1 column, 2 box), its index, the
    // digit, and the positions from 0 to 8 that keep it. Positions in a box run row by row.
    confine(b, 2, 0, 7, {0, 1});  // in box 0, 7 only in (0, 0) and (0, 1)
    EXPECT_TRUE(line->doFilter(b));
    // Columns 0 to 2 belong to the box itself, so the removals start at 3.
    for (int c = 3; c < 9; ++c) EXPECT_FALSE(has(b, 0, c, 7)) << c;
    EXPECT_TRUE(has(b, 0, 0, 7));
    EXPECT_TRUE(has(b, 1, 3, 7));
    EXPECT_TRUE(b->validate());

    Sudoku* single = readyEmptyBoard();
    confine(single, 2, 0, 7, {0});  // a hidden single: left to the board
    EXPECT_FALSE(line->doFilter(single));
    EXPECT_TRUE(has(single, 0, 3, 7));

    Sudoku* placed = readyEmptyBoard();
    confine(placed, 2, 0, 7, {0, 1});
    // Written straight into the grid, so 7 stays a candidate at (0, 0) and (0, 1). The pattern
    // still looks like a pointing pair, and only a check for the placed digit stops it.
    placed->getData()[2][2] = 7;  // the box already holds 7
    Filter::clearAlternative(placed->getAlternativeData()[2][2]);
    EXPECT_FALSE(line->doFilter(placed));
    EXPECT_TRUE(has(placed, 0, 3, 7));

    Sudoku* column = readyEmptyBoard();
    // Position 1 of box 4 is (3 + 0, 3 + 1) = (3, 4) and position 7 is (3 + 2, 3 + 1) = (5, 4).
    confine(column, 2, 4, 3, {1, 7});  // box 4, 3 only in column 4, rows 3 and 5
    EXPECT_TRUE(line->doFilter(column));
    for (int r : {0, 1, 2, 6, 7, 8}) EXPECT_FALSE(has(column, r, 4, 3)) << r;
    EXPECT_TRUE(has(column, 3, 4, 3));
    EXPECT_TRUE(has(column, 0, 3, 3));
}

TEST(GridFilter, ClaimingClearsTheRestOfTheBox) {
    gv::AutoreleaseScope scope;
    GridFilter* claim = GridFilter::create(3);
    // Unlike the line technique, claiming must act on a single remaining cell as well, so both
    // forms are tried.
    for (auto keep : {std::initializer_list<int>{6, 8}, std::initializer_list<int>{6}}) {
        Sudoku* b = readyEmptyBoard();
        EXPECT_FALSE(claim->doFilter(b));
        confine(b, 0, 4, 2, keep);  // row 4: 2 only in (4, 6) [and (4, 8)]
        EXPECT_TRUE(claim->doFilter(b));
        // Row 4 meets box 5 in columns 6 to 8, so the other two rows of that box lose the digit.
        for (int r : {3, 5})
            for (int c = 6; c < 9; ++c) EXPECT_FALSE(has(b, r, c, 2)) << r << "," << c;
        EXPECT_TRUE(has(b, 4, 6, 2));
        // (3, 5) is in box 4 and (2, 6) in box 2, so neither may be touched.
        EXPECT_TRUE(has(b, 3, 5, 2));
        EXPECT_TRUE(has(b, 2, 6, 2));
        EXPECT_TRUE(b->validate());
    }
    Sudoku* b = readyEmptyBoard();
    // Both cells are in box 2, so columns 6 and 8 of rows 0 to 2 lose 9.
    confine(b, 1, 7, 9, {0, 2});  // column 7: 9 only in rows 0 and 2
    EXPECT_TRUE(claim->doFilter(b));
    EXPECT_FALSE(has(b, 1, 6, 9));
    EXPECT_FALSE(has(b, 0, 8, 9));
    EXPECT_TRUE(has(b, 0, 7, 9));
    EXPECT_TRUE(has(b, 5, 8, 9));
}

TEST(ExclusiveFilter, HiddenPairClearsTheOtherCandidates) {
    gv::AutoreleaseScope scope;
    Sudoku* b = readyEmptyBoard();
    confine(b, 0, 2, 4, {1, 5});
    confine(b, 0, 2, 8, {1, 5});
    // Takes some of the extra candidates away beforehand, so the two cells start from 13468 and
    // the technique has 1, 3 and 6 left to remove.
    for (int col : {1, 5})
        for (int d : {2, 5, 7, 9}) Filter::clearAlternative(b, 2, col, d, 0);
    ASSERT_EQ(candidates(b, 2, 1), "13468");
    // The first argument is the size of the subset, the second the level that getLevel returns.
    ExclusiveFilter* pairs = ExclusiveFilter::create(2, 7);
    EXPECT_EQ(pairs->getType(), "XXX");
    EXPECT_EQ(pairs->getLevel(), 7);
    EXPECT_TRUE(pairs->doFilter(b));
    EXPECT_EQ(candidates(b, 2, 1), "48");
    EXPECT_EQ(candidates(b, 2, 5), "48");
    // This cell lost 4 and 8 to confine, not to the technique; the rest of its candidates must
    // stay.
    EXPECT_EQ(candidates(b, 2, 0), "1235679");
    // Once the pair's cells hold nothing else, finding the pair again must not count as a change.
    EXPECT_FALSE(pairs->doFilter(b));
    EXPECT_TRUE(b->validate());
}

// A technique passes over a unit it searched without result only while the unit's candidates
// are the same: changed ones are searched again, on any board.
TEST(ExclusiveFilter, UnitsSearchedBeforeAreSearchedAgainOnceTheyChange) {
    gv::AutoreleaseScope scope;
    ExclusiveFilter* pairs = ExclusiveFilter::create(2, 7);
    Sudoku* b = readyEmptyBoard();
    EXPECT_FALSE(pairs->doFilter(b));  // every unit searched, nothing found
    confine(b, 0, 2, 4, {1, 5});
    confine(b, 0, 2, 8, {1, 5});
    // Row 2 was searched without result a moment ago; its new candidates must make the technique
    // look again.
    EXPECT_TRUE(pairs->doFilter(b));
    EXPECT_EQ(candidates(b, 2, 1), "48");
    EXPECT_EQ(candidates(b, 2, 5), "48");
    // The same technique now meets a board it has not seen, so what it remembers from the first
    // one must not hide the pair in column 6.
    Sudoku* other = readyEmptyBoard();
    confine(other, 1, 6, 3, {2, 7});
    confine(other, 1, 6, 9, {2, 7});
    EXPECT_TRUE(pairs->doFilter(other));
    EXPECT_EQ(candidates(other, 2, 6), "39");
    EXPECT_FALSE(pairs->doFilter(readyEmptyBoard()));
}

TEST(ExclusiveFilter, LaterCombinationsAreJudgedByTheirOwnCells) {
    gv::AutoreleaseScope scope;
    Sudoku* b = readyEmptyBoard();
    // Digits 1 and 2 together cover four cells and are no pair, while 2 and 3 cover only columns 4
    // and 5. Cells gathered for the first combination must not be carried into the second.
    confine(b, 0, 0, 1, {0, 1});  // 1 confined alone
    confine(b, 0, 0, 2, {4, 5});
    confine(b, 0, 0, 3, {4, 5});
    EXPECT_TRUE(ExclusiveFilter::create(2, 7)->doFilter(b));
    EXPECT_EQ(candidates(b, 0, 4), "23");
    EXPECT_EQ(candidates(b, 0, 5), "23");
    // 2 and 3 are missing here because of confine. 1 has two cells but no partner, so the cell
    // keeps its other candidates.
    EXPECT_EQ(candidates(b, 0, 0), "1456789");

    // A digit with three cells never joins a pair.
    Sudoku* three = readyEmptyBoard();
    // 1 and 2 together cover three cells, one too many for two digits.
    confine(three, 0, 0, 1, {0, 1, 2});
    confine(three, 0, 0, 2, {0, 1});
    EXPECT_FALSE(ExclusiveFilter::create(2, 7)->doFilter(three));
    EXPECT_EQ(candidates(three, 0, 0), "123456789");

    // Size 3: a hidden triple.
    Sudoku* triple = readyEmptyBoard();
    // Each digit has two cells, but no two digits share both, so size 2 finds nothing. Together
    // the three cover just positions 0, 4 and 8 of box 8, which are (6, 6), (7, 7) and (8, 8).
    confine(triple, 2, 8, 4, {0, 4});
    confine(triple, 2, 8, 5, {4, 8});
    confine(triple, 2, 8, 6, {0, 8});
    EXPECT_FALSE(ExclusiveFilter::create(2, 7)->doFilter(triple));
    EXPECT_TRUE(ExclusiveFilter::create(3, 8)->doFilter(triple));
    EXPECT_EQ(candidates(triple, 6, 6), "46");
    EXPECT_EQ(candidates(triple, 7, 7), "45");
    EXPECT_EQ(candidates(triple, 8, 8), "56");
}

TEST(ExclusiveFilter, UnitWithNoMoreDigitsThanTheSizeIsSkipped) {
    gv::AutoreleaseScope scope;
    Sudoku* b = readyEmptyBoard();
    // Indexed by digit, as procExclusiveFilter expects, with null for a digit that has no cell in
    // the unit.
    Alternative* entries[10] = {nullptr};
    entries[4] = Alternative::create(4);
    entries[8] = Alternative::create(8);
    for (Alternative* a : {entries[4], entries[8]}) {
        a->add(0, 0);
        a->add(0, 1);
    }
    EXPECT_EQ(entries[4]->count(), 2);
    ExclusiveFilter* pairs = ExclusiveFilter::create(2, 7);
    // With only two digits in the unit, a pair would leave no other digit to clear. The entries
    // decide this, not the board, whose cells still hold all nine candidates.
    EXPECT_FALSE(pairs->procExclusiveFilter(b, entries));
    EXPECT_EQ(candidates(b, 0, 0), "123456789");
    // A third digit, even in a cell away from the pair, takes the count past the size, and the
    // same pair is now applied to the board.
    entries[6] = Alternative::create(6);
    entries[6]->add(3, 3);
    EXPECT_TRUE(pairs->procExclusiveFilter(b, entries));
    EXPECT_EQ(candidates(b, 0, 0), "48");
}

TEST(ExclusiveFilter, MergeAndValueObjects) {
    gv::AutoreleaseScope scope;
    gv::Array* a = gv::Array::create();
    gv::Array* b = gv::Array::create();
    a->addObject(Position::create(1, 2));
    a->addObject(Position::create(3, 4));
    b->addObject(Position::create(3, 4));
    b->addObject(Position::create(5, 6));
    gv::Array* out = gv::Array::create();
    // The two (3, 4) objects are distinct but equal, so the result holds three positions: those of
    // a first, then (5, 6) from b.
    ExclusiveFilter::merge(a, b, out);
    ASSERT_EQ(out->count(), 3u);
    EXPECT_TRUE(static_cast<Position*>(out->objectAtIndex(2))->isEqual(Position::create(5, 6)));
    EXPECT_FALSE(Position::create(5, 6)->isEqual(Position::create(6, 5)));

    LineCells* line = LineCells::create(4);
    line->add(2);
    line->add(7);
    EXPECT_EQ(line->getLine(), 4);
    EXPECT_EQ(line->size(), 2);
    EXPECT_EQ(line->at(1), 7);
}

TEST(ExclusiveFilter, SingleArgumentInitFailsWithTheAssertion) {
    // Must exist before the failing init, so that the assertion's message box is recorded.
    gvtest::MessageBoxRecorder boxes;
    gv::AutoreleaseScope scope;
    EXPECT_EQ(gv::createObject<ExclusiveFilter>(7), nullptr);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Assert error");
    EXPECT_EQ(boxes.boxes()[0].text,
              "jni/../../Classes/model/filter/ExclusiveFilter.h function:init line:72");
}

TEST(MatrixFilter, XWingClearsBothColumns) {
    gv::AutoreleaseScope scope;
    Sudoku* b = readyEmptyBoard();
    MatrixFilter* fish = MatrixFilter::create(10);
    EXPECT_EQ(fish->getType(), "MMM");
    EXPECT_FALSE(fish->doFilter(b));
    // In rows 1 and 5 the digit 5 is left only in columns 2 and 6. Those rows will hold it in both
    // columns between them, so the other rows lose it there.
    confine(b, 0, 1, 5, {2, 6});
    confine(b, 0, 5, 5, {2, 6});
    EXPECT_TRUE(fish->doFilter(b));
    for (int r : {0, 2, 3, 4, 6, 7, 8}) {
        EXPECT_FALSE(has(b, r, 2, 5)) << r;
        EXPECT_FALSE(has(b, r, 6, 5)) << r;
        EXPECT_TRUE(has(b, r, 3, 5)) << r;
    }
    EXPECT_TRUE(has(b, 1, 2, 5));
    EXPECT_TRUE(has(b, 5, 6, 5));
    EXPECT_FALSE(fish->doFilter(b));

    // Two lines alone are no fish.
    gv::Array* lines = gv::Array::create();
    for (int k : {1, 5}) {
        LineCells* line = LineCells::create(k);
        line->add(2);
        line->add(6);
        lines->addObject(line);
    }
    // The lines have the same shape as the fish above and the board holds every candidate, so the
    // refusal comes from there being no third line.
    EXPECT_FALSE(fish->procMatrixFilter(readyEmptyBoard(), true, lines, 5));
}

TEST(ImpossibleFilter, DigitOrdersAndLabels) {
    gv::AutoreleaseScope scope;
    ImpossibleFilter* counting = ImpossibleFilter::create(4, 81, ImpossibleFilter::MODE_COUNTING);
    // The second argument, the depth, becomes the end of the label.
    EXPECT_EQ(counting->getType(), "EEE81");
    for (int i = 0; i < 9; ++i) EXPECT_EQ(counting->digitOrder()[i], i + 1);

    srand48(3);
    // The two are made one after the other from one random sequence, so they use different draws
    // and get different orders.
    ImpossibleFilter* first = ImpossibleFilter::create(4, 3, ImpossibleFilter::MODE_FINDER);
    ImpossibleFilter* second = ImpossibleFilter::create(4, 3, ImpossibleFilter::MODE_FINDER);
    std::string a, b;
    int seen = 0;
    for (int i = 0; i < 9; ++i) {
        a += static_cast<char>('0' + first->digitOrder()[i]);
        b += static_cast<char>('0' + second->digitOrder()[i]);
        seen |= 1 << first->digitOrder()[i];
    }
    // Nine digits that set all nine bits from 1 to 9 can't contain a repeat.
    EXPECT_EQ(seen, 0x3fe);  // a permutation of 1..9
    EXPECT_NE(a, b);

    // The order is built by inserting 1..9 at position lrand48() % (length + 1).
    srand48(3);
    // Seeding again replays the draws first was built from. The draw for 1 is taken modulo 1 and
    // always gives position 0, but it still uses up a number, so the loop has to make it too.
    std::string expected;
    for (int v = 1; v <= 9; ++v)
        expected.insert(lrand48() % (expected.size() + 1), 1, static_cast<char>('0' + v));
    EXPECT_EQ(a, expected);
}

TEST(ImpossibleFilter, CountingModeRemovesOneWrongCandidatePerRun) {
    gv::AutoreleaseScope scope;
    Sudoku* b = board(kHard);
    ASSERT_EQ(b->fillAll(120), Sudoku::RESULT_UNIQUE);
    // The cast relies on the trial technique being the first one at level 4.
    auto* trials = static_cast<ImpossibleFilter*>(b->getFilter()->techniquesAt(4)->objectAtIndex(0));
    EXPECT_GT(trials->invokeTimes(), 0);
    // Equal counts mean that no run of the technique ended without an effect.
    EXPECT_EQ(trials->effectTimes(), trials->invokeTimes());
    EXPECT_EQ(b->getSolution()->solutionCount(), 1);
    EXPECT_GT(trials->seconds(), 0.0f);
}

TEST(ImpossibleFilter, FinderModeFindsOneSolutionWithinItsDepth) {
    gv::AutoreleaseScope scope;
    // The seed comes before the board, as the digit order is drawn when the technique is made.
    srand48(5);
    Sudoku* b = board(kInkala);
    b->setFilterType(0);
    b->setTimeout(120);
    b->findOneSolution();
    EXPECT_EQ(b->getState(), Sudoku::STATE_FOUND);
    int** found = b->getSolution()->solutions()[0];
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(completeAndValid(found));
    EXPECT_TRUE(keepsGivens(kInkala, found));
    auto* trials = static_cast<ImpossibleFilter*>(b->getFilter()->techniquesAt(4)->objectAtIndex(0));
    EXPECT_EQ(trials->getDepthLimit(), 3);
    // Back at 0, so each level entered during the search was also left, even though the search
    // stopped at its first solution.
    EXPECT_EQ(trials->getCurrentDepth(), 0);

    // With too little depth every branch stalls: the nested board at the limit is marked stuck
    // and passed over, and the top board ends stuck.
    for (const std::string& puzzle : {std::string(kInkala), std::string(81, '.')}) {
        srand48(5);
        Sudoku* shallow = board(puzzle);
        // Only the base filter and trials of depth 1 are installed, so no other technique can help
        // a branch along.
        Filter* f = Filter::createWithBaseFilter();
        f->addFilter(ImpossibleFilter::create(4, 1, ImpossibleFilter::MODE_FINDER));
        shallow->setFilter(f);
        shallow->setTimeout(120);
        shallow->findOneSolution();
        // Stuck means undecided: running out of depth must not be reported as an error or leave a
        // solution behind.
        EXPECT_EQ(shallow->getState(), Sudoku::STATE_STUCK) << puzzle;
        EXPECT_EQ(shallow->getSolution()->solutionCount(), 0);
        EXPECT_EQ(static_cast<ImpossibleFilter*>(f->techniquesAt(4)->objectAtIndex(0))->getCurrentDepth(), 0);
    }
}

TEST(ImpossibleFilter, ShallowCountingModeIsStuckNotWrong) {
    gv::AutoreleaseScope scope;
    // With depth 1 a trial copy cannot try anything itself; the top board stalls.
    Sudoku* b = Sudoku::createWithOnlyData(grid(kInkala)->getData(), 1);
    // Without enough depth the solve can't tell whether the solution is unique, so the result is
    // neither unique nor a contradiction.
    EXPECT_EQ(b->fillAll(120), Sudoku::RESULT_OTHER);
    EXPECT_EQ(b->getState(), Sudoku::STATE_STUCK);
}

}  // namespace
