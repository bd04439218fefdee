/*
 * Solves each puzzle of the input and reports its outcome code, the time taken and up to two
 * solutions. Arguments are parsed first, then eachPuzzle feeds the lines to a callback that builds
 * a board, runs fillAll under the time limit and prints the result. Solutions are copied into
 * strings while the puzzle's autorelease scope is still open.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "base/AutoreleasePool.h"
#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/PuzzleReader.h"
#include "model/DataUtils.h"
#include "model/Solution.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"

namespace cli {

namespace {

// Names the code for both output formats; a code without its own case, such as RESULT_OTHER, reads
// as "other".
const char* outcomeName(int code) {
    switch (code) {
        case Sudoku::RESULT_UNIQUE:
            return "unique";
        case Sudoku::RESULT_NONE:
            return "none";
        case Sudoku::RESULT_MULTI:
            return "several";
        case Sudoku::RESULT_TIMEOUT:
            return "timeout";
        default:
            return "other";
    }
}

// Turns the grid into 81 digits row by row; an empty cell would come out as '0', not as the '.'
// that generate prints.
std::string gridText(int** grid) {
    std::string s(81, '0');
    for (int i = 0; i < 81; ++i) s[i] = static_cast<char>('0' + grid[i / 9][i % 9]);
    return s;
}

std::string formatMs(double ms) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", ms);
    return buf;
}

void usage(std::ostream& err) {
    err << "usage: gridvane-cli solve [--limit SECONDS] [--tsv] [FILE|-]\n"
           "  Solves each puzzle (81 cells a line, '0' or '.' for a blank) and prints its\n"
           "  outcome: 1 unique, 0 none, 2 several, 10 timeout, 9 other.\n"
           "  --tsv  one line per puzzle: line, code, name, ms, solution, second\n";
}

}  // namespace

int runSolve(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    float limit = 120.0f;
    bool tsv = false;
    std::string path;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--tsv") {
            tsv = true;
        } else if (a == "--limit") {
            if (i + 1 >= args.size()) {
                err << "solve: --limit needs a number of seconds\n";
                usage(err);
                return kExitUsage;
            }
            const std::string& v = args[++i];
            char* end = nullptr;
            double seconds = std::strtod(v.c_str(), &end);
            // Written as !(seconds > 0) so that "nan", which strtod accepts, is refused along with
            // zero and negatives. The upper bound also refuses "inf".
            if (v.empty() || *end != '\0' || !(seconds > 0) || seconds > 1e6) {
                err << "solve: bad --limit '" << v << "'\n";
                return kExitUsage;
            }
            limit = static_cast<float>(seconds);
        } else if (int status = CommandLine::takeOther("solve", a, path, usage, out, err);
                   status != CommandLine::kGoOn) {
            return status;
        }
    }

    // Declared out here because source may point to it, so it has to live until eachPuzzle has
    // finished.
    std::ifstream file;
    std::istream* source = CommandLine::openInput("solve", path, in, file, err);
    if (!source) return kExitUsage;

    return CommandLine::eachPuzzle(
        *source, tsv, out, err,
        [&](const PuzzleLine& line) {
            // Six columns as for a solved puzzle, with -1 as the code and the reason standing in
            // the time column.
            out << line.lineNumber << "\t-1\tbad input\t" << line.reason << "\t-\t-\n";
        },
        [&](const PuzzleLine& line) {
            gv::AutoreleaseScope scope;  // frees the board and its solutions after each puzzle
            SudokuData* puzzle = DataUtils::convertData(line.cells);
            // Timing leaves out the conversion but includes creating the board.
            auto start = std::chrono::steady_clock::now();
            Sudoku* board = puzzle ? Sudoku::createWithOnlyData(puzzle->getData(), 0) : nullptr;
            // A missing board gives RESULT_OTHER, which keeps the code below from using the null
            // pointer: it touches board for the unique and several outcomes alone.
            int code = board ? board->fillAll(limit) : Sudoku::RESULT_OTHER;
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

            // "-" fills the tab-separated column when there is no grid, and the plain output tests
            // for it to leave the line out. A grid's text has 81 characters, so the two cannot be
            // confused.
            std::string solution = "-", second = "-";
            if (code == Sudoku::RESULT_UNIQUE) solution = gridText(board->getData());
            if (code == Sudoku::RESULT_MULTI) {
                // With several solutions the grids come from the solution slots instead of the
                // board. Each slot is tested before use, and an empty one leaves its "-".
                int*** slots = board->getSolution()->solutions();
                if (slots[0]) solution = gridText(slots[0]);
                if (slots[1]) second = gridText(slots[1]);
            }
            if (tsv) {
                out << line.lineNumber << '\t' << code << '\t' << outcomeName(code) << '\t' << formatMs(ms)
                    << '\t' << solution << '\t' << second << '\n';
            } else {
                out << "line " << line.lineNumber << ": " << code << " " << outcomeName(code) << " ("
                    << formatMs(ms) << " ms)\n";
                if (solution != "-") out << "  " << solution << "\n";
                if (second != "-") out << "  " << second << "\n";
            }
        });
}

}  // namespace cli
