/*
 * Handles what a command's own option loop leaves over and opens the input it names. A result of
 * takeOther other than kGoOn is the command's exit code.
 */
#include "cli/CommandLine.h"

#include <ostream>

#include "cli/Command.h"
#include "cli/PuzzleReader.h"

namespace cli {

int CommandLine::takeOther(const char* command, const std::string& arg, std::string& path,
                           void (*usage)(std::ostream&), std::ostream& out, std::ostream& err) {
    if (arg == "--help" || arg == "-h") {
        usage(out);
        return kExitOk;
    }
    // A lone "-" passes as a path, meaning standard input.
    if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
        err << command << ": unknown option '" << arg << "'\n";
        usage(err);
        return kExitUsage;
    }
    // An empty path means no input was named yet, so "-" followed by a file is refused too.
    if (!path.empty()) {
        err << command << ": only one input file\n";
        return kExitUsage;
    }
    path = arg;
    return kGoOn;
}

std::istream* CommandLine::openInput(const char* command, const std::string& path, std::istream& in,
                                     std::ifstream& file, std::ostream& err) {
    std::string why;
    std::istream* source = PuzzleReader::openInput(path, in, file, &why);
    if (!source) err << command << ": cannot open '" << path << "': " << why << "\n";
    return source;
}

}  // namespace cli
