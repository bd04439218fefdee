/*
 * Creates new puzzles and prints each one after a second board has confirmed a single solution.
 * All arguments are read and checked before any work starts, then the random generator is seeded
 * once and a loop creates, checks and prints one puzzle per pass. The first puzzle that cannot be
 * made or confirmed ends the run, and the lines printed before it stay valid output.
 */
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

#include "base/AutoreleasePool.h"
#include "cli/Command.h"
#include "model/Sudoku.h"

namespace cli {

namespace {

void usage(std::ostream& out) {
    out << "usage: gridvane-cli generate --count N [--givens G] [--from-solved|--scatter] [--seed S]\n"
           "  Prints N new puzzles with exactly one solution, one a line ('.' for a blank).\n"
           "  --givens G     digits to keep (default 24); carving may keep more when no\n"
           "                 further digit can go\n"
           "  --from-solved  carve from a random complete grid (default)\n"
           "  --scatter      scatter G random givens until one solution remains (G >= 17)\n"
           "  --seed S       seed of the random generator; the same seed prints the same\n"
           "                 puzzles (as long as no time limit is reached)\n";
}

// Accepts text only when strtol consumes it to the end, so "12x" is refused because end stops at
// the x. Empty text needs its own test: there end already points at the terminator and would look
// fully read. On failure value keeps what it had.
bool parseInt(const std::string& text, long low, long high, long& value) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < low || v > high) return false;
    value = v;
    return true;
}

// Flattens the grid row by row, nine cells to a row, so i = 40 reads grid[4][4]. Blanks are 0 in
// the grid and keep the '.' the string was filled with.
std::string puzzleText(int** grid) {
    std::string s(81, '.');
    for (int i = 0; i < 81; ++i)
        if (grid[i / 9][i % 9]) s[i] = static_cast<char>('0' + grid[i / 9][i % 9]);
    return s;
}

}  // namespace

int runGenerate(const std::vector<std::string>& args, std::istream& /*in*/, std::ostream& out,
                std::ostream& err) {
    // A count of -1 marks --count as not given, as parseInt accepts nothing below 1 for it.
    long count = -1, givens = 24, seed = 0;
    bool haveSeed = false, fromSolved = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--count") {
            // The increment steps over the value so the loop does not take it for an option. When
            // no value follows, the || stops before args is indexed past its end.
            if (!hasValue || !parseInt(args[++i], 1, 1000000, count)) {
                err << "generate: --count needs a number from 1 to 1000000\n";
                return kExitUsage;
            }
        } else if (a == "--givens") {
            if (!hasValue || !parseInt(args[++i], 0, 81, givens)) {
                err << "generate: --givens needs a number from 0 to 81\n";
                return kExitUsage;
            }
        } else if (a == "--seed") {
            if (!hasValue || !parseInt(args[++i], 0, 2147483647L, seed)) {
                err << "generate: --seed needs a number from 0 to 2147483647\n";
                return kExitUsage;
            }
            haveSeed = true;
        } else if (a == "--from-solved") {
            fromSolved = true;
        } else if (a == "--scatter") {
            fromSolved = false;
        } else if (a == "--help" || a == "-h") {
            usage(out);
            return kExitOk;
        } else {
            err << "generate: unknown argument '" << a << "'\n";
            usage(err);
            return kExitUsage;
        }
    }
    if (count < 0) {
        err << "generate: --count is required\n";
        usage(err);
        return kExitUsage;
    }
    // Checked after the loop so that --givens and --scatter may come in either order; the default
    // of 24 passes.
    if (!fromSolved && givens < 17) {
        err << "generate: --scatter needs at least 17 givens (fewer never have one solution)\n";
        return kExitUsage;
    }
    // Seeding inside the loop would restart the same random sequence for every puzzle. Without
    // --seed, two runs begun within the same second share a seed.
    srand48(haveSeed ? seed : static_cast<long>(std::time(nullptr)));

    for (long n = 0; n < count; ++n) {
        gv::AutoreleaseScope scope;  // frees each puzzle's boards before the next
        Sudoku* board = Sudoku::create(static_cast<int>(givens), fromSolved);
        if (!board) {
            out.flush();
            err << "generate: puzzle " << n + 1 << ": no puzzle with " << givens
                << " scattered givens found within the time limit\n";
            return kExitBadInput;
        }
        // Every puzzle printed is checked on its own board to have exactly one solution.
        Sudoku* check = Sudoku::createWithOnlyData(board->getSourceData(), 0);
        // Anything but a unique result stops the run, including a check that reaches its 120
        // second limit.
        if (!check || check->fillAll(120.0f) != Sudoku::RESULT_UNIQUE) {
            out.flush();
            err << "generate: puzzle " << n + 1
                << " does not have exactly one solution: " << puzzleText(board->getSourceData()) << "\n";
            return kExitBadInput;
        }
        out << puzzleText(board->getSourceData()) << '\n';
        if (!out) break;  // nobody takes the output: the caller reports it
    }
    out.flush();
    // Also reached after a failed write; main's closeStandardOutput then finds the stream failed
    // and turns this into kExitOutput.
    return kExitOk;
}

}  // namespace cli
