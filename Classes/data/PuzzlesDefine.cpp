/*
 * Guards the classic catalogue: a bad chapter or level is reported through an assertion box before
 * the call is passed on to PuzzlesDBConverted.
 */
#include "data/PuzzlesDefine.h"

#include "base/MessageBox.h"
#include "data/PuzzlesDBConverted.h"
#include "data/PuzzlesTables.h"

namespace {
// Where the level checks report from (the path and lines players' reports have always named).
const char* const kSourcePath = "jni/../../Classes/data/PuzzlesDefine";
constexpr int kRandomCheckLine = 21;
constexpr int kIndexCheckLine = 37;
}  // namespace

int PuzzlesDefine::chapterCount() {
    return kViewChapterCount;
}

int PuzzlesDefine::count(int chapter) {
    return PuzzlesDBConverted::pointsConvertedCount(chapter);
}

SudokuData* PuzzlesDefine::puzzleDataWithRandom(int chapter, int level, SudokuData** answer) {
    // Covers a bad chapter too: count(7) is 0, so even level 0 fails the test.
    if (level < 0 || level >= count(chapter)) {
        gv::assertBox(kSourcePath, "puzzleDataWithRandom", kRandomCheckLine);
        return nullptr;
    }
    // An existing level without puzzles yields nullptr quietly, with no assertion.
    if (PuzzlesDBConverted::puzzlesConvertedCount(chapter, level) <= 0) return nullptr;
    return PuzzlesDBConverted::puzzleDataConvertedWithRandom(chapter, level, answer);
}

SudokuData* PuzzlesDefine::puzzleData(int chapter, int level, int index, SudokuData** answer) {
    if (level < 0 || level >= count(chapter)) {
        gv::assertBox(kSourcePath, "puzzleData", kIndexCheckLine);
        return nullptr;
    }
    // The index is not checked here; one out of range comes back as nullptr without a report.
    return PuzzlesDBConverted::puzzleDataConvertedWithIndex(chapter, level, index, answer);
}
