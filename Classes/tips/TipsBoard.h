#pragma once

#include <string>
#include <vector>

#include "tips/TipsData.h"

// What a tutorial stage shows, step by step, without graphics: the digits, the pencilled
// candidates, the visible shields and the picker's selected digit, changed by each operation as
// the tips screen changes its board (the screen runs with shield level 0 and pencil level 3: a
// placed digit takes its candidates off its row, column and box). Used to check scripts.
class TipsBoard {
  public:
    struct Cell {
        int digit;
        int row;
        int column;
    };

    // The stage's starting board, no candidates, no shields, no digit selected.
    explicit TipsBoard(const tagTipsStage& stage);

    // Carries out one operation. Returns "" or what the operation found wrong (the screen's
    // assertion), in which case the operation still did what it could. Candidates the operation
    // took off (codes 26, 31, 33, 35) go to removed, a digit it placed (10, 11) to placed.
    std::string apply(const tagTipsOperation& op, std::vector<Cell>* removed = nullptr,
                      std::vector<Cell>* placed = nullptr);

    int digit(int row, int column) const { return digits_[row * 9 + column]; }
    bool hasCandidate(int digit, int row, int column) const;
    int candidateCount(int row, int column) const;
    bool shielded(int row, int column) const { return shields_[row * 9 + column]; }
    int selected() const { return selected_; }
    // The digits as a grid for the solver.
    void copyDigits(int** grid) const;
    // Glyphs left in the picker for digit: 9 less the digit's count on the board.
    int glyphsLeft(int digit) const;

  private:
    void place(int digit, int row, int column);
    void addCandidate(int digit, int row, int column);
    bool removeCandidate(int digit, int row, int column);
    void pencilSelected(int row, int column);
    // Shields the blank cells of the selected digit's box, row and column of each placed instance.
    void fullShield();
    void shieldLacking(int row, int column);
    void clearShields();

    int digits_[81] = {};
    unsigned short candidates_[81] = {};  // bit d set: candidate d
    bool shields_[81] = {};
    int selected_ = 0;
};
