/*
 * Replays a tutorial script on plain data: the digits, a bit mask of candidates for each cell, the
 * shields and the selected digit. The constructor takes over the stage's starting digits; after
 * that apply() switches on an operation's code and changes the state through the private helpers.
 * Steps build on one another, so they must be applied in script order: the pencil, shield and
 * place-selected codes all read the digit that an earlier select step set. A problem comes back as
 * text, and an empty string means none was found.
 */
#include "tips/TipsBoard.h"

#include "base/Log.h"

namespace {

// Flat index (0 to 80) of the k-th cell, counted row by row, of the box around (row, column). For
// (4, 7) and k = 5: (3 + 1) * 9 + 6 + 2 = 44, which is row 4, column 8.
int boxCell(int row, int column, int k) {
    return (row / 3 * 3 + k / 3) * 9 + column / 3 * 3 + k % 3;
}

}  // namespace

TipsBoard::TipsBoard(const tagTipsStage& stage) {
    for (int i = 0; i < 81; ++i) digits_[i] = stage.board[i];
}

bool TipsBoard::hasCandidate(int digit, int row, int column) const {
    // Digit 0, the value of selected_ before a choice, is answered with false here, so callers may
    // pass selected_ without testing it.
    if (digit < 1 || digit > 9) return false;
    return candidates_[row * 9 + column] & (1u << digit);
}

int TipsBoard::candidateCount(int row, int column) const {
    int n = 0;
    for (int d = 1; d <= 9; ++d) n += hasCandidate(d, row, column);
    return n;
}

// The caller provides nine rows of nine ints; blanks are written as 0.
void TipsBoard::copyDigits(int** grid) const {
    for (int i = 0; i < 81; ++i) grid[i / 9][i % 9] = digits_[i];
}

int TipsBoard::glyphsLeft(int digit) const {
    int n = 9;
    for (int v : digits_) n -= v == digit;
    return n;
}

void TipsBoard::addCandidate(int digit, int row, int column) {
    candidates_[row * 9 + column] |= static_cast<unsigned short>(1u << digit);
}

// The result tells whether the candidate was there, so that apply() lists only real removals.
bool TipsBoard::removeCandidate(int digit, int row, int column) {
    if (!hasCandidate(digit, row, column)) return false;
    candidates_[row * 9 + column] &= static_cast<unsigned short>(~(1u << digit));
    return true;
}

// Peers lose the digit silently: these removals do not reach apply()'s removed list, which only
// takeOff fills.
void TipsBoard::place(int digit, int row, int column) {
    digits_[row * 9 + column] = digit;
    candidates_[row * 9 + column] = 0;
    for (int k = 0; k < 9; ++k) {
        removeCandidate(digit, row, k);
        removeCandidate(digit, k, column);
        int b = boxCell(row, column, k);
        removeCandidate(digit, b / 9, b % 9);
    }
    // The picker moves on when the selected digit's glyphs run out, and the shields go.
    if (selected_ > 0 && glyphsLeft(selected_) == 0) {
        // Steps from 9 back to 1 and stops at the first digit with glyphs left: with 8 selected
        // and 8 and 9 used up, it goes to 9, then 1. If no digit has any left, nine steps end on
        // the digit it started from.
        for (int i = 0; i < 9; ++i) {
            selected_ = selected_ % 9 + 1;
            if (glyphsLeft(selected_) > 0) break;
        }
        // The shields were worked out for the digit selected until now and say nothing about the
        // next one.
        clearShields();
    }
}

// A filled or shielded cell is passed over without a fault, so a whole unit can be pencilled in
// one go.
void TipsBoard::pencilSelected(int row, int column) {
    int i = row * 9 + column;
    if (digits_[i] == 0 && !shields_[i]) addCandidate(selected_, row, column);
}

void TipsBoard::fullShield() {
    clearShields();
    // Blanks are stored as 0, so without this return every blank cell would count as an instance
    // of the selected digit.
    if (selected_ == 0) return;
    for (int i = 0; i < 81; ++i) {
        if (digits_[i] != selected_) continue;
        int row = i / 9, column = i % 9;
        for (int k = 0; k < 9; ++k) {
            int cells[3] = {row * 9 + k, k * 9 + column, boxCell(row, column, k)};
            for (int c : cells)
                if (digits_[c] == 0) shields_[c] = true;
        }
    }
}

// Only adds shields, so row, column and box steps accumulate until something clears them. With no
// digit selected, hasCandidate() is false and a blank cell gets its shield.
void TipsBoard::shieldLacking(int row, int column) {
    int i = row * 9 + column;
    if (digits_[i] == 0 && !hasCandidate(selected_, row, column)) shields_[i] = true;
}

void TipsBoard::clearShields() {
    for (bool& s : shields_) s = false;
}

// The cell is checked before the code is looked at; unused coordinates are 0 in the scripts and
// pass. Both lists may be null, and entries are appended, so one list can collect several
// operations.
std::string TipsBoard::apply(const tagTipsOperation& op, std::vector<Cell>* removed,
                             std::vector<Cell>* placed) {
    const int d = op.digit, row = op.row, column = op.column;
    if (row < 0 || row > 8 || column < 0 || column > 8)
        return gv::format("cell (%d, %d) is off the board", row, column);
    const int cell = row * 9 + column;
    auto takeOff = [&](int digit) {
        // The removal stands first in the condition so that it happens even when the caller passes
        // no list.
        if (removeCandidate(digit, row, column) && removed) removed->push_back({digit, row, column});
    };
    auto put = [&](int digit) {
        place(digit, row, column);
        if (placed) placed->push_back({digit, row, column});
    };
    switch (op.code) {
        case kTipsPlaceCandidate: {
            if (digits_[cell]) return gv::format("(%d, %d) already holds %d", row, column, digits_[cell]);
            // Takes the lowest candidate when there are several: a cell with 3 and 7 gets 3.
            int first = 0;
            for (int k = 1; k <= 9 && !first; ++k)
                if (hasCandidate(k, row, column)) first = k;
            if (!first) return gv::format("(%d, %d) has no candidate to place", row, column);
            put(first);
            return "";
        }
        case kTipsPlaceSelected:
            if (digits_[cell]) return gv::format("(%d, %d) already holds %d", row, column, digits_[cell]);
            if (shields_[cell]) return gv::format("(%d, %d) is under a shield", row, column);
            if (selected_ == 0) return "no digit is selected";
            // The digit is passed by value, so placed records the one that went in even if place()
            // moves selected_ on. The cell needs no pencilled candidate for this step.
            put(selected_);
            return "";
        case kTipsPencilAll: {
            if (digits_[cell]) return gv::format("(%d, %d) holds a digit", row, column);
            std::string fault;
            for (int k = 1; k <= 9; ++k) {
                // Tested before the candidate is added, or each digit would be reported. The cell
                // ends with all nine either way; with 2 and 6 already there, the fault names 6,
                // the last one found.
                if (hasCandidate(k, row, column))
                    fault = gv::format("(%d, %d) already has %d", row, column, k);
                addCandidate(k, row, column);
            }
            return fault;
        }
        case kTipsPencilBoard:
        case kTipsPencilBox:
        case kTipsPencilRow:
        case kTipsPencilColumn:
            if (selected_ == 0) return "no digit is selected";
            for (int k = 0; k < 9; ++k) {
                if (op.code == kTipsPencilBoard) {
                    // Box by box, each box row by row.
                    for (int j = 0; j < 9; ++j) {
                        // Here k numbers the box: k = 5 gives the corner (3, 6).
                        int c = boxCell(k / 3 * 3, k % 3 * 3, j);
                        pencilSelected(c / 9, c % 9);
                    }
                } else if (op.code == kTipsPencilBox) {
                    int c = boxCell(row, column, k);
                    pencilSelected(c / 9, c % 9);
                } else if (op.code == kTipsPencilRow) {
                    pencilSelected(row, k);
                } else {
                    pencilSelected(k, column);
                }
            }
            return "";
        case kTipsAddCandidate:
            if (d < 1 || d > 9) return gv::format("candidate %d is not a digit", d);
            if (digits_[cell]) return gv::format("(%d, %d) holds a digit", row, column);
            addCandidate(d, row, column);
            return "";
        case kTipsRemoveCandidate:
            if (!hasCandidate(d, row, column))
                return gv::format("(%d, %d) has no candidate %d", row, column, d);
            takeOff(d);
            return "";
        case kTipsBlinkCandidate:
            if (!hasCandidate(d, row, column))
                return gv::format("(%d, %d) has no candidate %d", row, column, d);
            return "";
        case kTipsClearRowDigits:
        case kTipsClearColumnDigits:
        case kTipsClearBoxDigits:
            // The unit's placed digits are taken off the operation's own cell, not off the whole
            // unit. A cell with 1, 2 and 5 in a row that holds 1, 5 and 9 keeps 2; the 9 it lacks
            // is no fault.
            for (int k = 0; k < 9; ++k) {
                int c = op.code == kTipsClearRowDigits      ? row * 9 + k
                        : op.code == kTipsClearColumnDigits ? k * 9 + column
                                                            : boxCell(row, column, k);
                if (digits_[c]) takeOff(digits_[c]);
            }
            return "";
        case kTipsSelectDigit:
            if (d < 1 || d > 9) return "code 40 needs a digit";
            selected_ = d;
            clearShields();
            return "";
        case kTipsClearShields:
            clearShields();
            return "";
        case kTipsFullShield:
            fullShield();
            return "";
        case kTipsShieldRow:
        case kTipsShieldColumn:
        case kTipsShieldBox:
            for (int k = 0; k < 9; ++k) {
                int c = op.code == kTipsShieldRow      ? row * 9 + k
                        : op.code == kTipsShieldColumn ? k * 9 + column
                                                       : boxCell(row, column, k);
                shieldLacking(c / 9, c % 9);
            }
            return "";
        // These steps leave the modelled state alone. They are listed so that default catches only
        // codes this switch does not know; the end code 0 is among those, so a caller stops before
        // it.
        case kTipsBlinkCell:
        case kTipsBlinkBoxCandidates:
        case kTipsBlinkDigitBoxCandidates:
        case kTipsBlinkRowDigits:
        case kTipsBlinkColumnDigits:
        case kTipsBlinkBoxDigits:
        case kTipsClearHints:
        case kTipsLightRow:
        case kTipsLightColumn:
        case kTipsLightBox:
        case kTipsMarkCell:
        case kTipsUnmarkCell:
        case kTipsSuppose:
        case kTipsConflict:
            return "";
        default:
            return gv::format("unknown code %d", op.code);
    }
}
