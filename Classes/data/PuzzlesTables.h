#pragma once

// Layout of the compiled-in puzzle tables (Classes/data/generated/PuzzlesTables.cpp, written by
// tools/catalogue). All of it is constant data.

// Puzzles stored once, in 11 raw levels of 10 points.
constexpr int kRawLevelCount = 11;
constexpr int kPointsPerRawLevel = 10;
// Both chapter views: 7 chapters of 10 levels; chapter 6 carries stored answers.
constexpr int kViewChapterCount = 7;
constexpr int kLevelsPerViewChapter = 10;
constexpr int kAnsweredChapter = 6;

// One point of a raw level: its puzzles (81 ints each, one after another) and their number.
struct PuzzlePoint {
    const int* puzzles;
    int count;
};

// A reference from a chapter view into the raw store: raw level, point, puzzle within the point.
struct PuzzleReference {
    int rawLevel;
    int point;
    int index;
};

// One level of a chapter view: its references and their number.
struct PuzzleLevel {
    const PuzzleReference* references;
    int count;
};

// One chapter of a chapter view.
struct PuzzleChapter {
    const PuzzleLevel* levels;
    int count;
};

// Raw store.
extern const PuzzlePoint gPuzzleInfoPoints0[];
extern const PuzzlePoint gPuzzleInfoPoints1[];
extern const PuzzlePoint gPuzzleInfoPoints2[];
extern const PuzzlePoint gPuzzleInfoPoints3[];
extern const PuzzlePoint gPuzzleInfoPoints4[];
extern const PuzzlePoint gPuzzleInfoPoints5[];
extern const PuzzlePoint gPuzzleInfoPoints6[];
extern const PuzzlePoint gPuzzleInfoPoints7[];
extern const PuzzlePoint gPuzzleInfoPoints8[];
extern const PuzzlePoint gPuzzleInfoPoints9[];
extern const PuzzlePoint gPuzzleInfoPoints10[];
extern const int gPuzzlesInfoPoint0Size;
extern const int gPuzzlesInfoPoint1Size;
extern const int gPuzzlesInfoPoint2Size;
extern const int gPuzzlesInfoPoint3Size;
extern const int gPuzzlesInfoPoint4Size;
extern const int gPuzzlesInfoPoint5Size;
extern const int gPuzzlesInfoPoint6Size;
extern const int gPuzzlesInfoPoint7Size;
extern const int gPuzzlesInfoPoint8Size;
extern const int gPuzzlesInfoPoint9Size;
extern const int gPuzzlesInfoPoint10Size;

// First view (classic and bonus, placed by the whole-solve rating) and second view (marathon,
// placed by the rating of the first 10 placements).
extern const PuzzleChapter gPuzzlesConverted[kViewChapterCount];
extern const PuzzleChapter gPuzzles10Converted[kViewChapterCount];

// Answers of chapter 6 per level, in reference order, 81 ints each (one table per view).
extern const int* const gPuzzleAnswer6[kLevelsPerViewChapter];
extern const int* const gPuzzle10Answer6[kLevelsPerViewChapter];
