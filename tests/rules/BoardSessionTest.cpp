/*
 * Drives a BoardSession through short games and checks what it reports after each step. A solved
 * grid with chosen cells blanked goes into start, whose second argument tells whether the givens
 * are shown at once or still have to land. A move then takes three calls: commit fills the play
 * board, takeGlyph uses up one glyph of the digit, and land puts it on the shown board and reports
 * what it completed. Some tests stop between these calls, where the two boards differ. Marks, the
 * shield, take-backs and held landings are checked around the same moves.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "model/DataUtils.h"
#include "rules/BoardSession.h"

namespace {

// A grid from nine text rows (top row first, '.' blank), stored with row 0 at the bottom as the
// board keeps it.
struct Grid {
    // Owned here and released in the destructor, so a Grid stays a local and is not copied: two
    // copies would release the same rows.
    int** g = DataUtils::createData();
    explicit Grid(const std::string& text) {
        for (int i = 0; i < 81; ++i) {
            char ch = text[static_cast<size_t>(i)];
            // Flips the rows: character 0 (top left) goes to g[8][0] and character 80 (bottom
            // right) to g[0][8].
            g[8 - i / 9][i % 9] = ch == '.' ? 0 : ch - '0';
        }
    }
    ~Grid() { DataUtils::destroyData(g); }
};

// The solved grid with the given cells (row from the bottom, column) blanked.
std::string solvedWithout(std::initializer_list<std::pair<int, int>> cells) {
    std::string text = gvtest::kSolvedGrid;
    // The inverse of the flip in Grid: cell (0,0), at the bottom left, is character 8 * 9 + 0 = 72
    // of the text.
    for (auto [row, column] : cells) text[static_cast<size_t>((8 - row) * 9 + column)] = '.';
    return text;
}

int solvedAt(int row, int column) {
    return gvtest::kSolvedGrid[(8 - row) * 9 + column] - '0';
}

// Commits and lands the answer's digit at once.
BoardSession::Landing play(BoardSession& s, int row, int column, bool clearMarks = false) {
    // The three calls follow the order of a real move. The checks are non-fatal, so land still
    // runs after a refused commit and the caller's own expectations show the result.
    int d = solvedAt(row, column);
    EXPECT_TRUE(s.commit(d, row, column));
    EXPECT_TRUE(s.takeGlyph(d));
    return s.land(row, column, clearMarks);
}

TEST(BoardSessionTest, TapDecisions) {
    // Bottom row blank but for its first cell; digit 3 selected with the shield at level 2 (the
    // 3 at (0,0) covers the blank cells of its box and row).
    std::string text = solvedWithout({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}});
    // Row 0 keeps only its 3, so the blanks need each other digit once: a placed 5 can still be
    // selected because one 5 is left, while a placed 3 has none left to play.
    struct Case {
        const char* name;
        int row, column;
        bool digitMode;
        bool markThere;
        bool menuOpen;
        BoardSession::Tap expected;
    };
    const Case cases[] = {
        {"placed 5, one glyph left", 8, 0, true, false, false, BoardSession::Tap::SelectPlaced},
        {"placed 3, all nine placed", 0, 0, true, false, false, BoardSession::Tap::Nothing},
        {"shielded in digit mode", 0, 1, true, false, false, BoardSession::Tap::Shielded},
        {"shielded in pencil mode, no mark", 0, 1, false, false, false, BoardSession::Tap::Shielded},
        {"shielded in pencil mode, mark there", 0, 1, false, true, false, BoardSession::Tap::ToggleMark},
        {"menu open", 0, 1, true, false, true, BoardSession::Tap::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g(text);
        BoardSession s;
        s.start(g.g, true);
        s.select(3);
        // The cover is computed from the digit selected at this moment, so select has to come
        // first.
        s.updateShield(2);
        s.setDigitMode(c.digitMode);
        if (c.markThere) s.setMark(3, c.row, c.column, true);
        s.setMenuOpen(c.menuOpen);
        EXPECT_EQ(s.decideTap(c.row, c.column).kind, c.expected);
    }
    // Past the shield: digit mode places, pencil mode toggles, each with the selected digit.
    Grid g(text);
    BoardSession s;
    s.start(g.g, true);
    // No updateShield call follows this selection, so nothing covers (0,1) and the tap reaches the
    // digit or pencil decision.
    s.select(4);
    EXPECT_EQ(s.decideTap(0, 1).kind, BoardSession::Tap::PlaceDigit);
    s.setDigitMode(false);
    EXPECT_EQ(s.decideTap(0, 1).kind, BoardSession::Tap::ToggleMark);
    EXPECT_EQ(s.decideTap(0, 1).digit, 4);
}

TEST(BoardSessionTest, GivensFlyInAndThePlayBoardLeads) {
    Grid g(solvedWithout({{4, 4}}));
    BoardSession s;
    // With false the givens are on the play board only: all 81 cells are blank on the shown board,
    // and 81 - 1 = 80 digits are in flight.
    s.start(g.g, false);
    EXPECT_EQ(s.blanksOnShown(), 81);
    EXPECT_EQ(s.inFlight(), 80);
    // Glyphs are counted down by takeGlyph, not by start, so all nine 5s are still there before
    // the first given lands.
    EXPECT_EQ(s.remaining(5), 9);
    EXPECT_FALSE(s.commit(5, 0, 0)) << "a given is already on the play board";
    EXPECT_TRUE(s.takeGlyph(solvedAt(0, 0)));
    BoardSession::Landing first = s.land(0, 0, false);
    EXPECT_EQ(first.digit, solvedAt(0, 0));
    // The repeated landing must not count either: in flight goes from 80 to 79, not to 78.
    EXPECT_EQ(s.land(0, 0, false).digit, 0) << "a digit lands once";
    EXPECT_EQ(s.inFlight(), 79);
    EXPECT_TRUE(s.validate());
    EXPECT_EQ(s.isGiven(0, 0), true);
    EXPECT_EQ(s.isGiven(4, 4), false);
}

TEST(BoardSessionTest, LandingReportsWhatItCompleted) {
    // The 3 at (0,0) lands last in each case; the solved grid's other 3 is at (8,1).
    ASSERT_EQ(solvedAt(0, 0), 3);
    ASSERT_EQ(solvedAt(8, 1), 3);
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, int>> blanks;
        bool row, column, box, digit, full;
    };
    // Landing at (0,0) touches row 0, column 0 and box 0. A blank at (1,0) keeps both the column
    // and the box open; one at (1,1) keeps only the box open. With (8,1) blank just eight 3s are
    // placed, so the digit is not complete. The last blank of the board reports boardFull alone,
    // although its row, column, box and digit are complete too.
    const Case cases[] = {
        {"row, column and box", {{0, 0}, {8, 1}}, true, true, true, false, false},
        {"row only", {{0, 0}, {8, 1}, {1, 0}}, true, false, false, false, false},
        {"the ninth of its digit", {{0, 0}, {1, 1}}, true, true, false, true, false},
        {"the last blank", {{0, 0}}, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g(solvedWithout(c.blanks));
        BoardSession s;
        s.start(g.g, true);
        s.setMark(2, 0, 0, true);
        for (auto [r, col] : c.blanks) s.setMark(3, r, col, true);
        // clearMarks stays false here, so the mark of 2 must go because its own cell was filled,
        // not through the clearing of neighbours.
        BoardSession::Landing l = play(s, 0, 0);
        EXPECT_EQ(l.digit, 3);
        EXPECT_EQ(l.rowFull, c.row);
        EXPECT_EQ(l.columnFull, c.column);
        EXPECT_EQ(l.boxFull, c.box);
        EXPECT_EQ(l.digitComplete, c.digit);
        EXPECT_EQ(l.boardFull, c.full);
        EXPECT_FALSE(s.hasMark(2, 0, 0)) << "a landed cell keeps no mark";
        // completionAt works from the boards as they stand, so it can be asked after the landing
        // without landing the digit a second time.
        BoardSession::Landing again = s.completionAt(0, 0);
        EXPECT_EQ(again.digitComplete, c.digit) << "the same when asked again (a held landing)";
        EXPECT_EQ(again.boardFull, c.full);
    }
}

TEST(BoardSessionTest, MarksClearedAroundALandingAndKeptOnBlanksOnly) {
    // The blanks at (0,5), (5,0) and (1,1) share only the row, column or box with (0,0), and (7,7)
    // shares none of them. The blank at (8,1) holds back the other 3, so this landing does not
    // complete the digit.
    Grid g(solvedWithout({{0, 0}, {0, 5}, {5, 0}, {1, 1}, {7, 7}, {8, 1}}));
    BoardSession s;
    s.start(g.g, true);
    for (auto [r, c] : {std::pair{0, 5}, {5, 0}, {1, 1}, {7, 7}}) s.setMark(3, r, c, true);
    s.setMark(7, 0, 5, true);  // another digit's mark stays
    play(s, 0, 0, true);
    EXPECT_FALSE(s.hasMark(3, 0, 5)) << "row";
    EXPECT_FALSE(s.hasMark(3, 5, 0)) << "column";
    EXPECT_FALSE(s.hasMark(3, 1, 1)) << "box";
    EXPECT_TRUE(s.hasMark(3, 7, 7));
    EXPECT_TRUE(s.hasMark(7, 0, 5));
    // A mark on a cell filled on the play board (its digit in flight) is not kept by a save.
    ASSERT_TRUE(s.commit(solvedAt(7, 7), 7, 7));
    BoardSession::Marks kept = s.marksOnBlanks();
    EXPECT_EQ(kept[BoardFiles::markIndex(3, 7, 7)], 0);
    EXPECT_EQ(kept[BoardFiles::markIndex(7, 0, 5)], 1);
}

TEST(BoardSessionTest, ShieldFollowsTheSelectionAndStaysWithoutOne) {
    Grid g(solvedWithout({{0, 1}, {0, 2}, {1, 0}}));
    BoardSession s;
    s.start(g.g, true);
    // The given 3 at (0,0) lies in the same box as the blank (1,0), so level 1 is enough to cover
    // it.
    s.select(3);
    s.updateShield(1);
    EXPECT_TRUE(s.shielded(1, 0)) << "the box of the selected digit";
    // Digit 0 means no selection.
    s.select(0);
    s.updateShield(1);
    EXPECT_TRUE(s.shielded(1, 0)) << "no selection leaves the cover as it was";
    s.clearShield();
    EXPECT_FALSE(s.shielded(1, 0));
    s.select(3);
    s.updateShield(0);
    EXPECT_FALSE(s.shielded(1, 0)) << "level 0 shields nothing";
}

TEST(BoardSessionTest, TakeBackReturnsTheGlyphAndSparesGivens) {
    Grid g(solvedWithout({{4, 4}}));
    BoardSession s;
    s.start(g.g, true);
    int d = solvedAt(4, 4);
    EXPECT_EQ(s.remaining(d), 1);
    play(s, 4, 4);
    // The digit's only glyph went into the cell, and the take-back below has to return it as well
    // as empty both boards.
    EXPECT_EQ(s.remaining(d), 0);
    EXPECT_FALSE(s.takeBack(0, 0)) << "a given stays";
    EXPECT_TRUE(s.takeBack(4, 4));
    EXPECT_EQ(s.played(4, 4), 0);
    EXPECT_EQ(s.shownAt(4, 4), 0);
    EXPECT_EQ(s.remaining(d), 1);
    EXPECT_TRUE(s.validate());
    // The solver takes back what was typed, givens included.
    EXPECT_TRUE(s.takeBack(0, 0, true));
    // One glyph, not two: the digit at (0,0) differs from the one taken back at (4,4).
    EXPECT_EQ(s.remaining(solvedAt(0, 0)), 1);
    EXPECT_TRUE(s.validate());
    // A move under the menu or after the game is over is refused.
    s.setGameOver(true);
    // The cell is blank and its digit has a glyph left, so only the game-over flag can refuse this
    // move.
    EXPECT_FALSE(s.commit(d, 4, 4));
}

TEST(BoardSessionTest, NextDigitWithGlyphsWraps) {
    Grid g(solvedWithout({{0, 0}}));
    BoardSession s;
    s.start(g.g, true);
    int d = solvedAt(0, 0);
    // Only d has a glyph left, so it is the answer from any start. The selection is 9, or 1 when d
    // is 9, to begin on a different digit.
    s.select(d == 9 ? 1 : 9);
    EXPECT_EQ(s.nextWithGlyphs(), d);
    s.select(d);
    EXPECT_EQ(s.nextWithGlyphs(), d) << "the selected digit comes round last";
    play(s, 0, 0);
    // 0 says that no digit has a glyph left.
    EXPECT_EQ(s.nextWithGlyphs(), 0);
}

}  // namespace

namespace {

TEST(BoardSessionTest, HeldLandingsWaitInOrderOnceEachUntilANewBoard) {
    Grid g(solvedWithout({{0, 0}, {4, 4}}));
    BoardSession s;
    s.start(g.g, true);
    s.holdLanding(4, 4);
    s.holdLanding(0, 0);
    // A cell already waiting keeps its first place, so (4,4) still comes before (0,0).
    s.holdLanding(4, 4);
    s.holdLanding(9, 0);  // off the board
    // Taking the list also empties it, so a held landing is handed out once.
    std::vector<BoardSession::Cell> held = s.takeHeldLandings();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].row, 4);
    EXPECT_EQ(held[1].row, 0);
    EXPECT_FALSE(s.hasHeldLandings());
    s.holdLanding(0, 0);
    s.start(g.g, true);
    EXPECT_FALSE(s.hasHeldLandings()) << "a new board holds nothing of the old one";
}

}  // namespace
