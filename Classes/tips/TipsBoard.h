#pragma once

#include "tips/TipsData.h"
#include "tips/TipsStep.h"

// The one interpreter of the tutorial operations: what a stage shows, step by step, without
// graphics. It holds the digits, the pencil marks, the shields up, the picker's selected digit
// and the hints lit; each operation changes them and hands back a TipsStep
// of what changed, which the tips screen shows as it stands. A placement lands as on the tips
// screen's board (pencil level 3, shield level 0): its digit's marks leave its row, column and
// box, all of them once the digit's nine are placed, and the picker moves on when the selected
// digit's glyphs run out, taking the shields down.
class TipsBoard {
  public:
    using Cell = TipsStep::Cell;

    // An empty board.
    TipsBoard() = default;
    // The stage's starting board, no marks, no shields, no digit selected.
    explicit TipsBoard(const tagTipsStage& stage);

    // Carries out one operation and returns what it changed and what it found wrong.
    TipsStep apply(const tagTipsOperation& op);

    int digit(int row, int column) const { return digits_[row * 9 + column]; }
    bool hasCandidate(int digit, int row, int column) const;
    int candidateCount(int row, int column) const;
    bool shielded(int row, int column) const { return shields_[row * 9 + column]; }
    // The picker's selected digit, which the board highlights with its marks; 0 before any.
    int selected() const { return selected_; }
    // Hints standing on a row, a column, a box (row / 3 * 3 + column / 3) and a cell.
    int rowHints(int row) const { return rowHints_[row]; }
    int columnHints(int column) const { return columnHints_[column]; }
    int boxHints(int box) const { return boxHints_[box]; }
    int cellHints(int row, int column) const { return cellHints_[row * 9 + column]; }
    // The digits as a grid for the solver.
    void copyDigits(int** grid) const;
    // Glyphs left in the picker for digit: 9 less the digit's count on the board.
    int glyphsLeft(int digit) const;

  private:
    void place(int digit, int row, int column, TipsStep& step);
    void addCandidate(int digit, int row, int column, TipsStep& step);
    bool removeCandidate(int digit, int row, int column);
    // The selected digit as a mark of a blank cell without a shield.
    void pencilSelected(int row, int column, TipsStep& step);
    void raiseShield(int row, int column, TipsStep& step);
    void lowerShields(TipsStep& step);
    // The blank cells of the selected digit's box, row and column of each placed instance.
    void fullShield(TipsStep& step);

    int digits_[81] = {};
    unsigned short candidates_[81] = {};  // bit d set: candidate d
    bool shields_[81] = {};
    int selected_ = 0;
    int rowHints_[9] = {};
    int columnHints_[9] = {};
    int boxHints_[9] = {};
    int cellHints_[81] = {};
};
