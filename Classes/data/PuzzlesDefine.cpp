#include "data/PuzzlesDefine.h"

namespace {
// Levels per chapter of the first chapter view.
constexpr int kLevelsPerChapter[] = {10, 10, 10, 10, 10, 10, 10};
constexpr int kChapterCount = static_cast<int>(sizeof kLevelsPerChapter / sizeof kLevelsPerChapter[0]);
}  // namespace

int PuzzlesDefine::chapterCount() {
    return kChapterCount;
}

int PuzzlesDefine::count(int chapter) {
    if (chapter < 0 || chapter >= kChapterCount) return 0;
    return kLevelsPerChapter[chapter];
}
