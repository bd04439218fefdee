#pragma once

#include <vector>

#include "BoardTaps.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "core/Director.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"
#include "records/PuzzlesBonusData.h"
#include "records/PuzzlesData.h"
#include "scene/gameplay/GameplayScene.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"

namespace timedtest {

inline const char* const kSolved = gvtest::kSolvedGrid;

// The solved grid less the cells given.
inline SudokuData* fixedPuzzle(const std::vector<int>& blanks, SudokuData** answer) {
    int flat[81], solved[81];
    for (int i = 0; i < 81; ++i) flat[i] = solved[i] = kSolved[i] - '0';
    for (int i : blanks) flat[i] = 0;
    if (answer) *answer = DataUtils::convertData(solved);
    return DataUtils::convertData(flat);
}

// The first n cells of a spread of the board, one per box row and column in turn.
inline std::vector<int> spreadCells(int n) {
    std::vector<int> cells;
    for (int i = 0; i < 81 && static_cast<int>(cells.size()) < n; ++i) cells.push_back((i * 7) % 81);
    return cells;
}

class TimedTest : public gvtest::ShellTest {
  protected:
    template <class T>
    T* running() {
        return dynamic_cast<T*>(gv::Director::sharedDirector()->getRunningScene());
    }
    // Runs frames until play begins.
    void untilPlaying(GameplayScene* s) {
        for (int i = 0; i < 900 && s->isPaused(); ++i) harness->step();
        ASSERT_FALSE(s->isPaused());
    }
    void tapDigit(GameplayScene* s, int digit) {
        harness->tap(gvtest::pickerPoint(s->getDigitalsPanel(), digit));
    }
    void tapCell(GameplayScene* s, int row, int column) {
        harness->tap(gvtest::cellPoint(s->getGridPanel(), row, column));
    }
    // The answer's digit of a cell, by a tap on the picker and a tap on the cell.
    void play(GameplayScene* s, int index) {
        int row = index / 9, column = index % 9;
        tapDigit(s, s->getAnswerSudoku()->getData()[row][column]);
        tapCell(s, row, column);
    }
    void miss(GameplayScene* s, int index) {
        int right = s->getAnswerSudoku()->getData()[index / 9][index % 9];
        int wrong = 0;
        for (int d = 1; d <= 9 && !wrong; ++d)
            if (d != right && s->getDigitalsPanel()->digitalCount(d) > 0) wrong = d;
        tapDigit(s, wrong);
        tapCell(s, index / 9, index % 9);
    }
    // The blank cells of the play board, row-major.
    std::vector<int> blanksOf(GameplayScene* s) {
        std::vector<int> out;
        for (int i = 0; i < 81; ++i)
            if (s->getPlaySudoku()->getData()[i / 9][i % 9] == 0) out.push_back(i);
        return out;
    }
};

}  // namespace timedtest
