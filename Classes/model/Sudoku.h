#pragma once

#include <string>

#include "base/Clock.h"
#include "base/Object.h"
#include "model/DataUtils.h"

class Filter;
class Solution;
class SudokuData;

// The 9x9 board: givens (source grid), the grid being filled, the candidates of every cell and
// a solving state. It places and erases digits keeping candidates consistent, finds forced
// digits, and solves within a time limit while counting solutions up to two.
class Sudoku : public gv::Object {
  public:
    enum State {
        STATE_NEW = 0,      // candidates not computed
        STATE_READY = 1,    // candidates computed, solving under way
        STATE_SOLVED = 2,   // no blank cell left
        STATE_ERROR = 3,    // contradiction
        STATE_MULTI = 4,    // two different solutions are known
        STATE_STUCK = 5,    // nothing progresses and nothing was concluded
        STATE_FOUND = 6,    // one solution found and stored (finder mode)
        STATE_TIMEOUT = 7,  // the time limit passed
    };

    // Outcomes of fillAll.
    enum Result {
        RESULT_NONE = 0,
        RESULT_UNIQUE = 1,
        RESULT_MULTI = 2,
        RESULT_OTHER = 9,
        RESULT_TIMEOUT = 10,
    };

    // The board used everywhere: default pipeline, or createFastest(trialDepth) when > 0.
    static Sudoku* createWithOnlyData(int** grid, int trialDepth);
    // A trial copy of parent sharing its pipeline, solution collection and deadline.
    static Sudoku* createWithPuzzle(Sudoku* parent);

    Sudoku() = default;
    ~Sudoku() override;

    virtual bool init();
    virtual bool initWithPuzzle(Sudoku* parent);
    virtual bool initWithOnlyData(int** grid, int trialDepth);

    virtual float getTimeout() const { return timeout_; }
    virtual void setTimeout(float seconds) { timeout_ = seconds; }
    virtual int getState() const { return state_; }
    virtual void setState(int state) { state_ = state; }
    virtual int getLastFilledRow() const { return lastFilledRow_; }
    virtual void setLastFilledRow(int row) { lastFilledRow_ = row; }
    virtual int getLastFilledColumn() const { return lastFilledColumn_; }
    virtual void setLastFilledColumn(int col) { lastFilledColumn_ = col; }
    virtual Filter* getFilter() const { return filter_; }
    // Retains the new pipeline and releases the old one.
    virtual void setFilter(Filter* filter);
    virtual Solution* getSolution() const { return solution_; }
    // Retains the new collection and releases the old one.
    virtual void setSolution(Solution* solution);
    virtual int** getData() const { return data_; }
    virtual int** getSourceData() const { return sourceData_; }
    virtual int*** getAlternativeData() const { return alternativeData_; }
    virtual int getBlankCount() const { return blankCount_; }
    virtual int getSourceBlankCount() const { return sourceBlankCount_; }
    // Loads grid as givens and current grid, recounts blanks, clears candidates (STATE_NEW).
    // The solution collection is kept.
    virtual void resetToData(int** grid);
    // Places exactly one more digit with techniques up to maxLevel; false when none can be.
    virtual bool fillOne(int maxLevel);

    // Installs a pipeline preset: 0 finder, 1 fastest(81), 2 gradual, 3 gradual primer.
    void setFilterType(int type);

    gv::TimeValue* getBeginTime() { return &beginTime_; }
    // The time limit counts from now.
    void updateBeginTime();
    // Seconds since the begin time (real time).
    double elapsedSeconds() const;
    // True once the elapsed time exceeds the timeout.
    bool timeIsUp() const { return elapsedSeconds() > timeout_; }
    bool finished() const { return state_ > STATE_READY; }
    // Takes other's current grid (as givens too), candidates, blank count and state.
    void copy(Sudoku* other);

    // Writes digit into a blank cell and removes it from the peers' candidates.
    bool fill(int row, int col, int digit);
    // Erases a cell; the erased cell regains its full candidate set, its peers are only narrowed.
    void fillBlank(int row, int col);
    bool isUniqueAlternative(int row, int col) const;
    // The cell's only candidate, or 0.
    int getUniqueAlternative(int row, int col) const;
    // True when digit is a candidate of no other cell of the row, or of the column, or of the box.
    bool isOnlyOneAlternative(int digit, int row, int col) const;
    // All candidates to zero, STATE_NEW.
    void clearAlternatives();

    static bool rowValid(int** grid, int row);
    static bool columnValid(int** grid, int col);
    // The box that holds (row, col) holds nine different digits.
    static bool gridValid(int** grid, int row, int col);
    static bool isValid(int** grid, int row, int col);
    bool isValid(int row, int col) const { return isValid(data_, row, col); }
    // The current grid is a complete solution.
    bool isValid() const;
    // Full and invalid, or some blank cell without candidates.
    bool isError() const;
    // True when no unit of the current grid repeats a digit and every cell holds 0..9.
    bool givensConsistent() const;

    // Solves to the end with the given limit; 1 unique, 0 none, 2 several, 10 timeout, 9 other.
    int fillAll(float seconds);
    void fillAllInternal();
    // Finder mode: solves until any one solution is stored (STATE_FOUND).
    void findOneSolution();
    // Places the next naked or hidden single.
    bool tryFillOne();
    // Hidden single search; cell receives (row, col). Returns the digit or 0.
    int findOneAlternative(int* cell);

    static int blankCount(int** grid);

    // Puzzle generator (SudokuGenerator.cpp).
    // A new board holding a generated puzzle (STATE_NEW): carved from a random complete grid
    // down to `givens` (more when no further digit can go), or `givens` scattered digits with
    // exactly one solution. nullptr when scattering finds none within the board's time limit.
    static Sudoku* create(int givens, bool fromSolvedGrid);
    // A new autoreleased random complete valid grid.
    static SudokuData* createSolvedPuzzle();
    // Set-up of create: init(), then the generated puzzle as givens.
    virtual bool init(int givens, bool fromSolvedGrid);
    // Removes digits that stay deducible until `target` blanks (<= 0: as many as possible).
    void generatePuzzle(int target);
    // Writes a random digit into a random blank cell if the rules allow; placed = digits so far.
    static bool addNumberWithRandom(int** grid, int placed);
    // No other cell of the row, column or box of (row, col) holds digit.
    static bool canBeNumber(int** grid, int row, int col, int digit);
    // Tries to erase one random filled cell.
    bool addBlankWithRandom();
    // Tries to erase the filled cells in row-major order until one can go.
    bool addBlankWithOrder();
    // Erases the cell when its digit stays deducible.
    bool addBlank(int row, int col);
    // True when the cell's digit can be deduced again after erasing it (the board is restored).
    bool canBeBlank(int row, int col);
    // True when the blank cell is forced to digit now or by solving on a trial copy.
    bool canBeConfirmed(int digit, int row, int col);
    // On a trial copy: solves step by step until the blank cell is decided; false on a stall.
    bool fillUntil(int digit, int row, int col);

    // Diagnostic dumps.
    static std::string dataString(int** grid);
    static std::string programmerString(int** grid);
    std::string programmerString() const { return programmerString(data_); }
    static std::string printProgrammer(int** grid, int blankCount);
    std::string printProgrammer() const { return printProgrammer(data_, blankCount_); }
    std::string printSourceProgrammer() const { return printProgrammer(sourceData_, sourceBlankCount_); }
    std::string printAlternative(int row, int col) const;
    void printData(int** /*grid*/) const {}
    void printDetail() const {}
    void printSourceDetail() const {}
    void print() const {}

    // Debug check of the invariants: blank count, candidate counts, filled cells without flags.
    bool validate() const;

    // Flat views of the contiguous storage: cell i = row * 9 + col; candidates of cell i start
    // at i * 10. Used by the techniques' inner loops.
    int* cells() const { return data_[0]; }
    int* alternatives() const { return alternativeData_[0][0]; }

  protected:
    // Allocates grids and candidates (zeroed when asked) and sets the plain fields (begin time
    // now unless given, timeout 10, STATE_NEW); no pipeline, no collection.
    bool setUpStorage(bool zeroed, const gv::TimeValue* now = nullptr);

  private:
    // Writes a finished search's grid and candidates back in one go.
    friend class CountingSearch;

    gv::TimeValue beginTime_;
    float timeout_ = 10.0f;
    int state_ = STATE_NEW;
    int lastFilledRow_ = 0;
    int lastFilledColumn_ = 0;
    Filter* filter_ = nullptr;
    Solution* solution_ = nullptr;
    DataUtils::BoardStorage* storage_ = nullptr;  // holds the three arrays below
    int** data_ = nullptr;
    int** sourceData_ = nullptr;
    int*** alternativeData_ = nullptr;
    int blankCount_ = 0;
    int sourceBlankCount_ = 0;
};
