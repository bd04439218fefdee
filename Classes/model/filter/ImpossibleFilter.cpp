#include "model/filter/ImpossibleFilter.h"

#include <cstdlib>

#include "base/AutoreleasePool.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "model/Solution.h"
#include "model/Sudoku.h"

bool ImpossibleFilter::init(int level, int depth, int mode) {
    if (!AlternativeFilter::init(level)) return false;
    depthLimit_ = depth;
    mode_ = mode;
    currentDepth_ = 0;
    if (mode_ >= MODE_COUNTING) {
        for (int i = 0; i < 9; ++i) digitOrder_[i] = i + 1;
        return true;
    }
    // Random order: insert 1..9 one after another at a drawn position.
    int length = 0;
    for (int v = 1; v <= 9; ++v) {
        int pos = static_cast<int>(lrand48() % (length + 1));
        for (int j = length; j > pos; --j) digitOrder_[j] = digitOrder_[j - 1];
        digitOrder_[pos] = v;
        ++length;
    }
    return true;
}

std::string ImpossibleFilter::getType() const {
    return gv::format("EEE%d", depthLimit_);
}

Sudoku* ImpossibleFilter::newSudoku(Sudoku* board) {
    Sudoku* trial = Sudoku::createWithPuzzle(board);
    if (trial) trial->retain();
    return trial;
}

void ImpossibleFilter::onMultiSolution(Sudoku* board, Sudoku* trial) {
    board->setState(trial->getState());
}

namespace {
double secondsSince(const gv::TimeValue& from) {
    gv::TimeValue now = gv::Clock::systemNow();
    return static_cast<double>(now.seconds - from.seconds) +
           static_cast<double>(now.microseconds - from.microseconds) / 1e6;
}
}  // namespace

bool ImpossibleFilter::doFilter(Sudoku* board) {
    if (currentDepth_ >= depthLimit_) {
        if (mode_ <= MODE_FINDER) board->setState(Sudoku::STATE_STUCK);
        return false;
    }
    ++currentDepth_;
    Solution* solutions = board->getSolution();
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            int index = row * 9 + col;
            if (board->cells()[index] != 0) continue;
            const int* candidates = board->alternatives() + index * 10;
            int n = candidates[0];
            int completed = 0;
            for (int k = 0; k < 9 && completed < n; ++k) {
                int d = digitOrder_[k];
                if (!candidates[d]) continue;
                if (depthLimit_ <= 1 && solutions && solutions->hasExist(row, col, d)) continue;

                int outcome;  // 0 go on, 1 stop with progress, 2 stop without
                {
                    gv::AutoreleaseScope scope;
                    Sudoku* trial = newSudoku(board);
                    if (!trial) {
                        --currentDepth_;
                        return false;
                    }
                    trial->fill(row, col, d);
                    gv::TimeValue start = gv::Clock::systemNow();
                    if (mode_ >= MODE_COUNTING)
                        trial->fillAllInternal();
                    else
                        trial->findOneSolution();
                    adjustSeconds(static_cast<float>(secondsSince(start)));

                    switch (trial->getState()) {
                        case Sudoku::STATE_SOLVED: {
                            int slot = solutions ? solutions->addSolution(trial->getData()) : 2;
                            if (slot < mode_ - 1) {
                                ++completed;
                                outcome = 0;
                            } else {
                                board->setState(Sudoku::STATE_MULTI);
                                outcome = 2;
                            }
                            break;
                        }
                        case Sudoku::STATE_STUCK:
                            ++completed;
                            outcome = 0;
                            break;
                        case Sudoku::STATE_ERROR:
                            clearCell(board, row, col, d);
                            outcome = 1;
                            break;
                        case Sudoku::STATE_MULTI:
                            onMultiSolution(board, trial);
                            outcome = 2;
                            break;
                        case Sudoku::STATE_FOUND:
                        case Sudoku::STATE_TIMEOUT:
                            board->setState(trial->getState());
                            outcome = 2;
                            break;
                        default:
                            outcome = 2;
                            break;
                    }
                    trial->release();
                }
                if (outcome != 0) {
                    --currentDepth_;
                    return outcome == 1;
                }
            }
        }
    }
    --currentDepth_;
    return false;
}
