// gridvane-cli: command-line access to the puzzle model.
#include <cstring>
#include <iostream>

#include "base/AutoreleasePool.h"
#include "cli/Command.h"
#include "cli/CommandLine.h"

namespace {

// Subcommands; each new one adds a line here and its own file.
const cli::Command kCommands[] = {
    {"solve", "solve puzzles, reporting outcome, solution(s) and time", cli::runSolve},
    {"rate", "rate puzzles' difficulty as the game shows it", cli::runRate},
    {"generate", "generate puzzles with exactly one solution", cli::runGenerate},
    {"catalogue", "list the puzzles of the compiled-in catalogue per view", cli::runCatalogue},
    {"tips", "print the technique tutorials' stages, one line each", cli::runTips},
};

// The caller picks the stream: standard output when help was asked for, standard error after a
// mistake.
void usage(std::ostream& out) {
    out << "usage: gridvane-cli COMMAND [ARGS]\n\ncommands:\n";
    for (const auto& c : kCommands) out << "  " << c.name << "\t" << c.summary << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        usage(std::cerr);
        return cli::kExitUsage;
    }
    // Help goes through closeStandardOutput too, so a failed write is reported there as well.
    if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "help")) {
        usage(std::cout);
        return cli::CommandLine::closeStandardOutput(cli::kExitOk, std::cerr);
    }
    // The argc test above makes argv + 2 valid; with no further arguments the list is empty.
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& c : kCommands) {
        if (std::strcmp(argv[1], c.name) == 0) {
            int rc = c.run(args, std::cin, std::cout, std::cerr);
            // Drains the pool once the command has returned, after the scopes it opened for single
            // puzzles have ended.
            gv::AutoreleasePool::frame().drain();
            // Has to come last, as it closes stdout; rc survives if all output was written.
            return cli::CommandLine::closeStandardOutput(rc, std::cerr);
        }
    }
    std::cerr << "gridvane-cli: unknown command '" << argv[1] << "'\n";
    usage(std::cerr);
    return cli::kExitUsage;
}
