/*
 * Handles what the puzzle-reading commands share: leftover arguments, opening the input, the loop
 * over its lines and the final close of standard output. A command passes arguments it does not
 * know to takeOther, which gathers the input path, then opens that path and hands the stream to
 * eachPuzzle with its callbacks. The statuses returned here become the program's exit code, except
 * kGoOn, which tells the caller to keep parsing.
 */
#include "cli/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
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
    // A lone "-" is not an option: it falls through and becomes the path, meaning standard input.
    if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
        err << command << ": unknown option '" << arg << "'\n";
        usage(err);
        return kExitUsage;
    }
    if (!path.empty()) {
        err << command << ": only one input file\n";
        return kExitUsage;
    }
    path = arg;
    return kGoOn;
}

int CommandLine::eachPuzzle(std::istream& source, bool tsv, std::ostream& out, std::ostream& err,
                            const std::function<void(const PuzzleLine&)>& tsvBadRow,
                            const std::function<void(const PuzzleLine&)>& puzzle) {
    PuzzleReader reader(source);
    PuzzleLine line;
    int bad = 0;
    // Testing out first means no further line is read once writing has failed.
    while (out && reader.next(line)) {
        if (line.ok) {
            puzzle(line);
            continue;
        }
        ++bad;
        if (tsv)
            tsvBadRow(line);
        else
            out << "line " << line.lineNumber << ": bad input: " << line.reason << "\n";
        err << "line " << line.lineNumber << ": " << line.reason << "\n";
    }
    out.flush();
    if (bad == 0) return kExitOk;
    err << bad << (bad == 1 ? " bad line\n" : " bad lines\n");
    return kExitBadInput;
}

std::istream* CommandLine::openInput(const char* command, const std::string& path, std::istream& in,
                                     std::ifstream& file, std::ostream& err) {
    std::string why;
    std::istream* source = PuzzleReader::openInput(path, in, file, &why);
    if (!source) err << command << ": cannot open '" << path << "': " << why << "\n";
    return source;
}

int CommandLine::closeStandardOutput(int status, std::ostream& err) {
    // Cleared so that an error left by some earlier call is not given as the reason.
    errno = 0;
    std::cout.flush();
    bool ok = !std::cout.fail();
    int why = errno;
    // The stream's bytes sit in the C library's buffer until its flush; the close can fail too.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) ok = false, why = why ? why : errno;
    // An earlier failure's reason is kept, since the close may set errno again.
    if (std::fclose(stdout) != 0) ok = false, why = why ? why : errno;
    if (ok) return status;
    err << "gridvane-cli: cannot write the output" << (why ? std::string(": ") + std::strerror(why) : "")
        << "\n";
    return kExitOutput;
}

}  // namespace cli
