/*
 * Keeps a 9x9 board with the candidates of each blank cell and solves it by placing singles,
 * turning to a filter pipeline when none is at hand. A grid enters through resetToData with its
 * candidates cleared; fillOne then alternates between the filter and tryFillOne, and each
 * placement goes through fill, which updates the neighbours' candidates, the blank count and the
 * state. That state steers the solving loops and becomes the result code in fillAll. Trial copies
 * have cells and candidates of their own but share the parent's pipeline and solution collection.
 */
#include "model/Sudoku.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "base/Log.h"
#include "base/MessageBox.h"
#include "model/CandidateMask.h"
#include "model/CountingSearch.h"
#include "model/DataUtils.h"
#include "model/Solution.h"
#include "model/filter/Filter.h"

namespace {

const char* const kSourcePath = "jni/../../Classes/model/Sudoku";

// The j-th cell of box b, flat.
inline int boxCell(int b, int j) {
    // Example: box 5, j 7 gives row 3 + 2 = 5 and column 6 + 1 = 7, so flat index 52.
    return (b / 3 * 3 + j / 3) * 9 + b % 3 * 3 + j % 3;
}

// Removes one candidate of a blank cell of the board; a blank cell left without any enters
// STATE_ERROR. Filled cells are left alone. Branch-free but for the rare contradiction.
inline void removeCandidate(Sudoku* board, const int* cells, int* alts, int index, int digit) {
    int* a = alts + index * 10;
    // The hit is 1 only for a candidate still present, so a neighbour reached through both its row
    // and its box lowers the count a[0] once, not twice. A filled cell has count 0 as well, but
    // without a hit it cannot raise the error.
    int hit = (a[digit] != 0) & (cells[index] == 0);
    a[digit] = hit ? 0 : a[digit];
    a[0] -= hit;
    if (hit & (a[0] == 0)) board->setState(Sudoku::STATE_ERROR);
}

}  // namespace

Sudoku* Sudoku::createWithOnlyData(int** grid, int trialDepth) {
    return gv::createObjectWith<Sudoku>([&](Sudoku* b) { return b->initWithOnlyData(grid, trialDepth); });
}

Sudoku* Sudoku::createWithPuzzle(Sudoku* parent) {
    return gv::createObjectWith<Sudoku>([&](Sudoku* b) { return b->initWithPuzzle(parent); });
}

Sudoku::~Sudoku() {
    gv::releaseAndClear(filter_);
    gv::releaseAndClear(solution_);
    DataUtils::destroyBoardStorage(storage_);
}

bool Sudoku::setUpStorage(bool zeroed, const gv::TimeValue* now) {
    // Storage is allocated once; on a repeated call the block stays and zeroed has no effect.
    if (!storage_) storage_ = DataUtils::createBoardStorage(zeroed, data_, sourceData_, alternativeData_);
    beginTime_ = now ? *now : gv::Clock::systemNow();
    timeout_ = 10.0f;
    state_ = STATE_NEW;
    return true;
}

bool Sudoku::init() {
    if (!setUpStorage(true)) return false;
    setSolution(Solution::create());
    setFilterType(1);
    return true;
}

bool Sudoku::initWithPuzzle(Sudoku* parent) {
    // The plain init would build a collection and a pipeline only to drop them for the
    // parent's; the storage set-up alone gives the same board.
    // copy() below overwrites all of the storage.
    if (!parent) return false;
    // Inside a batch of trials the batch's clock reading stands for now.
    Filter* pipeline = parent->getFilter();
    gv::TimeValue now = pipeline && pipeline->inTrialBatch() ? pipeline->batchNow() : gv::Clock::systemNow();
    if (!setUpStorage(false, &now)) return false;
    // With a shared collection, solutions found by a trial count together with those of its
    // parent.
    setSolution(parent->getSolution());
    setFilter(pipeline);
    copy(parent);
    const gv::TimeValue* parentBegin = parent->getBeginTime();
    // Moves the parent's deadline onto this board's later start. If the parent began 4 seconds ago
    // with a timeout of 10, since is -4 and this board gets 6, so nested trials cannot extend the
    // total time.
    double since = static_cast<double>(parentBegin->seconds - beginTime_.seconds) +
                   static_cast<double>(parentBegin->microseconds - beginTime_.microseconds) / 1e6;
    timeout_ = static_cast<float>(parent->getTimeout() + since);
    return true;
}

bool Sudoku::initWithOnlyData(int** grid, int trialDepth) {
    if (!init()) return false;
    resetToData(grid);
    if (trialDepth > 0) setFilter(Filter::createFastest(trialDepth));
    return true;
}

void Sudoku::setFilter(Filter* filter) {
    gv::assignRetained(filter_, filter);
}

void Sudoku::setSolution(Solution* solution) {
    gv::assignRetained(solution_, solution);
}

void Sudoku::setFilterType(int type) {
    switch (type) {
        case 0:
            setFilter(Filter::createFinder());
            break;
        case 1:
            setFilter(Filter::createFastest(81));
            break;
        case 2:
            setFilter(Filter::createGradual());
            break;
        case 3:
            setFilter(Filter::createGradualPrimer());
            break;
        default:
            setFilter(nullptr);
            break;
    }
}

void Sudoku::updateBeginTime() {
    beginTime_ = gv::Clock::systemNow();
}

double Sudoku::elapsedSeconds() const {
    gv::TimeValue now = gv::Clock::systemNow();
    return static_cast<double>(now.seconds - beginTime_.seconds) +
           static_cast<double>(now.microseconds - beginTime_.microseconds) / 1e6;
}

void Sudoku::resetToData(int** grid) {
    DataUtils::copyData(grid, sourceData_);
    DataUtils::copyData(grid, data_);
    blankCount_ = blankCount(data_);
    sourceBlankCount_ = blankCount(sourceData_);
    // Candidates are only cleared here, not computed. The state returns to STATE_NEW, so fillOne
    // must run the filter before it looks for singles.
    clearAlternatives();
}

void Sudoku::copy(Sudoku* other) {
    // The source grid takes the parent's current cells, not the parent's own source, so everything
    // placed so far counts as given on the copy.
    DataUtils::copyData(other->getData(), sourceData_);
    DataUtils::copyData(other->getData(), data_);
    DataUtils::copyAlternative(other->getAlternativeData(), alternativeData_);
    blankCount_ = other->getBlankCount();
    sourceBlankCount_ = blankCount_;
    state_ = other->getState();
}

// Places a digit and strikes it from the row, column and box. The digit is not compared with the
// cell's candidates, so the caller has to choose one that fits. A false result means either that
// nothing was placed or that the state is STATE_ERROR.
bool Sudoku::fill(int row, int col, int digit) {
    // Out-of-range arguments would write outside the board; they place nothing.
    if (row < 0 || row > 8 || col < 0 || col > 8 || digit < 1 || digit > 9) return false;
    int* cells = this->cells();
    int* alts = alternatives();
    int index = row * 9 + col;
    if (cells[index] != 0) return false;
    lastFilledRow_ = row;
    lastFilledColumn_ = col;
    cells[index] = digit;
    --blankCount_;
    // Filled cells must have candidate count 0: tryFillOne and validate rely on it.
    std::memset(alts + index * 10, 0, 10 * sizeof(int));
    // Flat index of the box's top left cell: row 4, column 7 gives 27 + 6 = 33, which is row 3,
    // column 6.
    int boxBase = row / 3 * 27 + col / 3 * 3;
    for (int i = 0; i < 9; ++i) {
        removeCandidate(this, cells, alts, row * 9 + i, digit);
        removeCandidate(this, cells, alts, i * 9 + col, digit);
        removeCandidate(this, cells, alts, boxBase + i / 3 * 9 + i % 3, digit);
        // On a contradiction the digit stays on the board and the remaining neighbours are not
        // updated, so the candidates are no longer complete after this return.
        if (state_ == STATE_ERROR) return false;
    }
    if (blankCount_ == 0) state_ = STATE_SOLVED;
    return true;
}

void Sudoku::fillBlank(int row, int col) {
    if (row < 0 || row > 8 || col < 0 || col > 8) return;
    if (data_[row][col] == 0) return;
    data_[row][col] = 0;
    ++blankCount_;
    std::memset(alternativeData_[row][col], 0, 10 * sizeof(int));
    // Neighbours are recomputed rather than simply given the digit back, because another cell of
    // their units may still rule it out. The emptied cell is already 0 in data_, so these passes
    // rebuild its own candidates too.
    for (int i = 0; i < 9; ++i) {
        if (data_[row][i] == 0) Filter::fillAlternatives(this, row, i);
        if (data_[i][col] == 0) Filter::fillAlternatives(this, i, col);
        int br = row / 3 * 3 + i / 3, bc = col / 3 * 3 + i % 3;
        if (data_[br][bc] == 0) Filter::fillAlternatives(this, br, bc);
    }
}

bool Sudoku::isUniqueAlternative(int row, int col) const {
    return alternativeData_[row][col][0] == 1;
}

int Sudoku::getUniqueAlternative(int row, int col) const {
    const int* a = alternativeData_[row][col];
    if (a[0] != 1) return 0;
    for (int d = 1; d <= 9; ++d)
        if (a[d]) return d;
    return 0;
}

// True when at least one of the three units has no other blank cell with this candidate. The
// cell's own candidate is not tested.
bool Sudoku::isOnlyOneAlternative(int digit, int row, int col) const {
    bool rowFree = true, colFree = true, boxFree = true;
    for (int i = 0; i < 9; ++i) {
        if (i != col && data_[row][i] == 0 && alternativeData_[row][i][digit]) rowFree = false;
        if (i != row && data_[i][col] == 0 && alternativeData_[i][col][digit]) colFree = false;
        int br = row / 3 * 3 + i / 3, bc = col / 3 * 3 + i % 3;
        if ((br != row || bc != col) && data_[br][bc] == 0 && alternativeData_[br][bc][digit])
            boxFree = false;
    }
    return rowFree || colFree || boxFree;
}

void Sudoku::clearAlternatives() {
    // 81 cells of 10 ints each: the count followed by the flags for digits 1 to 9.
    std::memset(alternatives(), 0, 810 * sizeof(int));
    state_ = STATE_NEW;
}

namespace {
// Nine different digits 1..9 among the nine values.
bool nineDifferent(const int* values[9]) {
    int seen = 0;
    for (int i = 0; i < 9; ++i) {
        int v = *values[i];
        // The range test must come before the shift. It also rejects blanks, so a unit passes only
        // when complete, and nine different values then cover all nine digits.
        if (v < 1 || v > 9 || (seen & (1 << v))) return false;
        seen |= 1 << v;
    }
    return true;
}
}  // namespace

bool Sudoku::rowValid(int** grid, int row) {
    const int* v[9];
    for (int i = 0; i < 9; ++i) v[i] = &grid[row][i];
    return nineDifferent(v);
}

bool Sudoku::columnValid(int** grid, int col) {
    const int* v[9];
    for (int i = 0; i < 9; ++i) v[i] = &grid[i][col];
    return nineDifferent(v);
}

bool Sudoku::gridValid(int** grid, int row, int col) {
    const int* v[9];
    for (int i = 0; i < 9; ++i) v[i] = &grid[row / 3 * 3 + i / 3][col / 3 * 3 + i % 3];
    return nineDifferent(v);
}

bool Sudoku::isValid(int** grid, int row, int col) {
    return rowValid(grid, row) && columnValid(grid, col) && gridValid(grid, row, col);
}

bool Sudoku::isValid() const {
    for (int i = 0; i < 9; ++i) {
        // Walks the nine boxes by their corners: i = 5 gives row 3, column 6.
        if (!rowValid(data_, i) || !columnValid(data_, i) || !gridValid(data_, i / 3 * 3, i % 3 * 3))
            return false;
    }
    return true;
}

bool Sudoku::isError() const {
    // A full board has no candidates left to inspect, so its units are checked instead. With
    // blanks left, the answer depends on computed candidates: straight after clearAlternatives any
    // blank cell reads as an error.
    if (blankCount_ == 0) return !isValid();
    const int* cells = this->cells();
    const int* alts = alternatives();
    for (int i = 0; i < 81; ++i)
        if (cells[i] == 0 && alts[i * 10] == 0) return true;
    return false;
}

bool Sudoku::givensConsistent() const {
    const int* cells = this->cells();
    unsigned used[27] = {}, repeated = 0;  // digits per row, column and box, as bits 1..9
    for (int i = 0; i < 81; ++i) {
        if (cells[i] < 0 || cells[i] > 9) return false;
        int r = i / 9, c = i % 9;
        // Dropping bit 0 makes a blank contribute nothing, so blanks never count as repeated.
        unsigned bit = (1u << cells[i]) & ~1u;
        // Rows use entries 0-8, columns 9-17 and boxes 18-26; row 4, column 7 falls in 18 + 3 + 2
        // = 23.
        unsigned* box = &used[18 + r / 3 * 3 + c / 3];
        repeated |= (used[r] | used[9 + c] | *box) & bit;
        used[r] |= bit;
        used[9 + c] |= bit;
        *box |= bit;
    }
    return repeated == 0;
}

// Cells with a single candidate go first, in row order, as they need only the stored counts; the
// scan of all units runs when there is none.
bool Sudoku::tryFillOne() {
    const int* cells = this->cells();
    const int* alts = alternatives();
    for (int i = 0; i < 81; ++i) {
        // The count first: it is 0 for every filled cell, so the cell test rarely runs.
        if (alts[i * 10] == 1 && cells[i] == 0) {
            const int* a = alts + i * 10;
            // Digit 9 needs no test: with a count of 1 and flags 1 to 8 clear, it is the one left.
            int d = 1;
            while (d < 9 && !a[d]) ++d;
            return fill(i / 9, i % 9, d);
        }
    }
    int cell[2] = {0, 0};
    int digit = findOneAlternative(cell);
    if (digit) {
        // The cell is blank and the digit in range, so it is certainly placed; a contradiction met
        // on the way shows only in the state.
        fill(cell[0], cell[1], digit);
        return true;
    }
    return false;
}

namespace {
// Cells of the 27 units in unit order: rows 0-8, columns 9-17, boxes 18-26.
struct UnitTable {
    unsigned char cell[27][9];
    UnitTable() {
        for (int i = 0; i < 9; ++i)
            for (int k = 0; k < 9; ++k) {
                cell[i][k] = static_cast<unsigned char>(i * 9 + k);
                cell[9 + i][k] = static_cast<unsigned char>(k * 9 + i);
                cell[18 + i][k] = static_cast<unsigned char>(boxCell(i, k));
            }
    }
};
const UnitTable kUnits;
}  // namespace

// Looks for a digit with just one possible cell in a unit, taking row i, column i and box i
// together for i = 0 to 8. A result of 0 means either that no unit has one or that a contradiction
// was found, in which case the state is STATE_ERROR.
int Sudoku::findOneAlternative(int* cell) {
    const int* cells = this->cells();
    // One word per cell: the candidates of a blank cell in bits 1..9, the digit of a filled cell
    // in bits 17..25, so that one pass of "seen once / seen twice" covers both.
    uint32_t words[81];
    const int* alts = alternatives();
    for (int idx = 0; idx < 81; ++idx) {
        int v = cells[idx];
        // The negated comparison is all ones for a blank cell and zero for a filled one, which
        // masks out candidates without a branch.
        words[idx] = (candidate_mask::placedBit(v) << 16) |
                     (candidate_mask::of(alts + idx * 10) & -static_cast<uint32_t>(v == 0));
    }
    for (int i = 0; i < 9; ++i) {
        unsigned error[3], single[3], events = 0;
        for (int k = 0; k < 3; ++k) {
            const unsigned char* unit = kUnits.cell[k * 9 + i];
            uint32_t seen = 0, seenTwice = 0;
            for (int j = 0; j < 9; ++j) {
                uint32_t w = words[unit[j]];
                // This must precede the update of seen, or every digit would count as its own
                // second sighting.
                seenTwice |= seen & w;
                seen |= w;
            }
            unsigned once = seen & 0xffffu, twice = seenTwice & 0xffffu;
            unsigned placedOnce = seen >> 16, placedTwice = seenTwice >> 16;
            // A digit is in error when no blank cell of the unit can take it and it is not placed
            // exactly once, which catches both a digit with nowhere to go and one placed twice. A
            // digit placed once is simply done.
            error[k] = ~once & ~(placedOnce & ~placedTwice) & 0x3feu;
            single[k] = once & ~twice;
            events |= error[k] | single[k];
        }
        if (!events) continue;
        // The lowest digit with an event decides, looking at the row, then the column, then the box.
        int d = candidate_mask::lowest(events);
        unsigned bit = 1u << d;
        for (int k = 0; k < 3; ++k) {
            // One unit cannot show both events for a digit, since an error needs no candidate and
            // a single needs one. Across units the order matters: a single in the row is returned
            // before an error in the column is seen.
            if (error[k] & bit) {
                state_ = STATE_ERROR;
                return 0;
            }
            if (single[k] & bit) {
                const unsigned char* unit = kUnits.cell[k * 9 + i];
                for (int j = 0; j < 9; ++j) {
                    if (cells[unit[j]] == 0 && (words[unit[j]] & bit)) {
                        cell[0] = unit[j] / 9;
                        cell[1] = unit[j] % 9;
                        return d;
                    }
                }
            }
        }
    }
    return 0;
}

bool Sudoku::fillOne(int maxLevel) {
    while (!finished()) {
        // Candidates are usable for singles only in STATE_READY; in other unfinished states the
        // filter has to work first. After a successful filter the loop comes back here to try
        // again.
        if (state_ == STATE_READY && tryFillOne()) return true;
        // A placement that ended in a contradiction also arrives here, so the state is tested
        // again before the filter is called.
        if (finished()) return false;
        if (!filter_ || !filter_->filter(this, maxLevel)) return false;
    }
    return false;
}

void Sudoku::fillAllInternal() {
    if (blankCount_ == 0) {
        // No placement ran on a board that arrives full, so nothing has checked it yet and its
        // units are validated here.
        state_ = isValid() ? STATE_SOLVED : STATE_ERROR;
        return;
    }
    // The default pipeline's solve on bit boards, when the board is one it stands in for.
    if (CountingSearch::fillAllInternal(this)) return;
    while (!finished()) {
        if (!fillOne(162)) {
            // No further step is possible. Two stored solutions prove the puzzle ambiguous;
            // otherwise it counts as stuck, unless the state has already reached STATE_SOLVED or a
            // later value, which is kept. This depends on the order of the state constants.
            if (solution_ && solution_->solutionsFull())
                state_ = STATE_MULTI;
            else if (state_ < STATE_SOLVED)
                state_ = STATE_STUCK;
            break;
        }
    }
}

void Sudoku::findOneSolution() {
    if (finished()) return;
    while (!finished()) {
        if (!fillOne(162)) {
            // One stored grid is enough here, whereas fillAllInternal waits for two.
            if (solution_ && solution_->solutionCount() >= 1)
                state_ = STATE_FOUND;
            else if (state_ < STATE_SOLVED)
                state_ = STATE_STUCK;
            break;
        }
    }
    if (state_ == STATE_SOLVED) {
        // The collection copies the grid, so this board may change afterwards.
        if (solution_) solution_->addSolution(data_);
        state_ = STATE_FOUND;
    }
}

int Sudoku::fillAll(float seconds) {
    timeout_ = seconds;
    updateBeginTime();
    // Repeated givens are rejected up front: singles alone could otherwise complete such a
    // grid and report it as solved.
    if (!givensConsistent()) {
        state_ = STATE_ERROR;
        return RESULT_NONE;
    }
    fillAllInternal();
    // States without a case of their own, such as STATE_STUCK, become RESULT_OTHER.
    switch (state_) {
        case STATE_SOLVED:
            return RESULT_UNIQUE;
        case STATE_ERROR:
            return RESULT_NONE;
        case STATE_MULTI:
            return RESULT_MULTI;
        case STATE_TIMEOUT:
            gv::log("%s", printSourceProgrammer().c_str());
            return RESULT_TIMEOUT;
        default:
            return RESULT_OTHER;
    }
}

int Sudoku::blankCount(int** grid) {
    int n = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) n += grid[r][c] == 0;
    return n;
}

std::string Sudoku::dataString(int** grid) {
    std::string out;
    // Eleven lines, nine rows and two separators, of 34 characters: nine cells of 3, two dividers
    // of 3 and the line break.
    out.reserve(11 * 34);
    for (int r = 0; r < 9; ++r) {
        if (r == 3 || r == 6) out += std::string(33, '-') + "\n";
        for (int c = 0; c < 9; ++c) {
            if (c == 3 || c == 6) out += " | ";
            out += grid[r][c] ? gv::format(" %d ", grid[r][c]) : std::string("   ");
        }
        out += "\n";
    }
    return out;
}

std::string Sudoku::programmerString(int** grid) {
    // The braces and trailing commas make the text usable as a C++ array initializer of 81 ints.
    std::string out = "{\n";
    for (int r = 0; r < 9; ++r) {
        out += "\t";
        for (int c = 0; c < 9; ++c) out += gv::format("%d, ", grid[r][c]);
        out += "\n";
    }
    out += "},\n";
    return out;
}

std::string Sudoku::printProgrammer(int** grid, int blanks) {
    // The heading shows the number of filled cells: 51 blanks print as 30.
    return gv::format("\n//%d\trate:\n", 81 - blanks) + programmerString(grid);
}

std::string Sudoku::printAlternative(int row, int col) const {
    const int* a = alternativeData_[row][col];
    std::string out = gv::format("(%d, %d):\t", row, col);
    int found = 0;
    for (int d = 1; d <= 9; ++d) {
        if (a[d]) {
            out += gv::format("%d\t", d);
            ++found;
        }
    }
    out += gv::format("count:%d", found);
    // The stored count has to match the flags actually set; a difference raises the assertion.
    if (found != a[0]) gv::assertBox(kSourcePath, "printAlternative", __LINE__);
    gv::log("%s", out.c_str());
    return out;
}

// Checks the bookkeeping only: flags against counts, filled cells without candidates, and both
// blank counts against their grids. Repeated digits, or candidates that clash with placed digits,
// do not make it fail.
bool Sudoku::validate() const {
    const int* cells = this->cells();
    const int* alts = alternatives();
    int blanks = 0;
    for (int i = 0; i < 81; ++i) {
        const int* a = alts + i * 10;
        if (cells[i] == 0) ++blanks;
        int n = 0;
        for (int d = 1; d <= 9; ++d) {
            // Flags must be exactly 0 or 1, because their sum is compared with the count and
            // removing a candidate lowers that count by one.
            if (a[d] != 0 && a[d] != 1) return false;
            n += a[d];
        }
        if (n != a[0]) return false;
        if (cells[i] != 0 && a[0] != 0) return false;
    }
    return blanks == blankCount_ && sourceBlankCount_ == blankCount(sourceData_);
}
