/*
 * Checks which blank cells the shield covers for a selected digit, and which taps a covered cell
 * refuses. One small board serves every case: the computed cover is turned into text and compared
 * with a drawn picture, so a failure can be read as a board.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/DataUtils.h"
#include "rules/Shield.h"

namespace {

// A board with 5 at (0,8) and (4,4), 7 at (3,3) and 3 at (4,0); the rest blank.
struct Board {
    int** g = DataUtils::createData();
    Board() {
        g[0][8] = 5;
        g[4][4] = 5;
        g[3][3] = 7;
        g[4][0] = 3;
    }
    // The struct owns the grid from createData(), and a copy would free it twice, so it is used in
    // place.
    ~Board() { DataUtils::destroyData(g); }
};

// The cover as nine rows of '.' and 'x'.
std::string picture(const Shield::Cover& cover) {
    std::string out;
    for (int i = 0; i < 81; ++i) {
        out += cover[static_cast<size_t>(i)] ? 'x' : '.';
        // No line break follows the last cell, to match what rows() builds.
        if (i % 9 == 8 && i != 80) out += '\n';
    }
    return out;
}

std::string rows(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines) out += std::string(out.empty() ? "" : "\n") + l;
    return out;
}

TEST(ShieldTest, CoverByLevelAndSelectedDigit) {
    const std::string none = rows({".........", ".........", ".........", ".........", ".........",
                                   ".........", ".........", ".........", "........."});
    struct Case {
        int level, digit;
        std::string cover;
    };
    // Level 1 covers the box of each matching digit, level 2 adds its row and level 3 its column.
    // Filled cells stay open: for digit 5 at level 2, row 4 reads .xxx.xxxx because (4,0) holds 3
    // and (4,4) holds 5. Digit 9 is not on the board, so nothing is covered although the shield is
    // active.
    const Case cases[] = {
        {0, 5, none},
        {1, 0, none},
        {1, 5,
         rows({"......xx.", "......xxx", "......xxx", "....xx...", "...x.x...", "...xxx...", ".........",
               ".........", "........."})},
        {2, 5,
         rows({"xxxxxxxx.", "......xxx", "......xxx", "....xx...", ".xxx.xxxx", "...xxx...", ".........",
               ".........", "........."})},
        {3, 5,
         rows({"xxxxxxxx.", "....x.xxx", "....x.xxx", "....xx..x", ".xxx.xxxx", "...xxx..x", "....x...x",
               "....x...x", "....x...x"})},
        {1, 3,
         rows({".........", ".........", ".........", "xxx......", ".xx......", "xxx......", ".........",
               ".........", "........."})},
        {1, 9, none},
    };
    Board b;
    for (const Case& c : cases) {
        EXPECT_EQ(Shield::isActive(c.level, c.digit), c.level >= 1 && c.digit != 0);
        EXPECT_EQ(picture(Shield::cover(c.level, b.g, c.digit)), c.cover) << c.level << " digit " << c.digit;
    }
}

TEST(ShieldTest, ACoveredCellGivesUpOnlyAMarkAlreadyThere) {
    struct Case {
        bool digitMode, markThere, stops;
    };
    // Only pencil mode with the mark already present lets the tap through.
    for (Case c : {Case{true, false, true}, Case{true, true, true}, Case{false, true, false},
                   Case{false, false, true}})
        EXPECT_EQ(Shield::stopsTap(c.digitMode, c.markThere), c.stops) << c.digitMode << c.markThere;
}

}  // namespace
