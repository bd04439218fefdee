// Google Benchmark cases for the solver: whole collections solved with fillAll(120), one fresh
// board per puzzle, and the cost of a trial copy.
#include <benchmark/benchmark.h>

#include "PuzzleSet.h"
#include "base/AutoreleasePool.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"

namespace {

// The file is read before the timed loop, and one iteration solves the whole collection.
void solveCollection(benchmark::State& state, const std::string& path) {
    std::vector<bench::Puzzle> puzzles = bench::loadPuzzles(path);
    if (puzzles.empty()) {
        state.SkipWithError(("no puzzles in " + path).c_str());
        return;
    }
    for (auto _ : state) {
        for (const bench::Puzzle& p : puzzles) {
            // The scope closes inside the timed loop, so releasing a puzzle's objects counts
            // towards its time.
            gv::AutoreleaseScope scope;
            Sudoku* board = Sudoku::createWithOnlyData(DataUtils::convertData(p.cells)->getData(), 0);
            benchmark::DoNotOptimize(board->fillAll(120.0f));
        }
    }
    state.counters["puzzles"] = static_cast<double>(puzzles.size());
    // The rate flag multiplies by the iterations and divides by the time, giving puzzles per
    // second; kInvert turns that into seconds per puzzle. 500 puzzles in 2 s show as 0.004.
    state.counters["per_puzzle"] =
        benchmark::Counter(static_cast<double>(puzzles.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_rss_kib"] = static_cast<double>(bench::peakRssKiB());
}

void BM_FillAllHardest(benchmark::State& state) {
    solveCollection(state, bench::dataPath("hardest.txt"));
}
void BM_FillAllCounts(benchmark::State& state) {
    solveCollection(state, bench::dataPath("counts.txt"));
}
void BM_FillAllHardCases(benchmark::State& state) {
    solveCollection(state, bench::benchPath("hard_cases.txt"));
}

void BM_TrialCopy(benchmark::State& state) {
    std::vector<bench::Puzzle> puzzles = bench::loadPuzzles(bench::dataPath("hardest.txt"));
    if (puzzles.empty()) {
        state.SkipWithError("no puzzles");
        return;
    }
    // The outer scope holds the source board for the whole run, while the inner one lets go of
    // each copy, so copies do not pile up over the iterations.
    gv::AutoreleaseScope outer;
    Sudoku* board = Sudoku::createWithOnlyData(DataUtils::convertData(puzzles[0].cells)->getData(), 0);
    // Done once before timing, so every iteration copies the same board.
    board->fillOne(162);
    for (auto _ : state) {
        gv::AutoreleaseScope scope;
        benchmark::DoNotOptimize(Sudoku::createWithPuzzle(board));
    }
}

}  // namespace

BENCHMARK(BM_FillAllHardest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAllCounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAllHardCases)->Unit(benchmark::kMillisecond);
// Keeps the library's default unit, nanoseconds, as it times a single copy and not a whole
// collection.
BENCHMARK(BM_TrialCopy);
BENCHMARK_MAIN();
