#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/DataUtils.h"
#include "rules/BrokenUnits.h"

namespace {

const char* const kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// The solved board with the given cells changed; '.' blanks a cell.
struct Board {
    int** g = DataUtils::createData();
    explicit Board(const std::vector<std::pair<int, char>>& changes) {
        std::string text = kSolved;
        for (auto [cell, ch] : changes) text[static_cast<size_t>(cell)] = ch;
        for (int i = 0; i < 81; ++i) g[i / 9][i % 9] = text[static_cast<size_t>(i)] == '.' ? 0 : text[i] - '0';
    }
    ~Board() { DataUtils::destroyData(g); }
};

TEST(BrokenUnitsTest, NamesEachRowColumnAndBoxThatRepeatsADigit) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, char>> changes;
        std::vector<int> rows, columns, boxes;
    } cases[] = {
        {"a solution", {}, {}, {}, {}},
        {"blanks repeat nothing", {{0, '.'}, {1, '.'}, {80, '.'}}, {}, {}, {}},
        // The first cell's 5 made a 3: 3 twice in row 0 and box 0, and in column 0 with row 8's.
        {"one wrong digit", {{0, '3'}}, {0}, {0}, {0}},
        // Columns 2 and 3 swapped in rows 0 to 2: every row still holds 1 to 9, the columns and
        // the two boxes they cross do not.
        {"two columns swapped in a band",
         {{2, '6'}, {3, '4'}, {11, '1'}, {12, '2'}, {20, '3'}, {21, '8'}},
         {},
         {2, 3},
         {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(c.changes);
        BrokenUnits broken = BrokenUnits::of(board.g);
        EXPECT_EQ(broken.rows, c.rows);
        EXPECT_EQ(broken.columns, c.columns);
        EXPECT_EQ(broken.boxes, c.boxes);
        EXPECT_EQ(broken.empty(), c.rows.empty() && c.columns.empty() && c.boxes.empty());
    }
}

}  // namespace
