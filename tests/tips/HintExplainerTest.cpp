/*
 * Checks that a hint's reason matches the logic that really forces the digit, and that its notice
 * words that reason for the player. Small boards with a known answer cover the individual
 * techniques, then a hard puzzle is played hint by hint until plain techniques run out. The last
 * test builds a reason by hand and looks only at the text made from it.
 */
#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "base/FileUtils.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "text/LocalizedString.h"
#include "tips/HintExplainer.h"
#include "tips/TipsData.h"

namespace {

// Owns the row-pointer board that the explainer takes, filled from 81 row-major cells, so flat
// index 40 becomes cells[4][4]. A null source gives an empty board. Do not copy a Grid: both
// copies would destroy the same cells.
struct Grid {
    int** cells = DataUtils::createData();
    explicit Grid(const int* flat) {
        for (int i = 0; i < 81; ++i) cells[i / 9][i % 9] = flat ? flat[i] : 0;
    }
    ~Grid() { DataUtils::destroyData(cells); }
};

// The last placement of a tips stage: its cell and digit (the selected digit for code 11).
void lastPlacement(int level, int stage, int* row, int* column, int* digit) {
    const tagTipsStage* s = TipsData::create(level)->stageAtIndex(stage);
    int selected = 0;
    // Goes through the whole list so that later placements overwrite earlier ones, each paired
    // with the digit selected most recently before it. Without such a placement the outputs keep
    // the caller's values.
    for (int i = 0; i < operationsCount(s); ++i) {
        const tagTipsOperation& op = s->operations[i];
        if (op.code == kTipsSelectDigit) selected = op.digit;
        if (op.code == kTipsPlaceSelected) *row = op.row, *column = op.column, *digit = selected;
    }
}

TEST(HintExplainerTest, NamesTheTechniqueAndUnitThatForceTheCell) {
    // The second board is the first with rows and columns swapped. In the row board (4, 8) could
    // still hold 1, 8 or 9, so it is no naked single, and 1 also fits (3, 8) and (5, 8) in its
    // box. Row 4 alone forces the 1, which leaves the explainer one right unit to name.
    int rowSingle[81] = {}, columnSingle[81] = {};
    // Row 4 holds 2 to 7 in its first six cells; the 1s in columns 6 and 7 leave (4, 8).
    const int rowDigits[] = {2, 3, 4, 5, 6, 7};
    for (int c = 0; c < 6; ++c) rowSingle[4 * 9 + c] = rowDigits[c], columnSingle[c * 9 + 4] = rowDigits[c];
    rowSingle[0 * 9 + 6] = 1, rowSingle[8 * 9 + 7] = 1;
    columnSingle[6 * 9 + 0] = 1, columnSingle[7 * 9 + 8] = 1;
    struct Case {
        const char* name;
        const int* board;
        int row, column, digit;
        HintReason::Technique technique;
        HintReason::Unit unit;
    };
    std::vector<Case> cases = {
        {"naked single", TipsData::create(0)->stageAtIndex(0)->board, 4, 3, 9, HintReason::kNakedSingle,
         HintReason::kCell},
        {"hidden single in a box", TipsData::create(1)->stageAtIndex(0)->board, 0, 0, 5,
         HintReason::kHiddenSingle, HintReason::kBox},
        {"hidden single in a row", rowSingle, 4, 8, 1, HintReason::kHiddenSingle, HintReason::kRow},
        {"hidden single in a column", columnSingle, 8, 4, 1, HintReason::kHiddenSingle, HintReason::kColumn},
    };
    // The three zeros are filled in by lastPlacement, so the target follows the lesson's own
    // script. That must happen before push_back, which stores a copy.
    Case line{"locked candidates",
              TipsData::create(2)->stageAtIndex(3)->board,
              0,
              0,
              0,
              HintReason::kLockedCandidates,
              HintReason::kBox};
    lastPlacement(2, 3, &line.row, &line.column, &line.digit);
    cases.push_back(line);
    Case pair{"a pair",        TipsData::create(4)->stageAtIndex(0)->board, 0, 0, 0, HintReason::kSubset,
              HintReason::kBox};
    lastPlacement(4, 0, &pair.row, &pair.column, &pair.digit);
    cases.push_back(pair);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid(c.board);
        HintReason reason = HintExplainer::explain(grid.cells, c.row, c.column, c.digit);
        EXPECT_EQ(reason.technique, c.technique) << c.row << "," << c.column << " digit " << c.digit;
        EXPECT_EQ(reason.unit, c.unit);
        EXPECT_EQ(reason.digit, c.digit);
    }
}

TEST(HintExplainerTest, AHardPuzzleReachesAHintThatOnlyATrialExplains) {
    const char* hard = "4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........";
    int flat[81];
    for (int i = 0; i < 81; ++i) flat[i] = hard[i] == '.' ? 0 : hard[i] - '0';
    Grid grid(flat);
    // Hint after hint as the game gives them, each explained before its digit goes in.
    bool trial = false;
    // There are 81 cells, so 81 steps are enough; the loop ends early at the first hint explained
    // by trial.
    for (int step = 0; step < 81 && !trial; ++step) {
        gv::AutoreleaseScope scope;
        // The hint is worked out on a separate Sudoku, so the grid still lacks the digit when the
        // explainer sees it. The digit is written to the grid only afterwards, ready for the next
        // step.
        Sudoku* copy = Sudoku::createWithOnlyData(grid.cells, 0);
        // If no hint can be given before a trial turns up, the final expectation fails.
        if (!copy->fillOne(162)) break;
        int row = copy->getLastFilledRow(), column = copy->getLastFilledColumn();
        int digit = copy->getData()[row][column];
        HintReason reason = HintExplainer::explain(grid.cells, row, column, digit);
        ASSERT_NE(reason.technique, HintReason::kUnknown) << "step " << step;
        trial = reason.technique == HintReason::kTrial;
        if (trial) {
            EXPECT_EQ(reason.tipsLevel(), 6);
        }
        grid.cells[row][column] = digit;
    }
    EXPECT_TRUE(trial);
}

TEST(HintExplainerTest, TheNoticeNamesTheUnitAsThePlayerSeesItAndTheLessonWhenOpen) {
    gv::FileUtils::setResourceRoot(GV_ASSETS_DIR);
    setLocalizedDictionaryFile("language/en.plist");
    HintReason reason;
    reason.technique = HintReason::kHiddenSingle;
    reason.unit = HintReason::kBox;
    // Boxes count from row 0, which is shown at the bottom. Box 1 is therefore in the lowest band
    // on screen, and counting from the top left gives 6 + 2 = 8.
    reason.digit = 7, reason.row = 1, reason.column = 4;  // box 1: the bottom middle box as shown
    std::string closed = HintExplainer::notice(reason, false);
    std::string open = HintExplainer::notice(reason, true);
    EXPECT_NE(closed.find("7"), std::string::npos);
    // The leading space keeps an 8 that ends a longer number from matching.
    EXPECT_NE(closed.find(" 8"), std::string::npos) << closed;
    EXPECT_EQ(closed.find(localizedString("TipsNameLevel2")), std::string::npos);
    EXPECT_NE(open.find(localizedString("TipsNameLevel2")), std::string::npos) << open;
    // An unknown technique yields no text, even with the lesson open.
    reason.technique = HintReason::kUnknown;
    EXPECT_EQ(HintExplainer::notice(reason, true), "");
}

}  // namespace
