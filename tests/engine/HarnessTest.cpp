/*
 * Checks the test harness itself: finding nodes, tapping and dragging, recording sounds and moving
 * virtual time. Each test builds a small scene, runs it in a Harness and then compares what the
 * harness reports with what the scene was given. Time passes in fixed frames, so clock readings
 * and frame counts can be predicted.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/AudioEngine.h"
#include "base/Clock.h"
#include "core/Director.h"
#include "core/Touch.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "testing/Harness.h"

using namespace gv;

namespace {
const char* kFont = "/usr/share/fonts/truetype/play/Play-Regular.ttf";

// Records the back and quit events a running screen receives.
class Screen : public Scene {
  public:
    static Screen* create() { return createObject<Screen>(); }
    void onBackKey() override { ++backs; }
    void onApplicationQuit() override { ++quits; }
    int backs = 0, quits = 0;
};
}  // namespace

TEST(HarnessTest, FindsNodesReadsSoundsAndFollowsVirtualTime) {
    Harness h(Size(300, 400));
    Screen* screen = Screen::create();
    Layer* panel = Layer::create();
    Sprite* hidden = Sprite::create();
    hidden->setTag(5);
    panel->addChild(hidden);
    panel->setVisible(false);
    screen->addChild(panel);
    LabelTTF* title = LabelTTF::create("Score", kFont, 16);
    screen->addChild(title);
    // The callback goes through the shared audio engine, and the harness reads the sounds back
    // from there after the tap.
    auto* button = MenuItemSprite::create(Sprite::create(), nullptr, [](Object*) {
        AudioEngine::shared().playEffect("button.mp3");
        AudioEngine::shared().playBackgroundMusic("main.mp3", true);
    });
    // The button's sprite is created without a picture, so the size is set by hand to give the tap
    // an area to hit.
    button->setContentSize(Size(80, 40));
    screen->addChild(Menu::create(button));
    h.run(screen);

    EXPECT_EQ(h.findByTag(5), hidden);
    // The sprite itself was not hidden; it counts as not shown because its parent panel is
    // invisible.
    EXPECT_FALSE(h.isShown(hidden));
    EXPECT_EQ(h.findLabel("Score"), title);
    EXPECT_TRUE(h.isShown(title));
    EXPECT_EQ(h.find<Menu>()->getChildren()[0], button);
    EXPECT_EQ(h.findAll<Sprite>().size(), 3u);  // hidden, the label and the button's picture
    EXPECT_EQ(h.findIf([](Node* n) { return n->getTag() == 99; }), nullptr);

    h.tapNode(button);
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{"button.mp3"}));
    EXPECT_EQ(h.currentMusic(), "main.mp3");

    double before = Clock::nowSeconds();
    h.advance(2.5);
    EXPECT_NEAR(Clock::nowSeconds() - before, 2.5, 1e-6);
    // One frame had already run before the advance, hence the extra kFrame.
    EXPECT_NEAR(h.elapsed(), 2.5 + Harness::kFrame, 1e-9);
    h.skipClock(60);
    h.step();
    // 2.5 seconds advanced, 60 skipped and one frame stepped add up to 62.5 plus a frame.
    EXPECT_NEAR(Clock::nowSeconds() - before, 62.5 + Harness::kFrame, 1e-5);

    h.director().handleBackKey();
    h.director().handleQuit();
    EXPECT_EQ(screen->backs, 1);
    EXPECT_EQ(screen->quits, 1);

    Touch* t = Touch::create(1, Point(10, 390));
    // The view's y axis runs down from the top: 400 - 390 = 10.
    EXPECT_EQ(t->getLocationInView(), Point(10, 10));
}

TEST(HarnessTest, DragMovesFramesAndTouchesTogether) {
    Harness h(Size(300, 400));
    Scene* scene = Scene::create();
    h.run(scene);
    Node* follower = Node::create();
    scene->addChild(follower);
    struct Dragger : Layer {
        Node* target = nullptr;
        bool onTouchBegan(Touch*) override { return true; }
        void onTouchMoved(Touch* t) override { target->setPosition(t->getLocation()); }
    };
    auto* d = new Dragger();
    // Built without a create function, so init and autorelease are called by hand; the scene then
    // keeps the layer alive as its child.
    d->init();
    d->autorelease();
    d->target = follower;
    d->setTouchEnabled(true);
    scene->addChild(d);
    unsigned frames = h.director().getTotalFrames();
    h.drag(Point(0, 0), Point(100, 50), 0.5);
    // Half a second at 60 frames a second is 30 frames, and the last move must land exactly on the
    // end point.
    EXPECT_EQ(h.director().getTotalFrames() - frames, 30u);
    EXPECT_EQ(follower->getPosition(), Point(100, 50));
}
