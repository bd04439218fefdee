#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/filter/AlternativeFilter.h"

class Filter;
class Solution;

// Trials: places a candidate on a trial copy of the board and solves the copy. A contradiction
// removes the candidate; completed copies are collected as solutions. Counting mode (2) checks
// uniqueness with digits 1..9 in order; finder mode (1 or less) looks for any one solution with a
// random digit order. Boards and their copies share this object, so the current depth counts the
// trials open across the whole tree.
class ImpossibleFilter : public AlternativeFilter {
  public:
    enum { MODE_FINDER = 1, MODE_COUNTING = 2 };

    static ImpossibleFilter* create(int level, int depth, int mode) {
        return gv::createObject<ImpossibleFilter>(level, depth, mode);
    }
    bool doFilter(Sudoku* board) override;
    std::string getType() const override;
    // A retained trial copy of board.
    virtual Sudoku* newSudoku(Sudoku* board);
    // The board takes the state of a trial that found several solutions.
    virtual void onMultiSolution(Sudoku* board, Sudoku* trial);
    virtual bool init(int level, int depth, int mode);
    using AlternativeFilter::init;
    ~ImpossibleFilter() override;

    // Counting mode can answer a trial it has already run on the very same board state (grid,
    // candidates, cell, digit, depth, stored solutions, pipeline) from a record instead of
    // solving the copy again: the outcome, the solutions handed to the collection and the
    // techniques' run counts are replayed as they were. Off by default; the fastest pipeline
    // turns it on.
    void setReuseTrials(bool reuse);
    bool reusesTrials() const { return reuseTrials_; }
    // Number of trials answered from a record so far.
    long reusedTrials() const { return reusedTrials_; }

    // Counting mode with digits 1..9 in the fastest preset: the board's top-level solve runs on
    // bit boards (CountingSearch), walking the same tree. Off by default; the fastest preset
    // turns it on.
    void setBitBoards(bool on) { bitBoards_ = on; }
    bool usesBitBoards() const { return bitBoards_; }

    int getMode() const { return mode_; }
    int getDepthLimit() const { return depthLimit_; }
    int getCurrentDepth() const { return currentDepth_; }
    const int* digitOrder() const { return digitOrder_; }

  private:
    using Cells = std::array<uint8_t, 81>;
    // A record's key, as bytes: per cell its digit or its candidate mask, the board's state and
    // depth (the part that stays the same during one doFilter), the cell and digit, the stored
    // solutions.
    static constexpr int kBoardBytes = 2 * 81 + 2 + 2;
    static constexpr int kKeyBytes = kBoardBytes + 3 + 2 * 81;
    using Key = std::array<uint8_t, kKeyBytes>;
    // Techniques whose run counts a record can hold; a longer pipeline is not keyed.
    static constexpr int kMaxTechniques = 8;
    // Grids the nested trials of one trial stored, distinct, in order of first storing (storing
    // a grid again changes nothing). A trial that stored more is not recorded.
    struct Added {
        Cells grids[2];
        int count = 0;
        bool overflow = false;
    };
    struct TrialRecord {
        Key key;
        uint64_t hash = 0;
        int state = 0;
        Cells grid{};  // the completed grid, for STATE_SOLVED
        Added added;
        int runs[kMaxTechniques] = {};
        int successes[kMaxTechniques] = {};
    };

    // The board's part of a key. False when the board's state cannot be keyed (values outside
    // the ranges the board keeps).
    bool boardKey(Sudoku* board, Key& key) const;
    // The solutions' part of a key.
    static void solutionsKey(Solution* solutions, Key& key);
    // The record of key, or nullptr.
    TrialRecord* findRecord(const Key& key, uint64_t hash);
    // A new record for key (records are dropped when full).
    TrialRecord& addRecord(const Key& key, uint64_t hash);
    // The techniques of the pipeline, kept while its version stays.
    void followPipeline(Filter* pipeline);
    // addSolution that also notes the grid in every trial being recorded.
    int addSolution(Solution* solutions, int** grid);
    int addSolution(Solution* solutions, const Cells& cells);

    bool reuseTrials_ = false;
    bool bitBoards_ = false;
    long reusedTrials_ = 0;
    std::vector<TrialRecord> records_;
    std::vector<int32_t> slots_;     // open addressing over records_, -1 for an empty slot
    std::vector<Added*> recording_;  // one per trial being recorded, outermost first
    std::vector<AlternativeFilter*> techniques_;
    const Filter* recordsPipeline_ = nullptr;
    int recordsVersion_ = -1;
    int** scratch_ = nullptr;

    int mode_ = MODE_COUNTING;
    int digitOrder_[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    int depthLimit_ = 0;
    int currentDepth_ = 0;
};
