/*
 * Resolves chapter, level and index through a view's references to puzzles in the raw store, and
 * builds board objects from them. Each lookup relies on the one before it for its range check,
 * from levelCount up to data. Both picks go through data, so a puzzle is stored once however it is
 * referenced.
 */
#include "data/PuzzlesView.h"

#include <cstdlib>

#include "base/AutoreleasePool.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"

namespace {

const PuzzlePoint* const kRawLevels[kRawLevelCount] = {
    gPuzzleInfoPoints0, gPuzzleInfoPoints1, gPuzzleInfoPoints2,  gPuzzleInfoPoints3,
    gPuzzleInfoPoints4, gPuzzleInfoPoints5, gPuzzleInfoPoints6,  gPuzzleInfoPoints7,
    gPuzzleInfoPoints8, gPuzzleInfoPoints9, gPuzzleInfoPoints10,
};

// Time limit of the solve that produces the answer of a chapter 0..5 puzzle.
constexpr float kAnswerSolveSeconds = 120.0f;

}  // namespace

int PuzzlesView::levelCount(int chapter) const {
    if (chapter < 0 || chapter >= kViewChapterCount) return 0;
    return chapters_[chapter].count;
}

int PuzzlesView::puzzleCount(int chapter, int level) const {
    if (level < 0 || level >= levelCount(chapter)) return 0;
    return chapters_[chapter].levels[level].count;
}

const int* PuzzlesView::data(int chapter, int level, int index) const {
    // puzzleCount is 0 for a bad chapter or level, so this one test rejects all three arguments.
    if (index < 0 || index >= puzzleCount(chapter, level)) return nullptr;
    const PuzzleReference& ref = chapters_[chapter].levels[level].references[index];
    // A reference {2, 3, 4} gives raw level 2, point 3, starting 4 * 81 = 324 ints in.
    return kRawLevels[ref.rawLevel][ref.point].puzzles + ref.index * 81;
}

SudokuData* PuzzlesView::puzzleWithIndex(int chapter, int level, int index, SudokuData** answer) const {
    const int* flat = data(chapter, level, index);
    if (!flat) return nullptr;
    SudokuData* puzzle = DataUtils::convertData(flat);
    if (answer) {
        if (chapter == kAnsweredChapter) {
            *answer = DataUtils::convertData(answers_[level] + index * 81);
        } else {
            SudokuData* solved = nullptr;
            {
                // The solver's trial boards go with this scope; only the answer leaves it.
                gv::AutoreleaseScope scope;
                Sudoku* board = Sudoku::createWithOnlyData(puzzle->getData(), 0);
                if (board) {
                    board->fillAll(kAnswerSolveSeconds);
                    solved = SudokuData::create(board->getData());
                    // Keeps the answer alive when the scope drains; the autorelease after the
                    // scope hands this reference to the caller's pool.
                    if (solved) solved->retain();
                }
            }
            if (solved) solved->autorelease();
            *answer = solved;
        }
    }
    return puzzle;
}

SudokuData* PuzzlesView::puzzleWithRandom(int chapter, int level, SudokuData** answer) const {
    const int n = puzzleCount(chapter, level);
    if (n <= 0) return nullptr;
    // lrand48 is never negative, so the remainder lies in 0..n - 1; the check above rules out
    // dividing by zero.
    const int index = static_cast<int>(lrand48() % n);
    // Without an answer wanted, the solve is skipped altogether.
    if (!answer) return DataUtils::convertDataWithTransition(data(chapter, level, index));
    SudokuData* puzzle = puzzleWithIndex(chapter, level, index, answer);
    return DataUtils::transitionData(&puzzle, answer);
}
