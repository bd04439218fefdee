/*
 * Drives the tutorial's lesson list and its playing lessons through the shell harness and checks
 * what they show. A test starts a frame, runs a screen, then taps nodes or advances time, and
 * reads the result from the scene or from the assertion boxes collected on the way. Special cases
 * use small static stages handed to the screen before it runs. For whole scripts, playAndCompare
 * runs the operations by hand and has expectShowsItsTipsBoard hold the drawn grid, picker,
 * shields, hints and blinks against the screen's own TipsBoard after each one. The harness must be
 * started before a screen is made, and tests that loop over frame sizes reset it between rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "ShellFixture.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/LayerClip.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "core/Director.h"
#include "model/Sudoku.h"
#include "nodes/LabelTTF.h"
#include "records/DiamondStore.h"
#include "render/Texture2D.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/panels/SmartDigital.h"
#include "scene/tips/SceneTips.h"
#include "scene/tips/SceneTipsLevels.h"
#include "text/LocalizedString.h"
#include "tips/TipsBoard.h"
#include "tips/TipsData.h"

namespace {

// The length test comes first because the sizes are unsigned: "a.png" against "lock.png" would
// make 5 - 8 wrap to a huge offset.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The path of an item's normal picture, or an empty string when there is no sprite or texture, so
// that a comparison fails instead of crashing. The item has to be a MenuItemSprite.
std::string imageOf(gv::Node* item) {
    auto* sprite = dynamic_cast<gv::Sprite*>(dynamic_cast<gv::MenuItemSprite*>(item)->getNormalImage());
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
}

class TipsScreensTest : public gvtest::ShellTest {
  protected:
    gv::Scene* running() { return gv::Director::sharedDirector()->getRunningScene(); }
    // Null while another kind of scene is running, so tests assert on it after a scene change
    // before using it.
    SceneTips* runningTips() { return dynamic_cast<SceneTips*>(running()); }
    // Lets a fade change finish.
    void settle() { harness->advance(1.5); }
    // Upgrades count up from the cleared store, so the level given is absolute, whatever was
    // bought before: 3 means a reset and three upgrades of item 0.
    void setTipsLevel(int level) {
        DiamondStore::resetAllData();
        for (int i = 0; i < level; ++i) DiamondStore::upgradeItem(0);
    }
};

TEST_F(TipsScreensTest, AtTipsLevelZeroEveryLevelIsLockedAndSaysHowToUnlock) {
    start(gv::Size(720, 1280));
    setTipsLevel(0);
    auto* levels = SceneTipsLevels::create();
    harness->run(levels);
    ASSERT_EQ(levels->getLevelItems().size(), 7u);
    for (gv::Node* item : levels->getLevelItems())
        EXPECT_TRUE(endsWith(imageOf(item), "lock.png")) << item->getTag();
    // Index 4 stands for a locked lesson: the tap brings up the unlocking message, and the list is
    // still the running scene afterwards.
    harness->tapNode(levels->getLevelItems()[4]);
    harness->step();
    EXPECT_NE(harness->findLabel(localizedString("Unlock Tip")), nullptr);
    EXPECT_EQ(running(), levels);
}

TEST_F(TipsScreensTest, OpenLevelsFollowTheTipsLevelAndNeverEnteredOnesBlink) {
    start(gv::Size(720, 1280));
    // Level 3 opens lessons 0, 1 and 2. With 0 and 2 marked as entered, lesson 1 is the one left
    // to blink; 3 to 6 are locked and stand still.
    setTipsLevel(3);
    SceneTips::confirmEntered(0);
    SceneTips::confirmEntered(2);
    auto* levels = SceneTipsLevels::create();
    harness->run(levels);
    const auto& items = levels->getLevelItems();
    ASSERT_EQ(items.size(), 7u);
    for (int level = 0; level < 7; ++level) {
        EXPECT_TRUE(endsWith(imageOf(items[level]), level < 3 ? "tips_level.png" : "lock.png")) << level;
        // A blink is recognised by an action running on the item, so a tile that is not blinking
        // must have none at all.
        EXPECT_EQ(items[level]->numberOfRunningActions() > 0, level == 1) << level;
    }
    EXPECT_EQ(levels->getNameLabels()[5]->getColor(), gv::Color3B(100, 100, 100));
    // An open level opens its first stage and counts as entered.
    harness->tapNode(items[1]);
    // The tap starts a scene change, so the lesson is looked up only once the fade is over.
    settle();
    ASSERT_NE(runningTips(), nullptr);
    EXPECT_EQ(runningTips()->getLevel(), 1);
    EXPECT_EQ(runningTips()->getStage(), 0);
    EXPECT_TRUE(SceneTips::hasEntered(1));
}

// A lesson's name too wide for its tile wraps under it at the usual size instead of being
// squeezed, and the next row of tiles stands below the tallest name above it.
TEST_F(TipsScreensTest, LessonNamesWrapUnderTheirTilesAndNeverMeetTheNextRow) {
    for (gv::Size frame : {gv::Size(720, 1280), gv::Size(1536, 2048)}) {
        SCOPED_TRACE(frame.width);
        start(frame);
        setTipsLevel(7);
        auto* levels = SceneTipsLevels::create();
        harness->run(levels);
        const auto& items = levels->getLevelItems();
        const auto& names = levels->getNameLabels();
        ASSERT_EQ(names.size(), items.size());
        for (size_t i = 0; i < names.size(); ++i) {
            auto* name = dynamic_cast<gv::LabelTTF*>(names[i]);
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->getScaleX(), 1.0f) << name->getString();
            gv::Rect box = name->worldBoundingBox(), tile = items[i]->worldBoundingBox();
            // y grows upwards, so the top of the name must lie at or below the bottom of its tile;
            // half a unit allows for rounding.
            EXPECT_LE(box.getMaxY(), tile.getMinY() + 0.5f) << name->getString();
            // A name is held against the other tiles and names; its own entry is skipped because a
            // box always meets itself.
            for (size_t j = 0; j < items.size(); ++j)
                if (j != i) {
                    EXPECT_FALSE(box.intersectsRect(items[j]->worldBoundingBox())) << name->getString();
                    EXPECT_FALSE(box.intersectsRect(names[j]->worldBoundingBox())) << name->getString();
                }
        }
        // The next round starts a fresh harness with another frame; items and names refer into
        // this round's screen and are not used past this point.
        harness.reset();
    }
}

TEST_F(TipsScreensTest, AStageBeyondTheLastRaisesTheAssertionAndPlaysTheLast) {
    start(gv::Size(720, 1280));
    // Level 2 has stages 0 to 3, so 9 is out of range and the screen falls back to 3.
    SceneTips::goToLevel(2, 9);
    settle();
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(boxes.boxes()[0].title, "Assert error");
    EXPECT_NE(boxes.boxes()[0].text.find("function:setLevel line:89"), std::string::npos);
    ASSERT_NE(runningTips(), nullptr);
    EXPECT_EQ(runningTips()->getStage(), 3);
    // Compares addresses, not contents: the screen must play the very stage that TipsData hands
    // out.
    EXPECT_EQ(runningTips()->getTipsStage(), TipsData::create(2)->stageAtIndex(3));
}

TEST_F(TipsScreensTest, NextAndPriorWrapAroundTheLevelsStages) {
    start(gv::Size(720, 1280));
    harness->run(SceneTips::makeForLevel(2, 3));
    // The label counts from one while getStage counts from zero, so stage 3 of four reads "4/4".
    // Next then wraps to 0 and prior goes back to 3.
    EXPECT_EQ(runningTips()->getStageLabel()->getString(), "4/4");
    harness->tapNode(runningTips()->getNextItem());
    settle();
    ASSERT_NE(runningTips(), nullptr);
    EXPECT_EQ(runningTips()->getStage(), 0);
    EXPECT_EQ(runningTips()->getStageLabel()->getString(), "1/4");
    // runningTips is asked again after each change, since the lesson on show may by then be a new
    // scene.
    harness->tapNode(runningTips()->getPriorItem());
    settle();
    EXPECT_EQ(runningTips()->getStage(), 3);
    // A tap anywhere is the next button.
    harness->tap(gv::Point(360, 640));
    settle();
    EXPECT_EQ(runningTips()->getStage(), 0);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(TipsScreensTest, TheLastStepWaitsTwoSecondsLongerThenTheStageStartsOverFromItsBoard) {
    start(gv::Size(720, 1280));
    // Level 0 stage 0: 20 (1.5 s), 32 (0.7 s), 33 (1.5 s), then the placement 10 (1.5 s + 2 s).
    harness->run(SceneTips::makeForLevel(0, 0));
    SceneTips* first = runningTips();
    ASSERT_NE(first, nullptr);
    // Keeps the first scene alive after it is replaced, so the new one cannot be given the same
    // address and the comparison below means something. The release at the end balances it.
    first->retain();
    EXPECT_EQ(first->getCurrentStep(), 0);
    // The three pauses add up to 3.7 s; the extra 0.05 s lets the placement, step 3, run.
    harness->advance(1.5 + 0.7 + 1.5 + 0.05);
    EXPECT_EQ(first->getCurrentStep(), 3);
    EXPECT_EQ(first->getShownSudoku()->getData()[4][3], 9);
    // Now at 7.15 s, just short of the 3.7 + 3.5 = 7.2 s at which the stage starts over; the next
    // 0.2 s passes that point.
    harness->advance(3.4);
    EXPECT_EQ(running(), first) << "still pausing after the placement";
    harness->advance(0.2);
    settle();
    SceneTips* again = runningTips();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->getStage(), 0);
    // The new scene is less than two seconds into its script, well before the placement at 3.7 s,
    // so the cell must still be empty.
    EXPECT_EQ(again->getShownSudoku()->getData()[4][3], 0) << "from its starting board";
    first->release();
}

// What the board view and the picker show, against the screen's tips board and its last step.
void expectShowsItsTipsBoard(SceneTips* tips) {
    const TipsBoard& board = tips->getTipsBoard();
    const TipsStep& step = tips->getLastStep();
    GridPanel* grid = tips->getGridPanel();
    DigitalsPanel* picker = tips->getDigitalsPanel();
    int** shown = tips->getShownSudoku()->getData();
    EXPECT_EQ(picker->digital(), board.selected());
    // With nothing selected the board and picker say 0 but the grid's highlight says -1, so the
    // highlight is compared only for a real digit.
    if (board.selected()) {
        EXPECT_EQ(grid->highlightedDigital(), board.selected());
    }
    // The board's number of glyphs left may fall below zero, where the picker is expected to show
    // 0.
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(picker->digitalCount(d), std::max(0, board.glyphsLeft(d))) << d;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            EXPECT_EQ(shown[r][c], board.digit(r, c)) << r << "," << c;
            SmartDigital* glyph = grid->digitalAt(r, c);
            // An empty cell has no glyph, which counts as 0 to match the board.
            EXPECT_EQ(glyph ? glyph->getNumber() : 0, board.digit(r, c)) << r << "," << c;
            EXPECT_EQ(tips->shieldWorking(r, c), board.shielded(r, c)) << r << "," << c;
            // Compared for all nine digits in both directions, so a mark left behind fails as well
            // as a missing one.
            for (int d = 1; d <= 9; ++d)
                EXPECT_EQ(grid->hasAlternative(d, r, c), board.hasCandidate(d, r, c))
                    << d << " at " << r << "," << c;
        }
    }
    // The hints standing: rows, columns and boxes by their picture and turn, cells by place.
    int rows[9] = {}, columns[9] = {}, boxes[9] = {}, cells[81] = {};
    for (gv::Node* child : grid->getChildren()) {
        auto* sprite = dynamic_cast<gv::Sprite*>(child);
        if (!sprite || !sprite->getTexture()) continue;
        const std::string image = sprite->getTexture()->getPath();
        const gv::Point at = child->getPosition();
        for (int i = 0; i < 81; ++i) {
            // The match is exact: a hint is counted only when it stands precisely on a cell's
            // centre, and that cell tells which row, column or box it belongs to.
            if (at != grid->cellCenter(i / 9, i % 9)) continue;
            if (child->getTag() == GridPanel::kTagCellHint) ++cells[i];
            if (child->getTag() != GridPanel::kTagHint) continue;
            // Boxes have a picture of their own; rows and columns share one, and a turn of 90
            // degrees marks a column. Box index by example: cell 40 is (4, 4), giving 4 / 3 * 3 +
            // 4 / 3 = 4, the middle box.
            if (endsWith(image, GridPanel::kGridHintImage))
                ++boxes[i / 9 / 3 * 3 + i % 9 / 3];
            else if (child->getRotation() == 90)
                ++columns[i % 9];
            else
                ++rows[i / 9];
        }
    }
    // Numbers are compared, not mere presence, so a hint drawn twice for one request fails too.
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(rows[k], board.rowHints(k)) << "row " << k;
        EXPECT_EQ(columns[k], board.columnHints(k)) << "column " << k;
        EXPECT_EQ(boxes[k], board.boxHints(k)) << "box " << k;
    }
    for (int i = 0; i < 81; ++i) EXPECT_EQ(cells[i], board.cellHints(i / 9, i % 9)) << "cell " << i;
    // Blinks of this step only (a placement's completion blinks aside): covers on cells, marks fading.
    if (!step.placed.empty() || step.highlighted) return;
    // Sets of (cell index, digit), with 0 as the digit for whole cells. Order and repeats do not
    // matter, so two covers on one cell count once.
    std::set<std::pair<int, int>> blinkingCells, blinkingMarks, expectedCells, expectedMarks;
    for (gv::Node* child : grid->getChildren()) {
        // Covers can stand at other depths as well; only those at kZTwinkle are taken for blinks.
        if (child->getTag() != GridPanel::kTagCover || child->getZOrder() != GridPanel::kZTwinkle) continue;
        for (int i = 0; i < 81; ++i)
            if (child->getPosition() == grid->cellCenter(i / 9, i % 9)) blinkingCells.insert({i, 0});
    }
    // A mark counts as blinking while an action runs on it, which is why this check must come soon
    // after the step, before the fading ends.
    for (int i = 0; i < 81; ++i)
        for (int d = 1; d <= 9; ++d)
            if (LabelShadow* mark = grid->alternative(d, i / 9, i % 9))
                if (mark->numberOfRunningActions() > 0) blinkingMarks.insert({i, d});
    for (const auto& c : step.blinkedCells) expectedCells.insert({c.row * 9 + c.column, 0});
    for (const auto& m : step.blinkedMarks) expectedMarks.insert({m.row * 9 + m.column, m.digit});
    // Marks the step has just added are moving too, so they are expected beside those it blinks.
    for (const auto& m : step.added) expectedMarks.insert({m.row * 9 + m.column, m.digit});
    EXPECT_EQ(blinkingCells, expectedCells);
    EXPECT_EQ(blinkingMarks, expectedMarks);
}

// Runs the script on the screen, one step after another without their pauses, each shown once
// the one before has finished moving, and checks each against the screen's tips board.
void playAndCompare(gv::Harness& harness, SceneTips* tips, int steps) {
    for (int i = 0; i < steps; ++i) {
        SCOPED_TRACE(testing::Message()
                     << "operation " << i << " code " << tips->getTipsStage()->operations[i].code);
        // Cancels the step the screen has queued, so that the clock cannot run it in addition to
        // the call below. Step 0 is not called here because running the scene has already begun
        // it.
        tips->getContentLayer()->stopActionByTag(SceneTips::kStepActionTag);
        if (i > 0) tips->executeStep(i);
        harness.advance(0.05);
        // A failed ASSERT leaves only this function; the calling test carries on with its own
        // checks.
        ASSERT_EQ(tips->getCurrentStep(), i);
        expectShowsItsTipsBoard(tips);
        harness.advance(0.6);
    }
}

// Each operation code on a small board: after each step the screen shows what its tips board
// computed.
TEST_F(TipsScreensTest, AfterEachStepTheScreenShowsWhatItsTipsBoardComputed) {
    start(gv::Size(720, 1280));
    // Static, so that it outlives the screen that is given its address. Entries not filled in stay
    // zero.
    static tagTipsStage stage = {};
    stage.board[0] = 5;          // (0, 0)
    stage.board[4 * 9 + 4] = 3;  // (4, 4)
    stage.board[8 * 9 + 2] = 7;  // (8, 2)
    // Each entry is code, digit, row and column: {25, 9, 6, 6} is code 25 for digit 9 at (6, 6).
    // Later entries build on the state left by earlier ones, so moving one changes what the
    // following ones exercise.
    const tagTipsOperation script[] = {
        {40, 5, 0, 0}, {48, 0, 0, 0}, {21, 0, 0, 0}, {47, 0, 0, 0}, {20, 0, 4, 0}, {30, 0, 4, 0},
        {31, 0, 4, 0}, {32, 0, 4, 0}, {33, 0, 4, 0}, {34, 0, 4, 0}, {35, 0, 4, 0}, {25, 9, 6, 6},
        {26, 9, 6, 6}, {27, 5, 4, 3}, {28, 0, 4, 3}, {29, 5, 4, 3}, {40, 3, 0, 0}, {22, 0, 2, 8},
        {23, 0, 1, 0}, {24, 0, 0, 7}, {49, 0, 7, 0}, {50, 0, 0, 5}, {51, 0, 8, 8}, {42, 0, 1, 0},
        {43, 0, 0, 1}, {44, 0, 0, 0}, {45, 0, 2, 2}, {46, 0, 2, 2}, {45, 0, 3, 3}, {41, 0, 0, 0},
        {12, 0, 3, 3}, {60, 0, 0, 0}, {61, 0, 0, 0}, {47, 0, 0, 0}, {40, 5, 0, 0}, {11, 0, 4, 3},
        {20, 0, 8, 0}, {31, 0, 8, 0}, {33, 0, 8, 0}, {35, 0, 8, 0}, {10, 0, 8, 0},
    };
    const int n = sizeof script / sizeof script[0];
    for (int i = 0; i < n; ++i) stage.operations[i] = script[i];
    auto* tips = SceneTips::create();
    tips->setLevel(0, 0);
    // Replaces the stage chosen by setLevel, and has to happen before the scene runs and begins
    // its first step.
    tips->setScript(&stage);
    harness->run(tips);
    playAndCompare(*harness, tips, n);
    // The step of the message codes shows the message.
    EXPECT_TRUE(boxes.boxes().empty());
    // The script's entry for this cell carries digit 0, so the 1 comes from the board's candidates
    // and not from the script.
    EXPECT_EQ(tips->getTipsBoard().digit(8, 0), 1) << "the last placement";
}

// The ninth 9 uses the selected digit's last glyph: the picker moves on to 1 and the shields go.
TEST_F(TipsScreensTest, APlacementThatUsesTheLastGlyphMovesThePickerOnAsItsTipsBoardSays) {
    start(gv::Size(720, 1280));
    static tagTipsStage stage = {};
    // The column of the 9 in rows 0 to 7. They use every column but 8, which leaves (8, 8) as the
    // one place for the ninth.
    const int nineAt[8] = {0, 3, 6, 1, 4, 7, 2, 5};
    for (int r = 0; r < 8; ++r) stage.board[r * 9 + nineAt[r]] = 9;
    const tagTipsOperation script[] = {{40, 9, 0, 0}, {49, 0, 0, 0}, {25, 9, 2, 2}, {11, 0, 8, 8}};
    for (int i = 0; i < 4; ++i) stage.operations[i] = script[i];
    auto* tips = SceneTips::create();
    tips->setLevel(0, 0);
    tips->setScript(&stage);
    harness->run(tips);
    playAndCompare(*harness, tips, 4);
    EXPECT_EQ(tips->getDigitalsPanel()->digital(), 1);
    EXPECT_FALSE(tips->shieldWorking(0, 4));
    // (2, 2) shares no row, column or box with (8, 8), so its mark goes because the digit is used
    // up, not because a neighbour was filled.
    EXPECT_FALSE(tips->getGridPanel()->hasAlternative(9, 2, 2));
}

// The longest stage of the tutorials, through to its last placement.
TEST_F(TipsScreensTest, TheLongestStageShowsWhatItsTipsBoardComputedThroughout) {
    start(gv::Size(720, 1280));
    SceneTips* tips = SceneTips::makeForLevel(6, 2);
    harness->run(tips);
    const int n = tips->getOperationCount();
    // Pins the script's length, so a change to this stage's operations is noticed here and the
    // number has to follow it.
    ASSERT_EQ(n, 78);
    playAndCompare(*harness, tips, n);
    EXPECT_TRUE(boxes.boxes().empty());
}

// The message codes show their localized words.
TEST_F(TipsScreensTest, TheMessageCodesShowTheirWords) {
    start(gv::Size(720, 1280));
    static tagTipsStage stage = {};
    stage.operations[0] = {60, 0, 0, 0};
    stage.operations[1] = {61, 0, 0, 0};
    auto* tips = SceneTips::create();
    tips->setLevel(0, 0);
    tips->setScript(&stage);
    harness->run(tips);
    harness->advance(0.05);
    EXPECT_NE(harness->findLabel(localizedString("Suppose")), nullptr);
    // Long enough for the first message's pause to pass, so that the second operation is the
    // current one.
    harness->advance(3);
    EXPECT_EQ(tips->getCurrentStep(), 1);
    EXPECT_NE(harness->findLabel(localizedString("Confict")), nullptr);
}

TEST_F(TipsScreensTest, ScriptFaultsRaiseTheAssertionAndAMissingCandidateStopsTheScript) {
    start(gv::Size(720, 1280));
    static tagTipsStage stage = {};
    stage.board[0] = 5;
    // In order: selecting no digit, placing the selected digit while none is selected, an unknown
    // code, and a candidate 4 that (1, 1) does not hold. The last entry must never run.
    const tagTipsOperation script[] = {
        {40, 0, 0, 0}, {11, 0, 0, 0}, {99, 0, 0, 0}, {27, 4, 1, 1}, {12, 0, 1, 1}};
    for (int i = 0; i < 5; ++i) stage.operations[i] = script[i];
    auto* tips = SceneTips::create();
    tips->setLevel(0, 0);
    tips->setScript(&stage);
    harness->run(tips);
    harness->advance(5);
    // Four boxes for five entries: the first three faults let the script go on, the fourth ends
    // it. The boxes come in script order, and each text is told apart by its line figure.
    ASSERT_EQ(boxes.boxes().size(), 4u);
    EXPECT_NE(boxes.boxes()[0].text.find("line:411"), std::string::npos);
    EXPECT_NE(boxes.boxes()[1].text.find("line:212"), std::string::npos);
    EXPECT_NE(boxes.boxes()[2].text.find("line:500"), std::string::npos);
    EXPECT_NE(boxes.boxes()[3].text.find("line:296"), std::string::npos);
    EXPECT_EQ(tips->getCurrentStep(), 3) << "the script stopped at the missing candidate";
    EXPECT_EQ(running(), tips);
}

// A cell off the board or a digit beyond 9 is a fault of the script: the assertion, nothing
// drawn, and the script goes on.
TEST_F(TipsScreensTest, ACellOffTheBoardOrADigitBeyondNineRaisesTheAssertionAndTheScriptGoesOn) {
    start(gv::Size(720, 1280));
    static tagTipsStage stage = {};
    stage.board[0] = 5;
    // Row 9 and column -1 are off the board and 12 is no digit. The final entry is valid and
    // proves that the script got past all three.
    const tagTipsOperation script[] = {{31, 0, 9, 0}, {20, 0, 0, -1}, {40, 12, 0, 0}, {20, 0, 1, 1}};
    for (int i = 0; i < 4; ++i) stage.operations[i] = script[i];
    auto* tips = SceneTips::create();
    tips->setLevel(0, 0);
    tips->setScript(&stage);
    harness->run(tips);
    // Three pauses of 1.5 s for the faulty entries, and a moment more for the valid one to be
    // drawn.
    harness->advance(1.5 * 3 + 0.05);
    ASSERT_EQ(boxes.boxes().size(), 3u);
    EXPECT_NE(boxes.boxes()[0].text.find("line:500"), std::string::npos);
    EXPECT_NE(boxes.boxes()[1].text.find("line:500"), std::string::npos);
    EXPECT_NE(boxes.boxes()[2].text.find("line:411"), std::string::npos);
    EXPECT_EQ(tips->getCurrentStep(), 3);
    EXPECT_EQ(tips->getDigitalsPanel()->digital(), 0);
    // All nine marks appear although the 5 at (0, 0) lies in the same box: code 20 does not leave
    // out digits already placed nearby.
    for (int d = 1; d <= 9; ++d) EXPECT_TRUE(tips->getGridPanel()->hasAlternative(d, 1, 1)) << d;
    EXPECT_EQ(tips->getGridPanel()->highlightedDigital(), -1) << "nothing highlighted";
}

TEST_F(TipsScreensTest, TheBoardAndPickerTakeNoInputAndTheToolsAreSet) {
    start(gv::Size(720, 1280));
    harness->run(SceneTips::makeForLevel(1, 0));
    SceneTips* tips = runningTips();
    EXPECT_EQ(tips->getShieldLevel(), 0);
    EXPECT_EQ(tips->getPencilLevel(), 3);
    EXPECT_FALSE(tips->getGridPanel()->getIsTouchEnabled());
    EXPECT_FALSE(tips->getDigitalsPanel()->getIsTouchEnabled());
    // The name keys count from one, so level 1 is named by "TipsNameLevel2".
    EXPECT_NE(harness->findLabel(localizedString("TipsNameLevel2")), nullptr);
    // Running the lesson directly marks it as entered, without a tap in the list.
    EXPECT_TRUE(SceneTips::hasEntered(1));
}

}  // namespace
