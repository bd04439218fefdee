#include "model/filter/ImpossibleFilter.h"

#include <cstdlib>
#include <cstring>

#include "base/AutoreleasePool.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "model/CandidateMask.h"
#include "model/DataUtils.h"
#include "model/Solution.h"
#include "model/Sudoku.h"
#include "model/filter/Filter.h"

namespace {

// Records kept at most; past that they are dropped and collected afresh (a few MB at most).
constexpr size_t kMaxRecords = 4096;

double secondsSince(const gv::TimeValue& from) {
    gv::TimeValue now = gv::Clock::systemNow();
    return static_cast<double>(now.seconds - from.seconds) +
           static_cast<double>(now.microseconds - from.microseconds) / 1e6;
}

template <class T>
void append(std::string& key, T value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

ImpossibleFilter::~ImpossibleFilter() {
    DataUtils::destroyData(scratch_);
}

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

void ImpossibleFilter::setReuseTrials(bool reuse) {
    reuseTrials_ = reuse;
    if (!reuse) records_.clear();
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

bool ImpossibleFilter::boardKey(Sudoku* board, Filter* pipeline, std::string& key) const {
    // Everything a counting-mode trial depends on besides its cell, digit and the stored
    // solutions. Candidates enter as bit masks, so only boards whose flags are 0/1 with
    // matching counts are keyed.
    const int* cells = board->cells();
    const int* alts = board->alternatives();
    char bytes[81 * 3];
    for (int i = 0; i < 81; ++i) {
        const int* a = alts + i * 10;
        uint16_t mask = candidate_mask::of(a);
        if (cells[i] < 0 || cells[i] > 9 || !candidate_mask::consistent(a, mask)) return false;
        bytes[i] = static_cast<char>(cells[i]);
        bytes[81 + 2 * i] = static_cast<char>(mask & 0xff);
        bytes[82 + 2 * i] = static_cast<char>(mask >> 8);
    }
    key.assign(bytes, sizeof bytes);
    append(key, static_cast<int16_t>(board->getState()));
    // Each nesting level fills a cell, so with more levels left than blank cells the limit
    // cannot be met inside the trial and the depth makes no difference.
    bool unbounded = depthLimit_ - currentDepth_ > board->getBlankCount();
    append(key, static_cast<int16_t>(unbounded ? -1 : currentDepth_));
    append(key, pipeline);
    append(key, pipeline->version());
    return true;
}

void ImpossibleFilter::appendSolutions(Solution* solutions, std::string& key) {
    int*** slots = solutions ? solutions->solutions() : nullptr;
    append(key, static_cast<int16_t>(solutions ? solutions->solutionCount() : -1));
    for (int k = 0; k < 2; ++k) {
        if (!slots || !slots[k]) continue;
        for (int i = 0; i < 81; ++i) key.push_back(static_cast<char>(slots[k][i / 9][i % 9]));
    }
}

int ImpossibleFilter::addSolution(Solution* solutions, int** grid) {
    if (!recording_.empty()) {
        Cells cells;
        for (int i = 0; i < 81; ++i) cells[i] = static_cast<uint8_t>(grid[i / 9][i % 9]);
        for (auto* frame : recording_) frame->push_back(cells);
    }
    return solutions ? solutions->addSolution(grid) : 2;
}

int ImpossibleFilter::addSolution(Solution* solutions, const Cells& cells) {
    if (!scratch_) scratch_ = DataUtils::createData();
    for (int i = 0; i < 81; ++i) scratch_[i / 9][i % 9] = cells[i];
    return addSolution(solutions, scratch_);
}

bool ImpossibleFilter::doFilter(Sudoku* board) {
    if (currentDepth_ >= depthLimit_) {
        if (mode_ <= MODE_FINDER) board->setState(Sudoku::STATE_STUCK);
        return false;
    }
    ++currentDepth_;
    Solution* solutions = board->getSolution();
    Filter* pipeline = board->getFilter();
    const bool reuse = reuseTrials_ && mode_ >= MODE_COUNTING && pipeline;
    std::vector<AlternativeFilter*> techniques;
    if (reuse) {
        if (pipeline != recordsPipeline_ || pipeline->version() != recordsVersion_) {
            records_.clear();
            recordsPipeline_ = pipeline;
            recordsVersion_ = pipeline->version();
        }
        techniques = pipeline->techniques();
    }
    // The board does not change while its trials run (a removal ends the loop), so the board's
    // part of the key is built once; the solutions part whenever the collection grows.
    std::string boardPart, solutionsPart, key;
    bool keyable = reuse && boardKey(board, pipeline, boardPart);
    int keyedCount = -2;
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

                int state;
                Cells solvedGrid{};
                const TrialRecord* record = nullptr;
                bool keyed = keyable;
                if (keyed) {
                    int count = solutions ? solutions->solutionCount() : -1;
                    if (count != keyedCount) {
                        solutionsPart.clear();
                        appendSolutions(solutions, solutionsPart);
                        keyedCount = count;
                    }
                    key = boardPart;
                    append(key, static_cast<int16_t>(index));
                    append(key, static_cast<int16_t>(d));
                    key += solutionsPart;
                    auto it = records_.find(key);
                    if (it != records_.end()) record = &it->second;
                }
                if (record) {
                    // The same trial on the same state: replay what it did.
                    ++reusedTrials_;
                    for (size_t t = 0; t < techniques.size() && t < record->statistics.size(); ++t)
                        techniques[t]->addStatistics(record->statistics[t].first,
                                                     record->statistics[t].second);
                    for (const Cells& added : record->added) addSolution(solutions, added);
                    state = record->state;
                    solvedGrid = record->grid;
                } else {
                    std::vector<std::pair<int, int>> before;
                    std::vector<Cells> added;
                    if (keyed) {
                        for (AlternativeFilter* t : techniques)
                            before.emplace_back(t->invokeTimes(), t->effectTimes());
                        recording_.push_back(&added);
                    }
                    gv::AutoreleaseScope scope;
                    Sudoku* trial = newSudoku(board);
                    if (!trial) {
                        if (keyed) recording_.pop_back();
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
                    state = trial->getState();
                    if (state == Sudoku::STATE_SOLVED)
                        for (int i = 0; i < 81; ++i)
                            solvedGrid[i] = static_cast<uint8_t>(trial->getData()[i / 9][i % 9]);
                    if (keyed) {
                        recording_.pop_back();
                        if (state == Sudoku::STATE_SOLVED || state == Sudoku::STATE_STUCK ||
                            state == Sudoku::STATE_ERROR) {
                            if (records_.size() >= kMaxRecords) records_.clear();
                            TrialRecord& r = records_[key];
                            r.state = state;
                            r.grid = solvedGrid;
                            r.added = std::move(added);
                            r.statistics.clear();
                            for (size_t t = 0; t < techniques.size(); ++t)
                                r.statistics.emplace_back(techniques[t]->invokeTimes() - before[t].first,
                                                          techniques[t]->effectTimes() - before[t].second);
                        }
                    }
                    if (state == Sudoku::STATE_MULTI) onMultiSolution(board, trial);
                    trial->release();
                }

                int outcome;  // 0 go on, 1 stop with progress, 2 stop without
                switch (state) {
                    case Sudoku::STATE_SOLVED: {
                        int slot = addSolution(solutions, solvedGrid);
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
                        outcome = 2;
                        break;  // the board took the state above
                    case Sudoku::STATE_FOUND:
                    case Sudoku::STATE_TIMEOUT:
                        board->setState(state);
                        outcome = 2;
                        break;
                    default:
                        outcome = 2;
                        break;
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
