// gridvane-cli run as a user would, its output going where nothing can be written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "TestSupport.h"

namespace {

struct Outcome {
    int status = -1;
    std::string errors;  // standard error
};

// Runs gridvane-cli with args, its standard output sent to out.
Outcome runCli(const std::string& args, const std::string& out) {
    std::string command = std::string("'") + GV_CLI + "' " + args + " 2>&1 >" + out;
    Outcome r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) r.errors.append(buf, n);
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

const char* const kHard = "4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........";

}  // namespace

// Every command whose output is lost says so and fails (status 3), however little it wrote; the
// same command to a file succeeds.
TEST(CliOutputTest, AnOutputThatCannotBeWrittenFailsEveryCommand) {
    gvtest::TempDataDir dir;
    std::string puzzles = dir.path() + "puzzles.txt";
    std::ofstream(puzzles) << kHard << "\n";
    const std::vector<std::string> commands = {"solve '" + puzzles + "'",
                                               "rate '" + puzzles + "'",
                                               "generate --count 2 --seed 1",
                                               "catalogue",
                                               "tips",
                                               "--help"};
    for (const std::string& command : commands) {
        Outcome full = runCli(command, "/dev/full");
        EXPECT_EQ(full.status, 3) << command << "\n" << full.errors;
        EXPECT_NE(full.errors.find("gridvane-cli: cannot write the output"), std::string::npos)
            << command << "\n"
            << full.errors;
        Outcome kept = runCli(command, "'" + dir.path() + "out.txt'");
        EXPECT_EQ(kept.status, 0) << command << "\n" << kept.errors;
    }
}
