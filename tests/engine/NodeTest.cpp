/*
 * Exercises the node tree: child order, clean-up on removal, life-cycle callbacks, scene
 * replacement, notifications and layer geometry. Logged wraps a node class and appends its
 * callbacks to one shared list, which the tests compare with the exact expected sequence. The
 * fixture empties that list before a test, and tests that care only about a later phase clear it
 * again once their first scene is running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "core/Director.h"
#include "core/NotificationCenter.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/TransitionScene.h"
#include "testing/Harness.h"

using namespace gv;

namespace {

// Shared by the Logged instances of the whole file, so entries from different nodes appear in the
// order they happened.
std::vector<std::string> calls;

// Logs its life-cycle callbacks.
template <class Base>
class Logged : public Base {
public:
    static Logged* create(const std::string& name) { return createObject<Logged>(name); }
    bool init(const std::string& name) {
        name_ = name;
        return Base::init();
    }
    // Logging from the destructor shows when the last reference went away, which the scene
    // replacement tests rely on.
    ~Logged() override { calls.push_back(name_ + ":destroyed"); }
    void onEnter() override {
        // The entry is written before the base class is called. Base::onEnter passes the event on
        // to the children, so a parent is listed ahead of its child.
        calls.push_back(name_ + ":enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        calls.push_back(name_ + ":enterFinished");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        calls.push_back(name_ + ":exitStarted");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        calls.push_back(name_ + ":exit");
        Base::onExit();
    }

private:
    std::string name_;
};

using LoggedScene = Logged<Scene>;
using LoggedNode = Logged<Node>;

// The harness is a member, so a test gets a fresh one. The call list is global and may still hold
// entries from the teardown of an earlier test, hence the clear.
struct NodeFixture : ::testing::Test {
    Harness h{Size(320, 480)};
    void SetUp() override { calls.clear(); }
};

}  // namespace

TEST_F(NodeFixture, ChildrenOrderByZStableAmongEquals) {
    Node* parent = Node::create();
    std::vector<Node*> kids;
    int zs[] = {0, -1, 2, 0, -1, 0};
    for (int i = 0; i < 6; ++i) {
        Node* n = Node::create();
        // Tags 100 to 105 record the insertion order, so the sorted list can be read back as tags.
        parent->addChild(n, zs[i], 100 + i);
        kids.push_back(n);
    }
    std::vector<int> tags;
    for (Node* n : parent->getChildren()) tags.push_back(n->getTag());
    // Z -1 holds 101 and 104, z 0 holds 100, 103 and 105, and z 2 holds 102; equals keep their
    // insertion order.
    EXPECT_EQ(tags, (std::vector<int>{101, 104, 100, 103, 105, 102}));
    EXPECT_EQ(parent->getChildByTag(103), kids[3]);
    EXPECT_EQ(parent->getChildByTag(999), nullptr);
    kids[0]->setZOrder(0);  // re-ordered: goes behind its equals
    // The order is now 101, 104, 103, 105, 100, 102, which puts the first child at index 4.
    EXPECT_EQ(parent->getChildren()[4], kids[0]);
    parent->addChild(kids[1]);  // already has a parent: ignored
    EXPECT_EQ(parent->getChildrenCount(), 6u);
    EXPECT_TRUE(parent->validate());
    parent->removeChildByTag(102);
    EXPECT_EQ(parent->getChildrenCount(), 5u);
}

TEST_F(NodeFixture, RemovalCleansUpActionsAndSchedules) {
    Scene* scene = Scene::create();
    h.run(scene);
    Node* branch = Node::create();
    Node* leaf = Node::create();
    branch->addChild(leaf);
    scene->addChild(branch);
    leaf->runAction(MoveBy::create(1, Point(1, 1)));
    leaf->scheduleOnce([](float) {}, "k", 5);
    // The extra reference keeps the leaf alive after its branch is dropped, so its state can still
    // be inspected below; the release at the end balances it.
    leaf->retain();
    branch->removeFromParent();
    // Removing the branch has to reach its descendants too: the leaf was never removed from the
    // branch itself.
    EXPECT_FALSE(leaf->isRunning());
    EXPECT_EQ(leaf->numberOfRunningActions(), 0u);
    EXPECT_FALSE(leaf->isScheduled("k"));
    leaf->release();
}

TEST_F(NodeFixture, LifeCycleCallbacksAndRunningState) {
    LoggedScene* scene = LoggedScene::create("scene");
    LoggedNode* child = LoggedNode::create("child");
    scene->addChild(child);
    h.run(scene);
    EXPECT_TRUE(child->isRunning());
    LoggedNode* late = LoggedNode::create("late");
    scene->addChild(late);
    late->removeFromParent();
    // A node added to a running scene enters at once and gets its enterFinished straight away.
    // Removal mirrors this with exitStarted and then exit. No destroyed entry appears for the late
    // node, as it has not been freed at this point.
    EXPECT_EQ(calls, (std::vector<std::string>{"scene:enter", "child:enter", "scene:enterFinished",
                                               "child:enterFinished", "late:enter", "late:enterFinished",
                                               "late:exitStarted", "late:exit"}));
}

namespace {
// Enters the incoming scene half way, like a fade through black.
class HalfwayTransition : public TransitionScene {
public:
    static HalfwayTransition* create(float d, Scene* in) { return createObject<HalfwayTransition>(d, in); }
    void start() override {
        in_->setVisible(false);
        // The old scene leaves and the new one enters in a single callback at half time; finish()
        // runs after the second half. The sequence runs on the transition node itself, so it needs
        // the transition to be the running scene.
        runAction(Sequence::create(DelayTime::create(duration_ / 2), CallFunc::create([this] {
                                       calls.push_back("midpoint");
                                       exitOutgoing();
                                       enterIncoming();
                                       in_->setVisible(true);
                                   }),
                                   DelayTime::create(duration_ / 2), CallFunc::create([this] { finish(); })));
    }
};
}  // namespace

TEST_F(NodeFixture, TransitionCallsBackInOrderAndReleasesTheOldScene) {
    h.run(LoggedScene::create("old"));
    calls.clear();
    LoggedScene* next = LoggedScene::create("new");
    h.director().replaceScene(HalfwayTransition::create(0.8f, next));
    // The replacement takes effect in the next frame, so one step is needed before the old scene
    // hears that its exit has started.
    h.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"old:exitStarted"}));
    h.advance(0.4);
    EXPECT_EQ(calls, (std::vector<std::string>{"old:exitStarted", "midpoint", "old:exit", "new:enter"}));
    // 0.4 + 0.45 = 0.85 seconds, a little past the 0.8 second duration, so the transition has
    // finished and handed over to the new scene.
    h.advance(0.45);
    EXPECT_EQ(h.director().getRunningScene(), next);
    EXPECT_EQ(calls, (std::vector<std::string>{"old:exitStarted", "midpoint", "old:exit", "new:enter",
                                               "new:enterFinished", "old:destroyed"}));
    EXPECT_TRUE(next->isRunning());
    EXPECT_TRUE(h.director().getTouchDispatcher()->isDispatchEvents());
}

TEST_F(NodeFixture, PlainReplaceAndNotifications) {
    h.run(LoggedScene::create("a"));
    calls.clear();
    h.director().replaceScene(LoggedScene::create("b"));
    h.step();
    // Without a transition the old scene exits completely before the new one enters, and it is
    // destroyed last.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:exitStarted", "a:exit", "b:enter", "b:enterFinished", "a:destroyed"}));

    Node* observer = Node::create();
    int got = 0;
    auto& center = NotificationCenter::sharedNotificationCenter();
    center.addObserver(observer, [&](Object*) {
        ++got;
        center.removeObserver(observer, "event_come_to_foreground");  // removing itself while posted
    }, "event_come_to_foreground");
    center.postNotification("event_come_to_foreground");
    center.postNotification("event_come_to_foreground");
    // The second post finds no observer, so the count stays at 1.
    EXPECT_EQ(got, 1);
    EXPECT_EQ(center.observerCount("event_come_to_foreground"), 0u);
}

TEST_F(NodeFixture, LayersFillTheWindowAndSitByTheirCorner) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(320, 480));
    layer->setPosition(Point(10, 20));
    // The local origin maps to the position itself, so the layer is placed by its lower left
    // corner and not by its centre.
    EXPECT_EQ(layer->convertToWorldSpace(Point(0, 0)), Point(10, 20));
    LayerColor* c = LayerColor::create(Color4B(1, 2, 3, 4), 50, 60);
    EXPECT_EQ(c->getColor(), Color3B(1, 2, 3));
    // The fourth component of the colour becomes the layer's opacity.
    EXPECT_EQ(c->getOpacity(), 4);
    EXPECT_EQ(c->getContentSize(), Size(50, 60));
}
