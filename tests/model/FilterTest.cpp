/*
 * Checks the technique pipeline at three depths: which techniques each preset places at which
 * level, how a pass walks those levels over a board, and how the static candidate helpers change a
 * single cell. Two small helpers read a pipeline back, one fetching a technique and the other
 * writing the whole layout as text. The pass tests share state: counters sit in the techniques and
 * candidates in the board, so later expectations in a test depend on the calls before them.
 */
#include <gtest/gtest.h>

#include "ModelTestUtil.h"
#include "TestSupport.h"
#include "model/filter/AlternativeFilter.h"
#include "model/filter/BaseFilter.h"
#include "model/filter/Filter.h"
#include "model/filter/ImpossibleFilter.h"
#include "model/filter/LineFilter.h"

using namespace modeltest;

namespace {

// Levels 1 to 3 alone cannot finish this grid; the pass test needs it to stall there with blanks
// left.
const char* kHard = "4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........";

// Gives null for a level without techniques; the index within a filled level is passed on
// unchecked.
AlternativeFilter* at(Filter* f, int level, int index = 0) {
    gv::Array* a = f->techniquesAt(level);
    return a ? static_cast<AlternativeFilter*>(a->objectAtIndex(index)) : nullptr;
}

// Writes "level:type " by ascending level, then in the order held within a level. Empty levels add
// nothing, and each entry ends in a space, so expected texts need the trailing space too.
std::string levels(Filter* f) {
    std::string out;
    for (int level = 0; level < f->capacity(); ++level)
        if (gv::Array* a = f->techniquesAt(level))
            for (gv::Object* o : *a)
                out += std::to_string(level) + ":" + static_cast<AlternativeFilter*>(o)->getType() + " ";
    return out;
}

TEST(Filter, PresetsRegisterTheirTechniquesByLevel) {
    gv::AutoreleaseScope scope;
    EXPECT_EQ(levels(Filter::createWithBaseFilter()), "1:BBB 2:--- 3:000 ");
    EXPECT_EQ(levels(Filter::createFastest(0)), "1:BBB 2:--- 3:000 ");
    // The depth becomes the suffix of the trial technique's type; depth 0 above leaves that
    // technique out altogether.
    EXPECT_EQ(levels(Filter::createFastest(5)), "1:BBB 2:--- 3:000 4:EEE5 ");
    Filter* finder = Filter::createFinder();
    EXPECT_EQ(levels(finder), "1:BBB 2:--- 3:000 4:EEE3 ");
    // The type text shows the depth but not the mode, so the mode has to be compared separately.
    EXPECT_EQ(static_cast<ImpossibleFilter*>(at(finder, 4))->getMode(), ImpossibleFilter::MODE_FINDER);
    EXPECT_EQ(static_cast<ImpossibleFilter*>(at(Filter::createFastest(81), 4))->getMode(),
              ImpossibleFilter::MODE_COUNTING);

    Filter* primer = Filter::createGradualPrimer();
    EXPECT_EQ(levels(primer), "1:BBB 4:--- 6:000 7:XXX 8:XXX 9:EEE1 ");
    // Indexed by level. Levels 2, 3 and 5 hold no technique in this preset yet still carry a
    // difficulty.
    const int expected[10] = {0, 1, 1, 1, 2, 2, 2, 3, 4, 6};
    for (int level = 0; level <= 9; ++level) EXPECT_EQ(primer->difficulty(level), expected[level]) << level;
    EXPECT_EQ(primer->getBaseLevel(), 1);
    EXPECT_EQ(primer->getMediumLevel(), 7);
    EXPECT_EQ(primer->getAdvanceLevel(), 9);

    Filter* gradual = Filter::createGradual();
    int count = 0;
    for (int level = 0; level < gradual->capacity(); ++level)
        if (gv::Array* a = gradual->techniquesAt(level)) count += static_cast<int>(a->count());
    // Six techniques as in the primer plus 80 trial levels: level 10 has depth 2 and level 89
    // depth 81, so depth is level minus 8, while the difficulties checked below are level minus 3.
    EXPECT_EQ(count, 86);
    EXPECT_EQ(at(gradual, 10)->getType(), "EEE2");
    EXPECT_EQ(at(gradual, 89)->getType(), "EEE81");
    EXPECT_EQ(gradual->difficulty(10), 7);
    EXPECT_EQ(gradual->difficulty(89), 86);
    EXPECT_EQ(gradual->difficulty(9), 6);
    EXPECT_EQ(gradual->getMediumLevel(), 7);
}

// A rating step keeps its candidates as masks only on a pipeline of the gradual presets' own
// techniques, whose every removal passes through the rating board; any other technique added
// (a plain one removes through the int arrays alone) turns that off.
TEST(Filter, OnlyTheGradualPresetsHoldRatingTechniquesAlone) {
    gv::AutoreleaseScope scope;
    EXPECT_TRUE(Filter::createGradual()->holdsGradualTechniquesOnly());
    EXPECT_TRUE(Filter::createGradualPrimer()->holdsGradualTechniquesOnly());
    EXPECT_FALSE(Filter::createFastest(81)->holdsGradualTechniquesOnly());
    EXPECT_FALSE(Filter::createWithBaseFilter()->holdsGradualTechniquesOnly());
    EXPECT_FALSE(Filter::createFinder()->holdsGradualTechniquesOnly());
    EXPECT_FALSE(Filter::create()->holdsGradualTechniquesOnly());
    // Starts from a preset that passes, so the one added technique alone must turn the answer to
    // false.
    Filter* mixed = Filter::createGradual();
    mixed->addFilter(LineFilter::create(2));
    EXPECT_FALSE(mixed->holdsGradualTechniquesOnly());
}

TEST(Filter, BoardsInstallPresetsByType) {
    gv::AutoreleaseScope scope;
    Sudoku* b = board(kHard);
    // The third text belongs to type 3. Type 2 is the long gradual preset, so only its last level
    // is checked.
    const char* expected[] = {"1:BBB 2:--- 3:000 4:EEE3 ", "1:BBB 2:--- 3:000 4:EEE81 ",
                              "1:BBB 4:--- 6:000 7:XXX 8:XXX 9:EEE1 "};
    for (int type = 0; type <= 1; ++type) {
        b->setFilterType(type);
        EXPECT_EQ(levels(b->getFilter()), expected[type]);
    }
    b->setFilterType(3);
    EXPECT_EQ(levels(b->getFilter()), expected[2]);
    b->setFilterType(2);
    EXPECT_EQ(at(b->getFilter(), 89)->getType(), "EEE81");
    b->setFilterType(7);
    EXPECT_EQ(b->getFilter(), nullptr);
    EXPECT_FALSE(b->fillOne(162));  // no pipeline: nothing to run

    // The depth limit given at creation reaches the trial technique: 6 here, against 81 for type 1
    // above.
    Sudoku* shallow = Sudoku::createWithOnlyData(grid(kHard)->getData(), 6);
    EXPECT_EQ(levels(shallow->getFilter()), "1:BBB 2:--- 3:000 4:EEE6 ");
}

TEST(Filter, PassStopsAtMaxLevelAndAtFirstProgress) {
    gv::AutoreleaseScope scope;
    Sudoku* b = board(kHard);
    // The condition does the work: passes repeat until one makes no progress with levels up to 3.
    while (b->fillOne(3)) {
    }
    // READY means the candidates are computed but the grid is neither solved nor contradictory, so
    // the trial technique still has work further down.
    EXPECT_EQ(b->getState(), Sudoku::STATE_READY);
    Filter* f = b->getFilter();
    EXPECT_EQ(at(f, 4)->invokeTimes(), 0);
    EXPECT_EQ(f->level(), 3);
    EXPECT_EQ(f->rate(), 4);
    // A technique that makes no progress still counts the invocation.
    int lineRuns = at(f, 2)->invokeTimes(), lineEffects = at(f, 2)->effectTimes();
    // The loop above ended on a pass without progress, so the same pass again must return null.
    EXPECT_EQ(f->filter(b, 3), nullptr);
    EXPECT_EQ(at(f, 2)->invokeTimes(), lineRuns + 1);
    EXPECT_EQ(at(f, 2)->effectTimes(), lineEffects);
    // With the trial technique admitted, the pass returns the technique that progressed.
    EXPECT_EQ(f->filter(b, 162), at(f, 4));
    // filterWithBegin skips the levels below its start (here the candidate computation).
    Sudoku* fresh = board(kHard);
    Filter* two = Filter::createWithBaseFilter();
    fresh->setFilter(two);
    EXPECT_EQ(two->filterWithBegin(fresh, 2), nullptr);
    EXPECT_EQ(at(two, 1)->invokeTimes(), 0);
    EXPECT_EQ(at(two, 2)->invokeTimes(), 1);
    // The step from NEW to READY belongs to the level 1 technique, which this pass skipped.
    EXPECT_EQ(fresh->getState(), Sudoku::STATE_NEW);
    // Clears the pass results as well as the counters and time kept in each technique.
    f->reset();
    EXPECT_EQ(f->level(), 0);
    EXPECT_EQ(f->rate(), 0);
    EXPECT_EQ(at(f, 4)->invokeTimes(), 0);
    EXPECT_FLOAT_EQ(at(f, 4)->seconds(), 0.0f);
}

TEST(Filter, SlotsGrowByHundredsAndDifficultyLevelsAreChecked) {
    gvtest::MessageBoxRecorder boxes;
    gv::AutoreleaseScope scope;
    Filter* f = Filter::create();
    EXPECT_EQ(f->capacity(), 100);
    f->addFilter(LineFilter::create(150));
    // A second technique at an occupied level is kept beside the first, in the order added.
    f->addFilter(BaseFilter::create(150));
    EXPECT_EQ(f->capacity(), 200);
    EXPECT_EQ(levels(f), "150:--- 150:BBB ");
    EXPECT_TRUE(boxes.boxes().empty());

    // Growing the slots to 200 does not widen the difficulty range: level 150 is refused on
    // writing and on reading, with a message box each time, while 99 is accepted.
    f->setDifficulty(150, 3);
    EXPECT_EQ(f->difficulty(150), 0);
    // Here the level is in range and the value 0 is refused, which gives the third box.
    f->setDifficulty(5, 0);
    EXPECT_EQ(f->difficulty(5), 0);
    f->setDifficulty(99, 4);
    EXPECT_EQ(f->difficulty(99), 4);
    ASSERT_EQ(boxes.boxes().size(), 3u);
    // The number ending the text tells the two setDifficulty checks apart: 235 for the level, 236
    // for the value.
    EXPECT_EQ(boxes.boxes()[0].text, "jni/../../Classes/model/filter/Filter function:setDifficulty line:235");
    EXPECT_EQ(boxes.boxes()[1].text, "jni/../../Classes/model/filter/Filter function:difficulty line:241");
    EXPECT_EQ(boxes.boxes()[2].text, "jni/../../Classes/model/filter/Filter function:setDifficulty line:236");
}

TEST(Filter, CandidateHelpers) {
    gv::AutoreleaseScope scope;
    // Row 0 holds 1, 2, 3; column 0 holds 4; the box holds 5.
    std::string cells(81, '.');
    cells[3] = '1';
    cells[4] = '2';
    cells[8] = '3';
    cells[9 * 6] = '4';
    cells[9 * 2 + 2] = '5';
    Sudoku* b = board(cells);
    Filter::fillAlternatives(b, 0, 0);
    EXPECT_EQ(candidates(b, 0, 0), "6789");
    // Slot 0 holds the number of candidates and slots 1 to 9 the flags, and the helpers must keep
    // both in step.
    EXPECT_EQ(b->getAlternativeData()[0][0][0], 4);

    // A cell with candidates is only narrowed by updataAlternatives.
    int used[10] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    // The array marks digits to rule out: slot 6 is set, so 6789 becomes 789 and the change is
    // reported.
    EXPECT_TRUE(Filter::updataAlternatives(b, 0, 0, used, 0));
    EXPECT_EQ(candidates(b, 0, 0), "789");
    int none[10] = {0};
    EXPECT_FALSE(Filter::updataAlternatives(b, 0, 0, none, 0));
    EXPECT_EQ(candidates(b, 0, 0), "789");

    EXPECT_TRUE(Filter::clearAlternative(b, 0, 0, 7, 0));
    EXPECT_FALSE(Filter::clearAlternative(b, 0, 0, 7, 0));  // already clear: no change
    // 789 without 7 leaves two; the repeated removal must not lower the count again.
    EXPECT_EQ(b->getAlternativeData()[0][0][0], 2);
    // This helper takes the digit before the cell. Adding 2 twice must count once, or the three
    // removals below would not bring the count to 0.
    Filter::fillAlternative(b, 2, 0, 0);
    Filter::fillAlternative(b, 2, 0, 0);
    EXPECT_EQ(candidates(b, 0, 0), "289");
    Filter::clearAlternativeWithoutAction(b, 0, 0, 2);
    Filter::clearAlternativeWithoutAction(b, 0, 0, 8);
    Filter::clearAlternativeWithoutAction(b, 0, 0, 9);
    EXPECT_EQ(b->getAlternativeData()[0][0][0], 0);
    EXPECT_NE(b->getState(), Sudoku::STATE_ERROR);  // no contradiction check there
    EXPECT_TRUE(Filter::alternativesValid(b->getAlternativeData()));
    // A count of 1 with no flag set breaks the agreement between slot 0 and the flags.
    b->getAlternativeData()[0][0][0] = 1;
    EXPECT_FALSE(Filter::alternativesValid(b->getAlternativeData()));
    // Back to 0, so that adding 6 below makes it the sole candidate, with a count of 1.
    b->getAlternativeData()[0][0][0] = 0;

    // Removing the last candidate of a blank cell is a contradiction.
    Filter::fillAlternative(b, 6, 0, 0);
    // True reports only that a candidate was removed; the contradiction shows in the board's
    // state.
    EXPECT_TRUE(Filter::clearAlternative(b, 0, 0, 6, 0));
    EXPECT_EQ(b->getState(), Sudoku::STATE_ERROR);

    int flags[10] = {8, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    EXPECT_EQ(Filter::uniqueNumber(flags), 9);
    // Now 8 and 9 are both unmarked, so no single digit is left and the answer is 0, although slot
    // 0 still says 8.
    flags[8] = 0;
    EXPECT_EQ(Filter::uniqueNumber(flags), 0);
    int all[10] = {9, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(Filter::uniqueNumber(all), 0);

    int marks[10] = {0};
    // The cell sees 1, 2, 3 in its row, 4 in its column and 5 in its box. Four digits remain
    // possible, so there is no unique answer.
    EXPECT_EQ(Filter::getUniqueAnswer(b->getData(), 0, 0, marks), 0);
    EXPECT_EQ(marks[0], 5);  // one per occupied cell seen
    int* cell = b->getAlternativeData()[4][4];
    cell[0] = 2;
    cell[3] = 1;
    cell[5] = 1;
    // This overload works on the cell's own ten ints and zeroes the count together with the flags.
    Filter::clearAlternative(cell);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(cell[k], 0);
}

TEST(Filter, BaseTechniqueRunsOnlyOnNewBoards) {
    gv::AutoreleaseScope scope;
    Sudoku* b = board(kHard);
    BaseFilter* base = BaseFilter::create(1);
    EXPECT_TRUE(base->doFilter(b));
    EXPECT_EQ(b->getState(), Sudoku::STATE_READY);
    EXPECT_TRUE(b->validate());
    // Row 0 holds 4 and 3, column 1 holds 8 and 7, and the box adds only the same 4, leaving 1, 2,
    // 5, 6 and 9.
    EXPECT_EQ(candidates(b, 0, 1), "12569");
    Filter::clearAlternative(b, 0, 1, 9, 0);
    // The board is READY by now, so the technique must decline; computing again would bring the
    // removed 9 back.
    EXPECT_FALSE(base->doFilter(b));
    EXPECT_EQ(candidates(b, 0, 1), "1256");
}

}  // namespace
