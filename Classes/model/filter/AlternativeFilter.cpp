/*
 * Wraps a technique's doFilter with a finished-board check, run counters and a time limit counted
 * from the board's begin time. filter() is the way in; doFilter can remove candidates through the
 * clearing helpers, which hand this technique's level on to Filter::clearAlternative. Candidate
 * masks come from a rating step's kept copy when there is one, otherwise from the board's arrays.
 */
#include "model/filter/AlternativeFilter.h"

#include <cstring>

#include "base/Clock.h"
#include "model/CandidateMask.h"
#include "model/RatingSudoku.h"
#include "model/Sudoku.h"
#include "model/filter/Filter.h"

namespace {
double secondsBetween(const gv::TimeValue& from, const gv::TimeValue& to) {
    // The microsecond part may be negative and the sum still holds: from 1.9 s to 3.1 s gives 2 -
    // 0.8 = 1.2.
    return static_cast<double>(to.seconds - from.seconds) +
           static_cast<double>(to.microseconds - from.microseconds) / 1e6;
}
}  // namespace

bool AlternativeFilter::init(int level) {
    level_ = level;
    return true;
}

bool AlternativeFilter::clearCell(Sudoku* board, int row, int col, int digit) {
    return Filter::clearAlternative(board, row, col, digit, level_);
}

bool AlternativeFilter::clearAlternativesForRow(Sudoku* board, int box, int digit, int row) {
    bool changed = false;
    // Box 5 gives 5 % 3 * 3 = 6, so columns 6 to 8 keep the digit.
    int first = box % 3 * 3;
    for (int col = 0; col < 9; ++col) {
        if (col >= first && col < first + 3) continue;
        if (Filter::clearAlternative(board, row, col, digit, level_)) changed = true;
    }
    return changed;
}

bool AlternativeFilter::clearAlternativesForColumn(Sudoku* board, int box, int digit, int col) {
    bool changed = false;
    // Box 5 gives 5 / 3 * 3 = 3, so rows 3 to 5 keep the digit.
    int first = box / 3 * 3;
    for (int row = 0; row < 9; ++row) {
        if (row >= first && row < first + 3) continue;
        if (Filter::clearAlternative(board, row, col, digit, level_)) changed = true;
    }
    return changed;
}

bool AlternativeFilter::filter(Sudoku* board) {
    if (board->finished()) return false;
    ++invokeTimes_;
    Filter* pipeline = board->getFilter();
    if (pipeline && pipeline->inTrialBatch()) {
        // Inside a batch of trials: the batch keeps the time, this run only counts.
        bool changed = doFilter(board);
        if (changed) ++effectTimes_;
        if (!board->finished() &&
            secondsBetween(*board->getBeginTime(), pipeline->batchNow()) > board->getTimeout()) {
            // Timing out reports false even if doFilter changed the board; effectTimes_ has
            // already counted that change.
            board->setState(Sudoku::STATE_TIMEOUT);
            return false;
        }
        return changed;
    }
    gv::TimeValue start = gv::Clock::systemNow();
    bool changed = doFilter(board);
    gv::TimeValue end = gv::Clock::systemNow();
    seconds_ += static_cast<float>(secondsBetween(start, end));
    if (changed) ++effectTimes_;
    // The limit is tested only after doFilter returns, so it does not interrupt a long run. A
    // board that finished during the run keeps its state, however late.
    if (!board->finished() && secondsBetween(*board->getBeginTime(), end) > board->getTimeout()) {
        board->setState(Sudoku::STATE_TIMEOUT);
        return false;
    }
    return changed;
}

void AlternativeFilter::reset() {
    seconds_ = 0.0f;
    invokeTimes_ = 0;
    effectTimes_ = 0;
}

void AlternativeFilter::candidateMasks(Sudoku* board, uint16_t* out) {
    if (RatingSudoku* rating = RatingSudoku::of(board)) {
        if (const uint16_t* kept = rating->stepMasks()) {
            std::memcpy(out, kept, 81 * sizeof(uint16_t));
            return;
        }
    }
    candidate_mask::all(board->cells(), board->alternatives(), out);
}

void AlternativeFilter::addExistFlagsForCell(RatingSudoku* board, int row, int col, int digit) {
    board->addExistDigit(row, col, digit, level_);
}
