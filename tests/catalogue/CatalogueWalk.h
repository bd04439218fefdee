#pragma once

#include <functional>

#include "data/PuzzlesTables.h"

namespace cattest {

// Number of flat row-major ints' givens.
int givensOf(const int* flat);
// Position of a raw puzzle in raw-store order (where its stored ratings are); -1 when the
// reference points outside the store.
int rawOrderIndex(const PuzzleReference& ref);
// The chapter view tables: 0 first, 1 second.
const PuzzleChapter* viewTable(int view);
// Calls f(chapter, level, index, reference) for every reference of a view, in order.
void forEachReference(int view, const std::function<void(int, int, int, const PuzzleReference&)>& f);
// The 81 ints a reference points to.
const int* puzzleOf(const PuzzleReference& ref);

}  // namespace cattest
