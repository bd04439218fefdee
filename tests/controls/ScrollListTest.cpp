/*
 * Drives a scrolling list, plain and with a lasting selection, by raw touches and compares its
 * content offset, row colours and listener reports. The content layer's y is the scroll position:
 * 728 with the first row at the top, 2000 with the last row at the bottom. Touch points are world
 * coordinates, while that offset is local to the list. Speed is measured over frames, so the tests
 * step the harness between moves where it matters.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "base/controls/ScrollList.h"
#include "nodes/Sprite.h"

namespace {

struct SelectRecorder : ScrollListListener {
    std::vector<int> rows;
    void onSelectItem(int index) override { rows.push_back(index); }
};

// A 720 x 800 list at device scale 2 (visible area 640 x 728 from (64, 134)) with 20 rows of 100.
template <class List>
class ListTest : public gvtest::ControlsTest {
  protected:
    // The list's position is its top left corner: it reaches from y 900 down to 100, and the
    // visible area begins 38 below the top, at 862. Rows are counted down from that edge.
    ListTest() {
        list = List::create(720, 800);
        list->setPosition(24, 900);
        list->setListener(&rec);
        for (int i = 0; i < 20; ++i) list->newItem();
        scene()->addChild(list);
    }
    float y() const { return list->getContentLayer()->getPositionY(); }
    // World y of the middle of row i while the list rests.
    static float rowY(int i) { return 862 - 100 * i - 50; }
    bool isSelectColour(int i) const {
        return list->itemBgFromItemIndex(i)->getColor() == ScrollList::kSelectColor;
    }
    bool isWhite(int i) const {
        return list->itemBgFromItemIndex(i)->getColor() == gv::Color3B(255, 255, 255);
    }

    List* list = nullptr;
    SelectRecorder rec;
};

using ScrollListTest = ListTest<ScrollList>;
using ScrollListRadioTest = ListTest<ScrollListRadio>;

TEST_F(ScrollListTest, LayoutPaddingsRowsAndBackgrounds) {
    EXPECT_EQ(list->getVisibleSize(), gv::Size(640, 728));
    EXPECT_FLOAT_EQ(list->getRowHeight(), 100);
    // The last offset is the resting 728 plus the part of the rows that does not fit: 2000 - 728 =
    // 1272, which gives 2000.
    EXPECT_FLOAT_EQ(list->getBottomY(), 728 + 2000 - 728);
    EXPECT_FLOAT_EQ(list->getBand(), 100);
    // Eight visible rows: four extra backgrounds above the first row and after the last.
    EXPECT_EQ(list->getBackgroundCount(), 4 + 20 + 4);
    EXPECT_NE(list->itemBgFromItemIndex(-4), nullptr);
    EXPECT_EQ(list->itemBgFromItemIndex(-5), nullptr);
    EXPECT_NE(list->itemBgFromItemIndex(23), nullptr);
    EXPECT_EQ(list->itemFromIndex(20), nullptr);
    gv::Rect row3 = h().worldRect(list->itemFromIndex(3));
    EXPECT_EQ(row3, gv::Rect(64, 862 - 400, 640, 100));
    EXPECT_EQ(list->itemBgFromItemIndex(2)->getTexture(), list->itemBgFromItemIndex(0)->getTexture());
    EXPECT_NE(list->itemBgFromItemIndex(1)->getTexture(), list->itemBgFromItemIndex(0)->getTexture());

    EXPECT_TRUE(boxes_.boxes().empty());
    // Asking for these pictures now must raise one message box. Its text is compared whole, path
    // and number included, so it is a fixed string for this test.
    list->setItemImage("list_item1.png", "btn_rect_bg.png");
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].text,
              "jni/../../Classes/base/controls/ScrollList function:setItemImage line:113");
}

TEST_F(ScrollListTest, FifteenPointsDoNotDragSixteenDo) {
    h().touchDown(gv::Point(384, 800));
    h().touchMove(gv::Point(384, 815));
    EXPECT_FALSE(list->isDragging());
    EXPECT_FLOAT_EQ(y(), 728);
    h().touchMove(gv::Point(384, 816));
    EXPECT_TRUE(list->isDragging());
    // Passing the threshold applies the whole 16 points and not just the last one: 728 + 16 = 744.
    EXPECT_FLOAT_EQ(y(), 744);
    h().touchUp(gv::Point(384, 816));
    EXPECT_TRUE(rec.rows.empty()) << "a drag selects nothing";
}

TEST_F(ScrollListTest, OverScrollGoesAtHalfSpeedWithinTheBandAndReturns) {
    h().touchDown(gv::Point(384, 700));
    h().touchMove(gv::Point(384, 684));  // starts the drag at the top: full speed
    EXPECT_FLOAT_EQ(y(), 712);
    h().step();
    h().touchMove(gv::Point(384, 664));  // beyond it: half speed
    EXPECT_FLOAT_EQ(y(), 702);
    // At half speed the first moves take the offset from 702 to 670, 650 and 630; the next would
    // reach 610 and is held at 628.
    for (int i = 0; i < 10; ++i) {
        h().step();
        h().touchMove(gv::Point(384, 600 - 40 * i));
    }
    EXPECT_FLOAT_EQ(y(), 728 - 100) << "never more than the band";
    h().step();
    h().touchMove(gv::Point(384, 240));  // at rest before release: no glide
    h().touchUp(gv::Point(384, 240));
    h().advance(0.15);
    EXPECT_GT(y(), 628);
    EXPECT_LT(y(), 728);
    h().advance(0.15 + gv::Harness::kFrame);
    EXPECT_FLOAT_EQ(y(), 728);
}

TEST_F(ScrollListTest, ReleaseAtAThousandPointsPerSecondGlidesTwoHundredFiftyInHalfASecond) {
    h().touchDown(gv::Point(384, 300));
    h().touchMove(gv::Point(384, 316));
    // 27.8 points a frame is about 1667 a second, and 0.6 of that is the 1000 of the test's name.
    // Slowing evenly to zero over 0.5 s covers 1000 * 0.5 / 2 = 250 points. After 0.4 s that makes
    // 240, which the bounds of 200 and 249 enclose.
    float perFrame = 1000 / 0.6f / 60;
    float fingerY = 316;
    for (int i = 0; i < 3; ++i) {
        h().step();
        fingerY += perFrame;
        h().touchMove(gv::Point(384, fingerY));
    }
    float released = y();
    h().touchUp(gv::Point(384, fingerY));
    h().advance(0.4);
    EXPECT_LT(y(), released + 249);
    EXPECT_GT(y(), released + 200);
    h().advance(0.1 + gv::Harness::kFrame);
    EXPECT_NEAR(y(), released + 250, 1.01);
    h().advance(0.5);
    EXPECT_NEAR(y(), released + 250, 1.01);
}

TEST_F(ScrollListTest, TapFlashesTheRowAndReportsIt) {
    h().tap(gv::Point(384, rowY(2)));
    EXPECT_EQ(rec.rows, std::vector<int>{2});
    EXPECT_TRUE(isSelectColour(2));
    h().advance(0.1 + gv::Harness::kFrame);
    EXPECT_TRUE(isWhite(2));
    // Outside the visible area nothing is taken.
    h().tap(gv::Point(384, 100));
    // An x of 30 lies inside the list, which starts at 24, but in the padding before the visible
    // area at 64.
    h().tap(gv::Point(30, rowY(1)));
    EXPECT_EQ(rec.rows.size(), 1u);
}

TEST_F(ScrollListRadioTest, RadioKeepsItsSelectionUntilAnotherRowIsChosen) {
    h().tap(gv::Point(384, rowY(1)));
    EXPECT_EQ(rec.rows, std::vector<int>{1});
    // Half a second is well past the 0.1 s flash of the plain list, so the colour seen next is the
    // selection itself.
    h().advance(0.5);
    EXPECT_TRUE(isSelectColour(1));
    h().tap(gv::Point(384, rowY(1)));
    EXPECT_EQ(rec.rows.size(), 1u) << "the selected row again changes nothing";

    h().tap(gv::Point(384, rowY(3)));
    EXPECT_EQ(rec.rows, (std::vector<int>{1, 3}));
    EXPECT_EQ(list->getSelectedIndex(), 3);
    EXPECT_TRUE(isSelectColour(3));
    h().advance(0.1 + gv::Harness::kFrame);
    EXPECT_TRUE(isWhite(1));

    // A drag that ends on another row leaves the selection alone.
    h().touchDown(gv::Point(384, rowY(5)));
    // 40 points is past the drag threshold of 16, so the release ends a drag and does not count as
    // a tap.
    h().touchMove(gv::Point(384, rowY(5) + 40));
    h().touchUp(gv::Point(384, rowY(5) + 40));
    h().advance(0.5);
    EXPECT_EQ(list->getSelectedIndex(), 3);
    EXPECT_TRUE(isSelectColour(3));
}

}  // namespace
