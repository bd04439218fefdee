#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "TestSupport.h"
#include "model/DataUtils.h"
#include "rules/ForcedAnswerSearch.h"

namespace {

// A solved grid; tests blank cells out of it.
const char* const kSolved = gvtest::kSolvedGrid;

struct Boards {
    int** shown = DataUtils::createData();
    int** play = DataUtils::createData();
    Boards() {
        for (int i = 0; i < 81; ++i) shown[i / 9][i % 9] = play[i / 9][i % 9] = kSolved[i] - '0';
    }
    ~Boards() {
        DataUtils::destroyData(shown);
        DataUtils::destroyData(play);
    }
    void blank(int r, int c) { shown[r][c] = play[r][c] = 0; }
    int answer(int r, int c) const { return kSolved[r * 9 + c] - '0'; }
};

ForcedAnswerSearch::CountOf noGlyphs = [](int) { return 0; };

TEST(ForcedAnswerSearchTest, LevelsDecideWhichUnitsAreSearched) {
    // Only row 4 has a single blank, (4,4); only column 8 has one, (0,8). Every other unit has
    // none or several (the rectangles give their rows, columns and boxes two blanks or more).
    Boards b;
    for (auto [r, c] :
         {std::pair{4, 4}, {3, 3}, {3, 4}, {5, 3}, {5, 4}, {0, 8}, {0, 6}, {0, 7}, {1, 6}, {1, 7}})
        b.blank(r, c);
    struct Case {
        int level;
        bool found;
        int row, column;
    };
    // Level 1 finds nothing (no box with one blank); 2 finds row 4; 3 keeps row 4 over column 8.
    for (Case c :
         {Case{0, false, -1, -1}, Case{1, false, -1, -1}, Case{2, true, 4, 4}, Case{3, true, 4, 4}}) {
        ForcedAnswerSearch::Answer a;
        EXPECT_EQ(ForcedAnswerSearch::search(c.level, b.shown, b.play, noGlyphs, a), c.found) << c.level;
        if (c.found) {
            EXPECT_EQ(a.row, c.row);
            EXPECT_EQ(a.column, c.column);
            EXPECT_EQ(a.digit, b.answer(c.row, c.column));
        }
    }
    // With row 4 in flight (filled on the play board), level 3 goes on to column 8.
    b.play[4][4] = b.answer(4, 4);
    ForcedAnswerSearch::Answer a;
    ASSERT_TRUE(ForcedAnswerSearch::search(3, b.shown, b.play, noGlyphs, a));
    EXPECT_EQ(a.row, 0);
    EXPECT_EQ(a.column, 8);
    EXPECT_EQ(a.digit, b.answer(0, 8));
}

TEST(ForcedAnswerSearchTest, BoxesBeatRowsAndLowerUnitsBeatHigher) {
    Boards b;
    b.blank(8, 8);  // box 8, row 8, column 8: one blank each
    b.blank(1, 1);  // box 0, row 1, column 1: one blank each
    ForcedAnswerSearch::Answer a;
    ASSERT_TRUE(ForcedAnswerSearch::forGrid(b.shown, b.play, a));
    EXPECT_EQ(a.row, 1);
    EXPECT_EQ(a.column, 1);
    // A box's answer cell is its last blank in reading order only when it is the single blank;
    // with two blanks in a box the box is skipped.
    b.blank(2, 2);
    ASSERT_TRUE(ForcedAnswerSearch::search(4, b.shown, b.play, noGlyphs, a));
    EXPECT_EQ(a.row, 8);  // box 0 now has two blanks; box 8 comes next
    // Rows: row 1 and row 2 have one blank each; row 1 first.
    ASSERT_TRUE(ForcedAnswerSearch::forRow(b.shown, b.play, a));
    EXPECT_EQ(a.row, 1);
    ASSERT_TRUE(ForcedAnswerSearch::forColumn(b.shown, b.play, a));
    EXPECT_EQ(a.column, 1);
}

TEST(ForcedAnswerSearchTest, LastDigitWhereOnlyRowAndColumnWithoutItCross) {
    // The 7 of row 5 (column 0) and three cells around it in box 3: no unit has a single blank,
    // and row 5 and column 0 are the only ones without a 7.
    Boards b;
    for (auto [r, c] : {std::pair{5, 0}, {5, 1}, {3, 0}, {3, 1}}) b.blank(r, c);
    const int sevenRow = 5, sevenColumn = 0;
    ForcedAnswerSearch::Answer a;
    ASSERT_FALSE(ForcedAnswerSearch::search(3, b.shown, b.play, noGlyphs, a));

    std::array<int, 10> glyphs{};
    auto countOf = [&](int d) { return glyphs[static_cast<size_t>(d)]; };
    // Several 7s in the picker: no last-digit answer.
    glyphs[7] = 2;
    EXPECT_FALSE(ForcedAnswerSearch::search(4, b.shown, b.play, countOf, a));
    glyphs[7] = 1;
    ASSERT_TRUE(ForcedAnswerSearch::search(4, b.shown, b.play, countOf, a));
    EXPECT_EQ(a.digit, 7);
    EXPECT_EQ(a.row, sevenRow);
    EXPECT_EQ(a.column, sevenColumn);
    // Level 3 never looks at the picker.
    EXPECT_FALSE(ForcedAnswerSearch::search(3, b.shown, b.play, countOf, a));
    // In flight: skipped.
    b.play[sevenRow][sevenColumn] = 7;
    EXPECT_FALSE(ForcedAnswerSearch::forLastDigital(b.shown, b.play, countOf, a));
}

}  // namespace
