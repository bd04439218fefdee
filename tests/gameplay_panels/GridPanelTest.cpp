/*
 * Exercises the sudoku board through its public calls: simulated touches go in through the
 * harness, time is stepped by hand, and the tests read back what the board reports and which child
 * nodes it holds. The fixture supplies the board, the picker, a listener that records clicks and a
 * recorder of message boxes. Most checks come in two stages, first the board's bookkeeping
 * straight after a call, then the visible result once the animation has had time to run. That
 * order matters, because a node can be forgotten by its cell while it is still a fading child of
 * the board. Tests that look at a node after its removal retain it first and release it at the
 * end.
 */
#include <cmath>

#include "PanelsFixture.h"
#include "actions/ActionInterval.h"
#include "base/controls/LabelShadow.h"
#include "nodes/LabelAtlas.h"
#include "scene/panels/SmartDigital.h"
#include "services/GameColors.h"

namespace gvtest {
namespace {

// Looks at direct children only and includes nodes that are still fading out. An empty or short
// result with no time advanced therefore proves immediate removal, not just that the board has
// forgotten the node.
std::vector<gv::Node*> tagged(const gv::Node* parent, int tag) {
    std::vector<gv::Node*> out;
    for (gv::Node* child : parent->getChildren())
        if (child->getTag() == tag) out.push_back(child);
    return out;
}

// Compares addresses and does not touch the node itself. Callers that ask about a removed node
// keep it retained, so its address cannot be reused by a new child in the meantime.
bool isChild(const gv::Node* parent, const gv::Node* node) {
    for (gv::Node* child : parent->getChildren())
        if (child == node) return true;
    return false;
}

// --- geometry per image folder ---

struct FolderCase {
    const char* name;
    Screen screen;
    float border;  // points
};

// The screen has to be chosen before the board is built, so it goes to the base constructor.
// GetParam() can already be used there because GoogleTest sets the parameter before it constructs
// the test object.
class GridFolderTest : public PanelsTest, public ::testing::WithParamInterface<FolderCase> {
  protected:
    GridFolderTest() : PanelsTest(GetParam().screen) {}
};

TEST_P(GridFolderTest, BorderCellsAndGapsFillTheBoardImage) {
    ASSERT_NE(grid_, nullptr);
    const float B = GridPanel::borderWidth(), S = grid_->getDigitalCellSize(), g = grid_->getGap();
    const float width = grid_->getContentSize().width;
    EXPECT_NEAR(B, GetParam().border, 1e-3);
    // The 12 gaps are six single ones inside the boxes (two in each of three) plus two box
    // separators of 3g each. On the first screen that is 2 * 20 + 9 * 68 + 12 * 4 = 40 + 612 + 48
    // = 700.
    EXPECT_NEAR(2 * B + 9 * S + 12 * g, width, 1e-3);
    // Positions are cell centres measured from the board's edge: 20 + 68 / 2 = 54 on the first
    // screen. The next check mirrors this at the far edge, so an error that builds up across the
    // nine cells shows there.
    EXPECT_NEAR(grid_->axisForPosition(0), B + S / 2, 1e-3);
    EXPECT_NEAR(grid_->axisForPosition(8) + S / 2 + B, width, 1e-3);
    // Boxes are 3g apart, cells inside a box g apart.
    EXPECT_NEAR(grid_->axisForPosition(1) - grid_->axisForPosition(0), S + g, 1e-3);
    EXPECT_NEAR(grid_->axisForPosition(3) - grid_->axisForPosition(2), S + 3 * g, 1e-3);
    // cellIndex() must undo axisForPosition() on every screen, otherwise a touch in the middle of
    // a cell would pick a different one after scaling.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(grid_->cellIndex(grid_->axisForPosition(i)), i);
    // The picker is as wide as the board, so the two stand flush.
    EXPECT_NEAR(picker_->getContentSize().width, width, 1e-3);
}

// The 700-point board does not fit a 640-point screen, so that case expects everything divided by
// 700 / 640 = 1.09375, which makes the border about 18.29. The name becomes part of the test's
// name, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Folders, GridFolderTest,
                         ::testing::Values(FolderCase{"ipad", {768, 1024}, 20},
                                           FolderCase{"ipadScaledDown", {640, 1136}, 20 / (700.0f / 640)},
                                           FolderCase{"ipad2x", {1536, 2048}, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

class GridPanelTest : public PanelsTest {};

TEST_F(GridPanelTest, CellIndexAcrossTheBoard) {
    // -ipad: B 20, S 68, g 4; cell 0 spans 20..88, cell 1 92..160, cell 2 164..232, cell 3 244..312.
    struct Case {
        float v;
        int cell;
    };
    // Each gap is split at its middle: 88..92 at 90, 160..164 at 162 and 232..244 at 238. The
    // outer edges get no such margin, so 19.9 and 680.1 are already off the cells, while 20 and
    // 680 themselves still count. The exact middles are left out, so no side is promised for them.
    const Case cases[] = {
        {19.9f, -1}, {20, 0},     {54, 0},      {89.9f, 0}, {90.1f, 1}, {161.9f, 1},
        {162.1f, 2}, {237.9f, 2}, {238.1f, 3},  {278, 3},   {350, 4},   {502, 6},
        {679.9f, 8}, {680, 8},    {680.1f, -1}, {-5, -1},   {700, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(grid_->cellIndex(c.v), c.cell) << "at " << c.v;
    // Centres are 68 + 4 = 72 apart inside a box and 68 + 12 = 80 apart across a box edge, as from
    // 198 to 278.
    const float axes[] = {54, 126, 198, 278, 350, 422, 502, 574, 646};
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(grid_->axisForPosition(i), axes[i]);
}

// --- touches ---

TEST_F(GridPanelTest, TapOnACellReportsItRowZeroAtTheBottom) {
    // The corners catch a flipped axis, and the pairs with unlike numbers catch a swapped row and
    // column.
    const std::pair<int, int> cells[] = {{0, 0}, {8, 8}, {0, 8}, {8, 0}, {4, 4}, {2, 3}};
    for (auto [r, c] : cells) {
        // Emptied for each cell so that the size check below counts this tap alone.
        listener_.clicks.clear();
        h().tap(cellWorld(r, c));
        ASSERT_EQ(listener_.clicks.size(), 1u);
        EXPECT_EQ(listener_.clicks[0], std::make_pair(r, c));
    }
    // Row 0 is the lowest on screen, column 0 the leftmost.
    EXPECT_LT(cellWorld(0, 0).y, cellWorld(8, 0).y);
    EXPECT_LT(cellWorld(0, 0).x, cellWorld(0, 8).x);
}

TEST_F(GridPanelTest, TouchesOffTheCellsAreNotClaimed) {
    // In the border, beyond the ninth cell and beside the board: nothing reported, no cover.
    const gv::Point locals[] = {{10, 300}, {300, 10}, {690, 300}, {300, 695}, {-20, 300}};
    for (const gv::Point& p : locals) {
        h().touchDown(world(grid_, p));
        EXPECT_EQ(grid_->getHighlightCover(), nullptr);
        // The finger now moves onto a real cell and lifts there, which would be a tap had the
        // touch been claimed. No click may follow, since the claim is decided when the finger goes
        // down.
        h().touchMove(cellWorld(4, 4));
        h().touchUp(cellWorld(4, 4));
    }
    EXPECT_TRUE(listener_.clicks.empty()) << "a touch that began off the cells is never claimed";
}

TEST_F(GridPanelTest, TouchMovedOffTheBoardAndEndedThereIsNoTap) {
    h().touchDown(cellWorld(3, 3));
    ASSERT_NE(grid_->getHighlightCover(), nullptr);
    // The last cell ends at 680, so y = 800 is well off the board. The touch stays claimed but has
    // no cell under it, so the cover goes at once and lifting reports nothing.
    h().touchMove(world(grid_, gv::Point(350, 800)));
    EXPECT_EQ(grid_->getHighlightCover(), nullptr);
    h().touchUp(world(grid_, gv::Point(350, 800)));
    EXPECT_TRUE(listener_.clicks.empty());
}

TEST_F(GridPanelTest, TouchMovedToAnotherCellTapsThatCell) {
    h().touchDown(cellWorld(3, 3));
    gv::Sprite* cover = grid_->getHighlightCover();
    ASSERT_NE(cover, nullptr);
    // Counted while the first cover is up. An unchanged count after the move shows that the cover
    // was repositioned, not replaced by a second one beside an old one that is still fading.
    size_t children = grid_->getChildrenCount();
    h().touchMove(cellWorld(5, 6));
    EXPECT_EQ(grid_->selectedRow(), 5);
    EXPECT_EQ(grid_->selectedColumn(), 6);
    EXPECT_EQ(grid_->getHighlightCover(), cover) << "the cover moves with the finger";
    EXPECT_EQ(grid_->getChildrenCount(), children) << "no second cover";
    EXPECT_EQ(cover->getPosition(), grid_->cellCenter(5, 6));
    h().touchUp(cellWorld(5, 6));
    ASSERT_EQ(listener_.clicks.size(), 1u);
    EXPECT_EQ(listener_.clicks[0], std::make_pair(5, 6));
}

TEST_F(GridPanelTest, TouchInTheGapBetweenBoxesGoesToTheNearerCell) {
    // Columns 2 and 3 are 12 points apart (local 232..244); the middle is 238.
    const float y = grid_->axisForPosition(4);
    // y is the centre of row 4, so only the column is in question. The two taps lie half a point
    // to either side of the middle.
    h().tap(world(grid_, gv::Point(237.5f, y)));
    h().tap(world(grid_, gv::Point(238.5f, y)));
    ASSERT_EQ(listener_.clicks.size(), 2u);
    EXPECT_EQ(listener_.clicks[0].second, 2);
    EXPECT_EQ(listener_.clicks[1].second, 3);
}

TEST_F(GridPanelTest, HighlightCoverIsStrongerOnAnEmptyCellAndFadesAway) {
    grid_->addDigital(1, 1, 5);
    struct Case {
        int row, column;
        uint8_t opacity;
    };
    // Cell (4, 4) is empty and gets the stronger 150; cell (1, 1) holds the 5 placed above and
    // gets 100.
    for (const Case& c : {Case{4, 4, 150}, Case{1, 1, 100}}) {
        h().touchDown(cellWorld(c.row, c.column));
        gv::Sprite* cover = grid_->getHighlightCover();
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->getOpacity(), c.opacity);
        EXPECT_EQ(cover->getTag(), GridPanel::kTagCover);
        EXPECT_EQ(cover->getZOrder(), GridPanel::kZHighlight);
        EXPECT_EQ(cover->getColor(), (gv::Color3B{255, 255, 0}));
        // The board drops the cover when its fade ends, and the checks below still need the
        // pointer then. The matching release closes each pass of the loop.
        cover->retain();
        h().touchUp(cellWorld(c.row, c.column));
        // The board forgets the cover as soon as the finger lifts, although the sprite remains a
        // child until it has faded.
        EXPECT_EQ(grid_->getHighlightCover(), nullptr);
        // Fades over opacity x 0.2 / 255 s (0.118 s or 0.078 s), then leaves the board.
        h().advance(c.opacity * 0.2 / 255 - 2 * gv::Harness::kFrame);
        // Two frames before the computed end the cover must still be there and visible. Three more
        // frames lead to one frame past the end, by which time it must be gone, so the duration is
        // pinned from both sides.
        EXPECT_TRUE(isChild(grid_, cover));
        EXPECT_GT(cover->getOpacity(), 0);
        h().advance(3 * gv::Harness::kFrame);
        EXPECT_FALSE(isChild(grid_, cover));
        cover->release();
    }
}

// --- digits ---

TEST_F(GridPanelTest, SetSudokuDataShowsTheGridDigitsInTheirCells) {
    // Cells are stored row by row as row * 9 + column, with 0 for a blank, so 8 * 9 + 8 = 80 is
    // the last one.
    std::vector<int> cells(81, 0);
    for (int c = 0; c < 9; ++c) cells[c] = c + 1;  // row 0
    cells[8 * 9 + 8] = 4;
    // The mark and the 7 go in before the data is loaded, both in cells that the new grid leaves
    // blank. Loading has to drop the digit but keep the mark.
    grid_->addOrRemoveAlternative(2, 5, 5, false);
    grid_->addDigital(3, 3, 7);  // not in the grid: goes
    grid_->setSudokuData(makeGrid(cells));
    for (int c = 0; c < 9; ++c) {
        SmartDigital* glyph = grid_->digitalAt(0, c);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->getNumber(), c + 1);
        EXPECT_EQ(glyph->getTag(), c + 1);
        EXPECT_EQ(glyph->getZOrder(), GridPanel::kZItem);
        EXPECT_EQ(glyph->getPosition(), grid_->cellCenter(0, c));
    }
    ASSERT_NE(grid_->digitalAt(8, 8), nullptr);
    EXPECT_EQ(grid_->digitalItem(3, 3), nullptr);
    EXPECT_TRUE(grid_->hasAlternative(2, 5, 5)) << "marks of blank cells stay";
    EXPECT_NE(h().findLabel("9", grid_), nullptr);
    EXPECT_TRUE(grid_->validate());
}

TEST_F(GridPanelTest, AddDigitalRemovesTheCellsPencilMarks) {
    for (int d = 1; d <= 9; ++d) grid_->addOrRemoveAlternative(d, 2, 6, false);
    grid_->addOrRemoveAlternative(4, 2, 7, false);
    // Lets the marks finish fading in, so the removal below is tested on settled marks.
    h().advance(0.3);
    grid_->addDigital(2, 6, 3);
    for (int d = 1; d <= 9; ++d) EXPECT_FALSE(grid_->hasAlternative(d, 2, 6)) << d;
    EXPECT_TRUE(grid_->hasAlternative(4, 2, 7));
    // No time has passed since addDigital(), so marks that were merely fading would still be
    // counted. The one left is the 4 in the neighbouring cell (2, 7).
    EXPECT_EQ(tagged(grid_, GridPanel::kTagAlternative).size(), 1u) << "removed at once, not faded";
    EXPECT_TRUE(grid_->validate());
}

TEST_F(GridPanelTest, TakeItemLeavesTheCellEmptyAndTheGlyphAliveWithItsActions) {
    grid_->addDigital(4, 2, 6);
    SmartDigital* glyph = grid_->digitalAt(4, 2);
    ASSERT_NE(glyph, nullptr);
    glyph->runAction(gv::MoveBy::create(1, gv::Point(10, 0)));
    gv::Node* taken = grid_->takeItem(4, 2);
    ASSERT_EQ(taken, glyph);
    EXPECT_EQ(grid_->digitalItem(4, 2), nullptr);
    EXPECT_EQ(taken->getParent(), nullptr);
    // The move started above must survive the detachment. A removal that also stopped the node's
    // actions would give 0 here.
    EXPECT_EQ(taken->numberOfRunningActions(), 1u) << "a fly-back keeps what the glyph was doing";
    grid_->addChild(taken);  // re-parented, as a fly-back does, and still drawable
    // The glyph is a child of the board again, yet the cell stays empty: cell contents are tracked
    // apart from the child list. Row 9 is out of range and gives null as well.
    EXPECT_EQ(grid_->takeItem(4, 2), nullptr);
    EXPECT_EQ(grid_->takeItem(9, 0), nullptr);
    EXPECT_TRUE(grid_->validate());
}

TEST_F(GridPanelTest, HighlightDigitalsMovesTheHighlightFromOneDigitToAnother) {
    const int placed[][3] = {{0, 0, 3}, {1, 4, 3}, {2, 2, 8}, {7, 7, 8}, {5, 5, 1}};
    for (auto& p : placed) grid_->addDigital(p[0], p[1], p[2]);
    grid_->highlightDigitals(3);
    grid_->highlightDigitals(8);
    // Placed after the 8 was highlighted, so the board has to apply its remembered digit to new
    // glyphs as well as to those already there.
    grid_->addDigital(8, 0, 8);
    // Longer than the 0.3 s a glyph needs to change its look, so the opacities read below are
    // final.
    h().advance(0.4);
    for (auto& p : placed) EXPECT_EQ(grid_->digitalAt(p[0], p[1])->getNormalState(), p[2] != 8) << p[2];
    EXPECT_FALSE(grid_->digitalAt(8, 0)->getNormalState()) << "a new 8 is drawn highlighted";
    EXPECT_EQ(grid_->digitalAt(8, 0)->highlightedGlyph()->getOpacity(), 255);
    EXPECT_EQ(grid_->digitalAt(0, 0)->highlightedGlyph()->getOpacity(), 0);
    EXPECT_FALSE(grid_->digitalAt(0, 0)->highlightedGlyph()->isVisible());
    grid_->recoverDigitalsColor();
    // Read with no time advanced: the state flips at once, and only the drawing takes time.
    EXPECT_TRUE(grid_->digitalAt(2, 2)->getNormalState());
    EXPECT_EQ(grid_->highlightedDigital(), 8) << "the highlighted digit is kept";
    // Unlike recoverDigitalsColor(), this also forgets the digit, which is why the 8 added next
    // comes up normal.
    grid_->highlightNone();
    grid_->addDigital(6, 6, 8);
    EXPECT_TRUE(grid_->digitalAt(6, 6)->getNormalState());
}

TEST_F(GridPanelTest, GlyphLooksChangeOverTheirShareOfThreeTenths) {
    SmartDigital* glyph = SmartDigital::digital(6);
    ASSERT_NE(glyph, nullptr);
    scene_->addChild(glyph);
    EXPECT_EQ(SmartDigital::digital(0), nullptr);
    EXPECT_EQ(glyph->getContentSize(), gv::Size(68, 68));
    EXPECT_EQ(glyph->getString(), "") << "the label itself draws nothing";
    EXPECT_EQ(glyph->normalGlyph()->getString(), "6");
    // The time is scaled by how much opacity is left to cover, so a fade from 0 takes all of the
    // 0.3 s and is about half way, near 128, after 0.15 s.
    glyph->setNormalState(false);  // from opacity 0: the whole 0.3 s
    h().advance(0.15);
    EXPECT_NEAR(glyph->highlightedGlyph()->getOpacity(), 128, 10);
    EXPECT_TRUE(glyph->normalGlyph()->isVisible()) << "the normal glyph stays under it meanwhile";
    h().advance(0.16);
    EXPECT_EQ(glyph->highlightedGlyph()->getOpacity(), 255);
    EXPECT_FALSE(glyph->normalGlyph()->isVisible());
    // On the way back the normal glyph is shown at once underneath, and the highlighted one fades
    // off it. The digit therefore does not disappear in between.
    glyph->setNormalState(true);
    EXPECT_TRUE(glyph->normalGlyph()->isVisible());
    h().advance(0.31);
    EXPECT_FALSE(glyph->highlightedGlyph()->isVisible());
    EXPECT_EQ(glyph->normalGlyph()->getOpacity(), 255);
    // Passing false fades the whole digit out, leaving both glyphs hidden. The grey state that
    // follows must therefore bring the normal glyph back from nothing as well as tint it.
    glyph->fadeWithAnimation(false, 0.5f);
    h().advance(0.51);
    EXPECT_FALSE(glyph->normalGlyph()->isVisible());
    EXPECT_FALSE(glyph->highlightedGlyph()->isVisible());
    glyph->setGrayState();
    h().advance(0.31);
    EXPECT_EQ(glyph->normalGlyph()->getOpacity(), 255);
    EXPECT_EQ(glyph->normalGlyph()->getColor(), (gv::Color3B{200, 200, 200}));
}

// --- pencil marks ---

TEST_F(GridPanelTest, PencilMarksSitInTheirThreeByThreePlaces) {
    const float t = grid_->getDigitalCellSize() / 3;
    struct Case {
        int digit;
        float dx, dy;  // in thirds of a cell from the centre
    };
    // Digits run in reading order from the top left, with y pointing up: dx = (digit - 1) % 3 - 1
    // and dy = 1 - (digit - 1) / 3. For 6 that is 5 % 3 - 1 = 1 and 1 - 5 / 3 = 0, the middle of
    // the right side.
    const Case cases[] = {{1, -1, 1}, {2, 0, 1},   {3, 1, 1},  {4, -1, 0}, {5, 0, 0},
                          {6, 1, 0},  {7, -1, -1}, {8, 0, -1}, {9, 1, -1}};
    const gv::Point centre = grid_->cellCenter(6, 2);
    for (const Case& c : cases) {
        grid_->addOrRemoveAlternative(c.digit, 6, 2, false);
        LabelShadow* mark = grid_->alternative(c.digit, 6, 2);
        ASSERT_NE(mark, nullptr);
        EXPECT_NEAR(mark->getPositionX(), centre.x + c.dx * t, 1e-3) << c.digit;
        EXPECT_NEAR(mark->getPositionY(), centre.y + c.dy * t, 1e-3) << c.digit;
        EXPECT_EQ(mark->getString(), std::to_string(c.digit));
        EXPECT_EQ(mark->getTag(), GridPanel::kTagAlternative);
        EXPECT_EQ(mark->getZOrder(), GridPanel::kZMark);
    }
}

TEST_F(GridPanelTest, SettingAPencilMarkTwiceRemovesItWithTheSoundBothTimes) {
    // The last argument picks the colour: true gives the highlight tint, false gives black, as the
    // third toggle below shows.
    grid_->addOrRemoveAlternative(5, 4, 4, true);
    LabelShadow* mark = grid_->alternative(5, 4, 4);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getColor(), COLOR_HIGHLIGHT_ALTER);
    EXPECT_EQ(mark->getOpacity(), 0);
    h().advance(0.1);
    EXPECT_NEAR(mark->getOpacity(), 128, 10);
    h().advance(0.11);
    EXPECT_EQ(mark->getOpacity(), 255);
    EXPECT_EQ(effectCount("alternative.mp3"), 1);
    // Keeps the old mark alive through its fade. It also keeps its address taken, so the later
    // comparison really tells the new mark from the old one.
    mark->retain();
    grid_->addOrRemoveAlternative(5, 4, 4, true);
    EXPECT_FALSE(grid_->hasAlternative(5, 4, 4)) << "forgotten at once";
    grid_->addOrRemoveAlternative(5, 4, 4, false);  // a new one while the old still fades
    ASSERT_NE(grid_->alternative(5, 4, 4), nullptr);
    EXPECT_NE(grid_->alternative(5, 4, 4), mark);
    EXPECT_EQ(grid_->alternative(5, 4, 4)->getColor(), (gv::Color3B{0, 0, 0}));
    EXPECT_TRUE(isChild(grid_, mark));
    h().advance(0.21);
    EXPECT_FALSE(isChild(grid_, mark));
    mark->release();
    EXPECT_EQ(effectCount("alternative.mp3"), 2) << "once per 0.1 s: the third toggle came at once";
}

TEST_F(GridPanelTest, ClearAlternativesForDigitalTakesOnlyThatDigitInRowColumnAndBox) {
    // The first two share row 4, the next two column 4, and (3, 3) and (5, 5) the middle box. The
    // last three share nothing with (4, 4) and must keep their 7.
    const int sevens[][2] = {{4, 0}, {4, 8}, {0, 4}, {8, 4}, {3, 3}, {5, 5}, {8, 8}, {0, 0}, {3, 6}};
    for (auto& c : sevens) grid_->addOrRemoveAlternative(7, c[0], c[1], false);
    for (int d : {1, 3, 9}) grid_->addOrRemoveAlternative(d, 4, 4, false);
    grid_->addOrRemoveAlternative(3, 4, 0, false);
    grid_->clearAlternativesForDigital(4, 4, 7);
    for (auto& c : sevens) {
        const bool inUnit = c[0] == 4 || c[1] == 4 || (c[0] / 3 == 1 && c[1] / 3 == 1);
        EXPECT_EQ(grid_->hasAlternative(7, c[0], c[1]), !inUnit) << c[0] << "," << c[1];
    }
    for (int d : {1, 3, 9}) EXPECT_TRUE(grid_->hasAlternative(d, 4, 4));
    EXPECT_TRUE(grid_->hasAlternative(3, 4, 0));
    // Seven marks remain: the three 7s outside the units, the 1, 3 and 9 in (4, 4), and the 3 in
    // (4, 0).
    EXPECT_EQ(tagged(grid_, GridPanel::kTagAlternative).size(), 3u + 3 + 1) << "removed at once";
    // With a digit, only that digit's marks go; without one, every mark goes. The cells forget
    // them at once, but the nodes are given 0.21 s to leave the board.
    grid_->clearAllAlternatives(3);
    EXPECT_FALSE(grid_->hasAlternative(3, 4, 0));
    grid_->clearAllAlternatives();
    for (int d = 1; d <= 9; ++d) EXPECT_FALSE(grid_->hasAlternative(d, 4, 4));
    h().advance(0.21);
    EXPECT_TRUE(tagged(grid_, GridPanel::kTagAlternative).empty());
}

TEST_F(GridPanelTest, HighlightAlternativesTintsTheDigitsMarksAndBlackensTheRest) {
    grid_->addOrRemoveAlternative(5, 0, 0, false);
    grid_->addOrRemoveAlternative(5, 8, 8, false);
    // Created with the highlight tint, so the later check for black proves a real colour change
    // and not just the starting colour.
    grid_->addOrRemoveAlternative(2, 0, 0, true);
    h().advance(0.25);
    grid_->highlightAlternatives(5);
    h().advance(0.21);
    EXPECT_EQ(grid_->alternative(5, 0, 0)->getColor(), COLOR_HIGHLIGHT_ALTER);
    EXPECT_EQ(grid_->alternative(5, 8, 8)->getColor(), COLOR_HIGHLIGHT_ALTER);
    EXPECT_EQ(grid_->alternative(2, 0, 0)->getColor(), (gv::Color3B{0, 0, 0}));
    grid_->hideAllAlternatives(0.5f);
    h().advance(0.51);
    // Hiding leaves the mark registered in its cell, so alternative() still returns it and showing
    // can bring back the same mark.
    EXPECT_FALSE(grid_->alternative(5, 0, 0)->isVisible());
    grid_->showAllAlternatives(0.5f);
    h().advance(0.51);
    EXPECT_TRUE(grid_->alternative(5, 0, 0)->isVisible());
    EXPECT_EQ(grid_->alternative(5, 0, 0)->getOpacity(), 255);
}

TEST_F(GridPanelTest, AnimatedMarksGrowThenSettleOrVanish) {
    // The last two arguments are the peak scale and the total time. In the first half the mark
    // grows from 0 to 2 while still transparent; in the second it shrinks to 1 and becomes opaque.
    grid_->addAlternative(4, 1, 1, 2.0f, 1.0f);
    LabelShadow* mark = grid_->alternative(4, 1, 1);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getScale(), 0);
    h().advance(0.5);
    EXPECT_NEAR(mark->getScale(), 2.0f, 1e-3);
    EXPECT_EQ(mark->getOpacity(), 0);
    h().advance(0.51);
    EXPECT_NEAR(mark->getScale(), 1.0f, 1e-3);
    EXPECT_EQ(mark->getOpacity(), 255);
    mark->retain();
    // Removal uses the same two halves: up to scale 2 by 0.5 s, then away by the end. The cell
    // forgets the mark immediately.
    grid_->removeAlternative(4, 1, 1, 2.0f, 1.0f);
    EXPECT_FALSE(grid_->hasAlternative(4, 1, 1));
    h().advance(0.5);
    EXPECT_NEAR(mark->getScale(), 2.0f, 1e-3);
    h().advance(0.51);
    EXPECT_FALSE(isChild(grid_, mark));
    mark->release();
}

// --- effects ---

TEST_F(GridPanelTest, MagnetFadesInToItsOpacityAndGivesWayToTheDigit) {
    grid_->addMagnet(2, 2);
    gv::Node* magnet = grid_->digitalItem(2, 2);
    ASSERT_NE(magnet, nullptr);
    EXPECT_EQ(magnet->getTag(), GridPanel::kTagMagnet);
    EXPECT_EQ(magnet->getZOrder(), GridPanel::kZItem);
    EXPECT_EQ(magnet->getColor(), (gv::Color3B{255, 255, 0}));
    EXPECT_EQ(magnet->getOpacity(), 0);
    // A magnet occupies the cell's slot, so digitalItem() returns it, but it is not a digit and
    // digitalAt() gives null. Code that needs a number must ask the latter.
    EXPECT_EQ(grid_->digitalAt(2, 2), nullptr);
    h().advance(0.1);
    EXPECT_EQ(magnet->getOpacity(), GridPanel::kMagnetOpacity);
    grid_->addDigital(2, 2, 9);
    EXPECT_EQ(grid_->digitalAt(2, 2)->getNumber(), 9);
    EXPECT_TRUE(tagged(grid_, GridPanel::kTagMagnet).empty());
    // Replacing a magnet with a digit is the normal course and raises no error. This also makes
    // sure that the single box counted below comes from the next addMagnet().
    EXPECT_TRUE(boxes_.boxes().empty());
    // A magnet on a taken cell is an internal error; the magnet takes the slot anyway.
    grid_->addMagnet(2, 2);
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].title, "Assert error");
    EXPECT_NE(boxes_.boxes()[0].text.find("Classes/scene/gameplay/GridPanel function:addMagnet"),
              std::string::npos);
    EXPECT_EQ(grid_->digitalItem(2, 2)->getTag(), GridPanel::kTagMagnet);
    grid_->addMagnet(6, 6);
    grid_->clearAllMagnets();
    // The 9 is not restored, because the second magnet had already taken its slot.
    EXPECT_EQ(grid_->digitalItem(2, 2), nullptr);
    EXPECT_EQ(grid_->digitalItem(6, 6), nullptr);
    EXPECT_TRUE(tagged(grid_, GridPanel::kTagMagnet).empty());
    EXPECT_TRUE(grid_->validate());
}

TEST_F(GridPanelTest, TwinklingCoverRisesAndFallsOverItsDurationAfterTheDelay) {
    struct Case {
        float delay, duration;
    };
    // With a delay of 0.5 and a duration of 2, the peak comes at 1.5 s, the half-way fall at 2.0 s
    // and the removal just after 2.5 s. The first cover has to be gone before the second pass, or
    // the count of one would fail.
    for (const Case& c : {Case{0, 1.0f}, Case{0.5f, 2.0f}}) {
        grid_->twinkCover(c.delay, c.duration, 7, 1);
        auto covers = tagged(grid_, GridPanel::kTagCover);
        ASSERT_EQ(covers.size(), 1u);
        gv::Node* cover = covers[0];
        EXPECT_EQ(cover->getZOrder(), GridPanel::kZTwinkle);
        EXPECT_EQ(cover->getColor(), (gv::Color3B{255, 255, 255}));
        EXPECT_EQ(cover->getPosition(), grid_->cellCenter(7, 1));
        if (c.delay > 0) {
            h().advance(c.delay);
            EXPECT_EQ(cover->getOpacity(), 0) << "waits for the delay";
        }
        h().advance(c.duration / 2);
        EXPECT_NEAR(cover->getOpacity(), GridPanel::kTwinkleOpacity, 4);
        h().advance(c.duration / 4);
        EXPECT_NEAR(cover->getOpacity(), 100, 6);
        // The extra frame gives the removal that follows the fade a chance to run.
        h().advance(c.duration / 4 + gv::Harness::kFrame);
        EXPECT_TRUE(tagged(grid_, GridPanel::kTagCover).empty()) << "removed at the end";
    }
}

TEST_F(GridPanelTest, ShieldItemIsMadeOnceHiddenAndTransparent) {
    EXPECT_EQ(grid_->shieldItem(3, 5), nullptr);
    gv::Sprite* shield = grid_->addShieldItem(3, 5);
    ASSERT_NE(shield, nullptr);
    // A repeated call returns the existing sprite, so callers need not check shieldItem() first
    // and shields do not pile up on a cell.
    EXPECT_EQ(grid_->addShieldItem(3, 5), shield);
    EXPECT_EQ(grid_->shieldItem(3, 5), shield);
    // Shields share their tag with the highlight and twinkle covers, so a search by that tag finds
    // them too; the z order tells them apart.
    EXPECT_EQ(shield->getTag(), GridPanel::kTagCover);
    EXPECT_EQ(shield->getZOrder(), GridPanel::kZShield);
    EXPECT_FALSE(shield->isVisible());
    EXPECT_EQ(shield->getOpacity(), 0);
    EXPECT_EQ(shield->getPosition(), grid_->cellCenter(3, 5));
    EXPECT_EQ(shield->getContentSize(), gv::Size(68, 68));
    EXPECT_TRUE(grid_->validate());
}

// --- hints ---

TEST_F(GridPanelTest, HintsStandOnTheirRowColumnBoxOrCell) {
    struct Case {
        const char* kind;
        gv::Sprite* hint;
        gv::Point at;
        float rotation;
        int tag;
    };
    // A row hint is centred on column 4 and a column hint on row 4, whichever cell was asked for.
    // A box hint goes to row / 3 * 3 + 1 and the same for the column: (2, 7) gives (1, 7) and (6,
    // 0) gives (7, 1). All five are created before any time passes, so they must be able to stand
    // side by side.
    const Case cases[] = {
        {"row", grid_->showHintForRow(2, 7, 0.4f), grid_->cellCenter(2, 4), 0, GridPanel::kTagHint},
        {"column", grid_->showHintForColumn(2, 7, 0.4f), grid_->cellCenter(4, 7), 90, GridPanel::kTagHint},
        {"box", grid_->showHintForGrid(2, 7, 0.4f), grid_->cellCenter(1, 7), 0, GridPanel::kTagHint},
        {"box2", grid_->showHintForGrid(6, 0, 0.4f), grid_->cellCenter(7, 1), 0, GridPanel::kTagHint},
        {"cell", grid_->showCellHint(5, 5, gv::Color3B{0, 255, 0}, 0.4f), grid_->cellCenter(5, 5), 0,
         GridPanel::kTagCellHint},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.hint, nullptr) << c.kind;
        EXPECT_EQ(c.hint->getPosition(), c.at) << c.kind;
        EXPECT_EQ(c.hint->getRotation(), c.rotation) << c.kind;
        EXPECT_EQ(c.hint->getTag(), c.tag) << c.kind;
        EXPECT_EQ(c.hint->getZOrder(), GridPanel::kZHint) << c.kind;
        EXPECT_EQ(c.hint->getOpacity(), 0) << c.kind;
    }
    // This variant takes the opacity to stop at, 120 here, where the plain cell hint goes to 255.
    gv::Sprite* partial = grid_->showCellHintM(1, 1, gv::Color3B{255, 0, 0}, 120, 0.4f);
    h().advance(0.41);
    for (const Case& c : cases) EXPECT_EQ(c.hint->getOpacity(), 255) << c.kind;
    EXPECT_EQ(partial->getOpacity(), 120);
    EXPECT_EQ(cases[4].hint->getColor(), (gv::Color3B{0, 255, 0}));
    // A cell hint goes only from its own cell; clearing all hints leaves cell hints.
    grid_->clearCellHint(4, 5, 0.2f);
    grid_->clearAllHints(0.2f);
    h().advance(0.21);
    EXPECT_TRUE(tagged(grid_, GridPanel::kTagHint).empty());
    EXPECT_EQ(tagged(grid_, GridPanel::kTagCellHint).size(), 2u);
    grid_->clearCellHint(5, 5, 0.2f);
    h().advance(0.21);
    EXPECT_EQ(tagged(grid_, GridPanel::kTagCellHint).size(), 1u);
}

TEST_F(GridPanelTest, HelpHintBlinksForEverUntilCleared) {
    gv::Sprite* hint = grid_->showHelpHintForRow(3, 3);
    grid_->showHelpHintForColumn(3, 3);
    grid_->showHelpHintForGrid(3, 3);
    grid_->showCellHint(0, 0, gv::Color3B{0, 0, 255}, 0.1f);
    ASSERT_NE(hint, nullptr);
    // One blink lasts 2 s, one second up and one down. The second round shows that it repeats.
    for (int cycle = 0; cycle < 2; ++cycle) {
        h().advance(1.0);
        EXPECT_NEAR(hint->getOpacity(), 255, 5) << cycle;
        h().advance(1.0);
        EXPECT_NEAR(hint->getOpacity(), 0, 5) << cycle;
    }
    // Stops half way up the third rise. Had the blinking gone on, the next half second would bring
    // the hint to full opacity, so a lower value proves that the blink was stopped before the fade
    // began.
    h().advance(0.5);
    const uint8_t before = hint->getOpacity();
    grid_->clearHelpHints();
    h().advance(0.5);
    EXPECT_LT(hint->getOpacity(), before) << "no longer blinking: only fading";
    h().advance(0.51);
    EXPECT_TRUE(tagged(grid_, GridPanel::kTagHint).empty());
    // Unlike clearAllHints(), clearing the help hints takes the cell hints along.
    EXPECT_TRUE(tagged(grid_, GridPanel::kTagCellHint).empty());
    // Counts children of any tag, so a node left behind under another tag would be noticed too.
    EXPECT_EQ(grid_->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace gvtest
