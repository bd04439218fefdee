// The bit-board counting search against the default pipeline it stands in for: the same
// outcome, the same solutions in the same slots, the same final grid and candidates, the same run
// and success counts of every technique, on the shared collections and the benchmark's hard
// cases, with no time limit that could decide anything.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ModelTestUtil.h"
#include "base/AutoreleasePool.h"
#include "model/CountingSearch.h"
#include "model/Solution.h"
#include "model/Sudoku.h"
#include "model/filter/AlternativeFilter.h"
#include "model/filter/Filter.h"
#include "model/filter/ImpossibleFilter.h"

using namespace modeltest;

namespace {

constexpr float kNoLimit = 1e9f;

std::vector<std::string> readPuzzles(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        if (line.size() >= 81 && line[0] != '#') lines.push_back(line.substr(0, 81));
    return lines;
}

ImpossibleFilter* trialsOf(Sudoku* b) {
    return static_cast<ImpossibleFilter*>(b->getFilter()->techniquesAt(4)->objectAtIndex(0));
}

std::string candidateDump(Sudoku* b) {
    std::string out;
    for (int i = 0; i < 810; ++i) out += static_cast<char>('0' + b->alternatives()[i]);
    return out;
}

// Solves the puzzle both ways (trial depth limit `depth`, 0 for the default 81, after `steps`
// single steps of the pipeline) and compares everything the pipeline leaves. Returns the state.
int compareBothWays(const std::string& puzzle, int depth, int steps) {
    gv::AutoreleaseScope scope;
    Sudoku* bits = Sudoku::createWithOnlyData(grid(puzzle)->getData(), depth);
    Sudoku* pipeline = Sudoku::createWithOnlyData(grid(puzzle)->getData(), depth);
    trialsOf(pipeline)->setBitBoards(false);
    for (Sudoku* b : {bits, pipeline}) {
        for (int k = 0; k < steps && !b->finished(); ++k) b->fillOne(162);
        b->setTimeout(kNoLimit);
        b->updateBeginTime();
    }
    if (bits->finished() || bits->getBlankCount() == 0) return -1;
    EXPECT_TRUE(CountingSearch::fillAllInternal(bits)) << puzzle;
    pipeline->fillAllInternal();
    const std::string what = puzzle + " depth " + std::to_string(depth) + " steps " + std::to_string(steps);
    EXPECT_EQ(bits->getState(), pipeline->getState()) << what;
    if (bits->getState() != Sudoku::STATE_ERROR) {
        EXPECT_EQ(text(bits->getData()), text(pipeline->getData())) << what;
        EXPECT_EQ(candidateDump(bits), candidateDump(pipeline)) << what;
        EXPECT_EQ(bits->getBlankCount(), pipeline->getBlankCount()) << what;
    }
    for (int k = 0; k < 2; ++k) {
        int** a = bits->getSolution()->solutions()[k];
        int** b = pipeline->getSolution()->solutions()[k];
        EXPECT_EQ(a == nullptr, b == nullptr) << what << " slot " << k;
        if (a && b) {
            EXPECT_EQ(text(a), text(b)) << what << " slot " << k;
        }
    }
    std::vector<AlternativeFilter*> x = bits->getFilter()->techniques();
    std::vector<AlternativeFilter*> y = pipeline->getFilter()->techniques();
    EXPECT_EQ(x.size(), y.size());
    for (size_t t = 0; t < x.size() && t < y.size(); ++t) {
        EXPECT_EQ(x[t]->invokeTimes(), y[t]->invokeTimes()) << what << " " << x[t]->getType();
        EXPECT_EQ(x[t]->effectTimes(), y[t]->effectTimes()) << what << " " << x[t]->getType();
    }
    return bits->getState();
}

struct Collection {
    const char* path;
    size_t size;
};

TEST(CountingSearch, SameTreeAsThePipelineOnTheCollections) {
    const Collection collections[] = {
        {GV_PUZZLE_DATA_DIR "/seventeen_clue_1000.txt", 1000},
        {GV_PUZZLE_DATA_DIR "/hardest.txt", 1465},
        {GV_HARD_CASES, 7},
    };
    int states[8] = {};
    for (const Collection& c : collections) {
        std::vector<std::string> puzzles = readPuzzles(c.path);
        ASSERT_EQ(puzzles.size(), c.size) << "the puzzle collections are needed: " << c.path;
        for (const std::string& p : puzzles) {
            int state = compareBothWays(p, 0, 0);
            if (state >= 0) ++states[state];
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GT(states[Sudoku::STATE_SOLVED], 2400);
    EXPECT_GT(states[Sudoku::STATE_MULTI], 2);
}

TEST(CountingSearch, SameTreeWithSolutionCountsAndMidSolveBoards) {
    // Several solutions (counts.txt), boards a few steps into their solve, and the shallow depth
    // limits the rating's trial boards run with (stuck ends, and the slot-0 skip at depth 1).
    std::vector<std::string> counts = readPuzzles(GV_PUZZLE_DATA_DIR "/counts.txt");
    std::vector<std::string> hardest = readPuzzles(GV_PUZZLE_DATA_DIR "/hardest.txt");
    ASSERT_EQ(counts.size(), 43u);
    ASSERT_EQ(hardest.size(), 1465u);
    int states[8] = {};
    auto note = [&](int state) {
        if (state >= 0) ++states[state];
    };
    for (const std::string& p : counts) note(compareBothWays(p, 0, 0));
    // Grids with many solutions under a depth limit of 1: every trial gets stuck.
    for (const std::string& p : readPuzzles(GV_HARD_CASES)) note(compareBothWays(p, 1, 0));
    for (size_t i = 0; i < hardest.size(); i += 15) {
        note(compareBothWays(hardest[i], 0, 3));
        for (int depth = 1; depth <= 3; ++depth) note(compareBothWays(hardest[i], depth, 0));
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(states[Sudoku::STATE_MULTI], 10);
    EXPECT_GT(states[Sudoku::STATE_STUCK], 3);
    EXPECT_GT(states[Sudoku::STATE_SOLVED], 300);
    EXPECT_GT(states[Sudoku::STATE_ERROR], 5);
}

TEST(CountingSearch, LeavesBoardsItDoesNotStandFor) {
    gv::AutoreleaseScope scope;
    const std::string puzzle = readPuzzles(GV_PUZZLE_DATA_DIR "/hardest.txt").at(0);
    Sudoku* plain = board(puzzle);
    trialsOf(plain)->setBitBoards(false);
    EXPECT_FALSE(CountingSearch::fillAllInternal(plain));
    Sudoku* finder = board(puzzle);
    finder->setFilterType(0);
    EXPECT_FALSE(CountingSearch::fillAllInternal(finder));
    // A repeated digit: the pipeline's own course (singles may complete such a grid).
    std::string repeated = puzzle;
    size_t blank = repeated.find('.');
    repeated[blank] = repeated[repeated.find_first_not_of('.')];
    Sudoku* broken = board(repeated);
    EXPECT_FALSE(broken->givensConsistent());
    EXPECT_FALSE(CountingSearch::fillAllInternal(broken));
    // Candidates that a placed digit rules out, as a hand-edited board may hold.
    Sudoku* edited = board(puzzle);
    edited->fillOne(162);
    int i = 0;
    while (edited->cells()[i] != 0) ++i;
    int* a = edited->alternatives() + i * 10;
    for (int d = 1; d <= 9; ++d)
        if (!a[d]) {
            a[d] = 1;
            ++a[0];
        }
    EXPECT_FALSE(CountingSearch::fillAllInternal(edited));
    EXPECT_EQ(edited->getState(), Sudoku::STATE_READY);
}

}  // namespace
