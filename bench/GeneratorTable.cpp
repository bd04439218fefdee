// generator_table: the generator and the rating beside QQwing, in one run whose rounds alternate
// between the two programs, and what the complete-grid attempts of the generator end in.
//   build/bench/generator_table [--rounds R] [--puzzles N] [--attempts A] [--rate-file FILE...]
// Figures and how to read them: bench/README.md.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "model/DataUtils.h"
#include "model/FinderSearch.h"
#include "model/RatingSudoku.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"

namespace {

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Spread {
    double median = 0, p90 = 0, max = 0, mean = 0;
};

Spread spread(std::vector<double> ms) {
    Spread s;
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    s.median = ms[ms.size() / 2];
    s.p90 = ms[ms.size() * 9 / 10];
    s.max = ms.back();
    for (double t : ms) s.mean += t;
    s.mean /= static_cast<double>(ms.size());
    return s;
}

// The "Time: X milliseconds" lines QQwing prints with --timer, in order.
std::vector<double> qqwingTimes(const std::string& command) {
    std::vector<double> ms;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return ms;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        double t = 0;
        if (std::sscanf(line, "Time: %lf milliseconds", &t) == 1) ms.push_back(t);
    }
    pclose(p);
    return ms;
}

std::vector<std::string> readPuzzles(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.size() >= 81 && line[0] != '#') out.push_back(line.substr(0, 81));
    return out;
}

SudokuData* dataOf(const std::string& puzzle) {
    int cells[81];
    for (int i = 0; i < 81; ++i) cells[i] = puzzle[i] >= '1' && puzzle[i] <= '9' ? puzzle[i] - '0' : 0;
    return DataUtils::convertData(cells);
}

// One unique puzzle each: create(24, true) here, QQwing's --generate there, rounds alternating;
// also the complete grids alone.
void generation(int rounds, int puzzles) {
    std::vector<double> ours, grids, carving, theirs;
    int notUnique = 0, givens = 0;
    for (int r = 0; r < rounds; ++r) {
        srand48(2000 + r);
        std::vector<std::vector<int>> made;
        for (int n = 0; n < puzzles; ++n) {
            gv::AutoreleaseScope scope;
            double start = nowMs();
            SudokuData* grid = Sudoku::createSolvedPuzzle();
            grids.push_back(nowMs() - start);
            made.emplace_back(grid->getData()[0], grid->getData()[0] + 81);
        }
        // The carving of create(24, true) alone, on those grids (after them, so that its draws
        // leave the grids' draws as they were): a plain board of each, its limit counted from now.
        for (const auto& cells : made) {
            gv::AutoreleaseScope scope;
            int** grid = DataUtils::createData();
            for (int i = 0; i < 81; ++i) grid[i / 9][i % 9] = cells[static_cast<size_t>(i)];
            Sudoku* board = Sudoku::createWithOnlyData(grid, 0);
            DataUtils::destroyData(grid);
            double start = nowMs();
            board->generatePuzzle(81 - 24);
            carving.push_back(nowMs() - start);
        }
        srand48(1000 + r);
        for (int n = 0; n < puzzles; ++n) {
            gv::AutoreleaseScope scope;
            double start = nowMs();
            Sudoku* board = Sudoku::create(24, true);
            ours.push_back(nowMs() - start);
            givens += 81 - board->getSourceBlankCount();
            Sudoku* check = Sudoku::createWithOnlyData(board->getSourceData(), 0);
            if (check->fillAll(120.0f) != Sudoku::RESULT_UNIQUE) ++notUnique;
        }
        std::vector<double> q =
            qqwingTimes("qqwing --generate " + std::to_string(puzzles) + " --timer --one-line 2>/dev/null");
        theirs.insert(theirs.end(), q.begin(), q.end());
    }
    Spread a = spread(ours), b = spread(theirs), g = spread(grids), c = spread(carving);
    std::printf("## One unique puzzle (%d rounds of %d, alternating)\n\n", rounds, puzzles);
    std::printf("| program | puzzles | median ms | p90 ms | max ms | mean ms |\n|---|---|---|---|---|---|\n");
    std::printf("| Sudoku::create(24, true) | %zu | %.3f | %.3f | %.3f | %.3f |\n", ours.size(), a.median,
                a.p90, a.max, a.mean);
    std::printf("| Sudoku::createSolvedPuzzle() | %zu | %.3f | %.3f | %.3f | %.3f |\n", grids.size(),
                g.median, g.p90, g.max, g.mean);
    std::printf("| carving alone (generatePuzzle(57) on those grids) | %zu | %.3f | %.3f | %.3f | %.3f |\n",
                carving.size(), c.median, c.p90, c.max, c.mean);
    std::printf("| qqwing --generate | %zu | %.3f | %.3f | %.3f | %.3f |\n", theirs.size(), b.median, b.p90,
                b.max, b.mean);
    if (b.median > 0 && b.p90 > 0)
        std::printf("\nRatios (ours / QQwing): median %.2f, p90 %.2f. Mean givens %.1f; %d not unique.\n\n",
                    a.median / b.median, a.p90 / b.p90,
                    static_cast<double>(givens) / static_cast<double>(ours.size() ? ours.size() : 1),
                    notUnique);
}

// The complete-grid attempts of createSolvedPuzzle, made the same way (20 random digits, the
// finder pipeline, 0.1 s), with what each one ends in, its time, how many solutions its starter
// has, and for every attempt that meets the limit what it would end in with 10 s.
void attempts(int count) {
    const char* names[] = {"new", "ready", "solved", "error", "multi", "stuck", "found", "timeout"};
    std::map<int, int> byState;
    std::map<int, double> msByState;
    std::map<std::string, int> timeoutLater;
    std::vector<double> laterMs;
    int startersWithoutSolution[8] = {};
    double total = 0;
    srand48(11);
    int** grid = DataUtils::createData();
    for (int k = 0; k < count; ++k) {
        DataUtils::clearData(grid);
        for (int placed = 0; placed < 20;)
            if (Sudoku::addNumberWithRandom(grid, placed)) ++placed;
        gv::AutoreleaseScope scope;
        Sudoku* board = Sudoku::createWithOnlyData(grid, 0);
        board->setFilterType(0);
        board->updateBeginTime();
        board->setTimeout(0.1f);
        double start = nowMs();
        FinderSearch::findOneSolution(board);
        double ms = nowMs() - start;
        total += ms;
        int state = board->getState();
        ++byState[state];
        msByState[state] += ms;
        Sudoku* check = Sudoku::createWithOnlyData(grid, 0);
        if (check->fillAll(120.0f) == Sudoku::RESULT_NONE) ++startersWithoutSolution[state];
        if (state == Sudoku::STATE_TIMEOUT) {
            // The same starter and digit order again with a long limit. Its own pipeline draws
            // a new order, so the first board's search is rerun through its own pipeline.
            board->setState(Sudoku::STATE_NEW);
            board->resetToData(grid);
            board->updateBeginTime();
            board->setTimeout(10.0f);
            double again = nowMs();
            FinderSearch::findOneSolution(board);
            laterMs.push_back(nowMs() - again);
            ++timeoutLater[names[board->getState()]];
        }
    }
    DataUtils::destroyData(grid);
    std::printf("## Complete-grid attempts (%d, seed 11)\n\n", count);
    std::printf("| ends in | attempts | share of time | starters without a solution |\n|---|---|---|---|\n");
    for (auto [state, n] : byState)
        std::printf("| %s | %d | %.0f %% | %d |\n", names[state], n, 100.0 * msByState[state] / total,
                    startersWithoutSolution[state]);
    Spread later = spread(laterMs);
    std::printf("\nThe attempts that met the 0.1-s limit, again with 10 s:");
    for (auto [name, n] : timeoutLater) std::printf(" %s %d", name.c_str(), n);
    std::printf(" (median %.0f ms, max %.0f ms).\n\n", later.median, later.max);
}

// rateIt per puzzle against QQwing's --solve --stats on the same file, rounds alternating; each
// puzzle keeps its best time of the rounds.
void rating(const std::string& path, int rounds) {
    const std::vector<std::string> puzzles = readPuzzles(path);
    if (puzzles.empty()) {
        std::printf("no puzzles in %s\n", path.c_str());
        return;
    }
    std::vector<double> ours(puzzles.size(), 1e300), theirs;
    for (int r = 0; r < rounds; ++r) {
        for (size_t i = 0; i < puzzles.size(); ++i) {
            gv::AutoreleaseScope scope;
            SudokuData* data = dataOf(puzzles[i]);
            double start = nowMs();
            RatingSudoku* board = RatingSudoku::createWithOnlyData(data->getData(), 0);
            board->rateIt();
            ours[i] = std::min(ours[i], nowMs() - start);
        }
        std::vector<double> q =
            qqwingTimes("qqwing --solve --stats --timer --one-line < '" + path + "' 2>/dev/null");
        if (theirs.empty()) theirs.assign(q.size(), 1e300);
        for (size_t i = 0; i < q.size() && i < theirs.size(); ++i) theirs[i] = std::min(theirs[i], q[i]);
    }
    Spread a = spread(ours), b = spread(theirs);
    const char* name = std::strrchr(path.c_str(), '/');
    std::printf("| %s | %zu | %.3f | %.3f | %.3f | %.3f | %.2f |\n", name ? name + 1 : path.c_str(),
                puzzles.size(), a.median, a.p90, b.median, b.p90, b.median > 0 ? a.median / b.median : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 3, puzzles = 200, attemptCount = 300;
    std::vector<std::string> rateFiles;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else if (a == "--puzzles" && i + 1 < argc)
            puzzles = std::atoi(argv[++i]);
        else if (a == "--attempts" && i + 1 < argc)
            attemptCount = std::atoi(argv[++i]);
        else if (a == "--rate-file" && i + 1 < argc)
            rateFiles.push_back(argv[++i]);
        else {
            std::fprintf(
                stderr,
                "usage: generator_table [--rounds R] [--puzzles N] [--attempts A] [--rate-file FILE...]\n");
            return 2;
        }
    }
    if (rateFiles.empty()) {
        rateFiles.push_back(std::string(GV_PUZZLE_DATA_DIR) + "/hardest.txt");
        rateFiles.push_back(std::string(GV_BENCH_DATA_DIR) + "/expert_sample.txt");
    }
    generation(rounds, puzzles);
    if (attemptCount > 0) attempts(attemptCount);
    std::printf("## Rating (%d rounds, alternating, best per puzzle)\n\n", rounds);
    std::printf(
        "| file | puzzles | rateIt median ms | p90 | qqwing --solve --stats median ms | p90 | median ratio "
        "|\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const std::string& f : rateFiles) rating(f, rounds);
    return 0;
}
