/*
 * Checks how touches travel from the dispatcher to layers, sprites and menus: who is asked first,
 * who claims a touch, and who hears the rest of it. Handlers and menu callbacks append to one
 * shared log, and the tests compare that log with the exact sequence expected. Lower priority
 * numbers are asked first, and a handler that claims and swallows a touch keeps it from those
 * behind. Other tests cover conversion between world and node space, and the selection rules of
 * menu items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Director.h"
#include "core/Touch.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "testing/Harness.h"

using namespace gv;

namespace {

// Shared by the whole file because handlers and callbacks write to it directly; the fixture
// empties it before each test.
std::vector<std::string> events;

// A layer that claims touches inside an optional rectangle (in its own space) and logs them.
class Probe : public Layer {
public:
    // The default area starts at the layer's origin and is far larger than the 320 by 480 screen,
    // so a touch anywhere on screen is claimed.
    static Probe* create(const std::string& name, int priority, Rect area = Rect(0, 0, 1e6f, 1e6f)) {
        return createObject<Probe>(name, priority, area);
    }
    bool init(const std::string& name, int priority, Rect area) {
        Layer::init();
        name_ = name;
        area_ = area;
        setTouchPriority(priority);
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(Touch* t) override {
        // Runs before the area check, so even a probe that claims nothing can act in the middle of
        // a dispatch.
        if (onBegan) onBegan();
        if (!area_.containsPoint(convertTouchToNodeSpace(t))) return false;
        events.push_back(name_ + ":began");
        return true;
    }
    void onTouchMoved(Touch*) override { events.push_back(name_ + ":moved"); }
    void onTouchEnded(Touch*) override { events.push_back(name_ + ":ended"); }
    void onTouchCancelled(Touch*) override { events.push_back(name_ + ":cancelled"); }
    std::function<void()> onBegan;

private:
    std::string name_;
    Rect area_;
};

// A sprite that takes touches for itself at -128, like the game's touchable sprites.
class TouchSprite : public Sprite, public TouchDelegate {
public:
    static TouchSprite* create(Size s) { return createObject<TouchSprite>(s); }
    bool init(Size s) {
        Sprite::init();
        setContentSize(s);
        return true;
    }
    void onEnter() override {
        // Paired with the removal in onExit, so the dispatcher knows the sprite only while it is
        // in the running scene. The last argument makes a claimed touch stop here.
        Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, -128, true);
        Sprite::onEnter();
    }
    void onExit() override {
        Director::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        Sprite::onExit();
    }
    bool onTouchBegan(Touch* t) override {
        Point p = convertTouchToNodeSpace(t);
        // Returning false leaves the touch to the handlers behind, despite the swallowing
        // registration.
        if (!Rect(0, 0, size_.width, size_.height).containsPoint(p)) return false;
        events.push_back("sprite:began");
        return true;
    }
};

MenuItemSprite* item(const std::string& name, Size s = Size(100, 40)) {
    Sprite* pic = Sprite::create();
    pic->setContentSize(s);
    // Captures the name by value, since the callback runs long after this function's parameter is
    // gone.
    return MenuItemSprite::create(pic, nullptr, [name](Object*) { events.push_back(name + ":fired"); });
}

struct TouchFixture : ::testing::Test {
    Harness h{Size(320, 480)};
    Scene* scene = Scene::create();
    void SetUp() override {
        events.clear();
        h.run(scene);
    }
};

}  // namespace

TEST_F(TouchFixture, CoversPagesAndMenusByPriority) {
    scene->addChild(Probe::create("page", -128));
    auto* below = item("below");
    Menu* menu = Menu::create(below);  // centred on screen: item at (160, 240)
    scene->addChild(menu);
    h.tap(Point(160, 240));
    EXPECT_EQ(events, (std::vector<std::string>{"below:fired"}));  // the later -128 handler goes first

    events.clear();
    Probe* cover = Probe::create("cover", -129);
    scene->addChild(cover);
    auto* onCover = item("onCover");
    Menu* coverMenu = Menu::create(onCover);
    coverMenu->setPosition(Point(160, 100));
    cover->addChild(coverMenu);
    // Must be below the cover's -129, or the cover would claim the touch before its own menu is
    // asked.
    coverMenu->setTouchPriority(-130);
    // onCover is 40 high around y 100, so it reaches only from 80 to 120. This tap misses it and
    // falls to the cover.
    h.tap(Point(160, 240));  // the cover swallows what lies beneath
    h.tap(Point(160, 100));  // its own menu still works
    EXPECT_EQ(events, (std::vector<std::string>{"cover:began", "cover:ended", "onCover:fired"}));
    EXPECT_EQ(h.director().getTouchDispatcher()->getPriority(coverMenu), -130);

    events.clear();
    // Takes coverMenu out along with its parent, so the lower menu is reached again.
    cover->removeFromParent();
    h.tap(Point(160, 240));
    EXPECT_EQ(events, (std::vector<std::string>{"below:fired"}));
}

TEST_F(TouchFixture, TouchableSpritePassesOnTouchesOutsideIt) {
    Menu* menu = Menu::create(item("menu", Size(320, 480)));
    scene->addChild(menu);
    TouchSprite* s = TouchSprite::create(Size(50, 50));
    s->setPosition(Point(100, 100));
    // Added after the menu at the same priority of -128, so the sprite is asked first.
    scene->addChild(s);
    h.tap(Point(100, 100));
    h.tap(Point(300, 400));
    // The sprite swallows the first tap, although the menu's item fills the screen; the second
    // lies outside the sprite and reaches the item.
    EXPECT_EQ(events, (std::vector<std::string>{"sprite:began", "menu:fired"}));
}

TEST_F(TouchFixture, ClaimedTouchGetsMovesAndEndNonSwallowedPassesOn) {
    Probe* top = Probe::create("top", -10, Rect(0, 0, 100, 100));
    // Without swallowing, a touch that top claims is offered to under as well, and both follow it
    // to its end.
    top->setSwallowsTouches(false);
    top->setTouchEnabled(true);
    scene->addChild(top);
    scene->addChild(Probe::create("under", 0));
    h.touchDown(Point(50, 50));
    h.touchMove(Point(60, 60));
    h.touchUp(Point(60, 60));
    // Outside top's 100 by 100 area, so only under claims this touch and hears of its cancelling.
    h.touchDown(Point(200, 200), 2);
    h.touchCancel(Point(200, 200), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"top:began", "under:began", "top:moved", "under:moved", "top:ended",
                                                "under:ended", "under:began", "under:cancelled"}));
}

TEST_F(TouchFixture, RegistrationChangesDuringDispatchWaitForItsEnd) {
    Probe* first = Probe::create("first", -5, Rect(0, 0, 0, 0));  // claims nothing
    Probe* second = Probe::create("second", 0);
    scene->addChild(first);
    scene->addChild(second);
    Probe* late = Probe::create("late", -100);
    // The hook uses the test's locals by reference, so it may only run while the test body does.
    first->onBegan = [&] {
        if (!late->getParent()) scene->addChild(late);  // registers mid-dispatch
        second->setTouchEnabled(false);                 // unregisters mid-dispatch
    };
    h.tap(Point(10, 10));
    // late is not asked about the touch that was being dispatched when it registered, and second,
    // though still to come, no longer gets it.
    EXPECT_TRUE(events.empty());
    h.tap(Point(10, 10));
    // At -100 late now comes before first and swallows the tap.
    EXPECT_EQ(events, (std::vector<std::string>{"late:began", "late:ended"}));
    EXPECT_TRUE(h.director().getTouchDispatcher()->isRegistered(late));
    EXPECT_FALSE(h.director().getTouchDispatcher()->isRegistered(second));
}

TEST_F(TouchFixture, PositionsConvertIntoNodeSpace) {
    Node* parent = Node::create();
    parent->setPosition(Point(100, 50));
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Point(0.5f, 0.5f));
    child->setPosition(Point(20, 20));
    parent->addChild(child);
    scene->addChild(parent);
    Touch* t = Touch::create(1, Point(140, 90));
    // The child's anchor lies at 100 + 2 * 20 = 140 and 50 + 2 * 20 = 90, right under the touch.
    // Measured from the child's corner that is half its size, (5, 5); measured from the anchor it
    // is (0, 0).
    EXPECT_EQ(child->convertTouchToNodeSpace(t), Point(5, 5));
    EXPECT_EQ(child->convertTouchToNodeSpaceAR(t), Point(0, 0));
    EXPECT_EQ(child->convertToWorldSpace(Point(10, 10)), Point(150, 100));
    Rect box = child->worldBoundingBox();
    // The corner lies 5 units before the anchor, doubled by the parent's scale: 140 - 10 and 90 -
    // 10. The size doubles from 10 to 20.
    EXPECT_EQ(box, Rect(130, 80, 20, 20));
}

TEST_F(TouchFixture, MenuItemsFireOnlyWhenReleasedOnTheItemTheyBeganOn) {
    Menu* menu = Menu::create(item("a"), item("b"));
    menu->alignItemsVertically(10);  // a centred at y +25, b at -25 around the menu
    scene->addChild(menu);
    Point a(160, 265), b(160, 215), away(10, 10);
    EXPECT_EQ(h.director().getTouchDispatcher()->getPriority(menu), -128);

    h.tap(a);
    h.touchDown(a);
    h.touchMove(away);
    // Moving off the item clears the selection, so the release that follows fires nothing.
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    h.touchUp(away);
    h.touchDown(a);
    h.touchMove(b);  // onto another item: nothing is selected
    h.touchUp(b);
    h.touchDown(b);
    h.touchMove(away);
    h.touchMove(b);  // back onto its own item
    h.touchUp(b);
    // One entry from the plain tap on a, one from the touch that left b and came back; the other
    // two touches add nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"a:fired", "b:fired"}));

    events.clear();
    auto* disabled = static_cast<MenuItem*>(menu->getChildren()[0]);
    disabled->setEnabled(false);
    h.tap(a);
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchFixture, ToggleItemCyclesItsSubItems) {
    std::vector<unsigned> seen;
    MenuItemToggle* toggle = MenuItemToggle::create(
        [&](Object* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); },
        {item("on"), item("off"), item("auto")});
    Menu* menu = Menu::create(toggle);
    menu->alignItemsHorizontally();
    scene->addChild(menu);
    for (int i = 0; i < 4; ++i) h.tap(Point(160, 240));
    // The index moves on before the callback reads it, so the first tap from 0 reports 1 and the
    // third wraps round to 0.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 0, 1}));
    toggle->setSelectedIndex(2);
    EXPECT_EQ(toggle->selectedItem(), toggle->getSubItems()[2]);
    EXPECT_TRUE(events.empty());  // sub-items' own callbacks do not run
}
