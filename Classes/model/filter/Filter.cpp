/*
 * Holds solving techniques in slots indexed by level and runs them on a board in ascending level
 * order, stopping at the first one that changes it. The factories assemble fixed sets of
 * techniques, and the gradual ones also assign a difficulty to each level. The static helpers
 * below work on the candidate arrays, where each cell has ten ints: entry 0 is the number of
 * candidates and entries 1 to 9 are flags. Code that changes a flag must change entry 0 with it,
 * because an empty count is what marks a contradiction or a cell still to be filled.
 */
#include "model/filter/Filter.h"

#include <algorithm>

#include "base/MessageBox.h"
#include "model/Sudoku.h"
#include "model/filter/AlternativeFilter.h"
#include "model/filter/BaseFilter.h"
#include "model/filter/GradualTechniques.h"
#include "model/filter/GridFilter.h"
#include "model/filter/ImpossibleFilter.h"
#include "model/filter/LineFilter.h"

namespace {
const char* const kSourcePath = "jni/../../Classes/model/filter/Filter";
constexpr int kSlotStep = 100;
constexpr int kDifficultyLevels = 100;
}  // namespace

bool Filter::init() {
    slots_.assign(kSlotStep, nullptr);
    return true;
}

Filter::~Filter() {
    for (gv::Array* slot : slots_) gv::releaseAndClear(slot);
}

Filter* Filter::createWithBaseFilter() {
    Filter* filter = create();
    if (!filter) return nullptr;
    filter->addFilter(BaseFilter::create(1));
    filter->addFilter(LineFilter::create(2));
    filter->addFilter(GridFilter::create(3));
    return filter;
}

Filter* Filter::createFinder() {
    Filter* filter = createWithBaseFilter();
    if (filter) filter->addFilter(ImpossibleFilter::create(4, 3, ImpossibleFilter::MODE_FINDER));
    return filter;
}

Filter* Filter::createFastest(int depth) {
    Filter* filter = createWithBaseFilter();
    // With depth 0 or less the pipeline has only the three base techniques and makes no trials.
    if (filter && depth > 0) {
        ImpossibleFilter* trials = ImpossibleFilter::create(4, depth, ImpossibleFilter::MODE_COUNTING);
        if (trials) {
            trials->setReuseTrials(true);
            trials->setBitBoards(true);
        }
        filter->addFilter(trials);
    }
    return filter;
}

Filter* Filter::createGradualPrimer() {
    Filter* filter = create();
    if (!filter) return nullptr;
    filter->addFilter(GradualTechniques::createBase(1));
    filter->addFilter(GradualTechniques::createLine(4));
    filter->addFilter(GradualTechniques::createGrid(6));
    filter->addFilter(GradualTechniques::createExclusive(2, 7));
    filter->addFilter(GradualTechniques::createExclusive(3, 8));
    filter->addFilter(GradualTechniques::createImpossible(9, 1));
    // Indexed by level, with entry 0 unused: level 7 gets 3, level 8 gets 4 and level 9 gets 6.
    static const int kDifficulties[10] = {0, 1, 1, 1, 2, 2, 2, 3, 4, 6};
    for (int level = 1; level <= 9; ++level) filter->setDifficulty(level, kDifficulties[level]);
    filter->setBaseLevel(1);
    filter->setMediumLevel(7);
    filter->setAdvanceLevel(9);
    // Taken after the last addFilter, since each addition raises version_; a later addition makes
    // the two differ.
    filter->gradualVersion_ = filter->version_;
    return filter;
}

Filter* Filter::createGradual() {
    Filter* filter = createGradualPrimer();
    if (!filter) return nullptr;
    // Continues the primer's level 9, which has depth 1 and difficulty 6: depth 2 goes to level 10
    // with difficulty 7, and depth 81 to level 89 with difficulty 86, still inside the difficulty
    // table.
    for (int depth = 2; depth <= 81; ++depth) {
        filter->addFilter(GradualTechniques::createImpossible(depth + 8, depth));
        filter->setDifficulty(depth + 8, depth + 5);
    }
    filter->gradualVersion_ = filter->version_;
    // Must follow the loop, because setDifficulty clears this flag.
    filter->untouchedGradual_ = true;
    return filter;
}

void Filter::addFilter(AlternativeFilter* technique) {
    if (!technique) return;
    int level = technique->getLevel();
    if (level < 0) return;  // no slot below 0
    while (level >= capacity()) slots_.resize(slots_.size() + kSlotStep, nullptr);
    if (!slots_[level]) {
        // The retain is balanced by the release in the destructor.
        slots_[level] = gv::Array::create();
        slots_[level]->retain();
        // Inserted only when the slot is new, so usedLevels_ stays sorted and free of duplicates;
        // pass, level and rate rely on that order.
        usedLevels_.insert(std::upper_bound(usedLevels_.begin(), usedLevels_.end(), level), level);
    }
    // Techniques that share a level run in the order they were added.
    slots_[level]->addObject(technique);
    ++version_;
}

std::vector<AlternativeFilter*> Filter::techniques() const {
    std::vector<AlternativeFilter*> out;
    for (int level : usedLevels_)
        for (gv::Object* obj : *slots_[level]) out.push_back(static_cast<AlternativeFilter*>(obj));
    return out;
}

// Returns the technique that changed the board. nullptr means that nothing in the level range
// changed it or that the board finished without a reported change, so the caller has to look at
// the board's state to tell these apart.
AlternativeFilter* Filter::pass(Sudoku* board, int beginLevel, int maxLevel) {
    for (int level : usedLevels_) {
        if (level < beginLevel) continue;
        if (level > maxLevel) return nullptr;
        for (gv::Object* obj : *slots_[level]) {
            auto* technique = static_cast<AlternativeFilter*>(obj);
            if (technique->filter(board)) return technique;
            // A technique can finish the board and still return false, as on a timeout; the
            // remaining techniques are then not run.
            if (board->finished()) return nullptr;
        }
    }
    return nullptr;
}

AlternativeFilter* Filter::filter(Sudoku* board, int maxLevel) {
    return pass(board, 0, maxLevel);
}

AlternativeFilter* Filter::filterWithBegin(Sudoku* board, int beginLevel) {
    // addFilter keeps every used level below capacity(), so this sets no upper limit.
    return pass(board, beginLevel, capacity());
}

// The highest level with a technique that has been run since the last reset, whether or not it
// changed anything; 0 when none has.
int Filter::level() const {
    for (auto it = usedLevels_.rbegin(); it != usedLevels_.rend(); ++it) {
        for (gv::Object* obj : *slots_[*it])
            if (static_cast<AlternativeFilter*>(obj)->invokeTimes() >= 1) return *it;
    }
    return 0;
}

// The same scan as level(), plus one: a highest run level of 4 gives 5. A run at level 0 gives 1,
// which keeps it distinct from no run at all.
int Filter::rate() const {
    for (auto it = usedLevels_.rbegin(); it != usedLevels_.rend(); ++it) {
        for (gv::Object* obj : *slots_[*it])
            if (static_cast<AlternativeFilter*>(obj)->invokeTimes() >= 1) return *it + 1;
    }
    return 0;
}

void Filter::reset() {
    for (int level : usedLevels_)
        for (gv::Object* obj : *slots_[level]) static_cast<AlternativeFilter*>(obj)->reset();
}

void Filter::printStatistics() const {
    int invocations = 0;
    for (int level : usedLevels_)
        for (gv::Object* obj : *slots_[level])
            invocations += static_cast<AlternativeFilter*>(obj)->invokeTimes();
    (void)invocations;
}

void Filter::setDifficulty(int level, int difficulty) {
    // Cleared before the range check, so even a rejected call ends the untouched state.
    untouchedGradual_ = false;
    if (level < 0 || level >= kDifficultyLevels) {
        gv::assertBox(kSourcePath, "setDifficulty", 235);
        return;
    }
    if (difficulty < 1) gv::assertBox(kSourcePath, "setDifficulty", 236);
    difficulty_[level] = difficulty;
}

int Filter::difficulty(int level) const {
    if (level < 0 || level >= kDifficultyLevels) {
        gv::assertBox(kSourcePath, "difficulty", 241);
        return 0;
    }
    return difficulty_[level];
}

// nullptr for a level out of range and also for one that has no technique. The array is the
// pipeline's own, not a copy.
gv::Array* Filter::techniquesAt(int level) const {
    if (level < 0 || level >= capacity()) return nullptr;
    return slots_[level];
}

void Filter::clearAlternative(int* cell) {
    for (int k = 0; k < 10; ++k) cell[k] = 0;
}

bool Filter::clearAlternative(Sudoku* board, int row, int col, int digit, int /*level*/) {
    int index = row * 9 + col;
    // Ten ints per cell: row 2, column 3 is index 21, so its entries start at 210.
    int* a = board->alternatives() + index * 10;
    if (!a[digit]) return false;
    a[digit] = 0;
    // Losing the last candidate is a contradiction only for a blank cell; a filled cell may drop
    // to 0 without an error.
    if (--a[0] == 0 && board->cells()[index] == 0) board->setState(Sudoku::STATE_ERROR);
    return true;
}

void Filter::fillAlternatives(Sudoku* board, int row, int col) {
    // Only the marks in used matter here; the unique answer that the call returns is ignored.
    int used[10] = {0};
    getUniqueAnswer(board->getData(), row, col, used);
    updataAlternatives(board, row, col, used, 0);
}

bool Filter::updataAlternatives(Sudoku* board, int row, int col, int* used, int /*level*/) {
    int* a = board->getAlternativeData()[row][col];
    bool changed = false;
    // A non-zero count means the candidates are already set up, so digits are only taken away and
    // earlier eliminations are not undone. A count of 0 is treated as not yet filled, and every
    // digit not in used is added below. Neither path sets the board's state.
    if (a[0] != 0) {
        for (int d = 1; d <= 9; ++d) {
            if (used[d] && a[d]) {
                a[d] = 0;
                --a[0];
                changed = true;
            }
        }
        return changed;
    }
    for (int d = 1; d <= 9; ++d) {
        if (used[d]) {
            a[d] = 0;
            changed = true;
        } else if (!a[d]) {
            a[d] = 1;
            ++a[0];
        }
    }
    return changed;
}

void Filter::fillAlternative(Sudoku* board, int digit, int row, int col) {
    int* a = board->getAlternativeData()[row][col];
    // Leaving early when the digit is present keeps it from being counted twice.
    if (a[digit]) return;
    a[digit] = 1;
    ++a[0];
}

// Keeps flag and count in step like clearAlternative, but leaves the board's state alone even when
// the count reaches 0.
void Filter::clearAlternativeWithoutAction(Sudoku* board, int row, int col, int digit) {
    int* a = board->getAlternativeData()[row][col];
    if (!a[digit]) return;
    a[digit] = 0;
    --a[0];
}

// Checks that each cell's entry 0 equals its number of non-zero flags.
bool Filter::alternativesValid(int*** alternatives) {
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            int n = 0;
            for (int d = 1; d <= 9; ++d) n += alternatives[r][c][d] != 0;
            if (n != alternatives[r][c][0]) return false;
        }
    }
    return true;
}

namespace {
inline void mark(int value, int* used) {
    // Blanks and values outside 1 to 9 are skipped. used[0] counts hits, not distinct digits, so a
    // digit seen in both the row and the box adds 2.
    if (value > 0 && value <= 9) {
        used[value] = 1;
        ++used[0];
    }
}
}  // namespace

void Filter::doRowFlag(int** grid, int row, int* used) {
    for (int c = 0; c < 9; ++c) mark(grid[row][c], used);
}

void Filter::doColumnFlag(int** grid, int col, int* used) {
    for (int r = 0; r < 9; ++r) mark(grid[r][col], used);
}

void Filter::doGridFlag(int** grid, int row, int col, int* used) {
    // For row 4, column 7 the box starts at row 3, column 6, and i = 5 reaches row 4, column 8.
    for (int i = 0; i < 9; ++i) mark(grid[row / 3 * 3 + i / 3][col / 3 * 3 + i % 3], used);
}

int Filter::uniqueNumber(int* used) {
    int found = 0;
    for (int d = 1; d <= 9; ++d) {
        if (!used[d]) {
            // A second free digit ends the search, so 0 stands both for no free digit and for
            // several.
            if (found) return 0;
            found = d;
        }
    }
    return found;
}

// The marks are only added, so used must be all zero on entry. The scans include the cell itself,
// so a filled cell's own digit is marked as well.
int Filter::getUniqueAnswer(int** grid, int row, int col, int* used) {
    doRowFlag(grid, row, used);
    doColumnFlag(grid, col, used);
    doGridFlag(grid, row, col, used);
    return uniqueNumber(used);
}
