/*
 * Tries candidates by assumption: doFilter copies the board, fills one candidate, lets the copy
 * solve itself and acts on the state it ends in. A contradiction removes the candidate, a solution
 * is collected, and several solutions or a timeout end the search. The copy may come back to the
 * same technique, so currentDepth_ limits the nesting. In counting mode finished trials can be
 * stored under a key of board, cell, digit and known solutions; on a match their statistics and
 * solutions are replayed. The records belong to one pipeline version, which followPipeline checks
 * before they are used.
 */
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
// The power of two lets a mask replace the modulo, and twice the record limit leaves at least half
// the slots empty, so probing always meets a free one.
constexpr size_t kSlots = 2 * kMaxRecords;  // a power of two

double secondsBetween(const gv::TimeValue& from, const gv::TimeValue& to) {
    return static_cast<double>(to.seconds - from.seconds) +
           static_cast<double>(to.microseconds - from.microseconds) / 1e6;
}

inline uint64_t mix(uint64_t h) {
    h ^= h >> 31;
    h *= 0x9fb21c651e98df25ull;
    h ^= h >> 29;
    return h;
}

uint64_t hashBytes(const uint8_t* bytes, size_t n) {
    uint64_t h = 0x243f6a8885a308d3ull ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        // memcpy reads the word without needing the bytes to be aligned.
        std::memcpy(&w, bytes + i, 8);
        h = mix(h ^ w);
    }
    uint64_t tail = 0;
    // Packs the remaining 0 to 7 bytes, first byte lowest. An input of 13 bytes gives one full
    // word and a tail of 5 bytes.
    for (size_t k = 0; i + k < n; ++k) tail |= static_cast<uint64_t>(bytes[i + k]) << (8 * k);
    return mix(h ^ tail);
}

// One batch of trials: the pipeline's clock reading is refreshed when it begins and ends, and
// the batch's time goes to the technique's seconds.
class TrialBatch {
  public:
    TrialBatch(Filter* pipeline, AlternativeFilter* technique)
        : pipeline_(pipeline), technique_(technique), start_(gv::Clock::systemNow()) {
        if (pipeline_) pipeline_->beginTrialBatch(start_);
    }
    // Running in the destructor ends the batch on every return path of doFilter, which keeps the
    // pipeline's batch depth balanced.
    ~TrialBatch() {
        gv::TimeValue end = gv::Clock::systemNow();
        if (pipeline_) pipeline_->endTrialBatch(end);
        technique_->adjustSeconds(static_cast<float>(secondsBetween(start_, end)));
    }
    TrialBatch(const TrialBatch&) = delete;
    TrialBatch& operator=(const TrialBatch&) = delete;

  private:
    Filter* pipeline_;
    AlternativeFilter* technique_;
    gv::TimeValue start_;
};

}  // namespace

ImpossibleFilter::~ImpossibleFilter() {
    DataUtils::destroyData(scratch_);
}

bool ImpossibleFilter::init(int level, int depth, int mode) {
    if (!AlternativeFilter::init(level)) return false;
    depthLimit_ = depth;
    mode_ = mode;
    currentDepth_ = 0;
    // Counting mode tries digits in ascending order, so its runs are repeatable; the lower modes
    // get a random order.
    if (mode_ >= MODE_COUNTING) {
        for (int i = 0; i < 9; ++i) digitOrder_[i] = i + 1;
        return true;
    }
    // Random order: insert 1..9 one after another at a drawn position.
    int length = 0;
    for (int v = 1; v <= 9; ++v) {
        // The position lies in 0..length, where length means append. With 1, 2 placed and v = 3
        // drawn at position 1, the 2 moves up and the order becomes 1, 3, 2.
        int pos = static_cast<int>(lrand48() % (length + 1));
        for (int j = length; j > pos; --j) digitOrder_[j] = digitOrder_[j - 1];
        digitOrder_[pos] = v;
        ++length;
    }
    return true;
}

void ImpossibleFilter::setReuseTrials(bool reuse) {
    reuseTrials_ = reuse;
    if (!reuse) {
        // Switching reuse off also drops what was stored; switching it on starts collecting at the
        // next doFilter.
        records_.clear();
        slots_.clear();
    }
}

std::string ImpossibleFilter::getType() const {
    return gv::format("EEE%d", depthLimit_);
}

Sudoku* ImpossibleFilter::newSudoku(Sudoku* board) {
    Sudoku* trial = Sudoku::createWithPuzzle(board);
    // The extra reference keeps the trial alive for the caller, who must release it.
    if (trial) trial->retain();
    return trial;
}

void ImpossibleFilter::onMultiSolution(Sudoku* board, Sudoku* trial) {
    board->setState(trial->getState());
}

// Returns false if a cell cannot be represented exactly; the trials then run as usual but are
// neither looked up nor stored.
bool ImpossibleFilter::boardKey(Sudoku* board, Key& key) const {
    // Everything a counting-mode trial depends on besides its cell, digit and the stored
    // solutions. Candidates enter as bit masks, so only boards whose flags are 0/1 with
    // matching counts are keyed.
    const int* cells = board->cells();
    const int* alts = board->alternatives();
    for (int i = 0; i < 81; ++i) {
        const int* a = alts + i * 10;
        uint16_t mask = candidate_mask::of(a);
        if (cells[i] < 0 || cells[i] > 9 || !candidate_mask::consistent(a, mask)) return false;
        // Candidates use bits 1..9; a filled cell is its digit with bit 15 set. (A filled cell
        // keeps no candidates, so nothing is lost.)
        unsigned word = cells[i] ? 0x8000u | static_cast<unsigned>(cells[i]) | (mask & 0x3feu) << 4 : mask;
        // The low byte comes first. A filled 7 without candidates is 0x8007, a blank cell with
        // candidates 2 and 5 is 0x0024.
        key[2 * i] = static_cast<uint8_t>(word & 0xff);
        key[2 * i + 1] = static_cast<uint8_t>(word >> 8);
    }
    int state = board->getState();
    key[162] = static_cast<uint8_t>(state & 0xff);
    key[163] = static_cast<uint8_t>((state >> 8) & 0xff);
    // Each nesting level fills a cell, so with more levels left than blank cells the limit
    // cannot be met inside the trial and the depth makes no difference.
    bool unbounded = depthLimit_ - currentDepth_ > board->getBlankCount();
    // With limit 81, depth 3 and 50 blank cells, 78 levels remain, so 0xffff is stored and the
    // record also matches at other depths where the limit is out of reach.
    int depth = unbounded ? 0xffff : currentDepth_ & 0xffff;
    key[164] = static_cast<uint8_t>(depth & 0xff);
    key[165] = static_cast<uint8_t>(depth >> 8);
    return true;
}

void ImpossibleFilter::solutionsKey(Solution* solutions, Key& key) {
    int*** slots = solutions ? solutions->solutions() : nullptr;
    // Zero means there is no collection and 1 an empty one, so the two cases get different keys.
    key[kBoardBytes + 2] = static_cast<uint8_t>(solutions ? solutions->solutionCount() + 1 : 0);
    uint8_t* out = key.data() + kBoardBytes + 3;
    // Slots without a grid are written as zeros, because key is reused and would otherwise keep
    // bytes from an earlier state.
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 81; ++i)
            out[k * 81 + i] = slots && slots[k] ? static_cast<uint8_t>(slots[k][i / 9][i % 9]) : 0;
}

ImpossibleFilter::TrialRecord* ImpossibleFilter::findRecord(const Key& key, uint64_t hash) {
    if (slots_.empty()) return nullptr;
    for (size_t i = hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
        int32_t r = slots_[i];
        // An empty slot ends the probe chain. That holds because single records are never removed,
        // just the whole table at once.
        if (r < 0) return nullptr;
        TrialRecord& record = records_[static_cast<size_t>(r)];
        // The hash is a cheap first test; the full key comparison decides, so colliding hashes
        // cannot mix up two trials.
        if (record.hash == hash && record.key == key) return &record;
    }
}

ImpossibleFilter::TrialRecord& ImpossibleFilter::addRecord(const Key& key, uint64_t hash) {
    // A known key gives back its existing record, which the caller then overwrites, so no key is
    // stored twice.
    if (TrialRecord* known = findRecord(key, hash)) return *known;
    // A full table is emptied as a whole, which makes pointers to earlier records invalid. Until
    // then the reserve below keeps records from moving as new ones are added.
    if (slots_.empty() || records_.size() >= kMaxRecords) {
        records_.clear();
        records_.reserve(kMaxRecords);  // address space only until records are written
        slots_.assign(kSlots, -1);
    }
    size_t i = hash & (kSlots - 1);
    while (slots_[i] >= 0) i = (i + 1) & (kSlots - 1);
    slots_[i] = static_cast<int32_t>(records_.size());
    records_.emplace_back();
    TrialRecord& record = records_.back();
    record.key = key;
    record.hash = hash;
    return record;
}

void ImpossibleFilter::followPipeline(Filter* pipeline) {
    // A different pipeline or a newly registered technique would shift the technique indexes that
    // runs and successes are stored under, so the records and the list are replaced together.
    if (pipeline == recordsPipeline_ && pipeline->version() == recordsVersion_) return;
    records_.clear();
    slots_.clear();
    recordsPipeline_ = pipeline;
    recordsVersion_ = pipeline->version();
    techniques_ = pipeline->techniques();
}

int ImpossibleFilter::addSolution(Solution* solutions, int** grid) {
    if (!recording_.empty()) {
        Cells cells;
        for (int i = 0; i < 81; ++i) cells[i] = static_cast<uint8_t>(grid[i / 9][i % 9]);
        // Every open recording gets the grid, since a solution found in a nested trial also
        // belongs to the trials around it. Two distinct grids fit; a third sets overflow, and that
        // trial is not stored.
        for (Added* frame : recording_) {
            bool known = false;
            for (int k = 0; k < frame->count; ++k) known = known || frame->grids[k] == cells;
            if (known) continue;
            if (frame->count < 2)
                frame->grids[frame->count++] = cells;
            else
                frame->overflow = true;
        }
    }
    // Without a collection the result is 2, the same for every solution.
    return solutions ? solutions->addSolution(grid) : 2;
}

int ImpossibleFilter::addSolution(Solution* solutions, const Cells& cells) {
    // The scratch grid is created on first use, then reused and overwritten by later calls.
    if (!scratch_) scratch_ = DataUtils::createData();
    for (int i = 0; i < 81; ++i) scratch_[i / 9][i % 9] = cells[i];
    return addSolution(solutions, scratch_);
}

bool ImpossibleFilter::doFilter(Sudoku* board) {
    // At the depth limit no trial starts. The finder and lower modes mark the board stuck, while
    // counting mode leaves its state alone.
    if (currentDepth_ >= depthLimit_) {
        if (mode_ <= MODE_FINDER) board->setState(Sudoku::STATE_STUCK);
        return false;
    }
    // Nested calls share this counter, so each return below must lower it again first.
    ++currentDepth_;
    Solution* solutions = board->getSolution();
    Filter* pipeline = board->getFilter();
    TrialBatch batch(pipeline, this);
    const bool reuse = reuseTrials_ && mode_ >= MODE_COUNTING && pipeline;
    if (reuse) followPipeline(pipeline);
    const int techniqueCount = static_cast<int>(techniques_.size());
    // The board does not change while its trials run (a removal ends the loop), so the board's
    // part of the key is built once; the solutions part whenever the collection grows.
    Key key;
    // The technique count is checked because runs and successes are kept in arrays of fixed size.
    bool keyable = reuse && techniqueCount <= kMaxTechniques && boardKey(board, key);
    const uint64_t boardHash = keyable ? hashBytes(key.data(), kBoardBytes) : 0;
    uint64_t solutionsHash = 0;
    // No real count is -2, and a missing collection gives -1, so the first keyed trial always
    // builds the solutions part.
    int keyedCount = -2;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            int index = row * 9 + col;
            if (board->cells()[index] != 0) continue;
            const int* candidates = board->alternatives() + index * 10;
            int n = candidates[0];
            int completed = 0;
            // Stops once all n candidates have been tried, without scanning the rest of the digit
            // order.
            for (int k = 0; k < 9 && completed < n; ++k) {
                int d = digitOrder_[k];
                if (!candidates[d]) continue;
                // With a depth limit of 1, a digit for which hasExist answers true gets no trial
                // and is not counted in completed.
                if (depthLimit_ <= 1 && solutions && solutions->hasExist(row, col, d)) continue;

                int state;
                Cells solvedGrid{};
                const TrialRecord* record = nullptr;
                bool keyed = keyable;
                uint64_t hash = 0;
                if (keyed) {
                    int count = solutions ? solutions->solutionCount() : -1;
                    if (count != keyedCount) {
                        solutionsKey(solutions, key);
                        solutionsHash = hashBytes(key.data() + kBoardBytes + 2, kKeyBytes - kBoardBytes - 2);
                        keyedCount = count;
                    }
                    key[kBoardBytes] = static_cast<uint8_t>(index);
                    key[kBoardBytes + 1] = static_cast<uint8_t>(d);
                    // Since d is below 16, index * 16 + d differs for every pair: cell 12 with
                    // digit 5 gives 197.
                    hash = mix(boardHash ^ mix(solutionsHash + static_cast<uint64_t>(index * 16 + d)));
                    record = findRecord(key, hash);
                }
                if (record) {
                    // The same trial on the same state: replay what it did.
                    ++reusedTrials_;
                    for (int t = 0; t < techniqueCount; ++t)
                        techniques_[static_cast<size_t>(t)]->addStatistics(record->runs[t],
                                                                           record->successes[t]);
                    // Going through addSolution also passes the grids to the enclosing recordings,
                    // just as the original run of the trial did.
                    for (int a = 0; a < record->added.count; ++a)
                        addSolution(solutions, record->added.grids[a]);
                    state = record->state;
                    solvedGrid = record->grid;
                } else {
                    int runs[kMaxTechniques], successes[kMaxTechniques];
                    Added added;
                    if (keyed) {
                        // The counters are running totals, so the trial's own share, nested runs
                        // included, is the difference taken afterwards.
                        for (int t = 0; t < techniqueCount; ++t) {
                            runs[t] = techniques_[static_cast<size_t>(t)]->invokeTimes();
                            successes[t] = techniques_[static_cast<size_t>(t)]->effectTimes();
                        }
                        // recording_ holds a pointer to a local, so it must be popped before added
                        // goes out of scope, on the early return too.
                        recording_.push_back(&added);
                    }
                    // Objects autoreleased during this trial can go when the scope ends, instead
                    // of piling up over the whole search.
                    gv::AutoreleaseScope scope;
                    Sudoku* trial = newSudoku(board);
                    if (!trial) {
                        if (keyed) recording_.pop_back();
                        --currentDepth_;
                        return false;
                    }
                    trial->fill(row, col, d);
                    if (mode_ >= MODE_COUNTING)
                        trial->fillAllInternal();
                    else
                        trial->findOneSolution();
                    state = trial->getState();
                    if (state == Sudoku::STATE_SOLVED)
                        for (int i = 0; i < 81; ++i)
                            solvedGrid[i] = static_cast<uint8_t>(trial->getData()[i / 9][i % 9]);
                    if (keyed) {
                        recording_.pop_back();
                        // Just these three results are stored. A timeout depends on the clock,
                        // which the key does not describe.
                        if ((state == Sudoku::STATE_SOLVED || state == Sudoku::STATE_STUCK ||
                             state == Sudoku::STATE_ERROR) &&
                            !added.overflow) {
                            // The key's bytes still describe this trial: nothing above changes
                            // them while it runs.
                            TrialRecord& r = addRecord(key, hash);
                            r.state = state;
                            r.grid = solvedGrid;
                            r.added = added;
                            for (int t = 0; t < techniqueCount; ++t) {
                                r.runs[t] = techniques_[static_cast<size_t>(t)]->invokeTimes() - runs[t];
                                r.successes[t] =
                                    techniques_[static_cast<size_t>(t)]->effectTimes() - successes[t];
                            }
                        }
                    }
                    // Must come before the release, because the state is read from the trial.
                    if (state == Sudoku::STATE_MULTI) onMultiSolution(board, trial);
                    trial->release();
                }
                int outcome;  // 0 go on, 1 stop with progress, 2 stop without
                switch (state) {
                    case Sudoku::STATE_SOLVED: {
                        int slot = addSolution(solutions, solvedGrid);
                        // If mode_ is 3, results 0 and 1 let the search go on and 2 ends it with
                        // STATE_MULTI.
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
                        // A stuck trial neither proves nor excludes the digit, so the candidate
                        // stays and the next one is tried.
                        ++completed;
                        outcome = 0;
                        break;
                    case Sudoku::STATE_ERROR:
                        // The assumption led to a contradiction, so the digit is removed. The
                        // board has changed, so doFilter returns true and the key built above is
                        // not used again.
                        clearCell(board, row, col, d);
                        outcome = 1;
                        break;
                    case Sudoku::STATE_MULTI:
                        outcome = 2;
                        break;  // the board took the state above
                    case Sudoku::STATE_FOUND:
                    case Sudoku::STATE_TIMEOUT:
                        // The trial's result ends the whole search, so the board takes it over and
                        // an enclosing trial sees it as its own state.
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
    // No candidate could be excluded and no result ended the search, so the pass reports no
    // progress.
    --currentDepth_;
    return false;
}
