#pragma once

#include <functional>

// The search for a cell whose answer is forced, over the shown board (digits that have landed),
// skipping cells already filled on the play board (digits still in flight). Units are searched
// in order, so boxes win over rows, rows over columns, lower units over higher ones.
class ForcedAnswerSearch {
  public:
    struct Answer {
        int digit = 0;
        int row = -1;
        int column = -1;
    };
    // How many glyphs of a digit the picker still holds.
    using CountOf = std::function<int(int digit)>;

    // A box with one digit missing: that digit in the box's last blank cell (reading order).
    static bool forGrid(int** shown, int** play, Answer& out);
    // A row with one digit missing, in the row's last blank cell.
    static bool forRow(int** shown, int** play, Answer& out);
    // A column with one digit missing, in the column's last blank cell.
    static bool forColumn(int** shown, int** play, Answer& out);
    // A digit of which the picker holds one glyph: where its only missing row meets the first
    // column without it.
    static bool forLastDigital(int** shown, int** play, const CountOf& countOf, Answer& out);
    // The searches the autofill level allows (1 boxes, 2 rows, 3 columns, 4 last digit).
    static bool search(int level, int** shown, int** play, const CountOf& countOf, Answer& out);
};
