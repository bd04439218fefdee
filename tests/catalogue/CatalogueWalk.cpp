/*
 * Resolves references from the chapter views to raw puzzles and walks a view in table order, so
 * that tests can tally and inspect what it refers to.
 */
#include "CatalogueWalk.h"

#include "data/PuzzlesDB.h"

namespace cattest {

int givensOf(const int* flat) {
    int n = 0;
    for (int i = 0; i < 81; ++i) n += flat[i] != 0;
    return n;
}

// The bounds are checked from the outside in, since a point count needs a valid level. Example:
// level 1, point 2, index 5 gives 103 + 16 + 15 + 5 = 139, where 103 is the size of level 0.
int rawOrderIndex(const PuzzleReference& ref) {
    PuzzlesDB::load();
    if (ref.rawLevel < 0 || ref.rawLevel >= PuzzlesDB::levelCount()) return -1;
    if (ref.point < 0 || ref.point >= PuzzlesDB::pointsCount(ref.rawLevel)) return -1;
    if (ref.index < 0 || ref.index >= PuzzlesDB::puzzlesCount(ref.rawLevel, ref.point)) return -1;
    int at = 0;
    for (int r = 0; r < ref.rawLevel; ++r)
        for (int p = 0; p < PuzzlesDB::pointsCount(r); ++p) at += PuzzlesDB::puzzlesCount(r, p);
    for (int p = 0; p < ref.point; ++p) at += PuzzlesDB::puzzlesCount(ref.rawLevel, p);
    return at + ref.index;
}

// Any view other than 0 selects the second table.
const PuzzleChapter* viewTable(int view) {
    return view == 0 ? gPuzzlesConverted : gPuzzles10Converted;
}

void forEachReference(int view, const std::function<void(int, int, int, const PuzzleReference&)>& f) {
    const PuzzleChapter* t = viewTable(view);
    for (int c = 0; c < kViewChapterCount; ++c)
        for (int l = 0; l < t[c].count; ++l)
            for (int k = 0; k < t[c].levels[l].count; ++k) f(c, l, k, t[c].levels[l].references[k]);
}

const int* puzzleOf(const PuzzleReference& ref) {
    PuzzlesDB::load();
    return PuzzlesDB::puzzleData(ref.rawLevel, ref.point, ref.index);
}

}  // namespace cattest
