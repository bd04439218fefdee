/*
 * Finds a puzzle by level, point and index in tables of 81 ints per puzzle. load has to run first,
 * because until then gIndex is zeroed and the point and puzzle counts are 0. The range checks
 * build on one another, from puzzleData through puzzlesCount to pointsCount.
 */
#include "data/PuzzlesDB.h"

namespace {

struct RawLevelEntry {
    const PuzzlePoint* points;
    int pointCount;
};

RawLevelEntry gIndex[kRawLevelCount] = {};

}  // namespace

void PuzzlesDB::load() {
    const RawLevelEntry entries[kRawLevelCount] = {
        {gPuzzleInfoPoints0, gPuzzlesInfoPoint0Size},   {gPuzzleInfoPoints1, gPuzzlesInfoPoint1Size},
        {gPuzzleInfoPoints2, gPuzzlesInfoPoint2Size},   {gPuzzleInfoPoints3, gPuzzlesInfoPoint3Size},
        {gPuzzleInfoPoints4, gPuzzlesInfoPoint4Size},   {gPuzzleInfoPoints5, gPuzzlesInfoPoint5Size},
        {gPuzzleInfoPoints6, gPuzzlesInfoPoint6Size},   {gPuzzleInfoPoints7, gPuzzlesInfoPoint7Size},
        {gPuzzleInfoPoints8, gPuzzlesInfoPoint8Size},   {gPuzzleInfoPoints9, gPuzzlesInfoPoint9Size},
        {gPuzzleInfoPoints10, gPuzzlesInfoPoint10Size},
    };
    for (int i = 0; i < kRawLevelCount; ++i) gIndex[i] = entries[i];
}

int PuzzlesDB::levelCount() {
    return kRawLevelCount;
}

int PuzzlesDB::pointsCount(int level) {
    if (level < 0 || level >= kRawLevelCount) return 0;
    return gIndex[level].pointCount;
}

int PuzzlesDB::puzzlesCount(int level, int point) {
    // This also rejects a bad level: pointsCount then gives 0, and no point is below that.
    if (point < 0 || point >= pointsCount(level)) return 0;
    return gIndex[level].points[point].count;
}

const int* PuzzlesDB::puzzleData(int level, int point, int index) {
    if (index < 0 || index >= puzzlesCount(level, point)) return nullptr;
    // Puzzles lie end to end, so index 2 starts at int 162. The result points into the table and
    // is not a copy.
    return gIndex[level].points[point].puzzles + index * 81;
}
