/*
 * Finds one blank cell whose digit follows from the digits already shown. Boxes, rows and columns
 * share one scan that differs only in how cells are addressed, while the last-digit search crosses
 * a row and a column lacking the digit. The shown board supplies the evidence and the play board
 * vetoes cells already filled. The first hit wins, and out is written only on success.
 */
#include "rules/ForcedAnswerSearch.h"

namespace {

// Cell k (0..8) of unit u: a box, row or column in reading order.
enum class Unit { Box, Row, Column };

void cellOf(Unit kind, int u, int k, int& row, int& column) {
    switch (kind) {
        case Unit::Box:
            // Box 4, cell 5: row 4 / 3 * 3 + 5 / 3 = 4, column 4 % 3 * 3 + 5 % 3 = 5.
            row = u / 3 * 3 + k / 3;
            column = u % 3 * 3 + k % 3;
            break;
        case Unit::Row:
            row = u;
            column = k;
            break;
        case Unit::Column:
            row = k;
            column = u;
            break;
    }
}

bool searchUnits(Unit kind, int** shown, int** play, ForcedAnswerSearch::Answer& out) {
    for (int u = 0; u < 9; ++u) {
        bool seen[10] = {};
        int blankRow = -1, blankColumn = -1;
        for (int k = 0; k < 9; ++k) {
            int r, c;
            cellOf(kind, u, k, r, c);
            int v = shown[r][c];
            if (v >= 1 && v <= 9)
                seen[v] = true;
            else {
                blankRow = r;
                blankColumn = c;
            }
        }
        int missing = 0, digit = 0;
        for (int d = 1; d <= 9; ++d) {
            if (!seen[d]) {
                ++missing;
                digit = d;
            }
        }
        // Eight different digits leave one cell over. If that cell holds a duplicate there is no
        // blank to fill, and blankRow is still -1.
        if (missing != 1 || blankRow < 0) continue;
        if (play[blankRow][blankColumn] != 0) continue;  // its digit is already on the way
        out = {digit, blankRow, blankColumn};
        return true;
    }
    return false;
}

}  // namespace

bool ForcedAnswerSearch::forGrid(int** shown, int** play, Answer& out) {
    return searchUnits(Unit::Box, shown, play, out);
}

bool ForcedAnswerSearch::forRow(int** shown, int** play, Answer& out) {
    return searchUnits(Unit::Row, shown, play, out);
}

bool ForcedAnswerSearch::forColumn(int** shown, int** play, Answer& out) {
    return searchUnits(Unit::Column, shown, play, out);
}

bool ForcedAnswerSearch::forLastDigital(int** shown, int** play, const CountOf& countOf, Answer& out) {
    for (int d = 1; d <= 9; ++d) {
        if (countOf(d) != 1) continue;
        int row = -1, rowsWithout = 0;
        for (int r = 0; r < 9; ++r) {
            bool has = false;
            for (int c = 0; c < 9 && !has; ++c) has = shown[r][c] == d;
            if (!has) {
                ++rowsWithout;
                row = r;
            }
        }
        // The digit's row is certain only when the other eight rows already show it.
        if (rowsWithout != 1) continue;
        int column = -1;
        for (int c = 0; c < 9 && column < 0; ++c) {
            bool has = false;
            for (int r = 0; r < 9 && !has; ++r) has = shown[r][c] == d;
            if (!has) column = c;
        }
        // A cell filled on the play board does not end the search; the next digit is tried.
        if (column < 0 || play[row][column] != 0) continue;
        out = {d, row, column};
        return true;
    }
    return false;
}

bool ForcedAnswerSearch::search(int level, int** shown, int** play, const CountOf& countOf, Answer& out) {
    // Levels are cumulative: level 2 tries boxes, then rows, and level 0 finds nothing.
    if (level >= 1 && forGrid(shown, play, out)) return true;
    if (level >= 2 && forRow(shown, play, out)) return true;
    if (level >= 3 && forColumn(shown, play, out)) return true;
    if (level >= 4 && forLastDigital(shown, play, countOf, out)) return true;
    return false;
}
