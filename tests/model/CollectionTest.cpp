// Solves puzzles from the shared public collections and checks every result against the rules
// themselves, not against the solver's own view.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ModelTestUtil.h"
#include "model/BitBoard.h"
#include "model/Solution.h"
#include "model/filter/AlternativeFilter.h"
#include "model/filter/Filter.h"
#include "model/filter/ImpossibleFilter.h"

using namespace modeltest;

namespace {

// Skips blank lines and those starting with #. A file that cannot be opened gives an empty list
// and no error, which is why the callers check the size first.
std::vector<std::string> readLines(const std::string& name) {
    std::ifstream in(std::string(GV_PUZZLE_DATA_DIR) + "/" + name);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

// Solves one puzzle and checks the outcome: 0 means no solution, 1 exactly one, and any other
// count several. With an empty expectedSolution the grid is judged by the rules and the givens
// alone.
void expectOutcome(const std::string& puzzle, int expectedCount, const std::string& expectedSolution) {
    // Opened before the board is built, so each puzzle's objects live within a scope of their own.
    gv::AutoreleaseScope scope;
    Sudoku* b = board(puzzle);
    int result = b->fillAll(120);
    int*** slots = b->getSolution()->solutions();
    if (expectedCount == 0) {
        EXPECT_EQ(result, Sudoku::RESULT_NONE) << puzzle;
    } else if (expectedCount == 1) {
        // A failed ASSERT leaves only this helper; the calling loop goes on to its next puzzle.
        ASSERT_EQ(result, Sudoku::RESULT_UNIQUE) << puzzle;
        EXPECT_TRUE(completeAndValid(b->getData())) << puzzle;
        // A complete and valid grid could still belong to another puzzle, so the givens must be
        // found in it too.
        EXPECT_TRUE(keepsGivens(puzzle, b->getData())) << puzzle;
        if (!expectedSolution.empty()) {
            EXPECT_EQ(text(b->getData()), expectedSolution) << puzzle;
        }
    } else {
        ASSERT_EQ(result, Sudoku::RESULT_MULTI) << puzzle;
        // Both slots must be filled before the grids in them are read.
        ASSERT_TRUE(slots[0] && slots[1]) << puzzle;
        for (int k = 0; k < 2; ++k) {
            EXPECT_TRUE(completeAndValid(slots[k])) << puzzle;
            EXPECT_TRUE(keepsGivens(puzzle, slots[k])) << puzzle;
        }
        // Two valid grids prove several solutions only if they differ.
        EXPECT_FALSE(Solution::isSame(slots[0], slots[1])) << puzzle;
    }
    EXPECT_TRUE(b->validate()) << puzzle;
}

TEST(Collections, CountsWithKnownNumberOfSolutions) {
    std::vector<std::string> lines = readLines("counts.txt");
    ASSERT_EQ(lines.size(), 43u) << "the shared puzzle collections are needed: " GV_PUZZLE_DATA_DIR;
    for (const std::string& line : lines) {
        // puzzle:count, or puzzle:1:solution
        size_t first = line.find(':'), second = line.find(':', first + 1);
        ASSERT_NE(first, std::string::npos) << line;
        // For p:1:s the length is second - first - 1, which is 1 and cuts out the count; for p:2
        // there is no second colon and the rest of the line is taken.
        int count = std::stoi(
            line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
        expectOutcome(line.substr(0, first), count,
                      second == std::string::npos ? "" : line.substr(second + 1));
    }
}

TEST(Collections, HardestPuzzlesHaveOneSolutionEach) {
    std::vector<std::string> lines = readLines("hardest.txt");
    ASSERT_EQ(lines.size(), 1465u) << "the shared puzzle collections are needed: " GV_PUZZLE_DATA_DIR;
    // Every fifth puzzle: 293 of them, spread over the whole list.
    for (size_t i = 0; i < lines.size(); i += 5) expectOutcome(lines[i], 1, "");
}

// The solution count that screens scattered givens: 0, 1 or "two or more" as the collections
// say, and unsettled (-1) for clashing givens or a budget too small.
TEST(Collections, SolutionCountsAgreeWithTheCollections) {
    std::vector<std::string> lines = readLines("counts.txt");
    std::vector<std::string> hardest = readLines("hardest.txt");
    ASSERT_FALSE(lines.empty() || hardest.empty());
    // The added count gives these lines the same form as those from counts.txt, so one loop can
    // parse both.
    for (size_t i = 0; i < hardest.size(); i += 7) lines.push_back(hardest[i] + ":1");
    // Turns the first 81 characters into cells, with 0 for anything but 1 to 9. The text must be
    // at least 81 characters long.
    auto cellsOf = [](const std::string& puzzle) {
        std::vector<int> cells(81);
        for (int i = 0; i < 81; ++i) cells[i] = puzzle[i] >= '1' && puzzle[i] <= '9' ? puzzle[i] - '0' : 0;
        return cells;
    };
    for (const std::string& line : lines) {
        size_t first = line.find(':'), second = line.find(':', first + 1);
        int count = std::stoi(
            line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
        // Counting stops mattering at two: a puzzle listed with 5 solutions must give 2.
        EXPECT_EQ(bit_board::countSolutions(cellsOf(line).data(), 10'000'000), std::min(count, 2)) << line;
    }
    std::vector<int> clash = cellsOf(hardest[0]);
    // Cells 0 and 1 are neighbours in the first row, so two fives break the rules. The answer must
    // be -1, not 0.
    clash[1] = clash[0] = 5;
    EXPECT_EQ(bit_board::countSolutions(clash.data(), 10'000'000), -1);
    std::vector<int> empty(81, 0);
    EXPECT_EQ(bit_board::countSolutions(empty.data(), 10'000'000), 2);
    // The same puzzle with a budget of 1 must be reported as unsettled, not guessed.
    EXPECT_EQ(bit_board::countSolutions(cellsOf(hardest[0]).data(), 1), -1);
}

TEST(Collections, DisguisedPuzzlesKeepTheirOutcome) {
    std::vector<std::string> lines = readLines("hardest.txt");
    ASSERT_FALSE(lines.empty());
    // A fixed seed makes the drand48 family give the same numbers on every run, so a failure can
    // be repeated.
    srand48(2024);
    // Takes indexes 3, 100, 197 and so on, which is 16 puzzles from a list of 1465.
    for (size_t i = 3; i < lines.size(); i += 97) {
        gv::AutoreleaseScope scope;
        Sudoku* original = board(lines[i]);
        ASSERT_EQ(original->fillAll(120), Sudoku::RESULT_UNIQUE);
        SudokuData* puzzle = grid(lines[i]);
        // Made after fillAll, so it holds the solved grid and not the givens.
        SudokuData* answer = SudokuData::create(original->getData());
        // Puzzle and answer go through one call so that both get the same disguise. Solving the
        // disguised puzzle must then give the disguised answer.
        DataUtils::transitionData(&puzzle, &answer);
        Sudoku* disguised = Sudoku::createWithOnlyData(puzzle->getData(), 0);
        ASSERT_EQ(disguised->fillAll(120), Sudoku::RESULT_UNIQUE);
        EXPECT_EQ(text(disguised->getData()), text(answer->getData()));
    }
}

// Reusing the records of trials already run must change nothing but the time: same outcome,
// same grids in the slots, same run counts of every technique.
TEST(Collections, ReusedTrialsChangeNothingButTime) {
    std::vector<std::string> lines = readLines("counts.txt");
    std::vector<std::string> hardest = readLines("hardest.txt");
    ASSERT_FALSE(lines.empty());
    for (size_t i = 0; i < hardest.size(); i += 37) lines.push_back(hardest[i]);
    long reused = 0;
    for (const std::string& line : lines) {
        gv::AutoreleaseScope scope;
        // A line without a colon is kept whole, since find then gives npos.
        std::string puzzle = line.substr(0, line.find(':'));
        Sudoku* boards[2] = {board(puzzle), board(puzzle)};
        // The cast is unchecked and relies on the first technique at index 4 being the
        // ImpossibleFilter; if the order of techniques changes, this must follow.
        auto trials = [](Sudoku* b) {
            return static_cast<ImpossibleFilter*>(b->getFilter()->techniquesAt(4)->objectAtIndex(0));
        };
        // The first board keeps its default, which must be reuse; only the second has it switched
        // off.
        ASSERT_TRUE(trials(boards[0])->reusesTrials());
        trials(boards[1])->setReuseTrials(false);
        // Set on both boards, so that reuse remains the only difference between them.
        for (Sudoku* b : boards) trials(b)->setBitBoards(false);  // the records are in the pipeline
        int results[2] = {boards[0]->fillAll(120), boards[1]->fillAll(120)};
        EXPECT_EQ(results[0], results[1]) << puzzle;
        EXPECT_EQ(boards[0]->getState(), boards[1]->getState()) << puzzle;
        EXPECT_EQ(text(boards[0]->getData()), text(boards[1]->getData())) << puzzle;
        for (int k = 0; k < 2; ++k) {
            int** a = boards[0]->getSolution()->solutions()[k];
            int** b = boards[1]->getSolution()->solutions()[k];
            // Both boards must have filled the same slots before the grids are compared.
            ASSERT_EQ(a == nullptr, b == nullptr) << puzzle;
            if (a) {
                EXPECT_EQ(text(a), text(b)) << puzzle;
            }
        }
        std::vector<AlternativeFilter*> x = boards[0]->getFilter()->techniques();
        std::vector<AlternativeFilter*> y = boards[1]->getFilter()->techniques();
        ASSERT_EQ(x.size(), y.size());
        // Techniques are paired by index, which the equal sizes checked above make possible.
        for (size_t t = 0; t < x.size(); ++t) {
            EXPECT_EQ(x[t]->invokeTimes(), y[t]->invokeTimes()) << puzzle << " " << x[t]->getType();
            EXPECT_EQ(x[t]->effectTimes(), y[t]->effectTimes()) << puzzle << " " << x[t]->getType();
        }
        // Shows that the switch really took effect on the second board.
        EXPECT_EQ(trials(boards[1])->reusedTrials(), 0);
        reused += trials(boards[0])->reusedTrials();
    }
    // Guards against an empty comparison: if the first board hardly ever reused a trial, the equal
    // results would prove nothing.
    EXPECT_GT(reused, 100);
}

}  // namespace
