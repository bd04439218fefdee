/*
 * Exercises the digit picker through its public calls and through simulated touches, then checks
 * glyph positions, selection, mode and what the listener was told. The fixture describes a board
 * by how many of each digit are left to place, builds a grid to match, and loads it into the
 * picker. Loading also lets the animations settle and clears the recorded digits, so a test sees
 * just the reports it causes itself. Expected positions come partly from the picker's own shape
 * functions and partly from numbers worked out for a 700 x 200 picker.
 */
#include <array>
#include <cmath>
#include <cstdlib>

#include "PanelsFixture.h"
#include "base/controls/PellinSwitch.h"
#include "nodes/LabelTTF.h"
#include "scene/panels/SmartDigital.h"

namespace gvtest {
namespace {

// -ipad: picker 700 x 200, B 20, S 68; with the thumb switch (60 wide, gap 10) the digit area is
// 590 wide, without it 660.
class DigitalsPanelTest : public PanelsTest {
  protected:
    // A grid holding digit d (9 - counts[d]) times.
    int** gridWithCounts(const std::array<int, 10>& counts) {
        // Cells are filled from the front without regard to sudoku rules, since the tests depend
        // on the counts alone. counts[4] = 2 puts seven 4s in the grid. Each count must lie in 0
        // to 9: with nine zeros the 81 cells are exactly full, and a negative count could write
        // past the end.
        std::vector<int> cells(81, 0);
        int at = 0;
        for (int d = 1; d <= 9; ++d)
            for (int k = 0; k < 9 - counts[d]; ++k) cells[at++] = d;
        return makeGrid(cells);
    }
    void load(const std::array<int, 10>& counts, bool pencil = true) {
        picker_->setSudokuData(gridWithCounts(counts), pencil);
        // Longer than the 0.2 s stack movement, so the glyphs are at rest before a test measures
        // them.
        h().advance(0.25);
        listener_.digits.clear();
    }
    gv::Point pickerWorld(float x, float y) const { return world(picker_, gv::Point(x, y)); }
    // World point over the column of digit d, half way up the picker.
    gv::Point overColumn(int d) const {
        // Column centres are measured from the digits layer, whose left edge is 20 inside the
        // picker, so the conversion has to go through that layer.
        return world(picker_->digitsLayer(), gv::Point(picker_->columnCenter(d), 0)) + gv::Point(0, 100);
    }
    // Every glyph of digit d stands where the shape (spread, base) puts it.
    void expectShape(int d, float spread, float base) {
        const auto& stack = picker_->digitalsOf(d);
        // Glyph 0 is the lowest in the stack. An empty stack passes without a check, so test the
        // count separately where it matters.
        for (size_t k = 0; k < stack.size(); ++k) {
            EXPECT_NEAR(stack[k]->getPositionY(), picker_->digitalYAxis(d, int(k), spread, base), 1e-3)
                << "digit " << d << " glyph " << k;
            EXPECT_NEAR(stack[k]->getPositionX(), picker_->columnCenter(d), 1e-3);
        }
    }
    const float S = 68;
    // Nine of each digit left, which is an empty grid. Index 0 is padding that lets a digit index
    // its own count.
    const std::array<int, 10> kFull{0, 9, 9, 9, 9, 9, 9, 9, 9, 9};
};

TEST_F(DigitalsPanelTest, CountsStacksAndLabelsFollowTheGrid) {
    load({0, 0, 6, 9, 1, 9, 9, 9, 9, 2});
    const int expected[] = {0, 0, 6, 9, 1, 9, 9, 9, 9, 2};
    for (int d = 0; d <= 9; ++d) {
        EXPECT_EQ(picker_->digitalCount(d), expected[d]) << d;
        // Digit 0 has neither a stack nor a label, hence the special case here and the guard
        // below.
        EXPECT_EQ(picker_->digitalsOf(d).size(), size_t(d ? expected[d] : 0)) << d;
        if (d) {
            EXPECT_EQ(picker_->label(d)->isVisible(), expected[d] > 0) << d;
        }
    }
    // A digit outside the range counts as zero instead of reading past the stacks.
    EXPECT_EQ(picker_->digitalCount(10), 0);
    EXPECT_TRUE(picker_->getDigitalMode());
    EXPECT_EQ(picker_->digital(), 0) << "nothing selected before the first choice";
    EXPECT_NEAR(picker_->digitAreaWidth(), 590, 1e-3);
    // A column is 590 / 9 = 65.6 wide; 96% of that is 62.9, and divided by the cell size 68 it
    // gives a scale of about 0.926.
    EXPECT_NEAR(picker_->getCellScale(), 590.0f / 9 * 0.96f / S, 1e-4);
    for (SmartDigital* glyph : picker_->digitalsOf(3))
        EXPECT_NEAR(glyph->getScale(), picker_->getCellScale(), 1e-6);
    for (int d = 1; d <= 9; ++d) expectShape(d, picker_->shrunkSpread(), picker_->smallBase());
    EXPECT_EQ(picker_->digitsLayer()->getPosition(), gv::Point(20, 0));
    // The labels wait one picker height below their place while the digits are showing.
    EXPECT_EQ(picker_->labelsLayer()->getPosition(), gv::Point(20, -200));
    // The first and last glyph of a digit share one texture, so a stack of nine does not need nine
    // of them.
    EXPECT_EQ(picker_->digitalsOf(5).front()->normalGlyph()->getTexture(),
              picker_->digitalsOf(5).back()->normalGlyph()->getTexture());
    EXPECT_TRUE(picker_->validate());
}

TEST_F(DigitalsPanelTest, DigitalYAxisKeepsEveryStackWithinItsSpread) {
    struct Case {
        int n;         // glyphs in the stack
        float spread;  // shape
        float base;
        float bottom;  // height of glyph 0
    };
    const float ext = 4 * S / 3, shr = 2 * S / 3;
    // With S = 68 the extended spread is 90.7. Two glyphs would stand 90.7 apart, but the cap
    // makes it 51, so the lower one is at 34 + 90.7 - 51 + 34 = 107.7. Five glyphs in the shrunk
    // spread of 45.3 are 11.3 apart, below the cap.
    const Case cases[] = {
        {1, ext, S / 2, S / 2 + ext + S / 2},                  // a single glyph stands at the top
        {2, ext, S / 2, S / 2 + ext - 3 * S / 4 + S / 2},      // the step is capped at 3S/4
        {5, shr, S / 7, S / 2 + shr - 4 * (shr / 4) + S / 7},  // spread / (n - 1) per step
        {9, S, S / 7, S / 2 + S - 8 * (S / 8) + S / 7},
    };
    for (const Case& c : cases) {
        std::array<int, 10> counts = kFull;
        counts[6] = c.n;
        load(counts);
        EXPECT_NEAR(picker_->digitalYAxis(6, 0, c.spread, c.base), c.bottom, 1e-3) << c.n;
        // The top glyph has the same height for each stack size; a smaller stack loses glyphs from
        // the bottom of the shape, not the top.
        EXPECT_NEAR(picker_->digitalYAxis(6, c.n - 1, c.spread, c.base), S / 2 + c.spread + c.base, 1e-3)
            << c.n;
        EXPECT_LE(picker_->digitalYAxis(6, c.n - 1, c.spread, c.base) -
                      picker_->digitalYAxis(6, 0, c.spread, c.base),
                  c.spread + 1e-3);
    }
}

TEST_F(DigitalsPanelTest, SelectedStackExtendsOthersShrinkAndTheFingerPresses) {
    load(kFull);
    picker_->selectDigital(5);
    EXPECT_EQ(listener_.digits, std::vector<int>{5});
    h().advance(0.21);
    expectShape(5, picker_->extendedSpread(), picker_->extendedBase());
    expectShape(4, picker_->shrunkSpread(), picker_->smallBase());
    picker_->selectDigital(5);
    EXPECT_EQ(listener_.digits.size(), 1u) << "selecting the selected digit does nothing";
    // With just a digit, digitalYAxis gives the place of the next glyph to be added. Nine glyphs
    // use indexes 0 to 8, so that is index 9.
    EXPECT_NEAR(picker_->digitalYAxis(5),
                picker_->digitalYAxis(5, 9, picker_->extendedSpread(), picker_->extendedBase()), 1e-3);

    const int before = effectCount("button.mp3");
    // Touching down selects and presses the stack at once, but the report waits for the finger to
    // lift. selectDigital above reports immediately.
    h().touchDown(overColumn(3));
    EXPECT_EQ(picker_->digital(), 3);
    EXPECT_EQ(listener_.digits.size(), 1u) << "the board learns the digit when the finger lifts";
    EXPECT_EQ(effectCount("button.mp3"), before + 1);
    h().advance(0.21);
    expectShape(3, picker_->pressedSpread(), picker_->smallBase());
    expectShape(5, picker_->shrunkSpread(), picker_->smallBase());
    // Label moves with the stack: up to label height / 2 + spread + base.
    gv::LabelTTF* label = picker_->label(3);
    EXPECT_NEAR(label->getPositionY(), label->getContentSize().height / 2 + S + S / 7, 1e-3);
    h().touchUp(overColumn(3));
    EXPECT_EQ(listener_.digits, (std::vector<int>{5, 3}));
    h().advance(0.21);
    expectShape(3, picker_->extendedSpread(), picker_->extendedBase());
}

TEST_F(DigitalsPanelTest, StackMovesWithSineEaseOutOverTwoTenths) {
    load(kFull);
    SmartDigital* top = picker_->digitalsOf(2).back();
    const float from = top->getPositionY();
    // Index 8 is the top of nine glyphs. The target is computed from the extended shape, because
    // the glyph has not started to move yet.
    const float to = picker_->digitalYAxis(2, 8, picker_->extendedSpread(), picker_->extendedBase());
    picker_->selectDigital(2);
    h().advance(0.1);
    // Sine ease-out at half time: sin(pi / 4) of the way.
    EXPECT_NEAR(top->getPositionY(), from + (to - from) * std::sin(M_PI / 4), 1.5);
    h().advance(0.11);
    // After 0.21 s in total the movement is over and the glyph must sit exactly on its target,
    // with no rounding left from the easing.
    EXPECT_FLOAT_EQ(top->getPositionY(), to);
}

TEST_F(DigitalsPanelTest, TouchesAtTheEdgesOfTheDigitArea) {
    struct Case {
        const char* where;
        float x, y;  // picker coordinates
        int digit;   // 0: not claimed
    };
    // The area runs from x = 20 to 610 with columns 65.6 wide, so x = 300 falls in column (300 -
    // 20) / 65.6 = 4.27, counted from 0, which is digit 5. Both side ends and the bottom belong to
    // the area, the top edge does not.
    const Case cases[] = {
        {"left end", 20, 100, 1},
        {"just inside the left end", 20.5f, 100, 1},
        {"left of the area", 19.5f, 100, 0},
        {"right end (the last column keeps it)", 610, 100, 9},
        {"just inside the right end", 609.5f, 100, 9},
        {"right of the area", 610.5f, 100, 0},
        {"boundary of columns 1 and 2", 20 + 590.0f / 9 + 0.01f, 100, 2},
        {"top edge", 300, 200, 0},
        {"just under the top edge", 300, 199.5f, 5},
        {"bottom", 300, 0, 5},
        {"an empty column", 20 + 590.0f / 9 * 3.5f, 100, 0},
    };
    std::array<int, 10> counts = kFull;
    counts[4] = 0;
    load(counts);
    for (const Case& c : cases) {
        // Cleared for each case because neighbouring cases may hit the same digit. Lifting the
        // finger reports the digit even if it was already selected, unlike a repeated
        // selectDigital.
        listener_.digits.clear();
        h().touchDown(pickerWorld(c.x, c.y));
        h().touchUp(pickerWorld(c.x, c.y));
        if (c.digit) {
            EXPECT_EQ(listener_.digits, std::vector<int>{c.digit}) << c.where;
            EXPECT_EQ(picker_->digital(), c.digit) << c.where;
        } else {
            EXPECT_TRUE(listener_.digits.empty()) << c.where << " claimed";
        }
    }
}

TEST_F(DigitalsPanelTest, MovingTheFingerPressesTheDigitUnderIt) {
    std::array<int, 10> counts = kFull;
    counts[6] = 0;
    load(counts);
    h().touchDown(overColumn(2));
    h().touchMove(overColumn(7));
    EXPECT_EQ(picker_->digital(), 7);
    h().touchMove(overColumn(6));  // empty: stays on 7
    EXPECT_EQ(picker_->digital(), 7);
    h().touchMove(pickerWorld(650, 100));  // beyond the area: no change
    EXPECT_EQ(picker_->digital(), 7);
    h().touchMove(overColumn(8) + gv::Point(0, 300));  // above the picker: the column still counts
    EXPECT_EQ(picker_->digital(), 8);
    h().touchUp(overColumn(8));
    // One report for the whole gesture, with the digit held at the end; 2 and 7 were pressed on
    // the way but never reported.
    EXPECT_EQ(listener_.digits, std::vector<int>{8});
    h().advance(0.21);
    expectShape(2, picker_->shrunkSpread(), picker_->smallBase());
    expectShape(7, picker_->shrunkSpread(), picker_->smallBase());
    expectShape(8, picker_->extendedSpread(), picker_->extendedBase());
}

TEST_F(DigitalsPanelTest, NextDigitalSkipsEmptyStacksAndWraps) {
    struct Case {
        std::array<int, 10> counts;
        int from;
        int next;  // -1: nothing reported
    };
    // In turn: 4 is empty, so 3 goes to 5; 9 is empty, so 8 wraps to 1; 9 is the one stack left; 3
    // is alone and comes back to itself, and is still reported; with nothing left the search ends
    // without a report.
    const Case cases[] = {
        {{0, 9, 9, 9, 0, 9, 9, 9, 9, 9}, 3, 5},  {{0, 9, 9, 9, 9, 9, 9, 9, 9, 0}, 8, 1},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0, 9},  {{0, 0, 0, 2, 0, 0, 0, 0, 0, 0}, 3, 3},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 4, -1},
    };
    for (const Case& c : cases) {
        load(c.counts);
        // A start of 0 makes no selection, so the search begins from whatever the picker still
        // holds. The result is 9 regardless, as no other stack has glyphs.
        if (c.from) picker_->selectDigital(c.from);
        listener_.digits.clear();
        picker_->nextDigital();
        if (c.next < 0) {
            EXPECT_TRUE(listener_.digits.empty());
            EXPECT_EQ(picker_->digital(), c.from) << "went round once";
        } else {
            EXPECT_EQ(listener_.digits, std::vector<int>{c.next}) << "from " << c.from;
        }
    }
}

TEST_F(DigitalsPanelTest, RandomDigitIsOneDrawAmongTheDigitsLeft) {
    const std::array<int, 10> counts{0, 0, 3, 0, 9, 1, 0, 0, 7, 0};
    // The digits with a nonzero count, in ascending order, which is the order the draw has to
    // index.
    const int left[] = {2, 4, 5, 8};
    for (long seed : {1L, 7L, 12345L}) {
        load(counts);
        // Seeding twice replays the same sequence: the first draw predicts the one the picker will
        // make. A draw of 10 gives 10 % 4 = 2, so digit 5. A further random call inside the picker
        // ahead of the pick would break the match.
        srand48(seed);
        const long draw = lrand48();
        srand48(seed);
        picker_->randomDigtal();
        EXPECT_EQ(picker_->digital(), left[draw % 4]) << seed;
        EXPECT_EQ(listener_.digits, std::vector<int>{left[draw % 4]});
    }
    load({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    picker_->randomDigtal();
    EXPECT_TRUE(listener_.digits.empty());
}

TEST_F(DigitalsPanelTest, RemoveDigitalTakesTheTopGlyphAndHidesAnEmptyLabel) {
    std::array<int, 10> counts = kFull;
    counts[4] = 2;
    load(counts);
    picker_->selectDigital(4);
    listener_.digits.clear();
    // Fetched before the removal, since afterwards the stack no longer contains this glyph.
    SmartDigital* top = picker_->digitalsOf(4).back();
    // Without an argument the glyph comes from the selected digit's stack.
    EXPECT_EQ(picker_->removeDigital(), top);
    EXPECT_EQ(top->getParent(), picker_->digitsLayer()) << "left for the caller to fly";
    EXPECT_EQ(picker_->digitalCount(4), 1);
    EXPECT_EQ(listener_.digits, std::vector<int>{4}) << "the selected stack re-extends and reports";
    EXPECT_TRUE(picker_->label(4)->isVisible());
    SmartDigital* last = picker_->removeDigital(4);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(picker_->digitalCount(4), 0);
    EXPECT_FALSE(picker_->label(4)->isVisible());
    // An empty stack and digit 0 both give null, and the count stays at zero instead of going
    // negative.
    EXPECT_EQ(picker_->removeDigital(4), nullptr);
    EXPECT_EQ(picker_->removeDigital(0), nullptr);
    EXPECT_EQ(picker_->digitalCount(4), 0);
    listener_.digits.clear();
    ASSERT_NE(picker_->removeDigital(7), nullptr);
    EXPECT_TRUE(listener_.digits.empty()) << "another digit's stack just shrinks";
    // Removed glyphs remain children of the digits layer until the caller detaches them, which the
    // test does here in the caller's place.
    top->removeFromParent();
    last->removeFromParent();
    EXPECT_TRUE(picker_->validate());
}

TEST_F(DigitalsPanelTest, AGlyphPutBackSlidesFromAboveTheStack) {
    std::array<int, 10> counts = kFull;
    counts[3] = 4;
    load(counts);
    // Taken before the glyph is added: this is the free place above four glyphs, where the fifth
    // must start. It then slides down until the five fit the shrunk spread.
    const float above = picker_->digitalYAxis(3);
    picker_->addDigitalWithAnimation(3);
    EXPECT_EQ(picker_->digitalCount(3), 5);
    SmartDigital* glyph = picker_->digitalsOf(3).back();
    EXPECT_NEAR(glyph->getPositionY(), above, 1e-3);
    h().advance(0.21);
    expectShape(3, picker_->shrunkSpread(), picker_->smallBase());
    // An emptied stack gets its label back with its glyph.
    counts[3] = 0;
    load(counts);
    picker_->addDigitalWithAnimation(3);
    EXPECT_TRUE(picker_->label(3)->isVisible());
    LogRecorder log;
    // A digit out of range is logged and ignored, and the picker must still validate afterwards.
    picker_->addDigitalWithAnimation(12);
    EXPECT_TRUE(log.contains("invalid digital: 12"));
    EXPECT_TRUE(picker_->validate());
}

TEST_F(DigitalsPanelTest, ThumbSwitchFlipsBetweenDigitAndPencilMode) {
    load(kFull);
    PellinSwitch* thumb = picker_->thumbSwitch();
    ASSERT_NE(thumb, nullptr);
    EXPECT_TRUE(thumb->getOffState());
    // The switch is 60 wide and stands 20 from the right edge, so its centre is at 650.
    EXPECT_NEAR(thumb->getPositionX(), 700 - 30 - 20, 1e-3);
    EXPECT_NEAR(thumb->getPositionY(), 75 + S / 7, 1e-3);
    // The thumb's call-back is switchBase: the mode changes and the listener is not told.
    h().tapNode(thumb);
    EXPECT_FALSE(picker_->getDigitalMode());
    EXPECT_TRUE(listener_.modes.empty());
    EXPECT_EQ(effectCount("base_switch.mp3"), 1);
    // Digits slide down (sine in) over 0.2 s; the labels come up (sine out) 0.2 s later.
    h().advance(0.1);
    // Sine ease-in is slow at first: at half time 1 - cos(pi / 4) = 0.29 of the way is done, about
    // 59 of the 200.
    EXPECT_NEAR(picker_->digitsLayer()->getPositionY(), -200 * (1 - std::cos(M_PI / 4)), 1.5);
    EXPECT_FLOAT_EQ(picker_->labelsLayer()->getPositionY(), -200);
    h().advance(0.1);
    EXPECT_EQ(picker_->digitsLayer()->getPosition(), gv::Point(20, -200));
    // The digits have just arrived and the labels are only now due to leave, so they are still at
    // the bottom.
    EXPECT_NEAR(picker_->labelsLayer()->getPositionY(), -200, 0.5);
    h().advance(0.1);
    // Sine ease-out covers 0.71 of the way by half time, which puts the labels near -59.
    EXPECT_NEAR(picker_->labelsLayer()->getPositionY(), -200 + 200 * std::sin(M_PI / 4), 2);
    h().advance(0.11);
    EXPECT_EQ(picker_->labelsLayer()->getPosition(), gv::Point(20, 0));
    // Labels sit in the digits' columns, shrunk height.
    gv::LabelTTF* five = picker_->label(5);
    EXPECT_NEAR(five->getPositionX(), picker_->columnCenter(5), 1e-3);
    EXPECT_EQ(five->getString(), "5");
    // Selecting works the same in pencil mode.
    h().tap(overColumn(6));
    EXPECT_EQ(picker_->digital(), 6);
    h().advance(0.3);
    h().tapNode(thumb);
    EXPECT_TRUE(picker_->getDigitalMode());
    EXPECT_TRUE(listener_.modes.empty());
    // The two slides follow each other, 0.2 s each, so a complete switch needs a little over 0.4
    // s.
    h().advance(0.41);
    EXPECT_EQ(picker_->digitsLayer()->getPosition(), gv::Point(20, 0));
    EXPECT_EQ(picker_->labelsLayer()->getPosition(), gv::Point(20, -200));
    // A switch made by code moves the thumb along; onSwitch also tells the listener; a new
    // board is back in digit mode.
    picker_->switchBase();
    EXPECT_FALSE(thumb->getOffState());
    picker_->onSwitch();
    EXPECT_TRUE(thumb->getOffState());
    // The reported value is the new mode, true for digits. The switchBase call before it left no
    // entry in the list.
    EXPECT_EQ(listener_.modes, std::vector<bool>{true});
    // Goes back to pencil mode first, so that the checks after load prove the new board resets
    // both the mode and the thumb.
    picker_->switchBase();
    load(kFull);
    EXPECT_TRUE(picker_->getDigitalMode());
    EXPECT_TRUE(thumb->getOffState());
    EXPECT_EQ(picker_->digital(), 6) << "the selection survives a new board";
}

TEST_F(DigitalsPanelTest, WithoutPencilMarksThereIsNoSwitchAndTheDigitsTakeItsRoom) {
    load(kFull);
    LogRecorder log;
    // The switch from the earlier load still exists, so loading another one must log a complaint.
    picker_->loadThumb(true);
    EXPECT_TRUE(log.contains("** mThumbSwitch must be null"));
    load(kFull, false);
    EXPECT_EQ(picker_->thumbSwitch(), nullptr);
    EXPECT_EQ(h().find<PellinSwitch>(picker_), nullptr);
    EXPECT_NEAR(picker_->digitAreaWidth(), 660, 1e-3);
    // Without the switch the area is 700 - 2 * 20 = 660 wide. The last centre lies half a column,
    // 36.7, in from the right end, at 623.3.
    EXPECT_NEAR(picker_->columnCenter(9), 660 - 660.0f / 18, 1e-3);
    // x = 680 is the right end of the wider area; with the switch present the area would have
    // ended at 610.
    h().touchDown(pickerWorld(680, 100));
    h().touchUp(pickerWorld(680, 100));
    EXPECT_EQ(listener_.digits, std::vector<int>{9});
}

TEST_F(DigitalsPanelTest, TouchSwitchCoversTheThumb) {
    load(kFull);
    picker_->setIsTouchEnabled(false);
    // Disabling the picker has to reach the switch as well, or a tap on it could still change the
    // mode while the digits ignore touches.
    EXPECT_FALSE(picker_->thumbSwitch()->getIsTouchEnabled());
    h().tapNode(picker_->thumbSwitch());
    h().tap(overColumn(2));
    EXPECT_TRUE(picker_->getDigitalMode());
    EXPECT_TRUE(listener_.digits.empty());
    picker_->setIsTouchEnabled(true);
    EXPECT_TRUE(picker_->thumbSwitch()->getIsTouchEnabled());
}

}  // namespace
}  // namespace gvtest
