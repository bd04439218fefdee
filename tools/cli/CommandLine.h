#pragma once

#include <fstream>
#include <functional>
#include <iosfwd>
#include <string>

namespace cli {

struct PuzzleLine;

// What the puzzle-reading commands share on their command lines.
class CommandLine {
  public:
    static constexpr int kGoOn = -1;

    // An argument that is none of the command's own options: --help or -h prints the usage and
    // gives kExitOk; another option and a second file are errors (kExitUsage); else it becomes
    // the input path and the command goes on (kGoOn).
    static int takeOther(const char* command, const std::string& arg, std::string& path,
                         void (*usage)(std::ostream&), std::ostream& out, std::ostream& err);
    // The input named by path (empty or "-": in), or nullptr when it cannot be read, with the
    // reason on err.
    static std::istream* openInput(const char* command, const std::string& path, std::istream& in,
                                   std::ifstream& file, std::ostream& err);
    // Reads the puzzles of source until it ends or out fails: a bad line is told on out (its row
    // by tsvBadRow in tab-separated output) and on err, and skipped; each good line goes to
    // puzzle. kExitBadInput with the count on err when a line was bad, else kExitOk.
    static int eachPuzzle(std::istream& source, bool tsv, std::ostream& out, std::ostream& err,
                          const std::function<void(const PuzzleLine&)>& tsvBadRow,
                          const std::function<void(const PuzzleLine&)>& puzzle);
    // The program's status once standard output is flushed and closed: status as it is when every
    // byte went out, kExitOutput with the reason on err when a write or the close failed (a full
    // disk, a device that takes nothing).
    static int closeStandardOutput(int status, std::ostream& err);
};

}  // namespace cli
