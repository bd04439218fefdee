// The solver screen's work on hardest.txt, exactly as the screen does it: the solve
// (Sudoku::createWithOnlyData(grid, 0) then fillAll(120)) and, for a puzzle with one solution,
// the rating (RatingSudoku::createWithOnlyData(puzzle, 0) then rateIt()). Each step blocks the
// engine thread within one frame, so its time per puzzle is what the player waits.
//   build/bench/solver_screen_bench [FILE]
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "PuzzleSet.h"
#include "base/AutoreleasePool.h"
#include "model/DataUtils.h"
#include "model/PuzzleText.h"
#include "model/RatingSudoku.h"
#include "model/Sudoku.h"

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void row(const char* what, const std::vector<double>& ms) {
    std::printf("| %s | %zu | %.3f | %.3f | %.3f | %.3f |\n", what, ms.size(), bench::quantile(ms, 0.5),
                bench::quantile(ms, 0.9), bench::quantile(ms, 0.99), bench::quantile(ms, 1.0));
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = argc > 1 ? argv[1] : bench::dataPath("hardest.txt");
    std::vector<bench::Puzzle> puzzles = bench::loadPuzzles(path);
    if (puzzles.empty()) {
        std::fprintf(stderr, "no puzzles in %s\n", path.c_str());
        return 1;
    }
    // A first pass over a few puzzles, not counted, so the first timed puzzle pays no cold start.
    for (size_t i = 0; i < puzzles.size() && i < 20; ++i) {
        gv::AutoreleaseScope scope;
        int** grid = DataUtils::createData();
        for (int c = 0; c < 81; ++c) grid[c / 9][c % 9] = puzzles[i].cells[c];
        Sudoku* board = Sudoku::createWithOnlyData(grid, 0);
        if (board->fillAll(120) == Sudoku::RESULT_UNIQUE)
            RatingSudoku::createWithOnlyData(board->getSourceData(), 0)->rateIt();
        DataUtils::destroyData(grid);
    }
    std::vector<double> solve, rate, both;
    double worst = -1;
    int worstIndex = -1, unique = 0;
    for (size_t i = 0; i < puzzles.size(); ++i) {
        gv::AutoreleaseScope scope;
        int** grid = DataUtils::createData();
        for (int c = 0; c < 81; ++c) grid[c / 9][c % 9] = puzzles[i].cells[c];
        auto t0 = std::chrono::steady_clock::now();
        Sudoku* board = Sudoku::createWithOnlyData(grid, 0);
        int outcome = board->fillAll(120);
        double solveMs = msSince(t0);
        double rateMs = 0;
        if (outcome == Sudoku::RESULT_UNIQUE) {
            ++unique;
            auto t1 = std::chrono::steady_clock::now();
            RatingSudoku::createWithOnlyData(board->getSourceData(), 0)->rateIt();
            rateMs = msSince(t1);
            rate.push_back(rateMs);
        }
        solve.push_back(solveMs);
        both.push_back(solveMs + rateMs);
        if (solveMs + rateMs > worst) {
            worst = solveMs + rateMs;
            worstIndex = static_cast<int>(i);
        }
        DataUtils::destroyData(grid);
    }
    std::printf("%s: %zu puzzles, %d with one solution\n\n", path.c_str(), puzzles.size(), unique);
    std::printf("| step | puzzles | median ms | p90 ms | p99 ms | max ms |\n|---|---|---|---|---|---|\n");
    row("solve (fillAll(120))", solve);
    row("rating (rateIt)", rate);
    row("solve + rating", both);
    std::printf("\nworst case: puzzle %d of the file, %.3f ms: %s\n", worstIndex + 1, worst,
                PuzzleText::format(puzzles[worstIndex].cells).c_str());
    return 0;
}
