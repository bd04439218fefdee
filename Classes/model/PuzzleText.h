#pragma once

#include <string>

// Puzzles as text, the form players copy between apps: 81 cells in reading order, each a digit
// 1 to 9 or '0' / '.' for a blank. Whitespace and line breaks between cells are ignored, so a
// puzzle may be one line or nine.
class PuzzleText {
  public:
    // What reading a text found.
    struct Reading {
        bool ok = false;
        int cells = 0;         // cells counted (up to the first bad character when there is one)
        int badPosition = -1;  // character index of the first bad character, or -1
        char badCharacter = 0;
        std::string reason;  // why the text is not a puzzle (empty when ok)
    };

    // Reads text into cells[81] (row-major, 0 for a blank). cells is written only when the text is
    // a puzzle.
    static Reading parse(const std::string& text, int* cells);
    // The 81 characters of a row-major grid, '.' for a blank (anything outside 1..9 is a blank).
    static std::string format(const int* cells);
    // A character for a message: itself when printable ASCII, else its code as 0xNN.
    static std::string describe(char ch);
};
