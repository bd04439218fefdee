// The finder search ends exactly as it ended before it was made faster: on recorded starter
// grids (drawn as createSolvedPuzzle draws them, with their digit orders), the same state, the
// same solution, the same final grid and candidates. Each search has an hour, so no time limit
// decides anything.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ModelTestUtil.h"
#include "base/AutoreleasePool.h"
#include "model/FinderSearch.h"
#include "model/Solution.h"
#include "model/Sudoku.h"

using namespace modeltest;

namespace {

struct Recorded {
    std::string seed, index, order, starter, state, solution, grid, candidates;
    int depth = 0;
};

std::vector<Recorded> readRecorded() {
    std::ifstream in(GV_FINDER_FIXTURE);
    std::vector<Recorded> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Recorded r;
        fields >> r.seed >> r.index >> r.depth >> r.order >> r.starter >> r.state >> r.solution >> r.grid >>
            r.candidates;
        out.push_back(r);
    }
    return out;
}

std::string stateName(int state) {
    const char* names[] = {"new", "ready", "solved", "error", "multi", "stuck", "found", "timeout"};
    return state >= 0 && state < 8 ? names[state] : "?";
}

std::string candidateText(Sudoku* board) {
    std::string s;
    char buf[4];
    for (int i = 0; i < 81; ++i) {
        if (board->cells()[i] != 0) continue;
        unsigned mask = 0;
        for (int d = 1; d <= 9; ++d)
            if (board->alternatives()[i * 10 + d]) mask |= 1u << (d - 1);
        std::snprintf(buf, sizeof buf, "%03x", mask);
        s += buf;
    }
    return s;
}

}  // namespace

TEST(FinderEquivalence, EveryRecordedEndIsMetAgain) {
    const std::vector<Recorded> recorded = readRecorded();
    ASSERT_GE(recorded.size(), 1000u) << "the record " << GV_FINDER_FIXTURE << " was not read";
    std::map<std::string, int> byState;
    for (const Recorded& r : recorded) {
        gv::AutoreleaseScope scope;
        const std::string where = "seed " + r.seed + " starter " + r.index + " " + r.starter;
        int order[9];
        for (int k = 0; k < 9; ++k) order[k] = r.order[static_cast<size_t>(k)] - '0';
        Sudoku* b = board(r.starter);
        b->updateBeginTime();
        b->setTimeout(3600.0f);
        FinderSearch::findOneSolution(b, order, r.depth);
        const std::string state = stateName(b->getState());
        ++byState[state];
        ASSERT_EQ(state, r.state) << where;
        Solution* s = b->getSolution();
        EXPECT_EQ(s && s->solutionCount() >= 1 ? text(s->solutions()[0]) : "-", r.solution) << where;
        if (r.state == "found" || r.state == "stuck") {
            EXPECT_EQ(text(b->getData()), r.grid) << where;
            EXPECT_EQ(candidateText(b), r.candidates) << where;
        }
    }
    // The record holds every kind of end the generator meets.
    EXPECT_GT(byState["found"], 0);
    EXPECT_GT(byState["stuck"], 0);
    EXPECT_GT(byState["error"], 0);
}
