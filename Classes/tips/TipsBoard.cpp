/*
 * Plays tutorial operations on a board held as flat 81-cell arrays, with cell index row * 9 +
 * column. apply checks the cell, switches on the code and passes a fresh TipsStep to the helpers
 * that change the board, so state and record move together. The selected digit links operations:
 * it feeds placing, pencilling, shields and some blinks, and a placement may move it on. Broken
 * preconditions are reported in the step, not thrown. Operations must be played in script order,
 * since each builds on what the earlier ones left.
 */
#include "tips/TipsBoard.h"

#include "base/Log.h"

namespace {

using Fault = TipsStep::Fault;

// Cell k (0 to 8, row by row) of the box of (row, column), as a row-major index.
int boxCell(int row, int column, int k) {
    // For (4, 7) and k = 5 the box starts at (3, 6) and the cell is (4, 8), index 44.
    return (row / 3 * 3 + k / 3) * 9 + column / 3 * 3 + k % 3;
}

// Cell k of the row, the column or the box of (row, column), by the operation's unit.
int unitCell(int code, int row, int column, int k) {
    // Codes not listed fall to the box, so a new row or column code must join its group here or it
    // would work on the box.
    switch (code) {
        case kTipsBlinkRowDigits:
        case kTipsClearRowDigits:
        case kTipsShieldRow:
        case kTipsPencilRow:
            return row * 9 + k;
        case kTipsBlinkColumnDigits:
        case kTipsClearColumnDigits:
        case kTipsShieldColumn:
        case kTipsPencilColumn:
            return k * 9 + column;
        default:
            return boxCell(row, column, k);
    }
}

void report(TipsStep& step, Fault fault, std::string text) {
    step.problems.push_back({fault, std::move(text)});
}

}  // namespace

TipsBoard::TipsBoard(const tagTipsStage& stage) {
    for (int i = 0; i < 81; ++i) digits_[i] = stage.board[i];
}

bool TipsBoard::hasCandidate(int digit, int row, int column) const {
    // Callers pass script digits and selected_ unchecked, so 0 or 12 must answer false here before
    // it reaches the shift.
    if (digit < 1 || digit > 9) return false;
    return candidates_[row * 9 + column] & (1u << digit);
}

int TipsBoard::candidateCount(int row, int column) const {
    int n = 0;
    for (int d = 1; d <= 9; ++d) n += hasCandidate(d, row, column);
    return n;
}

void TipsBoard::copyDigits(int** grid) const {
    for (int i = 0; i < 81; ++i) grid[i / 9][i % 9] = digits_[i];
}

int TipsBoard::glyphsLeft(int digit) const {
    int n = 9;
    for (int v : digits_) n -= v == digit;
    return n;
}

void TipsBoard::addCandidate(int digit, int row, int column, TipsStep& step) {
    if (hasCandidate(digit, row, column)) return;
    candidates_[row * 9 + column] |= static_cast<unsigned short>(1u << digit);
    step.added.push_back({digit, row, column});
}

bool TipsBoard::removeCandidate(int digit, int row, int column) {
    if (!hasCandidate(digit, row, column)) return false;
    candidates_[row * 9 + column] &= static_cast<unsigned short>(~(1u << digit));
    return true;
}

void TipsBoard::place(int digit, int row, int column, TipsStep& step) {
    // The digit is written before any glyphsLeft call, which counts digits_, so this placement is
    // included. place checks nothing itself: its callers make sure the cell is blank and the digit
    // is 1 to 9.
    digits_[row * 9 + column] = digit;
    candidates_[row * 9 + column] = 0;
    for (int k = 0; k < 9; ++k) {
        removeCandidate(digit, row, k);
        removeCandidate(digit, k, column);
        int b = boxCell(row, column, k);
        removeCandidate(digit, b / 9, b % 9);
    }
    step.placed.push_back({digit, row, column});
    // The digit's ninth: its marks leave the whole board.
    if (glyphsLeft(digit) == 0)
        for (int i = 0; i < 81; ++i) removeCandidate(digit, i / 9, i % 9);
    // The picker moves on when the selected digit's glyphs run out, and the shields go.
    if (selected_ > 0 && glyphsLeft(selected_) <= 0) {
        // Wraps from 9 to 1: with 9 used up and 1 and 2 used up as well, it stops at 3. With every
        // digit used up, nine steps come back to the starting digit. The digit just placed need
        // not be the selected one.
        for (int i = 0; i < 9; ++i) {
            selected_ = selected_ % 9 + 1;
            if (glyphsLeft(selected_) > 0) break;
        }
        lowerShields(step);
    }
}

void TipsBoard::pencilSelected(int row, int column, TipsStep& step) {
    int i = row * 9 + column;
    // selected_ must not be 0 here: hasCandidate answers false for 0, so addCandidate would set
    // bit 0 and record a mark for digit 0. apply checks this before calling. Held or shielded
    // cells are passed over without a problem.
    if (digits_[i] == 0 && !shields_[i]) addCandidate(selected_, row, column, step);
}

void TipsBoard::raiseShield(int row, int column, TipsStep& step) {
    bool& shield = shields_[row * 9 + column];
    if (shield) return;
    shield = true;
    step.shieldsUp.push_back({0, row, column});
}

void TipsBoard::lowerShields(TipsStep& step) {
    for (bool& s : shields_) s = false;
    step.shieldsDown = true;
}

void TipsBoard::fullShield(TipsStep& step) {
    if (selected_ == 0) return;
    // Old shields go first, so shieldsUp then holds the complete new set. With no digit selected
    // the shields already up stay.
    lowerShields(step);
    // Collecting the cells first lets them be raised in board order, not in the order the digit's
    // instances are found.
    bool cover[81] = {};
    for (int i = 0; i < 81; ++i) {
        if (digits_[i] != selected_) continue;
        int row = i / 9, column = i % 9;
        for (int k = 0; k < 9; ++k) {
            int cells[3] = {row * 9 + k, k * 9 + column, boxCell(row, column, k)};
            for (int c : cells) cover[c] = cover[c] || digits_[c] == 0;
        }
    }
    // Raised row by row.
    for (int c = 0; c < 81; ++c)
        if (cover[c]) raiseShield(c / 9, c % 9, step);
}

TipsStep TipsBoard::apply(const tagTipsOperation& op) {
    TipsStep step;
    const int d = op.digit, row = op.row, column = op.column;
    // Checked for every code, even those that ignore the cell, because the arrays below are
    // indexed straight from it. Unused coordinates of 0 pass.
    if (row < 0 || row > 8 || column < 0 || column > 8) {
        report(step, Fault::OffBoard, gv::format("cell (%d, %d) is off the board", row, column));
        step.selected = selected_;
        return step;
    }
    const int cell = row * 9 + column;
    switch (op.code) {
        case kTipsPlaceCandidate: {
            if (digits_[cell]) {
                report(step, Fault::CellHoldsDigit,
                       gv::format("(%d, %d) already holds %d", row, column, digits_[cell]));
                break;
            }
            // The lowest mark wins: a cell with 4 and 7 gets 4. Unlike code 11, this neither looks
            // at shields nor needs a selection.
            int first = 0;
            for (int k = 1; k <= 9 && !first; ++k)
                if (hasCandidate(k, row, column)) first = k;
            if (first)
                place(first, row, column, step);
            else
                report(step, Fault::NoCandidateToPlace,
                       gv::format("(%d, %d) has no candidate to place", row, column));
            break;
        }
        case kTipsPlaceSelected:
            if (digits_[cell])
                report(step, Fault::CellHoldsDigit,
                       gv::format("(%d, %d) already holds %d", row, column, digits_[cell]));
            else if (shields_[cell])
                report(step, Fault::CellShielded, gv::format("(%d, %d) is under a shield", row, column));
            else if (selected_ == 0)
                report(step, Fault::NothingSelected, "no digit is selected");
            else
                place(selected_, row, column, step);
            break;
        case kTipsPencilAll:
            if (digits_[cell]) {
                report(step, Fault::CellHoldsDigit, gv::format("(%d, %d) holds a digit", row, column));
                break;
            }
            // Marks already there are reported but do not stop the fill: a cell with 2 and 5 gives
            // two problems and seven added marks, and ends with all nine.
            for (int k = 1; k <= 9; ++k) {
                if (hasCandidate(k, row, column))
                    report(step, Fault::CandidateThere,
                           gv::format("(%d, %d) already has %d", row, column, k));
                addCandidate(k, row, column, step);
            }
            break;
        case kTipsPencilBoard:
        case kTipsPencilBox:
        case kTipsPencilRow:
        case kTipsPencilColumn:
            if (selected_ == 0) {
                report(step, Fault::NothingSelected, "no digit is selected");
                break;
            }
            if (op.code == kTipsPencilBoard) {
                // Box by box, each box row by row.
                for (int b = 0; b < 9; ++b) {
                    for (int k = 0; k < 9; ++k) {
                        int c = boxCell(b / 3 * 3, b % 3 * 3, k);
                        pencilSelected(c / 9, c % 9, step);
                    }
                }
            } else {
                for (int k = 0; k < 9; ++k) {
                    int c = unitCell(op.code, row, column, k);
                    pencilSelected(c / 9, c % 9, step);
                }
            }
            break;
        case kTipsAddCandidate:
            if (d < 1 || d > 9)
                report(step, Fault::NotADigit, gv::format("candidate %d is not a digit", d));
            else if (digits_[cell])
                report(step, Fault::CellHoldsDigit, gv::format("(%d, %d) holds a digit", row, column));
            else
                addCandidate(d, row, column, step);
            break;
        case kTipsRemoveCandidate:
            if (removeCandidate(d, row, column))
                step.removed.push_back({d, row, column});
            else
                report(step, Fault::NoSuchCandidate,
                       gv::format("(%d, %d) has no candidate %d", row, column, d));
            break;
        case kTipsBlinkCandidate:
            if (hasCandidate(d, row, column)) {
                step.blinkedMarks.push_back({d, row, column});
            } else {
                report(step, Fault::NoSuchCandidate,
                       gv::format("(%d, %d) has no candidate %d", row, column, d));
                // Sets only the flag: apply would still carry out later operations, so the caller
                // has to end the script.
                step.stops = true;
            }
            break;
        case kTipsBlinkBoxCandidates:
        case kTipsBlinkDigitBoxCandidates: {
            // Code 29 names its digit for this blink only; the selection stays.
            const int which = op.code == kTipsBlinkDigitBoxCandidates ? d : selected_;
            // With code 28 and nothing selected, which is 0, so no cell matches and the step lists
            // no marks and no problem.
            for (int k = 0; k < 9; ++k) {
                int c = boxCell(row, column, k);
                if (hasCandidate(which, c / 9, c % 9)) step.blinkedMarks.push_back({which, c / 9, c % 9});
            }
            break;
        }
        case kTipsBlinkRowDigits:
        case kTipsBlinkColumnDigits:
        case kTipsBlinkBoxDigits:
            // Finds digits in the unit that rule out a mark of this cell: with marks 3 and 8, a 3
            // in the row blinks and a 5 does not. The matching clear code takes those marks off,
            // so the blink has to be played before it.
            for (int k = 0; k < 9; ++k) {
                int c = unitCell(op.code, row, column, k);
                if (digits_[c] && hasCandidate(digits_[c], row, column))
                    step.blinkedCells.push_back({digits_[c], c / 9, c % 9});
            }
            break;
        case kTipsClearRowDigits:
        case kTipsClearColumnDigits:
        case kTipsClearBoxDigits:
            for (int k = 0; k < 9; ++k) {
                int held = digits_[unitCell(op.code, row, column, k)];
                // A digit met twice in the unit is recorded once, as its mark is gone by the
                // second time.
                if (held && removeCandidate(held, row, column)) step.removed.push_back({held, row, column});
            }
            break;
        case kTipsSelectDigit:
            if (d < 1 || d > 9) {
                report(step, Fault::NotADigit, "code 40 needs a digit");
                break;
            }
            selected_ = d;
            step.highlighted = d;
            lowerShields(step);
            break;
        case kTipsClearShields:
            lowerShields(step);
            break;
        case kTipsFullShield:
            fullShield(step);
            break;
        case kTipsShieldRow:
        case kTipsShieldColumn:
        case kTipsShieldBox:
            for (int k = 0; k < 9; ++k) {
                int c = unitCell(op.code, row, column, k);
                // Adds to the shields already up, where fullShield replaces them. With nothing
                // selected hasCandidate is false everywhere, so each blank cell of the unit is
                // covered.
                if (digits_[c] == 0 && !hasCandidate(selected_, c / 9, c % 9))
                    raiseShield(c / 9, c % 9, step);
            }
            break;
        case kTipsBlinkCell:
            step.blinkedCells.push_back({0, row, column});
            break;
        case kTipsClearHints:
            step.hint = TipsStep::Hint::ClearUnits;
            // Marks on cells stay; only kTipsUnmarkCell clears them, one cell at a time.
            for (int k = 0; k < 9; ++k) rowHints_[k] = columnHints_[k] = boxHints_[k] = 0;
            break;
        case kTipsLightRow:
            step.hint = TipsStep::Hint::Row;
            // Hints are counted, not flagged: lighting row 2 twice gives 2, and kTipsClearHints
            // takes the count back to 0 in one go.
            ++rowHints_[row];
            break;
        case kTipsLightColumn:
            step.hint = TipsStep::Hint::Column;
            ++columnHints_[column];
            break;
        case kTipsLightBox:
            step.hint = TipsStep::Hint::Box;
            ++boxHints_[row / 3 * 3 + column / 3];
            break;
        case kTipsMarkCell:
            step.hint = TipsStep::Hint::MarkCell;
            ++cellHints_[cell];
            break;
        case kTipsUnmarkCell:
            step.hint = TipsStep::Hint::ClearCell;
            cellHints_[cell] = 0;
            break;
        case kTipsSuppose:
            step.message = TipsStep::Message::Suppose;
            break;
        case kTipsConflict:
            step.message = TipsStep::Message::Conflict;
            break;
        default:
            report(step, Fault::UnknownCode, gv::format("unknown code %d", op.code));
            break;
    }
    if (step.hint != TipsStep::Hint::None) {
        step.hintRow = row;
        step.hintColumn = column;
    }
    // Read after the switch, because a placement or a select may have changed it.
    step.selected = selected_;
    return step;
}
