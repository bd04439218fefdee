#pragma once

#include <cstdint>
#include <string>

#include "base/Object.h"

class RatingSudoku;
class Sudoku;

// One solving technique of a pipeline, registered under its technique level. Keeps its own
// statistics; every run goes through filter(), which also enforces the board's time limit.
class AlternativeFilter : public gv::Object {
  public:
    ~AlternativeFilter() override = default;

    virtual int getLevel() const { return level_; }
    virtual bool init(int level);
    // The technique itself: true when it changed the board.
    virtual bool doFilter(Sudoku* board) = 0;
    // A short label of the technique.
    virtual std::string getType() const = 0;
    // Removes one candidate through Filter::clearAlternative.
    virtual bool clearCell(Sudoku* board, int row, int col, int digit);
    // Removes digit from row `row` outside the columns of box `box`.
    virtual bool clearAlternativesForRow(Sudoku* board, int box, int digit, int row);
    // Removes digit from column `col` outside the rows of box `box`.
    virtual bool clearAlternativesForColumn(Sudoku* board, int box, int digit, int col);
    // Records digit as excluded from the cell at this technique's level (the rating's records).
    virtual void addExistFlagsForCell(RatingSudoku* board, int row, int col, int digit);

    // Runs doFilter with statistics and the time-limit check; false on a finished board.
    bool filter(Sudoku* board);

    float seconds() const { return seconds_; }
    void adjustSeconds(float delta) { seconds_ += delta; }
    int invokeTimes() const { return invokeTimes_; }
    int effectTimes() const { return effectTimes_; }
    // All three statistics to 0.
    void reset();
    // Adds the counts of runs that a reused trial result stands for (see ImpossibleFilter).
    void addStatistics(int invocations, int effects) {
        invokeTimes_ += invocations;
        effectTimes_ += effects;
    }

  protected:
    // The candidate masks of all 81 cells (bit d for candidate d, 0 for a filled cell): those a
    // rating step keeps when it keeps them, else derived from the int arrays.
    static void candidateMasks(Sudoku* board, uint16_t* out);

  private:
    int level_ = 0;
    float seconds_ = 0.0f;
    int invokeTimes_ = 0;
    int effectTimes_ = 0;
};
