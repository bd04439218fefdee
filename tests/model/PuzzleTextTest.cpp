/*
 * Checks the conversion between puzzle text and 81 integers in both directions. Accepted layouts
 * of one puzzle must all parse to the same cells, which is shown by formatting them back to the
 * one-line form. Refused texts must report how far the reading got and leave the caller's array as
 * it was.
 */
#include <gtest/gtest.h>

#include "model/PuzzleText.h"

namespace {

const std::string kHard = "4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........";

TEST(PuzzleText, ReadsOneLineOrNineWithBlanksAsDotsOrZeros) {
    int cells[81];
    std::string nine;
    // Rows end alternately in a space, newline and tab or in CR LF, so blanks and both line
    // endings must be skipped uncounted.
    for (int r = 0; r < 9; ++r) nine += kHard.substr(r * 9, 9) + (r % 2 ? "\r\n" : " \n\t");
    std::string zeros = kHard;
    for (char& c : zeros)
        if (c == '.') c = '0';
    for (const std::string& text : {kHard, nine, zeros, "  " + kHard + "\n"}) {
        PuzzleText::Reading r = PuzzleText::parse(text, cells);
        ASSERT_TRUE(r.ok) << r.reason;
        EXPECT_EQ(r.cells, 81);
        EXPECT_EQ(PuzzleText::format(cells), kHard);
    }
    EXPECT_EQ(cells[0], 4);
    EXPECT_EQ(cells[4], 3);
    EXPECT_EQ(cells[1], 0);
}

TEST(PuzzleText, RefusesWithTheCountOrTheFirstBadCharacterAndLeavesCellsAlone) {
    struct Case {
        std::string text;
        // badPosition is a zero-based index that counts whitespace, and the reason's column is one
        // more: nine cells, a space, then 'a' gives 9 cells, position 10, column 11.
        int cells, badPosition;
        std::string reason;
    } cases[] = {
        {"", 0, -1, "expected 81 cells, got 0"},
        {" \n\t", 0, -1, "expected 81 cells, got 0"},
        {kHard.substr(0, 80), 80, -1, "expected 81 cells, got 80"},
        {kHard + "1", 82, -1, "expected 81 cells, got 82"},
        {kHard.substr(0, 40) + "\n" + kHard.substr(40) + ".", 82, -1, "expected 81 cells, got 82"},
        {"x" + kHard.substr(1), 0, 0, "unexpected character 'x' at column 1"},
        {kHard.substr(0, 9) + " a" + kHard.substr(11), 9, 10, "unexpected character 'a' at column 11"},
        {kHard.substr(0, 80) + "\x01", 80, 80, "unexpected character 0x01 at column 81"},
        {kHard.substr(0, 30) + "-" + kHard.substr(30), 30, 30, "unexpected character '-' at column 31"},
    };
    for (const Case& c : cases) {
        int cells[81];
        // Filled with 7 so that writing a blank or another digit shows after a refusal.
        for (int& v : cells) v = 7;
        PuzzleText::Reading r = PuzzleText::parse(c.text, cells);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.cells, c.cells) << c.text;
        EXPECT_EQ(r.badPosition, c.badPosition) << c.text;
        EXPECT_EQ(r.reason, c.reason);
        for (int v : cells) ASSERT_EQ(v, 7) << "cells written for a refused text";
    }
}

TEST(PuzzleText, FormatsBlanksAndOutOfRangeValuesAsDots) {
    int cells[81] = {};
    cells[0] = 9;
    cells[80] = 1;
    cells[40] = 12;
    cells[41] = -3;
    std::string text = PuzzleText::format(cells);
    EXPECT_EQ(text, "9" + std::string(79, '.') + "1");
}

}  // namespace
