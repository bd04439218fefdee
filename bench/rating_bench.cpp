// Rating and generator speed: per-puzzle rating times over hardest.txt with the distribution of
// ratings, carved puzzles of 24 givens, and random complete grids. Single thread.
//   build/bench/rating_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "model/DataUtils.h"
#include "model/RatingSudoku.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"

namespace {

// Takes the first 81 characters of each line as one grid, row after row, with anything but 1 to 9
// read as a blank (0). Shorter lines are skipped and text after the 81st character is ignored. A
// file that cannot be opened gives an empty list, which the caller must test for.
std::vector<std::vector<int>> readPuzzles(const std::string& path) {
    std::vector<std::vector<int>> puzzles;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 81) continue;
        std::vector<int> cells(81);
        for (int i = 0; i < 81; ++i) cells[i] = line[i] >= '1' && line[i] <= '9' ? line[i] - '0' : 0;
        puzzles.push_back(cells);
    }
    return puzzles;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes its own copy of the times, so sorting leaves the caller's order alone. The percentiles are
// plain indexes into the sorted list: with 200 runs the median is ms[100] and p90 is ms[180]. An
// empty list sets no counters, since there would be nothing to index or divide by.
void reportTimes(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    double sum = 0;
    for (double t : ms) sum += t;
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["max_ms"] = ms.back();
    state.counters["mean_ms"] = sum / static_cast<double>(ms.size());
    state.counters["runs"] = static_cast<double>(ms.size());
}

// Every puzzle of hardest.txt rated once with rateIt; the distribution goes to stderr.
void BM_RateHardest(benchmark::State& state) {
    const std::string path = std::string(GV_SHARED_DATA_DIR) + "/hardest.txt";
    const auto puzzles = readPuzzles(path);
    if (puzzles.empty()) {
        state.SkipWithError(("no puzzles in " + path).c_str());
        return;
    }
    std::vector<double> ms;
    std::map<int, int> byTenths;
    int errors = 0;
    for (auto _ : state) {
        // Cleared on every pass, so the report after the loop covers one pass over the list and
        // not a sum of several.
        ms.clear();
        byTenths.clear();
        errors = 0;
        for (const auto& cells : puzzles) {
            gv::AutoreleaseScope scope;
            SudokuData* grid = DataUtils::convertData(cells.data());
            // The clock starts after the conversion, so the time covers building the rating board
            // and rating it.
            auto start = std::chrono::steady_clock::now();
            RatingSudoku* board = RatingSudoku::createWithOnlyData(grid->getData(), 0);
            float rating = board->rateIt();
            ms.push_back(msSince(start));
            // A negative rating counts as an error and stays out of the distribution, though its
            // time is still in ms. Others are filed by truncated tenths: 7.25 goes under 72,
            // printed as 7.2 and later summed under 7.
            if (rating < 0.0f)
                ++errors;
            else
                ++byTenths[static_cast<int>(rating * 10.0f)];
        }
    }
    reportTimes(state, ms);
    state.counters["errors"] = errors;
    std::map<int, int> byInteger;
    for (auto [tenths, n] : byTenths) byInteger[tenths / 10] += n;
    std::fprintf(stderr, "ratings of %zu puzzles (%d errors):\n", puzzles.size(), errors);
    for (auto [integer, n] : byInteger) std::fprintf(stderr, "  %d.x: %d\n", integer, n);
    std::fprintf(stderr, "  by tenths:");
    for (auto [tenths, n] : byTenths) std::fprintf(stderr, " %d.%d:%d", tenths / 10, tenths % 10, n);
    std::fprintf(stderr, "\n");
}
// One iteration already rates the whole list, so the benchmark's own time is for all puzzles
// together; the per-puzzle figures are in the counters.
BENCHMARK(BM_RateHardest)->Iterations(1)->Unit(benchmark::kMillisecond);

// create(24, true): a random complete grid carved down to 24 givens.
void BM_CreateCarved24(benchmark::State& state) {
    // A fixed seed makes the numbers drawn from the drand48 family repeat from run to run.
    srand48(2024);
    std::vector<double> ms;
    int givensTotal = 0;
    for (auto _ : state) {
        gv::AutoreleaseScope scope;
        auto start = std::chrono::steady_clock::now();
        Sudoku* board = Sudoku::create(24, true);
        ms.push_back(msSince(start));
        // Givens are the cells that are not blank: 57 blanks make 24 givens.
        givensTotal += 81 - board->getSourceBlankCount();
    }
    reportTimes(state, ms);
    state.counters["mean_givens"] = static_cast<double>(givensTotal) / static_cast<double>(ms.size());
}
BENCHMARK(BM_CreateCarved24)->Iterations(200)->Unit(benchmark::kMillisecond);

// createSolvedPuzzle: a random complete grid.
void BM_CreateSolvedPuzzle(benchmark::State& state) {
    srand48(77);
    std::vector<double> ms;
    for (auto _ : state) {
        gv::AutoreleaseScope scope;
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Sudoku::createSolvedPuzzle());
        ms.push_back(msSince(start));
    }
    reportTimes(state, ms);
}
BENCHMARK(BM_CreateSolvedPuzzle)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
