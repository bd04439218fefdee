/*
 * Keeps a running game as two grids: the play grid takes a digit when a move is committed, the
 * shown grid when that digit lands. A move goes from decideTap to commit and later to land, while
 * takeGlyph and returnGlyph separately track how many of each digit are left; takeBack undoes a
 * move at either stage. The in-flight count is the number of digits in play but not yet shown.
 * Marks, shield cover and held landings sit beside the grids, and validate checks that grids and
 * counts agree.
 */
#include "rules/BoardSession.h"

#include "model/DataUtils.h"
#include "model/Sudoku.h"

namespace {
bool inBoard(int row, int column) {
    return row >= 0 && row < 9 && column >= 0 && column < 9;
}
// Also guards the indexing of remaining_, where slot 0 belongs to no digit.
bool isDigit(int digit) {
    return digit >= 1 && digit <= 9;
}
}  // namespace

BoardSession::~BoardSession() {
    release();
}

// Gives up the references taken by start and setAnswer. The pointers are nulled afterwards, so a
// second call, such as the one from the destructor, does nothing.
void BoardSession::release() {
    if (play_) play_->release();
    if (shown_) shown_->release();
    if (answer_) answer_->release();
    play_ = shown_ = answer_ = nullptr;
}

// Whatever lies outside 1..9 counts as blank. The grid and indexes are not checked here.
bool BoardSession::blank(int** grid, int row, int column) {
    return !isDigit(grid[row][column]);
}

// Null givens leave the current session untouched. Otherwise marks, cover, held landings and
// counts start over, while the answer and the selected digit carry on.
void BoardSession::start(int** givens, bool shownAtOnce) {
    if (!givens) return;
    Sudoku* play = Sudoku::createWithOnlyData(givens, 0);
    int** empty = DataUtils::createData();
    Sudoku* shown = Sudoku::createWithOnlyData(shownAtOnce ? play->getData() : empty, 0);
    DataUtils::destroyData(empty);
    // The new boards are made and retained before the old ones are released, so givens taken from
    // the old play board stay valid while the new board is built.
    play->retain();
    shown->retain();
    if (play_) play_->release();  // the answer stays for the new board
    if (shown_) shown_->release();
    play_ = play;
    shown_ = shown;
    marks_.fill(0);
    cover_.fill(false);
    held_.clear();
    remaining_.fill(9);
    remaining_[0] = 0;
    inFlight_ = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            int d = play_->getData()[r][c];
            if (!isDigit(d)) continue;
            // With 30 givens shown at once, 51 glyphs remain and nothing is in flight. Otherwise
            // all 30 start in flight with nine glyphs left of each digit, and each given has to go
            // through takeGlyph and land.
            if (shownAtOnce)
                --remaining_[static_cast<size_t>(d)];
            else
                ++inFlight_;
        }
}

// Null forgets the answer, after which answerAt gives 0 everywhere.
void BoardSession::setAnswer(int** answer) {
    if (answer_) answer_->release();
    answer_ = nullptr;
    if (!answer) return;
    answer_ = Sudoku::createWithOnlyData(answer, 0);
    answer_->retain();
}

int BoardSession::played(int row, int column) const {
    return play_ && inBoard(row, column) ? play_->getData()[row][column] : 0;
}

int BoardSession::shownAt(int row, int column) const {
    return shown_ && inBoard(row, column) ? shown_->getData()[row][column] : 0;
}

int BoardSession::answerAt(int row, int column) const {
    return answer_ && inBoard(row, column) ? answer_->getData()[row][column] : 0;
}

// Judged by the source grid, not by the digit now in play, so a digit the player entered is not a
// given.
bool BoardSession::isGiven(int row, int column) const {
    return play_ && inBoard(row, column) && isDigit(play_->getSourceData()[row][column]);
}

BoardSession::Cells BoardSession::playCells() const {
    Cells cells{};
    for (int i = 0; i < 81; ++i) cells[static_cast<size_t>(i)] = played(i / 9, i % 9);
    return cells;
}

int BoardSession::blanksOnPlay() const {
    // Without a board the count is 81, so a missing board cannot pass for a finished one.
    return play_ ? Sudoku::blankCount(play_->getData()) : 81;
}

int BoardSession::blanksOnShown() const {
    return shown_ ? Sudoku::blankCount(shown_->getData()) : 81;
}

// False means nothing changed, either because the digit is out of range or because it is already
// selected. 0 is accepted.
bool BoardSession::select(int digit) {
    if (digit < 0 || digit > 9 || digit == selected_) return false;
    selected_ = digit;
    return true;
}

int BoardSession::remaining(int digit) const {
    return isDigit(digit) ? remaining_[static_cast<size_t>(digit)] : 0;
}

int BoardSession::nextWithGlyphs() const {
    for (int step = 1; step <= 9; ++step) {
        // Starts after the selected digit and wraps round: from 7 it tries 8, 9, 1 and so on, with
        // 7 itself last. From 0 it tries 1 to 9 in order.
        int d = (selected_ + step - 1) % 9 + 1;
        if (remaining(d) > 0) return d;
    }
    return 0;
}

// Decides without changing anything. It looks at the shown grid, so a cell whose digit is still in
// flight counts as blank here; canCommit, which reads the play grid, refuses a second digit there.
BoardSession::TapDecision BoardSession::decideTap(int row, int column) const {
    if (!shown_ || !inBoard(row, column) || !takesMoves()) return {};
    int placed = shownAt(row, column);
    if (isDigit(placed)) return {remaining(placed) >= 1 ? Tap::SelectPlaced : Tap::Nothing, placed};
    if (shielded(row, column) && Shield::stopsTap(digitMode_, hasMark(selected_, row, column)))
        return {Tap::Shielded, selected_};
    return {digitMode_ ? Tap::PlaceDigit : Tap::ToggleMark, selected_};
}

bool BoardSession::canCommit(int digit, int row, int column) const {
    return play_ && isDigit(digit) && inBoard(row, column) && blank(play_->getData(), row, column) &&
           takesMoves();
}

// Changes the play grid alone. The glyph count is left to takeGlyph, and the shown grid waits for
// land.
bool BoardSession::commit(int digit, int row, int column) {
    if (!canCommit(digit, row, column)) return false;
    play_->fill(row, column, digit);
    ++inFlight_;
    return true;
}

bool BoardSession::takeGlyph(int digit) {
    if (remaining(digit) <= 0) return false;
    --remaining_[static_cast<size_t>(digit)];
    return true;
}

void BoardSession::returnGlyph(int digit) {
    // The cap at 9 keeps an extra return from pushing a digit above its full supply.
    if (isDigit(digit) && remaining_[static_cast<size_t>(digit)] < 9)
        ++remaining_[static_cast<size_t>(digit)];
}

// Moves a committed digit to the shown grid and reports what that completed. A cell with no digit
// in play, or one already shown, changes nothing, so landing twice is harmless.
BoardSession::Landing BoardSession::land(int row, int column, bool clearMarks) {
    Landing out;
    if (!play_ || !inBoard(row, column)) return out;
    int d = played(row, column);
    if (!isDigit(d) || isDigit(shownAt(row, column))) return out;
    out.digit = d;
    if (clearMarks) {
        clearMarksAround(row, column, d);
        out.marksCleared = true;
    }
    // The cell loses its own marks for all nine digits even when clearMarks is false; that flag
    // governs the landed digit's marks in the row, column and box.
    for (int k = 1; k <= 9; ++k) setMark(k, row, column, false);
    shown_->fill(row, column, d);
    if (inFlight_ > 0) --inFlight_;
    // Must follow the fill, because completionAt reads the shown grid. It builds a fresh result,
    // so marksCleared has to be copied across.
    Landing done = completionAt(row, column);
    done.marksCleared = out.marksCleared;
    return done;
}

BoardSession::Landing BoardSession::completionAt(int row, int column) const {
    Landing out;
    int d = shownAt(row, column);
    if (!isDigit(d)) return out;
    out.digit = d;
    int** shown = shown_->getData();
    out.boardFull = Sudoku::blankCount(shown) == 0;
    // A full board is reported alone, leaving the row, column, box and digit flags unset.
    if (out.boardFull) return out;
    out.rowFull = out.columnFull = out.boxFull = true;
    // Integer division finds the box's top-left cell: row 7, column 4 gives 6 and 3.
    int boxRow = row / 3 * 3, boxColumn = column / 3 * 3;
    for (int i = 0; i < 9; ++i) {
        out.rowFull = out.rowFull && !blank(shown, row, i);
        out.columnFull = out.columnFull && !blank(shown, i, column);
        out.boxFull = out.boxFull && !blank(shown, boxRow + i / 3, boxColumn + i % 3);
    }
    // No glyphs left is not enough, since the last one may be taken but not landed; then eight
    // instances are shown and the digit is not yet complete.
    if (remaining(d) == 0) {
        int instances = 0;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) instances += shown[r][c] == d ? 1 : 0;
        out.digitComplete = instances == 9;
    }
    return out;
}

bool BoardSession::takeBack(int row, int column, bool givensToo) {
    if (!play_ || !inBoard(row, column) || (isGiven(row, column) && !givensToo)) return false;
    int d = played(row, column);
    if (!isDigit(d)) return false;
    // Has to be tested before the grids change: a digit in play but not shown is still in flight,
    // and its count must drop with it.
    if (!isDigit(shownAt(row, column)) && inFlight_ > 0) --inFlight_;
    play_->fillBlank(row, column);
    if (isDigit(shownAt(row, column))) shown_->fillBlank(row, column);
    returnGlyph(d);
    return true;
}

// A cell already held is not added again, so it comes back once from takeHeldLandings.
void BoardSession::holdLanding(int row, int column) {
    if (!inBoard(row, column)) return;
    for (const Cell& c : held_)
        if (c.row == row && c.column == column) return;
    held_.push_back({row, column});
}

std::vector<BoardSession::Cell> BoardSession::takeHeldLandings() {
    std::vector<Cell> out;
    // Swapping empties the list before the caller works through it, so landings held meanwhile
    // wait for the next call.
    out.swap(held_);
    return out;
}

bool BoardSession::hasMark(int digit, int row, int column) const {
    return isDigit(digit) && inBoard(row, column) && marks_[BoardFiles::markIndex(digit, row, column)] != 0;
}

// Returns the mark's new state; false also covers a bad digit or cell. Whether the cell is blank
// is not checked.
bool BoardSession::toggleMark(int digit, int row, int column) {
    if (!isDigit(digit) || !inBoard(row, column)) return false;
    bool now = !hasMark(digit, row, column);
    setMark(digit, row, column, now);
    return now;
}

void BoardSession::setMark(int digit, int row, int column, bool on) {
    if (!isDigit(digit) || !inBoard(row, column)) return;
    marks_[BoardFiles::markIndex(digit, row, column)] = on ? 1 : 0;
}

void BoardSession::clearMarksOfDigit(int digit) {
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) setMark(digit, r, c, false);
}

void BoardSession::clearAllMarks() {
    marks_.fill(0);
}

// Row, column and box overlap, so some marks are cleared more than once, without effect. The cell
// itself is included.
void BoardSession::clearMarksAround(int row, int column, int digit) {
    int boxRow = row / 3 * 3, boxColumn = column / 3 * 3;
    for (int i = 0; i < 9; ++i) {
        setMark(digit, row, i, false);
        setMark(digit, i, column, false);
        setMark(digit, boxRow + i / 3, boxColumn + i % 3, false);
    }
}

// Filters by the play grid, so marks under a digit still in flight are left out of the result,
// though marks_ keeps them until it lands.
BoardSession::Marks BoardSession::marksOnBlanks() const {
    return BoardFiles::marksOnBlanks(marks_, playCells());
}

// When the shield is not active for this level and digit, the existing cover stays as it is.
void BoardSession::updateShield(int level) {
    if (!shown_ || !Shield::isActive(level, selected_)) return;
    cover_ = Shield::cover(level, shown_->getData(), selected_);
}

void BoardSession::setShielded(int row, int column, bool on) {
    if (inBoard(row, column)) cover_[static_cast<size_t>(row * 9 + column)] = on;
}

bool BoardSession::shielded(int row, int column) const {
    return inBoard(row, column) && cover_[static_cast<size_t>(row * 9 + column)];
}

bool BoardSession::forcedAnswer(int autofillLevel, ForcedAnswerSearch::Answer& out) const {
    // Testing shown_ also covers play_, because start sets both and release clears both. The same
    // holds for the searches below.
    if (!shown_) return false;
    return ForcedAnswerSearch::search(
        autofillLevel, shown_->getData(), play_->getData(), [this](int d) { return remaining(d); }, out);
}

bool BoardSession::forcedInBox(ForcedAnswerSearch::Answer& out) const {
    return shown_ && ForcedAnswerSearch::forGrid(shown_->getData(), play_->getData(), out);
}

bool BoardSession::forcedInRow(ForcedAnswerSearch::Answer& out) const {
    return shown_ && ForcedAnswerSearch::forRow(shown_->getData(), play_->getData(), out);
}

bool BoardSession::forcedInColumn(ForcedAnswerSearch::Answer& out) const {
    return shown_ && ForcedAnswerSearch::forColumn(shown_->getData(), play_->getData(), out);
}

bool BoardSession::forcedLastDigit(ForcedAnswerSearch::Answer& out) const {
    return shown_ && ForcedAnswerSearch::forLastDigital(
                         shown_->getData(), play_->getData(), [this](int d) { return remaining(d); }, out);
}

// Every shown digit must match the play grid, and the digits in play but not shown must equal
// inFlight_. No board counts as valid.
bool BoardSession::validate() const {
    if (!play_ || !shown_) return true;
    int landed[10] = {};
    int committed = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            int s = shownAt(r, c), p = played(r, c);
            if (isDigit(s) && s != p) return false;
            if (isDigit(s)) ++landed[s];
            if (isDigit(p) && !isDigit(s)) ++committed;
        }
    if (committed != inFlight_) return false;
    for (int d = 1; d <= 9; ++d)
        if (remaining(d) + landed[d] > 9) return false;
    return true;
}
