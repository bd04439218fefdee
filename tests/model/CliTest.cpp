/*
 * Tests the reading of puzzle lines and the solve command without starting a process: arguments
 * and input go in as strings, and the exit code and both output streams come back for comparison.
 * The reader is checked alone first, then through the command in its tab-separated and its plain
 * form. The same puzzle and its known answer serve throughout.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "TestSupport.h"
#include "cli/Command.h"
#include "cli/PuzzleReader.h"

namespace {

struct CommandRun {
    int code;
    std::string out, err;
};

// Calls the command on string streams, so the input text takes the place of standard input and
// nothing reaches the console.
CommandRun solve(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    int code = cli::runSolve(args, in, out, err);
    return {code, out.str(), err.str()};
}

const std::string kHard = "4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........";
const std::string kAnswer =
    "468931527751624839392578461134756298289413675675289314846192753513867942927345186";

TEST(PuzzleReader, ParsesDigitsAndReportsBadLines) {
    int cells[81];
    std::string reason;
    EXPECT_TRUE(cli::PuzzleReader::parse(kHard, cells, reason));
    EXPECT_EQ(cells[0], 4);
    EXPECT_EQ(cells[1], 0);
    std::string zeros = kHard;
    // A zero and a dot both mean an empty cell, so the rewritten puzzle must parse as well.
    for (char& c : zeros)
        if (c == '.') c = '0';
    EXPECT_TRUE(cli::PuzzleReader::parse(zeros, cells, reason));

    // Length errors give the count found; character errors give a column counted from 1, so index
    // 80 is column 81. Both lines with a bad character are 81 long, which leaves the character as
    // their only fault. One that cannot be printed is shown as a hex code.
    struct Case {
        std::string text, reason;
    } cases[] = {
        {kHard.substr(0, 80), "expected 81 cells, got 80"},
        {kHard + "1", "expected 81 cells, got 82"},
        {"x" + kHard.substr(1), "unexpected character 'x' at column 1"},
        {kHard.substr(0, 80) + "\x01", "unexpected character 0x01 at column 81"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(cli::PuzzleReader::parse(c.text, cells, reason));
        EXPECT_EQ(reason, c.reason);
    }
}

TEST(SolveCommand, TsvGivesOneLinePerPuzzleWithBadLinesReported) {
    // Six lines: a comment, an empty one, the puzzle with a Windows line end, a short one, an
    // empty grid and a grid with a single 9. The first two give no output but still count, so the
    // results are numbered 3 to 6.
    std::string input = "# a comment\n\n" + kHard + "\r\n" + "12345\n" + std::string(81, '.') + "\n" +
                        std::string(80, '.') + "9\n";
    CommandRun r = solve({"--tsv"}, input);
    EXPECT_EQ(r.code, cli::kExitBadInput);
    std::istringstream lines(r.out);
    std::string a, b, c, d;
    std::getline(lines, a);
    std::getline(lines, b);
    std::getline(lines, c);
    std::getline(lines, d);
    // rfind with position 0 tests for a prefix only; the fields after it may vary.
    EXPECT_EQ(a.rfind("3\t1\tunique\t", 0), 0u) << a;
    EXPECT_NE(a.find("\t" + kAnswer + "\t-"), std::string::npos) << a;
    EXPECT_EQ(b, "4\t-1\tbad input\texpected 81 cells, got 5\t-\t-");
    EXPECT_EQ(c.rfind("5\t2\tseveral\t", 0), 0u) << c;
    // From the end: two grids of 81, the separator between them and the tab before the first make
    // 164 characters.
    EXPECT_EQ(c.substr(c.size() - 164, 1), "\t");  // two 81-digit solutions at the end
    EXPECT_EQ(d.rfind("6\t2\tseveral\t", 0), 0u) << d;
    std::string rest;
    EXPECT_FALSE(std::getline(lines, rest));
    EXPECT_NE(r.err.find("line 4: expected 81 cells, got 5"), std::string::npos);
}

TEST(SolveCommand, PlainOutputAndOptions) {
    std::string noSolution = kAnswer;
    noSolution[1] = noSolution[0];  // two 4s in row 0
    CommandRun r = solve({"--limit", "5", "-"}, kHard + "\n" + noSolution + "\n");
    // A puzzle without a solution is a valid answer, so the exit code stays at success.
    EXPECT_EQ(r.code, cli::kExitOk);
    EXPECT_NE(r.out.find("line 1: 1 unique ("), std::string::npos);
    EXPECT_NE(r.out.find("  " + kAnswer + "\n"), std::string::npos);
    EXPECT_NE(r.out.find("line 2: 0 none ("), std::string::npos);

    {
        gvtest::SteppingSystemClock clock(1.0);  // a second passes at every read of the time
        // With a second passing at each reading, the limit of half a second is exceeded without
        // any real waiting.
        CommandRun slow = solve({"--tsv", "--limit", "0.5"}, kHard + "\n");
        EXPECT_NE(slow.out.find("1\t10\ttimeout\t"), std::string::npos) << slow.out;
    }

    // In order: a missing value, one that is no number, a negative one, an unknown option, two
    // files and a file that does not exist.
    for (auto args : {std::vector<std::string>{"--limit"},
                      {"--limit", "abc"},
                      {"--limit", "-1"},
                      {"--bogus"},
                      {"a.txt", "b.txt"},
                      {"/nonexistent/puzzles.txt"}}) {
        CommandRun bad = solve(args, "");
        EXPECT_EQ(bad.code, cli::kExitUsage) << args[0];
        EXPECT_FALSE(bad.err.empty());
    }
}

}  // namespace
