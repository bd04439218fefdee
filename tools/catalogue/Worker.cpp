#include "catalogue/Worker.h"

#include <cstdio>
#include <cstdlib>

#include "base/AutoreleasePool.h"
#include "model/RatingSudoku.h"
#include "model/Sudoku.h"

namespace catalogue {

namespace {

// Puzzles of this many givens and more are easy ones, placed by their blank count.
constexpr int kEasyGivens = 60;
// First blank count of each easy level, and one past the last level's.
constexpr int kEasyBlanks[11] = {3, 4, 7, 10, 12, 14, 16, 17, 18, 19, 22};

std::string puzzleText(int** grid, int* givens) {
    std::string s(81, '.');
    *givens = 0;
    for (int i = 0; i < 81; ++i) {
        if (int v = grid[i / 9][i % 9]) {
            s[i] = static_cast<char>('0' + v);
            ++*givens;
        }
    }
    return s;
}

float rateWith(int** grid, int steps) {
    gv::AutoreleaseScope scope;
    RatingSudoku* board = RatingSudoku::createWithOnlyData(grid, 0);
    if (!board) return -1.0f;
    return steps > 0 ? board->rateItWithCount(steps) : board->rateIt();
}

}  // namespace

int runWorker(const WorkerJob& job, FILE* out) {
    srand48(job.seed);
    for (int n = 0; n < job.count; ++n) {
        gv::AutoreleaseScope scope;
        int givens = job.givensLow;
        if (job.givensLow >= kEasyGivens) {
            // Easy puzzles cycle through the blank counts of the ten easy levels.
            const int level = n % 10;
            const int span = kEasyBlanks[level + 1] - kEasyBlanks[level];
            givens = 81 - kEasyBlanks[level] - static_cast<int>(lrand48() % span);
        } else {
            givens += static_cast<int>(lrand48() % (job.givensHigh - job.givensLow + 1));
        }
        Sudoku* board = Sudoku::create(givens, !job.scatter);
        if (!board) continue;
        int** grid = board->getSourceData();
        // Only puzzles with exactly one solution enter the catalogue.
        Sudoku* check = Sudoku::createWithOnlyData(grid, 0);
        if (!check || check->fillAll(120.0f) != Sudoku::RESULT_UNIQUE) continue;
        Candidate c;
        c.puzzle = puzzleText(grid, &c.givens);
        c.rating = rateWith(grid, 0);
        c.rating10 = rateWith(grid, 10);
        // Easy puzzles are placed by blank count alone; the others need both ratings.
        if (c.givens < kEasyGivens && (c.rating < 1.0f || c.rating10 < 1.0f)) continue;
        std::fprintf(out, "%s %.9g %.9g\n", c.puzzle.c_str(), static_cast<double>(c.rating),
                     static_cast<double>(c.rating10));
        std::fflush(out);
    }
    return 0;
}

bool parseCandidate(const std::string& line, Candidate& c) {
    if (line.size() < 83 || line[81] != ' ') return false;
    c.puzzle = line.substr(0, 81);
    c.givens = 0;
    for (char ch : c.puzzle) {
        if (ch >= '1' && ch <= '9')
            ++c.givens;
        else if (ch != '.')
            return false;
    }
    char* end = nullptr;
    c.rating = std::strtof(line.c_str() + 82, &end);
    if (!end || *end != ' ') return false;
    c.rating10 = std::strtof(end + 1, &end);
    return end && *end == '\0';
}

}  // namespace catalogue
