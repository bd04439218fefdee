/*
 * Supplies the steps shared by the solver and custom play tests: a sample puzzle, conversion of
 * text or a grid to 81 flat cells, opening the solver, and taps on board and picker. A harness has
 * to be started first, by openSolver() or by the test, since the taps and waits go through it.
 */
#include "SolverFixture.h"

#include "BoardTaps.h"
#include "base/SettingsStore.h"
#include "core/Director.h"
#include "model/DataUtils.h"
#include "records/PuzzlesData.h"
#include "rules/BoardFiles.h"
#include "rules/SolverRules.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/shop/SceneShop.h"
#include "scene/solver/ScenePlayCustom.h"
#include "scene/solver/SceneSupercomputer.h"

namespace gvtest {

const char* const kHardPuzzle =
    "4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........";
const char* const kHardAnswer =
    "468931527751624839392578461134756298289413675675289314846192753513867942927345186";

std::vector<int> cellsOf(const std::string& text) {
    std::vector<int> cells(81, 0);
    // Text shorter than 81 leaves the remaining cells 0, longer text is cut, and a character other
    // than 1 to 9 gives 0.
    for (size_t i = 0; i < 81 && i < text.size(); ++i)
        cells[i] = text[i] >= '1' && text[i] <= '9' ? text[i] - '0' : 0;
    return cells;
}

std::vector<int> cellsOf(int** grid) {
    std::vector<int> cells(81, 0);
    for (int i = 0; i < 81; ++i) cells[i] = grid[i / 9][i % 9];
    return cells;
}

SolverTest::~SolverTest() {
    harness.reset();
}

SceneSupercomputer* SolverTest::openSolver(const std::string& puzzle, int solverLevel, int balance) {
    start(gv::Size(360, 640));
    std::vector<int> cells = cellsOf(puzzle);
    int** grid = DataUtils::createData();
    for (int i = 0; i < 81; ++i) grid[i / 9][i % 9] = cells[i];
    // Board and level are stored before the screen is created, so that it opens with them.
    BoardFiles::saveBoard(SolverRules::kDataFile, grid);
    DataUtils::destroyData(grid);
    gv::SettingsStore::shared().setIntegerForKey("TheMasterLevel", solverLevel);
    SceneShop::load();
    // diamondChange() takes a difference: with 3 in stock and a balance of 7 it gets 4.
    SceneShop::diamondChange(balance - SceneShop::diamondCount());
    auto* s = SceneSupercomputer::create();
    harness->run(s);
    harness->advance(1);
    return s;
}

SceneSupercomputer* SolverTest::runningSolver() const {
    // Null when another kind of scene is running.
    return dynamic_cast<SceneSupercomputer*>(gv::Director::sharedDirector()->getRunningScene());
}

ScenePlayCustom* SolverTest::runningCustom() const {
    return dynamic_cast<ScenePlayCustom*>(gv::Director::sharedDirector()->getRunningScene());
}

void SolverTest::pressSolve(SceneSupercomputer* s) {
    harness->tapNode(s->getPauseItem());
    harness->advance(0.5);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(s->getMenuCover(), nullptr);
    ASSERT_NE(s->getSolveItem(), nullptr);
    harness->tapNode(s->getSolveItem());
}

void SolverTest::tapCell(GridPanel* board, int row, int column) {
    harness->tap(cellPoint(board, row, column));
}

void SolverTest::tapDigit(DigitalsPanel* p, int digit) {
    harness->tap(pickerPoint(p, digit));
}

void SolverTest::settle(double seconds) {
    // Runs for the full time given, so the caller picks one that covers its flights.
    harness->advance(seconds);
}

}  // namespace gvtest
