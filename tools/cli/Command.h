#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// One subcommand of gridvane-cli: its name, a one-line summary for the usage text, and the
// function that runs it with the arguments after the name. Each lives in its own file and is
// listed in main.cpp's table.
struct Command {
    const char* name;
    const char* summary;
    int (*run)(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
};

// `solve [--limit SECONDS] [--tsv] [FILE|-]`
int runSolve(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
// `rate [--count N] [--tsv] [FILE|-]`
int runRate(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
// `generate --count N [--givens G] [--from-solved|--scatter] [--seed S]`
int runGenerate(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// `catalogue [--puzzles]`
int runCatalogue(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err);

// `tips`: every technique tutorial stage, one line each
int runTips(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// Exit codes shared by the commands.
constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;  // some input line was rejected
constexpr int kExitUsage = 2;     // bad arguments or unreadable file
constexpr int kExitOutput = 3;    // the output could not be written whole

}  // namespace cli
