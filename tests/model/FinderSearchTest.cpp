// The bit-board finder search against the finder pipeline it stands in for: the same state, the
// same solution, the same final grid and candidates, on the generator's own starter grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ModelTestUtil.h"
#include "base/AutoreleasePool.h"
#include "model/DataUtils.h"
#include "model/FinderSearch.h"
#include "model/Solution.h"
#include "model/Sudoku.h"
#include "model/filter/Filter.h"
#include "model/filter/ImpossibleFilter.h"

using namespace modeltest;

namespace {

// The finder preset with a trial technique of the given depth (the preset itself uses 3).
Filter* finderPipeline(int depth) {
    Filter* pipeline = Filter::createWithBaseFilter();
    pipeline->addFilter(ImpossibleFilter::create(4, depth, ImpossibleFilter::MODE_FINDER));
    return pipeline;
}

// A starter grid as the generator draws it: 20 random digits that break no rule.
void drawStarter(int** grid) {
    DataUtils::clearData(grid);
    int placed = 0;
    while (placed < 20)
        if (Sudoku::addNumberWithRandom(grid, placed)) ++placed;
}

std::string solutionText(Sudoku* board) {
    Solution* s = board->getSolution();
    return s && s->solutionCount() >= 1 ? text(s->solutions()[0]) : std::string();
}

std::string candidateDump(Sudoku* board) {
    std::string out;
    for (int i = 0; i < 810; ++i) out += static_cast<char>('0' + board->alternatives()[i]);
    return out;
}

}  // namespace

// Both searches on the same starter grids and digit orders. Each case draws its starters in
// order and compares those the pipeline finishes in well under a second (found by a run of both);
// the others would only make the test slow. The limit is far beyond what the compared ones need,
// so how fast the machine is never decides what is compared.
TEST(FinderSearchTest, EndsAsThePipelineDoes) {
    struct Case {
        long seed;
        int depth;
        int starters;
        std::vector<int> compared;
    };
    const Case cases[] = {
        {5, 1, 40, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 19, 22, 28, 35}},  // stuck and contradictions
        {6, 2, 30, {1, 2, 3, 7, 9, 14, 15, 20, 23, 27}},                     // also found grids
        {7, 3, 24, {0, 3, 7, 10, 11, 15, 17, 20}},
        {8, 3, 24, {0, 1, 3, 6, 9, 12, 14, 20, 22, 23}},
    };
    int seen[8] = {};
    for (const Case& c : cases) {
        srand48(c.seed);
        int** grid = DataUtils::createData();
        for (int n = 0; n < c.starters; ++n) {
            gv::AutoreleaseScope scope;
            drawStarter(grid);
            // Drawn for every starter, as it draws its digit order from the same sequence.
            Filter* pipeline = finderPipeline(c.depth);
            if (std::find(c.compared.begin(), c.compared.end(), n) == c.compared.end()) continue;
            Sudoku* reference = Sudoku::createWithOnlyData(grid, 0);
            Sudoku* fast = Sudoku::createWithOnlyData(grid, 0);
            reference->setFilter(pipeline);
            fast->setFilter(pipeline);
            reference->updateBeginTime();
            reference->setTimeout(60.0f);
            reference->findOneSolution();
            fast->updateBeginTime();
            fast->setTimeout(60.0f);
            ASSERT_TRUE(FinderSearch::findOneSolution(fast));
            const int state = reference->getState();
            const std::string where = "seed " + std::to_string(c.seed) + " starter " + std::to_string(n) +
                                      " depth " + std::to_string(c.depth) + " " + text(grid);
            ++seen[state];
            ASSERT_EQ(fast->getState(), state) << where;
            EXPECT_EQ(solutionText(fast), solutionText(reference)) << where;
            if (state == Sudoku::STATE_FOUND || state == Sudoku::STATE_STUCK) {
                EXPECT_EQ(text(fast->getData()), text(reference->getData())) << where;
                EXPECT_EQ(candidateDump(fast), candidateDump(reference)) << where;
                EXPECT_EQ(fast->getBlankCount(), reference->getBlankCount()) << where;
                EXPECT_TRUE(fast->validate()) << where;
            }
            if (state == Sudoku::STATE_FOUND) {
                EXPECT_TRUE(completeAndValid(fast->getSolution()->solutions()[0])) << where;
            }
        }
        DataUtils::destroyData(grid);
    }
    // Every kind of ending was compared.
    EXPECT_GE(seen[Sudoku::STATE_FOUND], 15);
    EXPECT_GE(seen[Sudoku::STATE_STUCK], 10);
    EXPECT_GE(seen[Sudoku::STATE_ERROR], 5);
    EXPECT_EQ(seen[Sudoku::STATE_TIMEOUT], 0);
}

TEST(FinderSearchTest, EdgeBoards) {
    struct Case {
        const char* name;
        const char* cells;
        int state;
    };
    const Case cases[] = {
        // (0,8) sees 1..8 in its row and 9 in its box: no digit fits.
        {"cell without candidates",
         "12345678.......9.................................................................",
         Sudoku::STATE_ERROR},
        // A complete grid: nothing to try and nothing to fill, as the pipeline ends it.
        {"complete grid", "123456789456789123789123456214365897365897214897214365531642978642978531978531642",
         Sudoku::STATE_STUCK},
        // Two 1s in a row: the candidates leave a unit without a place for some digit.
        {"broken row", "11...............................................................................",
         Sudoku::STATE_ERROR},
    };
    for (const Case& c : cases) {
        gv::AutoreleaseScope scope;
        srand48(3);
        Sudoku* fast = board(c.cells);
        fast->setFilterType(0);
        ASSERT_TRUE(FinderSearch::findOneSolution(fast)) << c.name;
        EXPECT_EQ(fast->getState(), c.state) << c.name;
    }
}

TEST(FinderSearchTest, TakesOnlyTheFinderPipelineAndKeepsItsTimeLimit) {
    gv::AutoreleaseScope scope;
    srand48(4);
    Sudoku* counting = board(std::string(81, '.'));
    EXPECT_FALSE(FinderSearch::findOneSolution(counting));
    EXPECT_EQ(counting->getState(), Sudoku::STATE_NEW);

    // The empty grid needs far more boards than a limit of nothing allows.
    Sudoku* empty = board(std::string(81, '.'));
    empty->setFilterType(0);
    empty->updateBeginTime();
    empty->setTimeout(0.0f);
    ASSERT_TRUE(FinderSearch::findOneSolution(empty));
    EXPECT_EQ(empty->getState(), Sudoku::STATE_TIMEOUT);

    // A finished board is left alone, as findOneSolution leaves it.
    Sudoku* done = board(std::string(81, '.'));
    done->setFilterType(0);
    done->setState(Sudoku::STATE_ERROR);
    ASSERT_TRUE(FinderSearch::findOneSolution(done));
    EXPECT_EQ(done->getState(), Sudoku::STATE_ERROR);
}
