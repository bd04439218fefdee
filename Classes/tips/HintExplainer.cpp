/*
 * Explains why a digit belongs in an empty cell by replaying eliminations on a Sudoku built from
 * the grid. explain() checks whether the digit is already single in the cell, box, row or column;
 * if not, it lets the filter pipeline make one move and looks again, remembering the hardest
 * technique used. notice() turns the resulting HintReason into player text through localized
 * formats. The HintReason carries everything between the two, so nothing is kept from one call to
 * the next.
 */
#include "tips/HintExplainer.h"

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "model/Sudoku.h"
#include "model/filter/AlternativeFilter.h"
#include "model/filter/BaseFilter.h"
#include "model/filter/ExclusiveFilter.h"
#include "model/filter/Filter.h"
#include "model/filter/GridFilter.h"
#include "model/filter/ImpossibleFilter.h"
#include "model/filter/LineFilter.h"
#include "model/filter/MatrixFilter.h"
#include "text/LocalizedString.h"

namespace {

const float kSeconds = 2;
// Bounds the loop in explain() even if the filters keep reporting moves.
const int kMaxPasses = 800;

// Easiest first; a trial only when nothing else moves.
Filter* explanationPipeline() {
    Filter* f = Filter::create();
    f->addFilter(BaseFilter::create(1));
    f->addFilter(LineFilter::create(2));
    f->addFilter(GridFilter::create(3));
    f->addFilter(ExclusiveFilter::create(2, 4));
    f->addFilter(MatrixFilter::create(5));
    f->addFilter(ExclusiveFilter::create(3, 6));
    f->addFilter(ImpossibleFilter::create(7, 81, 2));
    return f;
}

// Translates a filter's type string into the technique shown to the player. The trial type is
// matched by its first three letters only, so text may follow them.
HintReason::Technique techniqueOf(const std::string& type) {
    if (type == "---" || type == "000") return HintReason::kLockedCandidates;
    if (type == "XXX") return HintReason::kSubset;
    if (type == "MMM") return HintReason::kXWing;
    if (type.rfind("EEE", 0) == 0) return HintReason::kTrial;
    return HintReason::kUnknown;
}

bool candidate(Sudoku* board, int digit, int row, int column) {
    return board->getData()[row][column] == 0 && board->getAlternativeData()[row][column][digit] != 0;
}

// Whether digit has no other place than (row, column) in the unit, or the cell no other digit.
bool single(Sudoku* board, HintReason& reason) {
    const int d = reason.digit, row = reason.row, column = reason.column;
    if (!candidate(board, d, row, column)) return false;
    // Entry 0 is read as the number of digits still possible in the cell. As digit is known to be
    // one of them, a 1 means it is the only one.
    if (board->getAlternativeData()[row][column][0] == 1) {
        reason.unit = HintReason::kCell;
        return true;
    }
    // The first unit that fits is reported, so a digit single in both its box and its row is
    // explained by the box.
    const HintReason::Unit order[] = {HintReason::kBox, HintReason::kRow, HintReason::kColumn};
    for (HintReason::Unit unit : order) {
        int others = 0;
        for (int k = 0; k < 9; ++k) {
            // k walks the nine cells of the unit. For the box around row 4, column 7, k = 5 gives
            // row 3 + 1 = 4 and column 6 + 2 = 8.
            int r = unit == HintReason::kRow ? row : unit == HintReason::kColumn ? k : row / 3 * 3 + k / 3;
            int c = unit == HintReason::kRow      ? k
                    : unit == HintReason::kColumn ? column
                                                  : column / 3 * 3 + k % 3;
            if ((r != row || c != column) && candidate(board, d, r, c)) ++others;
        }
        if (others == 0) {
            reason.unit = unit;
            return true;
        }
    }
    return false;
}

}  // namespace

// Boxes count from 0 along the stored rows, so row 4, column 7 lies in box 3 + 2 = 5. A cell
// reason has no unit number and gives 0.
int HintReason::unitIndex() const {
    switch (unit) {
        case kRow:
            return row;
        case kColumn:
            return column;
        case kBox:
            return row / 3 * 3 + column / 3;
        default:
            return 0;
    }
}

// Lesson levels count from 0, with -1 for no lesson. Level 3 is skipped because no technique here
// maps to it.
int HintReason::tipsLevel() const {
    switch (technique) {
        case kNakedSingle:
            return 0;
        case kHiddenSingle:
            return 1;
        case kLockedCandidates:
            return 2;
        case kSubset:
            return 4;
        case kXWing:
            return 5;
        case kTrial:
            return 6;
        default:
            return -1;
    }
}

HintReason HintExplainer::explain(int** grid, int row, int column, int digit) {
    HintReason reason;
    reason.digit = digit;
    reason.row = row;
    reason.column = column;
    // A null grid, a digit outside 1..9 or a filled cell yields a reason without a technique, for
    // which notice() returns "". The row and column are used as indexes straight away, so the
    // caller must keep them within 0..8.
    if (!grid || digit < 1 || digit > 9 || grid[row][column] != 0) return reason;
    gv::AutoreleaseScope scope;
    Sudoku* board = Sudoku::createWithOnlyData(grid, 0);
    board->setFilter(explanationPipeline());
    board->setTimeout(kSeconds);
    board->updateBeginTime();
    HintReason::Technique hardest = HintReason::kUnknown;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        // Tested before any filter runs, so a digit that is single from the start is found on pass
        // 0 with hardest still kUnknown and is named a naked or hidden single.
        if (board->getState() == Sudoku::STATE_READY && single(board, reason)) {
            if (hardest == HintReason::kUnknown)
                reason.technique =
                    reason.unit == HintReason::kCell ? HintReason::kNakedSingle : HintReason::kHiddenSingle;
            else
                reason.technique = hardest;
            return reason;
        }
        // Eliminations only: other cells are never filled, so the reason is about this cell now.
        AlternativeFilter* moved = board->getFilter()->filter(board, 162);
        // Nothing more can be eliminated or the board is finished, and the digit was not single:
        // the result is kUnknown.
        if (!moved || board->finished()) break;
        HintReason::Technique used = techniqueOf(moved->getType());
        // The comparison needs the enum to run from easy to hard. Moves of type "---", "XXX" and
        // "---" again leave kSubset as the answer, even if some of them did not touch this cell.
        if (used > hardest) hardest = used;
    }
    reason.technique = HintReason::kUnknown;
    return reason;
}

std::string HintExplainer::notice(const HintReason& reason, bool lessonOpen) {
    // Indexed by the technique's enum value, so the order must match the enum; the empty first
    // entry is for kUnknown, which returns before it is used.
    static const char* const techniqueKeys[] = {
        "", "HintNakedSingle", "HintHiddenSingle", "HintLocked", "HintSubset", "HintXWing", "HintTrial"};
    if (reason.technique == HintReason::kUnknown) return "";
    // The board shows row 0 at the bottom; players count rows from the top and boxes in reading order.
    const int shownRow = 9 - reason.row;
    const int shownColumn = reason.column + 1;
    const int box = reason.row / 3 * 3 + reason.column / 3;
    // Flips the rows of boxes: row 0, column 0 is box 0 and is shown as 2 * 3 + 0 + 1 = 7, the
    // bottom left; row 8, column 8 is box 8 and is shown as 3, the top right.
    const int shownBox = (2 - box / 3) * 3 + box % 3 + 1;
    std::string where;
    // The dictionary texts are used as formats, so each translation must take the same numbers in
    // the same order: digit, row and column for a cell, digit and one unit number for the others.
    switch (reason.unit) {
        case HintReason::kCell:
            where = gv::format(localizedString("HintWhereCell").c_str(), reason.digit, shownRow, shownColumn);
            break;
        case HintReason::kRow:
            where = gv::format(localizedString("HintWhereRow").c_str(), reason.digit, shownRow);
            break;
        case HintReason::kColumn:
            where = gv::format(localizedString("HintWhereColumn").c_str(), reason.digit, shownColumn);
            break;
        case HintReason::kBox:
            where = gv::format(localizedString("HintWhereBox").c_str(), reason.digit, shownBox);
            break;
    }
    std::string text = gv::format(localizedString("HintReason").c_str(),
                                  localizedString(techniqueKeys[reason.technique]).c_str(), where.c_str());
    const int level = reason.tipsLevel();
    // Lessons are numbered from 1 for the player, so level 6, the trial, is shown as 7 and named
    // by "TipsNameLevel7".
    if (lessonOpen && level >= 0)
        text += gv::format(localizedString("HintLesson").c_str(), level + 1,
                           localizedString(gv::format("TipsNameLevel%d", level + 1)).c_str());
    return text;
}
