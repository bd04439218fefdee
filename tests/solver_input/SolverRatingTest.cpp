// The rating the solver screen shows for pasted puzzles against `gridvane-cli rate`.
#include "SolverInputFixture.h"

using gvtest::cliRatings;
using gvtest::firstLines;
using gvtest::readingText;
using gvtest::SolverInputTest;

namespace {

TEST_F(SolverInputTest, PastedPuzzlesGetTheRatingTheCommandLineGives) {
    std::vector<std::string> lines = firstLines("hardest.txt", 200);
    ASSERT_EQ(lines.size(), 200u);
    std::vector<float> expected = cliRatings(lines);
    ASSERT_EQ(expected.size(), lines.size());
    SceneSupercomputer* s = openSolver();
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
        // After a solve, a paste opens a fresh screen on the pasted puzzle.
        SceneSupercomputer* before = running();
        paste(lines[i]);
        if (i > 0) {
            ASSERT_TRUE(stepUntil([&] { return running() && running() != before; }, 3));
        }
        s = running();
        ASSERT_FALSE(s->isSolved());
        ASSERT_EQ(readingText(s->getPlaySudoku()->getData()), lines[i]);
        ASSERT_TRUE(stepUntil([&] { return readingText(s->getShownSudoku()->getData()) == lines[i]; }, 3));
        EXPECT_EQ(solveAndRate(s), expected[i]);
        // The solution lands.
        ASSERT_TRUE(stepUntil(
            [&] { return readingText(s->getShownSudoku()->getData()).find('.') == std::string::npos; }, 5));
    }
}

}  // namespace
