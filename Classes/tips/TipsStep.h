#pragma once

#include <string>
#include <vector>

// What one tutorial operation did to a tips board, for the tips screen to show: the digits it
// placed, the pencil marks it added and took off, the shields, blinks, hints and messages, the
// digit selected afterwards, and what the operation found wrong. Made by TipsBoard::apply.
struct TipsStep {
    // A digit (or a mark's digit) at a cell; digit 0 where only the cell counts.
    struct Cell {
        int digit;
        int row;
        int column;
    };
    // A precondition the operation broke; it still did what it could.
    enum class Fault {
        OffBoard,            // the cell lies outside the board; nothing was done
        CellHoldsDigit,      // a placement or mark on a cell that holds a digit
        CellShielded,        // a placement under a shield
        NothingSelected,     // the operation needs the selected digit and there is none
        NoCandidateToPlace,  // code 10 on a cell without marks
        CandidateThere,      // code 20 on a cell that already has that mark
        NoSuchCandidate,     // the mark to take off or blink is not there
        NotADigit,           // the operation's digit is not 1 to 9
        UnknownCode,
    };
    struct Problem {
        Fault fault;
        std::string text;
    };
    // Row, column and box hints, and the red mark on a cell.
    enum class Hint { None, ClearUnits, Row, Column, Box, MarkCell, ClearCell };
    enum class Message { None, Suppose, Conflict };

    std::vector<Problem> problems;  // in the order met
    bool stops = false;             // the script goes no further (a blink of a missing mark)

    int selected = 0;     // the picker's digit after the operation
    int highlighted = 0;  // the digit this operation selected and highlighted on the board
    std::vector<Cell> placed;
    std::vector<Cell> added;    // marks pencilled in
    std::vector<Cell> removed;  // marks the operation took off (a placement's own clearing aside)
    bool shieldsDown = false;   // every shield went down (before any raised by the same operation)
    std::vector<Cell> shieldsUp;
    std::vector<Cell> blinkedCells;
    std::vector<Cell> blinkedMarks;
    Hint hint = Hint::None;
    int hintRow = 0;
    int hintColumn = 0;
    Message message = Message::None;

    // The first problem's words, or "" when the operation broke no precondition.
    std::string fault() const { return problems.empty() ? std::string() : problems.front().text; }
};
