/*
 * Reads puzzle collections for the benchmark programs and runs the solver over them, measuring
 * either time or search work. Both measurements give one entry per puzzle in input order, with a
 * fresh board and its own autorelease scope each time. The quantile and peak memory helpers
 * condense the results for printing.
 */
#include "PuzzleSet.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "base/AutoreleasePool.h"
#include "cli/PuzzleReader.h"
#include "model/CountingSearch.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"

namespace bench {

// Each line is cut at its first colon before the reader sees it; without a colon, find() gives
// npos and the whole line stays. Lines the reader does not mark ok are dropped, so positions in
// the result count accepted puzzles only.
std::vector<Puzzle> loadPuzzles(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    std::string line;
    while (std::getline(in, line)) text << line.substr(0, line.find(':')) << '\n';
    std::vector<Puzzle> out;
    cli::PuzzleReader reader(text);
    cli::PuzzleLine puzzle;
    while (reader.next(puzzle)) {
        if (!puzzle.ok) continue;
        Puzzle p;
        std::copy(puzzle.cells, puzzle.cells + 81, p.cells);
        out.push_back(p);
    }
    return out;
}

std::vector<double> solveTimes(const std::vector<Puzzle>& puzzles, float limit) {
    std::vector<double> ms;
    ms.reserve(puzzles.size());
    for (const Puzzle& p : puzzles) {
        gv::AutoreleaseScope scope;
        SudokuData* data = DataUtils::convertData(p.cells);
        // The clock starts after the conversion, so the time covers creating the board and solving
        // it.
        auto start = std::chrono::steady_clock::now();
        Sudoku* board = Sudoku::createWithOnlyData(data->getData(), 0);
        board->fillAll(limit);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return ms;
}

std::vector<Work> solveWork(const std::vector<Puzzle>& puzzles, float limit) {
    std::vector<Work> out;
    for (const Puzzle& p : puzzles) {
        gv::AutoreleaseScope scope;
        SudokuData* data = DataUtils::convertData(p.cells);
        Sudoku* board = Sudoku::createWithOnlyData(data->getData(), 0);
        // The search is called directly here, not through fillAll(), so the time limit and its
        // starting point are set by hand first.
        board->setTimeout(limit);
        board->updateBeginTime();
        CountingSearch::Work work;
        // A full board is never searched. It gets a row of zeros, as does a search that returns
        // false, which keeps the rows in step with the puzzles.
        if (board->getBlankCount() > 0 && CountingSearch::fillAllInternal(board, &work))
            out.push_back({static_cast<double>(work.passes), static_cast<double>(work.trials),
                           static_cast<double>(work.replayed)});
        else
            out.push_back({0, 0, 0});
    }
    return out;
}

double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // For ten values, q = 0.5 gives rank 5 and q = 0.99 gives ceil(9.9) = 10, the largest. Rank 0,
    // from q = 0, is raised to 1.
    size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(values.size())));
    if (rank < 1) rank = 1;
    return values[std::min(rank, values.size()) - 1];
}

long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // A high-water mark that does not fall when memory is freed; Linux reports it in KiB.
    return usage.ru_maxrss;
}

std::string dataPath(const std::string& name) {
    return std::string(GV_PUZZLE_DATA_DIR) + "/" + name;
}
std::string benchPath(const std::string& name) {
    return std::string(GV_BENCH_DATA_DIR) + "/" + name;
}

}  // namespace bench
