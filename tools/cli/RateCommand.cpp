/*
 * Rates each puzzle of the input and prints the shown rating, the exact value and the time taken.
 * The arguments settle the path, the format and an optional placement limit; then eachPuzzle
 * drives the work, calling one callback for bad lines and the other for puzzles. A puzzle that
 * cannot be rated still gets its line and does not change the exit status.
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
#include "model/RatingSudoku.h"
#include "model/SudokuData.h"

namespace cli {

namespace {

void usage(std::ostream& out) {
    out << "usage: gridvane-cli rate [--count N] [--tsv] [FILE|-]\n"
           "  Rates each puzzle (81 cells a line, '0' or '.' for a blank) as the game shows it\n"
           "  (integer part and first decimal) with the exact value, or \"Rating Error\".\n"
           "  --count N  rate the first N placements only\n"
           "  --tsv      one line per puzzle: line, shown, value, ms\n";
}

// The rating as the game shows it: integer part and tenths digit, truncated.
std::string shown(float rating) {
    // The cast cuts rather than rounds: 3.47 becomes 34 tenths and prints as "3.4". Callers pass
    // ratings of zero or more, so the remainder is never negative.
    int tenths = static_cast<int>(rating * 10.0f);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d.%d", tenths / 10, tenths % 10);
    return buf;
}

// Nine significant digits are enough to read the same float back.
std::string exact(float rating) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(rating));
    return buf;
}

// Accepts 1 to 81 and leaves count alone on failure. Refusing 0 matters because runRate uses it to
// mean no limit.
bool parseCount(const std::string& text, int& count) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 1 || v > 81) return false;
    count = static_cast<int>(v);
    return true;
}

}  // namespace

int runRate(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    int count = 0;  // 0: the whole puzzle
    bool tsv = false;
    std::string path;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--tsv") {
            tsv = true;
        } else if (a == "--count") {
            // The value is read ahead at i + 1, and i moves past it once it has been accepted.
            if (i + 1 >= args.size() || !parseCount(args[i + 1], count)) {
                err << "rate: --count needs a number of placements from 1 to 81\n";
                usage(err);
                return kExitUsage;
            }
            ++i;
        } else if (int status = CommandLine::takeOther("rate", a, path, usage, out, err);
                   status != CommandLine::kGoOn) {
            return status;
        }
    }

    std::ifstream file;
    std::istream* source = CommandLine::openInput("rate", path, in, file, err);
    if (!source) return kExitUsage;

    // The callbacks hold references to this function's locals, which is sound because eachPuzzle
    // calls them before it returns. A bad line's row keeps the four columns of a rated one.
    return CommandLine::eachPuzzle(
        *source, tsv, out, err,
        [&](const PuzzleLine& line) { out << line.lineNumber << "\tbad input\t-\t-\n"; },
        [&](const PuzzleLine& line) {
            gv::AutoreleaseScope scope;  // frees the board and its pipeline after each puzzle
            SudokuData* puzzle = DataUtils::convertData(line.cells);
            // The clock starts after the conversion, so the time covers creating the board and
            // rating it.
            auto start = std::chrono::steady_clock::now();
            RatingSudoku* board = puzzle ? RatingSudoku::createWithOnlyData(puzzle->getData(), 0) : nullptr;
            // Stays -1 when there is no puzzle or board, which takes the same error path as a
            // negative rating.
            float rating = -1.0f;
            if (board) rating = count > 0 ? board->rateItWithCount(count) : board->rateIt();
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            char msText[32];
            std::snprintf(msText, sizeof msText, "%.3f", ms);
            // A rating of exactly zero counts as a result and shows as "0.0". On an error the
            // negative value is still printed beside the error text.
            bool ok = rating >= 0.0f;
            if (tsv) {
                out << line.lineNumber << '\t' << (ok ? shown(rating) : "error") << '\t' << exact(rating)
                    << '\t' << msText << '\n';
            } else {
                out << "line " << line.lineNumber << ": " << (ok ? shown(rating) : "Rating Error") << " ("
                    << exact(rating) << ", " << msText << " ms)\n";
            }
        });
}

}  // namespace cli
