// gridvane-cli catalogue: one line per puzzle and view, columns other tools can rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueWalk.h"
#include "cli/Command.h"
#include "data/PuzzlesRatings.h"

namespace {

// A separator at the very end adds no empty column, because getline stops there. Text ending in a
// newline therefore splits into its lines alone, while an empty last column would lower the count.
std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> cols;
    std::stringstream s(line);
    for (std::string c; std::getline(s, c, sep);) cols.push_back(c);
    return cols;
}

TEST(CatalogueCommand, ListsEveryPuzzleOncePerViewWithItsPlaceAndRating) {
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(cli::runCatalogue({}, in, out, err), cli::kExitOk);
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "view\tchapter\tlevel\tindex\traw_level\tpoint\traw_index\tgivens\trating\tpuzzle");
    std::set<std::string> perView[2];
    while (std::getline(lines, line)) {
        const auto cols = split(line, '\t');
        ASSERT_EQ(cols.size(), 10u) << line;
        const int view = std::stoi(cols[0]), chapter = std::stoi(cols[1]), level = std::stoi(cols[2]);
        ASSERT_TRUE(view == 1 || view == 2) << line;
        const std::string& puzzle = cols[9];
        ASSERT_EQ(puzzle.size(), 81u) << line;
        // Blanks are printed as dots, so a puzzle with 51 dots must state 30 givens.
        EXPECT_EQ(81 - static_cast<int>(std::count(puzzle.begin(), puzzle.end(), '.')), std::stoi(cols[7]));
        // The shown rating places it: chapter 0 by level, chapters 1 to 3 by their integer part,
        // chapter 5 (and chapter 6 of the first view) at 5.0 and more.
        const float rating = std::stof(cols[8]);
        // Level 3 of chapter 0 must show 0.3, while chapter 2 accepts 2.0 up to just below 3.0.
        // Chapter 4 has no rating check here, nor has chapter 6 of the second view.
        if (chapter == 0) {
            EXPECT_FLOAT_EQ(rating, level / 10.0f) << line;
        } else if (chapter <= 3) {
            EXPECT_EQ(static_cast<int>(rating), chapter) << line;
        } else if (chapter == 5 || (chapter == 6 && view == 1)) {
            EXPECT_GE(rating, 5.0f) << line;
        }
        // Raw level, point and raw index together identify a puzzle. The insert reports false when
        // that place has already been seen in the same view, so a repeated puzzle fails on its own
        // line.
        EXPECT_TRUE(perView[view - 1].insert(cols[4] + "/" + cols[5] + "/" + cols[6]).second) << line;
    }
    EXPECT_EQ(perView[0].size(), static_cast<size_t>(kCataloguePuzzleCount));
    // The views may place puzzles differently, but both must hold the same set of them.
    EXPECT_EQ(perView[0], perView[1]);
}

TEST(CatalogueCommand, PuzzlesOptionPrintsTheDistinctPuzzlesAndBadArgumentsAreRefused) {
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(cli::runCatalogue({"--puzzles"}, in, out, err), cli::kExitOk);
    const auto lines = split(out.str(), '\n');
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(),
              static_cast<size_t>(kCataloguePuzzleCount));
    // Blanks must be dots here too: a 0 is not among the accepted characters.
    for (const auto& l : lines) ASSERT_EQ(l.find_first_not_of(".123456789"), std::string::npos) << l;

    // Fresh streams, so the option's name can only have come from this call.
    std::ostringstream out2, err2;
    EXPECT_EQ(cli::runCatalogue({"--bogus"}, in, out2, err2), cli::kExitUsage);
    EXPECT_NE(err2.str().find("--bogus"), std::string::npos);
}

}  // namespace
