#pragma once

#include <string>
#include <vector>

#include "ShellFixture.h"

class SceneSupercomputer;
class ScenePlayCustom;
class GridPanel;
class DigitalsPanel;

namespace gvtest {

// A puzzle with one solution (from hardest.txt), and that solution.
extern const char* const kHardPuzzle;
extern const char* const kHardAnswer;

// 81 digit characters ('.' or '0' blank) as a row-major flat array.
std::vector<int> cellsOf(const std::string& text);
// The 81 cells of a Grid.
std::vector<int> cellsOf(int** grid);

// The solver and custom play screens on a phone frame.
class SolverTest : public ShellTest {
  protected:
    ~SolverTest() override;
    // Saves the puzzle as the solver's typed puzzle, sets the Solver level and the balance, and
    // runs the solver screen until its board is shown.
    SceneSupercomputer* openSolver(const std::string& puzzle, int solverLevel = 0, int balance = 0);
    SceneSupercomputer* runningSolver() const;
    ScenePlayCustom* runningCustom() const;
    // Opens the pause menu and presses its solve button.
    void pressSolve(SceneSupercomputer* s);
    void tapCell(GridPanel* board, int row, int column);
    void tapDigit(DigitalsPanel* picker, int digit);
    // Runs frames until no digit is on its way (at most seconds).
    void settle(double seconds = 4);
};

}  // namespace gvtest
