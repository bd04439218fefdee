/*
 * Checks how puzzles are picked from the catalogue by chapter and level, through the two converted
 * views and the front that the game calls. Random picks return a stored puzzle in disguise, turned
 * or flipped and with its digits relabelled, so the helpers search for a disguise that leads back
 * to the stored grid. Picks by index must return the stored grid unchanged. Where an answer is
 * asked for, it is checked against the puzzle that came with it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestSupport.h"
#include "base/AutoreleasePool.h"
#include "data/PuzzlesDB.h"
#include "data/PuzzlesDB10Converted.h"
#include "data/PuzzlesDBConverted.h"
#include "data/PuzzlesDefine.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"

namespace {

// The mode under which `shown` is `flat` turned and relabelled, with the same relabelling
// turning `flatAnswer` into `shownAnswer` when both are given; -1 when there is none.
int disguiseMode(const int* flat, SudokuData* shown, const int* flatAnswer = nullptr,
                 SudokuData* shownAnswer = nullptr) {
    // The first mode that fits is returned, and each mode starts with an empty relabelling, so a
    // failed try leaves nothing behind.
    for (int mode = 0; mode < 6; ++mode) {
        gv::AutoreleaseScope scope;
        SudokuData* turned = DataUtils::transformDataWithRotateOrFlip(DataUtils::convertData(flat), mode);
        SudokuData* turnedAnswer =
            flatAnswer ? DataUtils::transformDataWithRotateOrFlip(DataUtils::convertData(flatAnswer), mode)
                       : nullptr;
        // One table maps stored digits to shown ones and the other maps back; 0 means not yet
        // assigned. Both are needed to keep the relabelling one to one: if 1 became 5 and 2 also
        // met 5, the forward entry for 2 would be free, but the backward entry for 5 already holds
        // 1 and rejects it.
        int perm[10] = {0}, back[10] = {0};
        bool ok = true;
        auto match = [&](SudokuData* a, SudokuData* b) {
            for (int i = 0; i < 81 && ok; ++i) {
                const int x = a->getData()[i / 9][i % 9], y = b->getData()[i / 9][i % 9];
                // Blanks must stay blanks in the same cells, since relabelling moves only the
                // digits 1 to 9.
                if ((x == 0) != (y == 0)) ok = false;
                if (!x) continue;
                if ((perm[x] && perm[x] != y) || (back[y] && back[y] != x)) ok = false;
                perm[x] = y, back[y] = x;
            }
        };
        match(turned, shown);
        // Runs on with the tables filled by the puzzle, so an answer relabelled in a different way
        // is rejected even if it would fit on its own.
        if (turnedAnswer && shownAnswer) match(turnedAnswer, shownAnswer);
        if (ok) return mode;
    }
    return -1;
}

bool sameFlat(const int* flat, SudokuData* data) {
    for (int i = 0; i < 81; ++i)
        if (data->getData()[i / 9][i % 9] != flat[i]) return false;
    return true;
}

// The answer is a complete valid grid agreeing with every given of the puzzle.
void expectAnswers(SudokuData* puzzle, SudokuData* answer) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
    ASSERT_NE(puzzle, nullptr);
    ASSERT_NE(answer, nullptr);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            ASSERT_TRUE(Sudoku::isValid(answer->getData(), r, c)) << r << "," << c;
            const int g = puzzle->getData()[r][c];
            if (g) {
                ASSERT_EQ(answer->getData()[r][c], g) << r << "," << c;
            }
        }
}

TEST(CatalogueSelection, FrontHasSevenChaptersOfTenLevels) {
    EXPECT_EQ(PuzzlesDefine::chapterCount(), 7);
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(PuzzlesDefine::count(c), 10);
        EXPECT_EQ(PuzzlesDBConverted::pointsConvertedCount(c), 10);
        EXPECT_EQ(PuzzlesDB10Converted::pointsConvertedCount(c), 10);
    }
}

TEST(CatalogueSelection, ChapterZeroLevelZeroIsADisguisedPuzzleOfRawLevelZeroPointZero) {
    gv::AutoreleaseScope scope;
    PuzzlesDB::load();
    srand48(11);
    // The three functions share one signature, so the same checks run on both views and on the
    // front.
    SudokuData* (*picks[])(int, int, SudokuData**) = {PuzzlesDBConverted::puzzleDataConvertedWithRandom,
                                                      PuzzlesDB10Converted::puzzleDataConvertedWithRandom,
                                                      PuzzlesDefine::puzzleDataWithRandom};
    int changed = 0;
    for (auto pick : picks)
        for (int draw = 0; draw < 8; ++draw) {
            SudokuData* answer = nullptr;
            // Odd draws ask for the answer and even ones pass null, so both ways of calling are
            // covered.
            SudokuData* p = pick(0, 0, draw % 2 ? &answer : nullptr);
            ASSERT_NE(p, nullptr);
            bool found = false;
            // The pick may be any of the first ten stored puzzles of this point, so each is tried
            // until one matches.
            for (int i = 0; i < 10 && !found; ++i) {
                const int* raw = PuzzlesDB::puzzleData(0, 0, i);
                if (disguiseMode(raw, p) >= 0) {
                    found = true;
                    changed += !sameFlat(raw, p);
                }
            }
            EXPECT_TRUE(found);
            if (draw % 2) expectAnswers(p, answer);
        }
    EXPECT_GT(changed, 12);  // 24 draws: almost every one looks different from the stored puzzle
}

TEST(CatalogueSelection, ChapterSixLevelThreeIsAlwaysItsOnePuzzleWithTheStoredAnswer) {
    gv::AutoreleaseScope scope;
    // With a single puzzle in the level, every random draw has to be a disguise of index 0, which
    // is what makes the comparison with one stored grid valid.
    ASSERT_EQ(PuzzlesDBConverted::puzzlesConvertedCount(6, 3), 1);
    const int* raw = PuzzlesDBConverted::dataConvertedWithIndex(6, 3, 0);
    srand48(5);
    for (int draw = 0; draw < 6; ++draw) {
        SudokuData* answer = nullptr;
        SudokuData* p = PuzzlesDefine::puzzleDataWithRandom(6, 3, &answer);
        ASSERT_NE(p, nullptr);
        expectAnswers(p, answer);
        // The answer is the stored one, turned and relabelled in step with the puzzle.
        EXPECT_GE(disguiseMode(raw, p, gPuzzleAnswer6[3], answer), 0);
    }
    SudokuData* answer = nullptr;
    SudokuData* p = PuzzlesDefine::puzzleData(6, 3, 0, &answer);
    ASSERT_NE(p, nullptr);
    // Picked by index, the puzzle and its answer come back cell for cell as stored, with no turn
    // or relabelling.
    EXPECT_TRUE(sameFlat(raw, p));
    EXPECT_TRUE(sameFlat(gPuzzleAnswer6[3], answer));
}

TEST(CatalogueSelection, AnswersAgreeWithTheirPuzzleInEveryChapter) {
    srand48(3);
    for (int c = 0; c < 7; ++c)
        for (int l : {0, 9}) {
            gv::AutoreleaseScope scope;
            SCOPED_TRACE("chapter " + std::to_string(c) + " level " + std::to_string(l));
            SudokuData* answer = nullptr;
            // The pick sets answer, so it runs before answer is read.
            SudokuData* first = PuzzlesDBConverted::puzzleDataConvertedWithRandom(c, l, &answer);
            expectAnswers(first, answer);
            SudokuData* second = PuzzlesDB10Converted::puzzleDataConvertedWithRandom(c, l, &answer);
            expectAnswers(second, answer);
            // The highest valid index, so the pick by index is tried at the end of the level's
            // list.
            const int last = PuzzlesDBConverted::puzzlesConvertedCount(c, l) - 1;
            SudokuData* p = PuzzlesDefine::puzzleData(c, l, last, &answer);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(sameFlat(PuzzlesDBConverted::dataConvertedWithIndex(c, l, last), p));
            expectAnswers(p, answer);
        }
    // An index far past the end gives null instead of a grid.
    EXPECT_EQ(PuzzlesDBConverted::dataConvertedWithIndex(1, 0, 10000), nullptr);
}

TEST(CatalogueSelection, LevelOutsideTheChapterRaisesTheAssertionAndYieldsNothing) {
    struct Case {
        int level;
        bool random;
        const char* text;
    };
    const Case cases[] = {
        {10, true, "jni/../../Classes/data/PuzzlesDefine function:puzzleDataWithRandom line:21"},
        {-1, true, "jni/../../Classes/data/PuzzlesDefine function:puzzleDataWithRandom line:21"},
        {10, false, "jni/../../Classes/data/PuzzlesDefine function:puzzleData line:37"},
        {-1, false, "jni/../../Classes/data/PuzzlesDefine function:puzzleData line:37"},
    };
    // Levels run from 0 to 9, so -1 and 10 are the nearest values outside on either side. Each
    // case has its own recorder, which makes the count of one box apply to that call alone.
    for (const Case& k : cases) {
        gvtest::MessageBoxRecorder boxes;
        SudokuData* answer = nullptr;
        SudokuData* p = k.random ? PuzzlesDefine::puzzleDataWithRandom(0, k.level, &answer)
                                 : PuzzlesDefine::puzzleData(0, k.level, 0, &answer);
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(answer, nullptr);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].title, "Assert error");
        EXPECT_EQ(boxes.boxes()[0].text, k.text);
    }
}

}  // namespace
