/*
 * Checks a board from single placements up to full solves: candidate upkeep, unit validity, search
 * order, outcomes, time limits and text dumps. A board made from an 81-character grid has no
 * candidates until a filter or solve call runs, while readyEmptyBoard starts with all nine open
 * and confine narrows them to set up one situation. Results are read from the board's state, its
 * data and the Solution store that trial copies share with their parent. Index i of a grid string
 * is row i / 9, column i % 9, so index 40 is (4, 4).
 */
#include <gtest/gtest.h>

#include "ModelTestUtil.h"
#include "TestSupport.h"
#include "model/Solution.h"
#include "model/filter/AlternativeFilter.h"
#include "model/filter/Filter.h"
#include "model/filter/ImpossibleFilter.h"

using namespace modeltest;

namespace {

const char* kAnswer = "468931527751624839392578461134756298289413675675289314846192753513867942927345186";
const char* kHard = "4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........";
// Solved by naked and hidden singles alone.
const char* kSingles = ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4";
const char* kSinglesAnswer =
    "652483917978162435314975628825736149791824563436519872269348751547291386183657294";
// Needs long trial chains in row-major order (about 0.1 s).
const char* kSlow = "..3......4...8..36..8...1...4..6..73...9..........2..5..4.7..686........7..6..5..";

// Sums the runs of the whole pipeline. A level without techniques gives null and is skipped, so a
// total of 0 shows that the board was settled without running one.
int totalInvocations(Sudoku* b) {
    int n = 0;
    Filter* f = b->getFilter();
    for (int level = 0; level < f->capacity(); ++level)
        if (gv::Array* a = f->techniquesAt(level))
            for (gv::Object* o : *a) n += static_cast<AlternativeFilter*>(o)->invokeTimes();
    return n;
}

// The cast is unchecked, so this fits only a pipeline whose first technique at level 4 is an
// ImpossibleFilter.
ImpossibleFilter* trialTechnique(Sudoku* b) {
    return static_cast<ImpossibleFilter*>(b->getFilter()->techniquesAt(4)->objectAtIndex(0));
}

TEST(Sudoku, NewBoardHoldsTheGridAndDefaults) {
    gv::AutoreleaseScope scope;
    Sudoku* b = board(kHard);
    EXPECT_EQ(b->getState(), Sudoku::STATE_NEW);
    EXPECT_FLOAT_EQ(b->getTimeout(), 10.0f);
    EXPECT_EQ(b->getBlankCount(), 63);
    EXPECT_EQ(b->getSourceBlankCount(), 63);
    EXPECT_EQ(text(b->getSourceData()), kHard);
    EXPECT_EQ(trialTechnique(b)->getType(), "EEE81");
    EXPECT_EQ(trialTechnique(b)->getMode(), ImpossibleFilter::MODE_COUNTING);
    EXPECT_TRUE(b->validate());
}

TEST(Sudoku, FillKeepsBlankCountCandidatesAndLastCell) {
    gv::AutoreleaseScope scope;
    Sudoku* b = readyEmptyBoard();
    // Placing 5 takes it from the rest of row 4, column 4 and box 4. Of the cells checked below,
    // (3, 3) and (5, 5) are peers through the box alone, while (0, 0) shares no unit with (4, 4)
    // and keeps all nine.
    ASSERT_TRUE(b->fill(4, 4, 5));
    EXPECT_EQ(b->getBlankCount(), 80);
    EXPECT_EQ(b->getLastFilledRow(), 4);
    EXPECT_EQ(b->getLastFilledColumn(), 4);
    EXPECT_EQ(candidates(b, 4, 4), "");
    // Slot 0 of a cell's candidate array holds the number of candidates and slots 1 to 9 are flags
    // per digit, so the count has to drop along with the flags.
    EXPECT_EQ(b->getAlternativeData()[4][4][0], 0);
    for (auto [r, c] : {std::pair{4, 0}, {0, 4}, {3, 3}, {5, 5}}) EXPECT_EQ(candidates(b, r, c), "12346789");
    EXPECT_EQ(candidates(b, 0, 0), "123456789");
    EXPECT_TRUE(b->validate());

    // An occupied cell: false and nothing changes, the last filled cell included.
    ASSERT_TRUE(b->fill(0, 0, 1));
    EXPECT_FALSE(b->fill(4, 4, 7));
    EXPECT_EQ(b->getData()[4][4], 5);
    EXPECT_EQ(b->getLastFilledRow(), 0);
    EXPECT_EQ(b->getBlankCount(), 79);
    // Arguments outside the board place nothing.
    EXPECT_FALSE(b->fill(9, 0, 1));
    EXPECT_FALSE(b->fill(0, 1, 10));
    EXPECT_FALSE(b->fill(0, 1, 0));
    EXPECT_EQ(b->getBlankCount(), 79);
}

TEST(Sudoku, SingleCandidateQueries) {
    gv::AutoreleaseScope scope;
    Sudoku* b = readyEmptyBoard();
    EXPECT_FALSE(b->isUniqueAlternative(3, 3));
    EXPECT_EQ(b->getUniqueAlternative(3, 3), 0);
    for (int d = 1; d <= 9; ++d)
        if (d != 6) Filter::clearAlternative(b, 3, 3, d, 0);
    EXPECT_TRUE(b->isUniqueAlternative(3, 3));
    EXPECT_EQ(b->getUniqueAlternative(3, 3), 6);

    // Only one cell of a unit may take the digit: each unit is judged on its own.
    EXPECT_FALSE(b->isOnlyOneAlternative(2, 4, 4));
    struct Case {
        int kind;  // 0 row 4, 1 column 4, 2 box 4 confined to (4, 4)
        std::initializer_list<int> keep;
    } cases[] = {{0, {4}}, {1, {4}}, {2, {4}}};
    // Each case needs a fresh board, or an earlier confined unit would already make the answer
    // true. Position 4 is (4, 4) in all three units. Digit 3 stays open throughout them and so is
    // not unique.
    for (const Case& c : cases) {
        Sudoku* one = readyEmptyBoard();
        confine(one, c.kind, 4, 2, c.keep);
        EXPECT_TRUE(one->isOnlyOneAlternative(2, 4, 4)) << c.kind;
        EXPECT_FALSE(one->isOnlyOneAlternative(3, 4, 4)) << c.kind;
    }
}

TEST(Sudoku, FillThatEmptiesAPeerIsAContradiction) {
    gv::AutoreleaseScope scope;
    Sudoku* b = readyEmptyBoard();
    for (int d = 1; d <= 9; ++d)
        if (d != 3) Filter::clearAlternative(b, 0, 8, d, 0);
    ASSERT_EQ(candidates(b, 0, 8), "3");
    // (0, 8) has only 3 left, and this fill takes it away. False does not mean that nothing was
    // placed here: the digit stays on the board and the state becomes ERROR, unlike a refused
    // fill, which leaves the board as it was.
    EXPECT_FALSE(b->fill(0, 0, 3));
    EXPECT_EQ(b->getState(), Sudoku::STATE_ERROR);
    EXPECT_EQ(b->getData()[0][0], 3);
}

TEST(Sudoku, FillingTheLastBlankSolves) {
    gv::AutoreleaseScope scope;
    std::string grid = kAnswer;
    grid[40] = '.';
    Sudoku* b = board(grid);
    // The level 1 pass builds the candidates of a board made from text. Row 4 lacks only 1, so
    // that is the one candidate left.
    b->getFilter()->filter(b, 1);
    EXPECT_EQ(candidates(b, 4, 4), std::string(1, kAnswer[40]));
    EXPECT_TRUE(b->fill(4, 4, kAnswer[40] - '0'));
    EXPECT_EQ(b->getState(), Sudoku::STATE_SOLVED);
    EXPECT_TRUE(b->isValid());
}

TEST(Sudoku, FillBlankRestoresTheCellOnlyNarrowsPeers) {
    gv::AutoreleaseScope scope;
    Sudoku* b = board(kSingles);
    b->getFilter()->filter(b, 1);
    const std::string before = candidates(b, 0, 0);
    // Row 0 holds 1, 3, 5, 7 and 8, column 0 holds 1 and 3, and box 0 holds 3, 4 and 5, which
    // leaves 2, 6 and 9.
    EXPECT_EQ(before, "269");
    b->fillBlank(0, 0);  // already blank: nothing happens
    EXPECT_EQ(b->getBlankCount(), 47);
    EXPECT_EQ(candidates(b, 0, 0), before);

    ASSERT_TRUE(b->fill(0, 0, 6));
    EXPECT_EQ(candidates(b, 1, 0), "2789");
    EXPECT_EQ(candidates(b, 1, 1), "278");
    // After an erase, peers may list fewer digits than the grid allows, here without the 6 that is
    // possible again. validate accepts that, so it does not prove the candidates complete.
    b->fillBlank(0, 0);
    EXPECT_EQ(b->getData()[0][0], 0);
    EXPECT_EQ(b->getBlankCount(), 47);
    EXPECT_EQ(candidates(b, 0, 0), "269");   // the digits absent from its row, column and box
    EXPECT_EQ(candidates(b, 1, 0), "2789");  // peers do not regain the erased digit
    EXPECT_EQ(candidates(b, 1, 1), "278");
    EXPECT_TRUE(b->validate());
}

TEST(Sudoku, ValidityOfUnitsAndBoard) {
    gv::AutoreleaseScope scope;
    Sudoku* full = board(kAnswer);
    EXPECT_TRUE(full->isValid());
    EXPECT_FALSE(full->isError());
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(Sudoku::rowValid(full->getData(), i));
        EXPECT_TRUE(Sudoku::columnValid(full->getData(), i));
        // gridValid takes a cell of the box, not a box index, so (i, i) visits boxes 0, 4 and 8,
        // three times each.
        EXPECT_TRUE(Sudoku::gridValid(full->getData(), i, i));
    }
    std::string gap = kAnswer;
    gap[10] = '.';
    Sudoku* holed = board(gap);
    EXPECT_FALSE(holed->isValid());
    EXPECT_FALSE(Sudoku::rowValid(holed->getData(), 1));
    EXPECT_FALSE(Sudoku::columnValid(holed->getData(), 1));
    EXPECT_FALSE(Sudoku::gridValid(holed->getData(), 2, 2));
    EXPECT_TRUE(Sudoku::rowValid(holed->getData(), 0));
    EXPECT_TRUE(holed->isError());  // the blank has no candidates yet

    std::string swapped = kAnswer;
    std::swap(swapped[0], swapped[1]);  // the row stays valid, two columns break
    Sudoku* broken = board(swapped);
    EXPECT_TRUE(Sudoku::rowValid(broken->getData(), 0));
    // Column 0 now holds 6 in rows 0 and 5 and lacks 4. Box 0 would not show the swap, since both
    // cells lie in it.
    EXPECT_FALSE(Sudoku::columnValid(broken->getData(), 0));
    EXPECT_FALSE(broken->isValid());
    EXPECT_TRUE(broken->isError());
}

// The search goes through the unit indexes, within one index through the digits, and within one
// digit through row, column and box. The first three blocks offer competing singles so that each
// step of this order decides a winner. The digit is returned and its row and column are written to
// cell.
TEST(Sudoku, HiddenSingleSearchOrder) {
    gv::AutoreleaseScope scope;
    int cell[2];
    {
        // Unit index first: a single in row 1 loses against one in row 0 of a higher digit.
        Sudoku* b = readyEmptyBoard();
        confine(b, 0, 1, 1, {4});
        confine(b, 0, 0, 9, {7});
        EXPECT_EQ(b->findOneAlternative(cell), 9);
        EXPECT_EQ(cell[0], 0);
        EXPECT_EQ(cell[1], 7);
    }
    {
        // Digit before unit kind: digit 3 in box 0 comes before digit 5 in row 0.
        Sudoku* b = readyEmptyBoard();
        confine(b, 0, 0, 5, {6});
        confine(b, 2, 0, 3, {4});
        EXPECT_EQ(b->findOneAlternative(cell), 3);
        EXPECT_EQ(cell[0], 1);
        EXPECT_EQ(cell[1], 1);
    }
    {
        // Row before column before box for the same digit and unit index.
        Sudoku* b = readyEmptyBoard();
        confine(b, 2, 0, 5, {8});
        confine(b, 1, 0, 5, {6});
        // Box 0 offers 5 at (2, 2) and column 0 offers it at (6, 0), so the column wins. Once row
        // 0 is confined to (0, 5), the row wins over both.
        EXPECT_EQ(b->findOneAlternative(cell), 5);
        EXPECT_EQ(cell[0], 6);
        EXPECT_EQ(cell[1], 0);
        confine(b, 0, 0, 5, {5});
        EXPECT_EQ(b->findOneAlternative(cell), 5);
        EXPECT_EQ(cell[0], 0);
        EXPECT_EQ(cell[1], 5);
    }
    {
        Sudoku* b = readyEmptyBoard();
        EXPECT_EQ(b->findOneAlternative(cell), 0);
        EXPECT_EQ(b->getState(), Sudoku::STATE_READY);
    }
}

TEST(Sudoku, HiddenSingleSearchFindsUnitsThatCannotHoldADigit) {
    gv::AutoreleaseScope scope;
    int cell[2];
    // Digit 4 neither placed nor possible in row 0.
    Sudoku* b = readyEmptyBoard();
    confine(b, 0, 0, 4, {});
    // The return value is 0 as on the open board above; only the state tells a contradiction from
    // a search that found nothing.
    EXPECT_EQ(b->findOneAlternative(cell), 0);
    EXPECT_EQ(b->getState(), Sudoku::STATE_ERROR);

    // A digit placed twice in a unit with no candidate left is a contradiction too.
    std::string twice(81, '.');
    twice[0] = '7';
    twice[5] = '7';
    Sudoku* repeated = board(twice);
    // Building the candidates takes 7 from every blank of row 0. A single placed 7 would leave the
    // same candidates, so they alone cannot reveal this error.
    repeated->getFilter()->filter(repeated, 1);
    EXPECT_EQ(repeated->findOneAlternative(cell), 0);
    EXPECT_EQ(repeated->getState(), Sudoku::STATE_ERROR);
}

TEST(Sudoku, FillOnePlacesExactlyOneDigit) {
    gv::AutoreleaseScope scope;
    Sudoku* b = board(kHard);
    ASSERT_TRUE(b->fillOne(162));
    EXPECT_EQ(b->getBlankCount(), 62);
    // The choice of cell is left open: whichever one was filled must have been blank in the givens
    // and must match the only solution.
    int r = b->getLastFilledRow(), c = b->getLastFilledColumn();
    EXPECT_EQ(kHard[r * 9 + c], '.');
    EXPECT_EQ(b->getData()[r][c], kAnswer[r * 9 + c] - '0');
    EXPECT_EQ(b->getState(), Sudoku::STATE_READY);

    Sudoku* done = board(kAnswer);
    done->setState(Sudoku::STATE_SOLVED);
    EXPECT_FALSE(done->fillOne(162));
    EXPECT_EQ(totalInvocations(done), 0);
}

TEST(Sudoku, FillAllOutcomes) {
    gv::AutoreleaseScope scope;
    {
        Sudoku* b = board(kAnswer);
        EXPECT_EQ(b->fillAll(120), Sudoku::RESULT_UNIQUE);
        EXPECT_EQ(totalInvocations(b), 0);
    }
    for (auto [a, z] : {std::pair{0, 1}, {0, 9}, {0, 10}}) {  // repeated in a row, a column, a box
        std::string bad = kAnswer;
        bad[z] = bad[a];
        Sudoku* b = board(bad);
        EXPECT_EQ(b->fillAll(120), Sudoku::RESULT_NONE) << z;
    }
    {
        Sudoku* b = board(std::string(81, '.'));
        // Two different grids are enough to disprove uniqueness. The trial depth must return to 0
        // even when the search stops early, because a leftover count would use up part of the
        // depth limit.
        EXPECT_EQ(b->fillAll(120), Sudoku::RESULT_MULTI);
        int*** slots = b->getSolution()->solutions();
        ASSERT_TRUE(slots[0] && slots[1]);
        EXPECT_TRUE(completeAndValid(slots[0]));
        EXPECT_TRUE(completeAndValid(slots[1]));
        EXPECT_FALSE(Solution::isSame(slots[0], slots[1]));
        EXPECT_EQ(trialTechnique(b)->getCurrentDepth(), 0);
    }
    {
        Sudoku* b = board(kSingles);
        EXPECT_EQ(b->fillAll(120), Sudoku::RESULT_UNIQUE);
        // Plain deduction finishes this board, so the store stays empty and the grid is read from
        // the board itself. The next puzzle needs trials and ends with one stored solution for the
        // same result.
        EXPECT_EQ(b->getSolution()->solutionCount(), 0);
        EXPECT_EQ(text(b->getData()), kSinglesAnswer);
        EXPECT_EQ(b->getFilter()->level(), 1);
        EXPECT_EQ(b->getFilter()->rate(), 2);
    }
    {
        Sudoku* b = board(kHard);
        EXPECT_EQ(b->fillAll(120), Sudoku::RESULT_UNIQUE);
        EXPECT_EQ(text(b->getData()), kAnswer);
        EXPECT_EQ(b->getSolution()->solutionCount(), 1);
        EXPECT_EQ(text(b->getSolution()->solutions()[0]), kAnswer);
        EXPECT_EQ(trialTechnique(b)->getCurrentDepth(), 0);
        EXPECT_TRUE(b->validate());
    }
}

TEST(Sudoku, RepeatedGivensAreNeverReportedSolved) {
    gv::AutoreleaseScope scope;
    // Naked singles alone would complete this grid: the repeated 1 in row 0 is checked up front.
    std::string grid = kAnswer;
    grid[1] = '4';  // row 0 now holds two 4s
    // These are (2, 2), (4, 4), (6, 6) and (8, 8), each the only blank of its row, so each has at
    // most one candidate. Row 0 has no blank, so filling them never touches the repeated digit.
    for (int i : {20, 40, 60, 80}) grid[i] = '.';
    Sudoku* b = board(grid);
    EXPECT_EQ(b->fillAll(120), Sudoku::RESULT_NONE);
    EXPECT_EQ(b->getState(), Sudoku::STATE_ERROR);
}

TEST(Sudoku, TrialCopySharesPipelineSolutionsAndDeadline) {
    gvtest::SteppingSystemClock stopped(0.0);  // no time passes while the copy is made
    gv::AutoreleaseScope scope;
    Sudoku* parent = board(kHard);
    // A digit is placed first so that the parent's current data differs from its givens. The copy
    // takes the current data as its source and therefore starts with 62 source blanks, not 63.
    parent->fillOne(162);
    // The copy receives only the time that remains, 10 - 3 = 7, so nested trials cannot extend the
    // whole solve.
    parent->getBeginTime()->seconds -= 3;  // 3 seconds into a 10-second solve
    Sudoku* copy = Sudoku::createWithPuzzle(parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getTimeout(), 7.0f);
    EXPECT_EQ(copy->getFilter(), parent->getFilter());
    EXPECT_EQ(copy->getSolution(), parent->getSolution());
    EXPECT_EQ(copy->getState(), parent->getState());
    EXPECT_EQ(copy->getBlankCount(), parent->getBlankCount());
    EXPECT_EQ(copy->getSourceBlankCount(), parent->getBlankCount());
    EXPECT_EQ(text(copy->getSourceData()), text(parent->getData()));
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) EXPECT_EQ(candidates(copy, r, c), candidates(parent, r, c));
    EXPECT_NE(copy->getData(), parent->getData());  // its own storage
}

TEST(Sudoku, TimeLimitEndsTheSolveWithTimeout) {
    gvtest::LogRecorder log;
    gv::AutoreleaseScope scope;
    Sudoku* b = board(kSlow);
    {
        // A second passes at every read of the time, so the first technique run is past the limit.
        gvtest::SteppingSystemClock clock(1.0);
        // The limit is shorter than one clock step, so the timeout does not depend on the speed of
        // the machine.
        EXPECT_EQ(b->fillAll(0.5f), Sudoku::RESULT_TIMEOUT);
    }
    EXPECT_EQ(b->getState(), Sudoku::STATE_TIMEOUT);
    EXPECT_GT(b->getBlankCount(), 0);
    EXPECT_EQ(trialTechnique(b)->getCurrentDepth(), 0);
    // A fresh board can supply the expected text because the dump shows the givens, not the
    // progress made before the timeout. Its header starts with the number of givens, 22 for this
    // grid.
    EXPECT_TRUE(log.contains(board(kSlow)->printSourceProgrammer()));
    EXPECT_EQ(board(kSlow)->printSourceProgrammer().substr(0, 43),
              "\n//22\trate:\n{\n\t0, 0, 3, 0, 0, 0, 0, 0, 0, \n");

    // A passed limit turns the first technique run into a timeout that reports no progress.
    Sudoku* late = board(kHard);
    late->getBeginTime()->seconds -= 100;
    // The start lies 100 seconds back against the default limit of 10. The base technique still
    // runs once and counts as effective although filter returns null, so the counters can show
    // progress that the return value hides.
    EXPECT_EQ(late->getFilter()->filter(late, 162), nullptr);
    EXPECT_EQ(late->getState(), Sudoku::STATE_TIMEOUT);
    auto* base = static_cast<AlternativeFilter*>(late->getFilter()->techniquesAt(1)->objectAtIndex(0));
    EXPECT_EQ(base->invokeTimes(), 1);
    EXPECT_EQ(base->effectTimes(), 1);
}

TEST(Solution, StoresTwoDifferentGridsAtMost) {
    gv::AutoreleaseScope scope;
    Solution* s = Solution::create();
    SudokuData* a = grid(kAnswer);
    SudokuData* b = grid(kSinglesAnswer);
    SudokuData* c = grid(std::string(81, '.'));
    EXPECT_EQ(s->solutionCount(), 0);
    EXPECT_FALSE(s->hasExist(0, 0, 4));
    // The result is the slot of the grid, so a grid already stored gives 0 again and the count
    // stays 1. Different trial paths can reach the same grid, and counting it twice would make a
    // unique puzzle look ambiguous. With both slots taken the result is 2, even for a known grid.
    EXPECT_EQ(s->addSolution(a->getData()), 0);
    EXPECT_EQ(s->addSolution(a->getData()), 0);
    EXPECT_EQ(s->solutionCount(), 1);
    EXPECT_TRUE(s->hasExist(0, 0, 4));
    EXPECT_FALSE(s->hasExist(0, 0, 5));
    EXPECT_EQ(s->addSolution(b->getData()), 1);
    EXPECT_TRUE(s->solutionsFull());
    EXPECT_EQ(s->addSolution(a->getData()), 2);
    EXPECT_EQ(s->addSolution(c->getData()), 2);
    EXPECT_NE(s->solutions()[0], a->getData());  // a copy is kept
    s->clearSolutions();
    EXPECT_EQ(s->solutionCount(), 0);
}

TEST(Sudoku, DiagnosticDumps) {
    gv::AutoreleaseScope scope;
    Sudoku* b = board(kHard);
    std::string data = Sudoku::dataString(b->getData());
    size_t lines = 0, start = 0;
    // A line is measured only at its line break, so the total of 11 also shows that the last line
    // ends with one: nine rows and two separators. A row has nine cells of 3 characters and two
    // bars of 3, 27 + 6 = 33.
    for (size_t i = 0; i < data.size(); ++i) {
        if (data[i] != '\n') continue;
        EXPECT_EQ(i - start, 33u) << "line " << lines;
        std::string line = data.substr(start, i - start);
        if (lines == 3 || lines == 7) {
            EXPECT_EQ(line, std::string(33, '-'));
        }
        start = i + 1;
        ++lines;
    }
    EXPECT_EQ(lines, 11u);
    EXPECT_EQ(data.substr(0, 33),
              std::string(" 4 ") + "      " + " | " + "   " + " 3 " + "   " + " | " + "         ");

    std::string programmer = Sudoku::programmerString(b->getData());
    EXPECT_EQ(programmer.substr(0, 31), "{\n\t4, 0, 0, 0, 3, 0, 0, 0, 0, \n");
    EXPECT_EQ(programmer.substr(programmer.size() - 3), "},\n");
    EXPECT_EQ(b->printSourceProgrammer(), "\n//18\trate:\n" + programmer);

    b->getFilter()->filter(b, 1);
    EXPECT_EQ(b->printAlternative(0, 1), "(0, 1):\t1\t2\t5\t6\t9\tcount:5");
    gvtest::MessageBoxRecorder boxes;
    b->getAlternativeData()[0][1][0] = 4;  // a count that disagrees with the flags
    // Five flags are set against a stored count of 4, and printing compares the two.
    b->printAlternative(0, 1);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Assert error");
    EXPECT_EQ(
        boxes.boxes()[0].text.rfind("jni/../../Classes/model/Sudoku function:printAlternative line:", 0), 0u);
}

}  // namespace
