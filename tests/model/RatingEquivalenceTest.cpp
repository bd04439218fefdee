// The rating gives exactly the values it gave before it was made faster: every puzzle of three
// sets (top1465, QQwing's expert puzzles, the catalogue of that time), both the whole solve and
// the first 10 placements, compared bit for bit with the recorded values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "model/DataUtils.h"
#include "model/RatingSudoku.h"
#include "model/SudokuData.h"

namespace {

struct Recorded {
    std::string set, puzzle;
    float whole = 0, firstTen = 0;
};

std::vector<Recorded> readRecorded() {
    std::ifstream in(GV_RATING_FIXTURE);
    std::vector<Recorded> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Recorded r;
        std::string whole, firstTen;
        fields >> r.set >> r.puzzle >> whole >> firstTen;
        r.whole = std::strtof(whole.c_str(), nullptr);
        r.firstTen = std::strtof(firstTen.c_str(), nullptr);
        out.push_back(r);
    }
    return out;
}

float rate(const std::string& puzzle, int steps) {
    gv::AutoreleaseScope scope;
    int cells[81];
    for (int i = 0; i < 81; ++i) cells[i] = puzzle[i] >= '1' && puzzle[i] <= '9' ? puzzle[i] - '0' : 0;
    SudokuData* grid = DataUtils::convertData(cells);
    RatingSudoku* board = RatingSudoku::createWithOnlyData(grid->getData(), 0);
    return steps > 0 ? board->rateItWithCount(steps) : board->rateIt();
}

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

TEST(RatingEquivalence, EveryRecordedRatingIsGivenAgain) {
    const std::vector<Recorded> recorded = readRecorded();
    std::map<std::string, int> perSet;
    for (const Recorded& r : recorded) ++perSet[r.set];
    // The three sets whole: a fixture cut short would prove little.
    ASSERT_EQ(perSet["hardest"], 1465) << GV_RATING_FIXTURE;
    ASSERT_EQ(perSet["expert"], 300);
    ASSERT_EQ(perSet["catalogue"], 1453);
    int differing = 0;
    for (const Recorded& r : recorded) {
        ASSERT_EQ(r.puzzle.size(), 81u) << r.puzzle;
        const float whole = rate(r.puzzle, 0), firstTen = rate(r.puzzle, 10);
        if (sameBits(whole, r.whole) && sameBits(firstTen, r.firstTen)) continue;
        if (++differing <= 10)
            ADD_FAILURE() << r.set << " " << r.puzzle << ": " << whole << " / " << firstTen << ", recorded "
                          << r.whole << " / " << r.firstTen;
    }
    EXPECT_EQ(differing, 0);
}
