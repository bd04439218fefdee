// finder_outcomes: the finder search on fixed sets of starter grids, as createSolvedPuzzle draws
// them, with a limit long enough that no time decides anything.
//   build/bench/finder_outcomes [--write FILE] [--each]   (--each: one line per attempt, with its time)
//   build/bench/finder_outcomes --one ORDER STARTER [DEPTH]   (one search, e.g. under callgrind)
// Prints how long the attempts take (what each ends in, median, 90th percentile and maximum,
// how many would meet the generator's 0.1-s limit); with --write it also records every
// attempt's starter, digit order, outcome, solution, final grid and candidates, the file
// tests/model/data/finder_outcomes.txt is made of (FinderOutcomes.EveryRecordedEndIsMetAgain).
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "model/DataUtils.h"
#include "model/FinderSearch.h"
#include "model/Solution.h"
#include "model/Sudoku.h"
#include "model/filter/Filter.h"
#include "model/filter/ImpossibleFilter.h"

namespace {

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::string gridText(int** grid) {
    std::string s(81, '.');
    for (int i = 0; i < 81; ++i)
        if (grid[i / 9][i % 9]) s[i] = static_cast<char>('0' + grid[i / 9][i % 9]);
    return s;
}

// The candidates of every blank cell as nine-bit masks, three hex digits a cell.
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

struct Set {
    long seed;
    int depth;
    int starters;
};

// The sets: seed 11 is the sequence generator_table's attempts draw (300 of them), the others
// widen the choice; depth 2 keeps a second shape of tree.
const Set kSets[] = {{11, 3, 300}, {12, 3, 400}, {13, 3, 400}, {15, 2, 300}};

}  // namespace

// One search of a starter (81 characters, '.' for a blank) with a digit order such as 946257381.
int one(const char* orderText, const char* starter, int depth) {
    if (std::strlen(orderText) != 9 || std::strlen(starter) < 81) return 2;
    gv::AutoreleaseScope scope;
    int order[9];
    for (int k = 0; k < 9; ++k) order[k] = orderText[k] - '0';
    int** grid = DataUtils::createData();
    for (int i = 0; i < 81; ++i)
        grid[i / 9][i % 9] = starter[i] >= '1' && starter[i] <= '9' ? starter[i] - '0' : 0;
    Sudoku* board = Sudoku::createWithOnlyData(grid, 0);
    DataUtils::destroyData(grid);
    board->updateBeginTime();
    board->setTimeout(3600.0f);
    double start = nowMs();
    FinderSearch::findOneSolution(board, order, depth);
    const char* names[] = {"new", "ready", "solved", "error", "multi", "stuck", "found", "timeout"};
    std::printf("%s in %.3f ms\n", names[board->getState()], nowMs() - start);
    return 0;
}

int main(int argc, char** argv) {
    FILE* out = nullptr;
    bool each = false;
    if (argc >= 4 && std::strcmp(argv[1], "--one") == 0)
        return one(argv[2], argv[3], argc >= 5 ? std::atoi(argv[4]) : 3);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--write") == 0 && i + 1 < argc) {
            out = std::fopen(argv[++i], "w");
            if (!out) {
                std::perror(argv[i]);
                return 1;
            }
        } else if (std::strcmp(argv[i], "--each") == 0) {
            each = true;
        } else {
            std::fprintf(stderr,
                         "usage: finder_outcomes [--write FILE] [--each] | --one ORDER STARTER [DEPTH]\n");
            return 2;
        }
    }
    if (out)
        std::fprintf(out,
                     "# The finder search's ends on starter grids drawn as createSolvedPuzzle draws them\n"
                     "# (srand48(seed), 20 random digits, then the finder pipeline's digit order), each\n"
                     "# searched with a limit of an hour. Written by bench/finder_outcomes.\n"
                     "# seed index depth order starter state solution grid candidates\n"
                     "# (solution '-' when none was stored; grid and candidates '-' unless the state is\n"
                     "# found or stuck; candidates as three hex digits a blank cell, bit d-1 for digit d)\n");
    const char* names[] = {"new", "ready", "solved", "error", "multi", "stuck", "found", "timeout"};
    int** grid = DataUtils::createData();
    for (const Set& set : kSets) {
        srand48(set.seed);
        std::vector<double> ms[8];
        std::vector<double> all;
        for (int n = 0; n < set.starters; ++n) {
            gv::AutoreleaseScope scope;
            DataUtils::clearData(grid);
            for (int placed = 0; placed < 20;)
                if (Sudoku::addNumberWithRandom(grid, placed)) ++placed;
            Sudoku* board = Sudoku::createWithOnlyData(grid, 0);
            // The preset draws its digit order here, as in createSolvedPuzzle.
            Filter* pipeline = Filter::createWithBaseFilter();
            ImpossibleFilter* trials = ImpossibleFilter::create(4, set.depth, ImpossibleFilter::MODE_FINDER);
            pipeline->addFilter(trials);
            board->setFilter(pipeline);
            board->updateBeginTime();
            board->setTimeout(3600.0f);
            double start = nowMs();
            FinderSearch::findOneSolution(board, trials->digitOrder(), set.depth);
            double took = nowMs() - start;
            int state = board->getState();
            ms[state].push_back(took);
            all.push_back(took);
            if (each) {
                std::string order;
                for (int k = 0; k < 9; ++k) order += static_cast<char>('0' + trials->digitOrder()[k]);
                std::printf("%ld %d %s %s %s %.3f\n", set.seed, n, order.c_str(), gridText(grid).c_str(),
                            names[state], took);
            }
            if (!out) continue;
            std::string order;
            for (int k = 0; k < 9; ++k) order += static_cast<char>('0' + trials->digitOrder()[k]);
            Solution* s = board->getSolution();
            std::string solution = s && s->solutionCount() >= 1 ? gridText(s->solutions()[0]) : "-";
            bool kept = state == Sudoku::STATE_FOUND || state == Sudoku::STATE_STUCK;
            std::fprintf(out, "%ld %d %d %s %s %s %s %s %s\n", set.seed, n, set.depth, order.c_str(),
                         gridText(grid).c_str(), names[state], solution.c_str(),
                         kept ? gridText(board->getData()).c_str() : "-",
                         kept ? candidateText(board).c_str() : "-");
        }
        std::sort(all.begin(), all.end());
        double total = 0;
        int over = 0;
        for (double t : all) {
            total += t;
            over += t > 100.0 ? 1 : 0;
        }
        std::printf(
            "seed %ld depth %d, %d starters: total %.0f ms, median %.3f, p90 %.3f, max %.1f ms; %d over "
            "100 ms;",
            set.seed, set.depth, set.starters, total, all[all.size() / 2], all[all.size() * 9 / 10],
            all.back(), over);
        for (int st = 0; st < 8; ++st) {
            if (ms[st].empty()) continue;
            std::sort(ms[st].begin(), ms[st].end());
            std::printf(" %s %zu (max %.1f ms)", names[st], ms[st].size(), ms[st].back());
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    DataUtils::destroyData(grid);
    if (out) std::fclose(out);
    return 0;
}
