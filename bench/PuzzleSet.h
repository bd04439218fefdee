#pragma once

#include <string>
#include <vector>

namespace bench {

struct Puzzle {
    int cells[81];
};

// The puzzles of a file (81 characters a line, '0' or '.' for blanks; '#' lines and blank
// lines skipped; for "puzzle:count:solution" lines only the puzzle is read). Empty when the file
// cannot be read.
std::vector<Puzzle> loadPuzzles(const std::string& path);

// Milliseconds taken by fillAll(limit) on each puzzle, one fresh board each, in file order.
std::vector<double> solveTimes(const std::vector<Puzzle>& puzzles, float limit);

// Per puzzle, what the default solve's bit-board search did: passes, trials, replayed trials.
struct Work {
    double passes, trials, replayed;
};
std::vector<Work> solveWork(const std::vector<Puzzle>& puzzles, float limit);

// The q-quantile (0..1) of values, nearest rank.
double quantile(std::vector<double> values, double q);

// Peak resident set size of this process so far, in KiB.
long peakRssKiB();

std::string dataPath(const std::string& name);   // in the shared puzzle collections
std::string benchPath(const std::string& name);  // in bench/data

}  // namespace bench
