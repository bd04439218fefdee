#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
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

    int getMode() const { return mode_; }
    int getDepthLimit() const { return depthLimit_; }
    int getCurrentDepth() const { return currentDepth_; }
    const int* digitOrder() const { return digitOrder_; }

  private:
    using Cells = std::array<uint8_t, 81>;
    struct TrialRecord {
        int state = 0;
        Cells grid{};                                 // the completed grid, for STATE_SOLVED
        std::vector<Cells> added;                     // grids the nested trials stored, in order
        std::vector<std::pair<int, int>> statistics;  // runs and successes per technique
    };

    // The part of a trial's record key that stays the same during one doFilter: the board's
    // grid, candidates and state, the depth and the pipeline. False when the board's state
    // cannot be keyed (values outside the ranges the board keeps).
    bool boardKey(Sudoku* board, Filter* pipeline, std::string& key) const;
    // Appends the stored solutions to a key.
    static void appendSolutions(Solution* solutions, std::string& key);
    // addSolution that also notes the grid in every trial being recorded.
    int addSolution(Solution* solutions, int** grid);
    int addSolution(Solution* solutions, const Cells& cells);

    bool reuseTrials_ = false;
    long reusedTrials_ = 0;
    std::unordered_map<std::string, TrialRecord> records_;
    std::vector<std::vector<Cells>*> recording_;  // one per trial being recorded, outermost first
    const Filter* recordsPipeline_ = nullptr;
    int recordsVersion_ = -1;
    int** scratch_ = nullptr;

    int mode_ = MODE_COUNTING;
    int digitOrder_[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    int depthLimit_ = 0;
    int currentDepth_ = 0;
};
