/*
 * Checks the two-state switch and the paged view by sending them touches, drags and swipes and
 * watching where their parts come to rest. A release decides the new state at once, while the
 * thumb or the pages still travel to it, so the tests look both before and after the movement.
 * Listeners record each notice, which lets a test check that one came once or not at all. Both
 * fixtures build on ControlsTest and put their control in its running scene before a test starts.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "base/controls/PagesControl.h"
#include "base/controls/PellinSwitch.h"
#include "core/Director.h"
#include "render/TextureCache.h"

namespace {

using gvtest::ControlsTest;

// A vertical switch 150 points high with a thumb 72 high. The thumb's centre rests at 36 when off
// and at 114 when on, so the halfway point is 75.
class SwitchTest : public ControlsTest {
  protected:
    SwitchTest() {
        sw = PellinSwitch::create("thumb.png", "thumb_switch.png", false);
        sw->setPosition(300, 300);
        sw->setDelegate([this](gv::Object*) { ++changes; });
        scene()->addChild(sw);
        // Touches are given in world points, so the corner is read after the switch has been
        // placed and added to the scene.
        origin = h().worldRect(sw).origin;
    }
    // A world point on the switch's axis, y points above its bottom.
    gv::Point at(float y) const { return origin + gv::Point(sw->getContentSize().width / 2, y); }
    float thumbY() const { return sw->getThumb()->getPositionY(); }

    PellinSwitch* sw = nullptr;
    gv::Point origin;
    int changes = 0;
};

// The state flips and the delegate is told on release, before the thumb has moved. Until it
// arrives further taps are refused, which keeps quick tapping from piling up changes.
TEST_F(SwitchTest, TapFlipsAndNotifiesOnceThenSettlesIgnoringTouches) {
    ASSERT_TRUE(sw->getOffState());
    EXPECT_FLOAT_EQ(thumbY(), 36);  // half the thumb's height
    // The thumb is darkened to half brightness while it is held.
    h().touchDown(at(36));
    EXPECT_EQ(sw->getThumb()->getColor(), gv::Color3B(128, 128, 128));
    h().touchUp(at(36));
    EXPECT_FALSE(sw->getOffState());
    EXPECT_EQ(changes, 1);
    h().step();
    h().tap(at(36));  // still settling: refused
    EXPECT_EQ(changes, 1);
    h().advance(0.25);
    EXPECT_FLOAT_EQ(thumbY(), 150 - 36);
    EXPECT_EQ(sw->getThumb()->getColor(), gv::Color3B(255, 255, 255));
    // The thumb now covers 78 to 150, so this tap misses it: a tap on the bare part of the switch
    // flips it too.
    h().tap(at(10));
    EXPECT_TRUE(sw->getOffState());
    EXPECT_EQ(changes, 2);
}

// On release the thumb goes to the nearer rest. From 36 a drag of 35 ends at 71, short of 75, and
// returns; a drag of 45 ends at 81 and flips.
TEST_F(SwitchTest, DragReleasedNearerItsOwnRestReturnsWithoutNotifying) {
    struct Case {
        float travel;
        bool flips;
    } table[] = {{35, false}, {45, true}, {500, true}};
    for (const Case& c : table) {
        // Puts the switch back to off for the next case; the count is cleared after it so that it
        // starts from zero.
        sw->setOffState(true);
        changes = 0;
        h().touchDown(at(40));
        h().touchMove(at(40 + c.travel / 2));
        h().touchMove(at(40 + c.travel));
        // A drag of 500 stops at 114, the upper rest, instead of leaving the switch.
        EXPECT_FLOAT_EQ(thumbY(), std::min(36 + c.travel, 114.0f)) << "follows the finger, clamped";
        h().touchUp(at(40 + c.travel));
        EXPECT_EQ(changes, c.flips ? 1 : 0) << c.travel;
        EXPECT_EQ(sw->getOffState(), !c.flips);
        h().advance(0.25);
        EXPECT_FLOAT_EQ(thumbY(), c.flips ? 114 : 36);
    }
}

// Being enabled and being registered are separate. A new switch is enabled but gets no touches
// until it joins a running scene, and leaving the scene ends its registration.
TEST_F(ControlsTest, TouchableSpriteRegistersOnlyWhileOnScreenAndEnabled) {
    auto* dispatcher = h().director().getTouchDispatcher();
    PellinSwitch* sw = PellinSwitch::create("thumb.png", "thumb_switch.png", false);
    EXPECT_TRUE(sw->getIsTouchEnabled());
    EXPECT_FALSE(dispatcher->isRegistered(sw));
    scene()->addChild(sw);
    EXPECT_TRUE(dispatcher->isRegistered(sw));
    EXPECT_EQ(dispatcher->getPriority(sw), -128);
    sw->setIsTouchEnabled(false);
    EXPECT_FALSE(dispatcher->isRegistered(sw));
    sw->setIsTouchEnabled(true);
    EXPECT_TRUE(dispatcher->isRegistered(sw));
    sw->removeFromParent();
    EXPECT_FALSE(dispatcher->isRegistered(sw));
}

// One list per kind of notice, so a test can check both what was reported and what was not.
struct PageRecorder : IPageListener {
    std::vector<int> changed, selected, pressed, unpressed;
    gv::Point lastPressPoint;
    void onPageChanged(int page) override { changed.push_back(page); }
    void onSelectPage(int page) override { selected.push_back(page); }
    void onPressPage(int page, const gv::Point& p) override {
        pressed.push_back(page);
        lastPressPoint = p;
    }
    void onUnPressPage(int page, const gv::Point&) override { unpressed.push_back(page); }
};

// Seven 400 x 400 pages 40 apart (pitch 440, swipe threshold 60), centred on the screen.
class PagesTest : public ControlsTest {
  protected:
    static constexpr float kW = 400, kGap = 40, kPitch = 440;
    PagesTest() {
        pages = PagesControl::create(kW, kGap);
        pages->setPosition(384, 512);
        pages->setListener(&rec);
        auto& cache = gv::TextureCache::sharedTextureCache();
        pages->setIndicator(cache.addImage("page_indicator.png"), cache.addImage("page_indicator_dark.png"));
        for (int i = 0; i < 7; ++i) pages->addPage(PageItem::create("btn_rect_bg.png"));
        scene()->addChild(pages);
    }
    // Drags by e points to the left in four equal moves and waits for rest. A positive e leads to
    // later pages, a negative one to earlier pages.
    void swipe(float e) {
        gv::Point start(384, 512);
        h().touchDown(start);
        for (int i = 1; i <= 4; ++i) {
            h().step();
            // The start is fixed, so for e = 450 the finger stands 112.5, 225, 337.5 and 450
            // points from it.
            h().touchMove(start - gv::Point(e * i / 4, 0));
        }
        h().touchUp(start - gv::Point(e, 0));
        stepUntil([this] { return !pages->isDragging(); }, 2);
    }
    PagesControl* pages = nullptr;
    PageRecorder rec;
};

// With a threshold of 60, a swipe of 50 returns to page 3 while 70 goes on to 4. A swipe of 430,
// less than the pitch of 440, still moves one page and 450 moves two. From page 5 that would be
// page 7, so it stops at 6.
TEST_F(PagesTest, SwipeSnapsByItsLengthClampedToThePages) {
    struct Case {
        int from;
        float e;  // start x - end x
        int to;
    } table[] = {{3, 50, 3},  {3, -50, 3},  {3, 70, 4},  {3, -70, 2},  {3, 430, 4},
                 {3, 450, 5}, {3, -450, 1}, {6, 450, 6}, {0, -450, 0}, {5, 450, 6}};
    for (const Case& c : table) {
        pages->setCurrentPage(c.from);
        rec.changed.clear();
        swipe(c.e);
        EXPECT_EQ(pages->getCurrentPage(), c.to) << c.from << " by " << c.e;
        EXPECT_FLOAT_EQ(pages->getContainer()->getPositionX(), pages->pageX(c.to));
        // A swipe that falls back to its own page is also reported, once.
        EXPECT_EQ(rec.changed, std::vector<int>{c.to});
        EXPECT_FALSE(pages->isDragging());
    }
    // One sound for each of the ten swipes, including those that change nothing.
    EXPECT_EQ(h().audio().effectCount("page_move.mp3"), 10);
}

TEST_F(PagesTest, TapsReportThePageAndNothingInAGap) {
    pages->setCurrentPage(1);
    h().tap(gv::Point(384 + 100, 512 + 50));
    // A tap's selection waits for the next step, whereas the press is reported on its own.
    EXPECT_TRUE(rec.selected.empty()) << "delivered on the next action step";
    h().step();
    EXPECT_EQ(rec.selected, std::vector<int>{1});
    EXPECT_EQ(rec.pressed, std::vector<int>{1});
    // The point is measured from the page's lower left corner. The middle of a page is (200, 200),
    // and the tap was 100 right and 50 above it.
    EXPECT_EQ(rec.lastPressPoint, gv::Point(300, 250));

    // Page 1 ends 200 points right of the middle and page 2 begins at 240, so 220 is the middle of
    // the gap.
    h().tap(gv::Point(384 + 220, 512));  // between pages 1 and 2
    h().step();
    EXPECT_EQ(rec.selected.size(), 1u);
    EXPECT_EQ(rec.pressed.size(), 1u);

    // A drag from the gap snaps but reports no change.
    h().touchDown(gv::Point(384 + 220, 512));
    // The finger travels 120 points, past the threshold of 60, so the pages go from 1 to 2.
    h().touchMove(gv::Point(384 + 100, 512));
    h().touchUp(gv::Point(384 + 100, 512));
    stepUntil([this] { return !pages->isDragging(); }, 2);
    EXPECT_EQ(pages->getCurrentPage(), 2);
    EXPECT_TRUE(rec.changed.empty());
    EXPECT_TRUE(rec.unpressed.empty());
}

// The finger may wander 15 points and still count as pressing. At 16 the press is taken back and
// the drag begins, so a page cannot be both pressed and dragged.
TEST_F(PagesTest, SlopEndsThePressBeforeDragging) {
    float slop = 8 * 2;  // base-phone scale 2
    h().touchDown(gv::Point(384, 512));
    h().touchMove(gv::Point(384 - slop + 1, 512));
    EXPECT_FALSE(pages->isDragging());
    EXPECT_TRUE(rec.unpressed.empty());
    h().touchMove(gv::Point(384 - slop, 512));
    EXPECT_TRUE(pages->isDragging());
    EXPECT_EQ(rec.unpressed, std::vector<int>{0});
    // The pages follow the whole distance from the touch, the slop included, not just what lies
    // beyond it.
    EXPECT_FLOAT_EQ(pages->getContainer()->getPositionX(), -slop);
    h().touchUp(gv::Point(384 - slop, 512));
    h().advance(1);
    // 16 points are below the swipe threshold of 60, so the pages go back.
    EXPECT_EQ(pages->getCurrentPage(), 0);
}

// Key presses come faster than a page moves: each swipe goes on from where the last is heading,
// a tap waits for the page they come to, and one change is reported at rest.
TEST_F(PagesTest, SwipesAndATapFasterThanThePagesMoveAreAllTaken) {
    // Each swipe counts from the page being headed for: 3 with 1, 1, -1, 1 passes 4, 5, 4 and
    // comes to 5. Swipes beyond either end are absorbed, as when 2 with four steps back stays at
    // 0.
    struct Case {
        int from;
        std::vector<int> swipes;
        bool tap;
        int to;
    } table[] = {
        {0, {1, 1, 1}, false, 3},
        {3, {1, 1, -1, 1}, true, 5},
        {5, {1, 1, 1}, true, 6},  // the last page stops them
        {2, {-1, -1, -1, -1}, false, 0},
    };
    for (const Case& c : table) {
        pages->setCurrentPage(c.from);
        rec.changed.clear();
        rec.selected.clear();
        for (int d : c.swipes) {
            pages->swipePage(d);
            // A single frame is far too short for a page to arrive, so the next swipe finds the
            // pages moving.
            h().step();
        }
        if (c.tap) {
            EXPECT_TRUE(pages->tapPage());
        }
        EXPECT_TRUE(rec.selected.empty()) << "the tap waits for the pages to stop";
        stepUntil([this] { return !pages->isDragging(); }, 4);
        // The waiting tap is delivered on a step after the pages have stopped.
        h().step();
        EXPECT_EQ(pages->getCurrentPage(), c.to) << c.from;
        EXPECT_FLOAT_EQ(pages->getContainer()->getPositionX(), pages->pageX(c.to));
        EXPECT_EQ(rec.changed, std::vector<int>{c.to}) << c.from;
        EXPECT_EQ(rec.selected, c.tap ? std::vector<int>{c.to} : std::vector<int>{}) << c.from;
    }
}

TEST_F(PagesTest, AMoveAskedForIsReportedAtRest) {
    pages->setCurrentPage(1);
    // The call returns how long the move will take, and the change must not be reported before
    // that time is over.
    float seconds = pages->moveToPageWithAnimation(4);
    EXPECT_TRUE(rec.changed.empty());
    h().advance(seconds + 0.1);
    EXPECT_EQ(pages->getCurrentPage(), 4);
    EXPECT_EQ(rec.changed, std::vector<int>{4});
}

TEST_F(PagesTest, CurrentPageIsClampedAndFarPagesAreHidden) {
    pages->setCurrentPage(99);
    EXPECT_EQ(pages->getCurrentPage(), 6);
    // The container moves left as pages advance, so page 6 stands at -2640.
    EXPECT_FLOAT_EQ(pages->getContainer()->getPositionX(), -6 * kPitch);
    pages->setCurrentPage(-3);
    EXPECT_EQ(pages->getCurrentPage(), 0);
    // Visibility is brought up to date as a frame runs. Page 1 lies 440 points from the middle,
    // inside the limit of 584, and page 2 lies 880 away.
    h().step();
    // Visible up to half the control's width plus half a page: 584 points.
    EXPECT_TRUE(pages->getHolder(1)->isVisible());
    EXPECT_FALSE(pages->getHolder(2)->isVisible());
    // The active dot sits over the current page's dot, fully shown.
    ASSERT_EQ(pages->getDots().size(), 7u);
    pages->setCurrentPage(4);
    EXPECT_FLOAT_EQ(pages->getActiveDot()->getPositionX(), pages->getDots()[4]->getPositionX());
    EXPECT_EQ(pages->getActiveDot()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(pages->getDots()[1]->getPositionX() - pages->getDots()[0]->getPositionX(), 36);
}

// With one page there is nowhere to go, so a drag of 300 is held at 200, half the page's width, in
// both directions and always ends at 0.
TEST_F(ControlsTest, OnePageDragsHalfAPageAtMostAndSnapsBack) {
    PagesControl* pages = PagesControl::create(400, 40);
    pages->setPosition(384, 512);
    pages->addPage(PageItem::create("btn_rect_bg.png"));
    scene()->addChild(pages);
    for (float dx : {300.0f, -300.0f}) {
        h().touchDown(gv::Point(384, 512));
        h().touchMove(gv::Point(384 + dx / 2, 512));
        h().touchMove(gv::Point(384 + dx, 512));
        EXPECT_FLOAT_EQ(std::fabs(pages->getContainer()->getPositionX()), 200);
        h().touchUp(gv::Point(384 + dx, 512));
        stepUntil([pages] { return !pages->isDragging(); }, 2);
        EXPECT_FLOAT_EQ(pages->getContainer()->getPositionX(), 0);
    }
}

}  // namespace
