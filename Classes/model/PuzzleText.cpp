/*
 * Turns puzzle text into 81 ints and back. parse collects the cells in a local array and copies
 * them out only after the whole text has passed, so a failed read leaves the caller's grid as it
 * was. format writes blanks as '.', which parse accepts again.
 */
#include "model/PuzzleText.h"

namespace {
bool isSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f' || ch == '\v';
}
}  // namespace

std::string PuzzleText::describe(char ch) {
    // A plain char may be negative, which would make code >> 4 a bad index into hex.
    unsigned code = static_cast<unsigned char>(ch);
    if (code >= 0x20 && code < 0x7f) return std::string("'") + ch + "'";
    const char* hex = "0123456789abcdef";
    return std::string("0x") + hex[code >> 4] + hex[code & 15];
}

PuzzleText::Reading PuzzleText::parse(const std::string& text, int* cells) {
    Reading r;
    int read[81] = {};
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (isSpace(ch)) continue;
        bool blank = ch == '0' || ch == '.';
        if (!blank && (ch < '1' || ch > '9')) {
            r.badPosition = static_cast<int>(i);
            r.badCharacter = ch;
            r.reason = "unexpected character " + describe(ch) + " at column " + std::to_string(i + 1);
            return r;
        }
        // Cells past 81 are counted but not stored, so the message gives the real total.
        if (r.cells < 81) read[r.cells] = blank ? 0 : ch - '0';
        ++r.cells;
    }
    if (r.cells != 81) {
        r.reason = "expected 81 cells, got " + std::to_string(r.cells);
        return r;
    }
    for (int i = 0; i < 81; ++i) cells[i] = read[i];
    r.ok = true;
    return r;
}

std::string PuzzleText::format(const int* cells) {
    std::string out(81, '.');
    for (int i = 0; i < 81; ++i)
        if (cells[i] >= 1 && cells[i] <= 9) out[i] = static_cast<char>('0' + cells[i]);
    return out;
}
