// gridvane-cli rate and generate: output formats, bad input, reproducible seeds.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "base/AutoreleasePool.h"
#include "cli/Command.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"

namespace {

// Row-major, 81 characters, with a dot for an empty cell.
const char* const kHard = "4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........";
const char* const kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

struct CommandRun {
    int code;
    std::string out, err;
};

// Feeds input to the command as its standard input and captures both output streams. Tests that
// pass no input give the command an empty stream.
CommandRun run(int (*command)(const std::vector<std::string>&, std::istream&, std::ostream&, std::ostream&),
               const std::vector<std::string>& args, const std::string& input = "") {
    gv::AutoreleaseScope scope;
    std::istringstream in(input);
    std::ostringstream out, err;
    int code = command(args, in, out, err);
    return {code, out.str(), err.str()};
}

// getline drops the newline, and a newline at the very end adds no empty entry, so the size of the
// result is the number of lines printed.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

}  // namespace

// A bad line does not stop the run: the lines after it are still rated, and the failure shows in
// the exit code and on the error stream.
TEST(RateCommandTest, TsvHasOneLinePerInputAndFailsOnBadLines) {
    const std::string twoSolutions = std::string(81, '.');  // an empty grid has many
    CommandRun r = run(cli::runRate, {"--tsv", "-"},
                       std::string(kHard) + "\n" + kSolved + "\nnot a puzzle\n" + twoSolutions + "\n");
    EXPECT_EQ(r.code, cli::kExitBadInput);
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 4u);
    // rfind with position 0 tests for a prefix, which leaves the last column unchecked. The short
    // rating is cut, not rounded: 5.98999977 prints as 5.9, where rounding would give 6.0.
    EXPECT_EQ(out[0].rfind("1\t5.9\t5.98999977\t", 0), 0u) << out[0];
    EXPECT_EQ(out[1].rfind("2\t0.0\t0\t", 0), 0u) << out[1];
    EXPECT_EQ(out[2], "3\tbad input\t-\t-");
    EXPECT_EQ(out[3].rfind("4\terror\t-1\t", 0), 0u) << out[3];
    EXPECT_NE(r.err.find("line 3:"), std::string::npos);
}

TEST(RateCommandTest, PlainOutputAndCountOption) {
    // With no arguments the command reads its standard input and uses the plain format.
    CommandRun whole = run(cli::runRate, {}, std::string(kHard) + "\n");
    EXPECT_EQ(whole.code, cli::kExitOk);
    EXPECT_EQ(whole.out.rfind("line 1: 5.9 (5.98999977, ", 0), 0u) << whole.out;
    CommandRun counted = run(cli::runRate, {"--count", "10"}, std::string(kHard) + "\n");
    EXPECT_EQ(counted.code, cli::kExitOk);
    EXPECT_EQ(counted.out.find("Rating Error"), std::string::npos);
    // 0 and 82 lie just outside 1 to 81, the cell numbers of a grid, and x is no number. They are
    // refused as usage errors, not as bad input.
    for (const char* bad : {"0", "82", "x"})
        EXPECT_EQ(run(cli::runRate, {"--count", bad}).code, cli::kExitUsage);
}

TEST(GenerateCommandTest, SeededPuzzlesRepeatAndHaveOneSolution) {
    // The generator's time limits decide an attempt only on a slow enough machine; with the real
    // time stopped they never do, so the seed alone decides the output.
    gvtest::SteppingSystemClock stopped(0.0);
    const std::vector<std::string> args = {"--count", "3", "--givens", "30", "--scatter", "--seed", "8"};
    CommandRun first = run(cli::runGenerate, args);
    // Both runs happen while stopped is alive, so they see the same frozen time.
    CommandRun second = run(cli::runGenerate, args);
    ASSERT_EQ(first.code, cli::kExitOk) << first.err;
    EXPECT_EQ(first.out, second.out);
    auto puzzles = lines(first.out);
    ASSERT_EQ(puzzles.size(), 3u);
    for (const std::string& p : puzzles) {
        ASSERT_EQ(p.size(), 81u);
        // Turns the text back into digits, with 0 for a dot, and counts the givens on the way to
        // compare them with the 30 asked for.
        int cells[81], givens = 0;
        for (int i = 0; i < 81; ++i) {
            ASSERT_TRUE(p[i] == '.' || (p[i] >= '1' && p[i] <= '9')) << p;
            cells[i] = p[i] == '.' ? 0 : p[i] - '0';
            givens += cells[i] != 0;
        }
        EXPECT_EQ(givens, 30);
        // One scope per puzzle, so what is autoreleased while checking a board does not pile up
        // until the test ends.
        gv::AutoreleaseScope scope;
        Sudoku* board = Sudoku::createWithOnlyData(DataUtils::convertData(cells)->getData(), 0);
        EXPECT_EQ(board->fillAll(120.0f), Sudoku::RESULT_UNIQUE) << p;
    }
}

TEST(GenerateCommandTest, RejectsBadArguments) {
    // 90 givens exceed the 81 cells of a grid, and 12 are below 17, the fewest that can fix a
    // single solution.
    const std::vector<std::vector<std::string>> cases = {
        {},                                               // --count is required
        {"--count", "0"},                                 //
        {"--count", "2", "--givens", "90"},               //
        {"--count", "1", "--givens", "12", "--scatter"},  // never one solution
        {"--count", "1", "--frobnicate"},                 //
    };
    for (const auto& args : cases) EXPECT_EQ(run(cli::runGenerate, args).code, cli::kExitUsage);
}
