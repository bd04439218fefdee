/*
 * Checks the engine's actions: easing curves by direct calls, and moves, sequences, repeats and
 * instant actions on a node in a running scene. runAction hands an action to the node, harness
 * frames pass time on to it, and a finished action drops out of the node's count. Actions advance
 * only while their node is in the running scene, which is why the fixture runs one with the node
 * already added. Time is virtual, so values half way through can be compared closely.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "core/Director.h"
#include "nodes/Node.h"
#include "nodes/Scene.h"
#include "testing/Harness.h"

using namespace gv;

namespace {

struct ActionsFixture : ::testing::Test {
    Harness h{Size(320, 480)};
    Scene* scene = nullptr;
    Node* node = nullptr;
    void SetUp() override {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        h.run(scene);
    }
};

// A progress recorder, the way a game's own interval action subclasses the engine.
class RecordProgress : public ActionInterval {
public:
    static RecordProgress* create(float d, std::vector<float>* out) { return createObject<RecordProgress>(d, out); }
    // createObject is given the same arguments as init, so the target is set before an update can
    // write through it. The caller's vector has to outlive the action, which keeps a bare pointer.
    bool init(float d, std::vector<float>* out) {
        out_ = out;
        return initWithDuration(d);
    }
    // t is the share of this action's own duration, not seconds.
    void update(float t) override { out_->push_back(t); }

private:
    std::vector<float>* out_ = nullptr;
};

}  // namespace

TEST(Easing, PennerValuesAtFractions) {
    struct Case {
        const char* name;
        ActionEase* ease;
        float t, expected;
    };
    auto inner = [] { return DelayTime::create(1); };
    const float pi = 3.14159265f;
    // Built before the table, so the engine exists while the actions are created. The curves are
    // then called through ease() with no node or frame involved.
    Harness h;
    // Some rows by hand: exponential out at 0.1 is 1 - 2^-1 = 0.5, ease out with rate 5 is
    // 0.5^(1/5) = 0.87, and ease in with rate 2 is 0.5^2 = 0.25. Exponential out at 1 must give 1
    // itself, as the formula alone yields 1 - 2^-10 = 0.999 and would miss the tolerance.
    std::vector<Case> cases = {
        {"sine in .5", EaseSineIn::create(inner()), 0.5f, 1 - std::cos(pi / 4)},
        {"sine out .5", EaseSineOut::create(inner()), 0.5f, std::sin(pi / 4)},
        {"sine in-out .25", EaseSineInOut::create(inner()), 0.25f, 0.5f * (1 - std::cos(pi / 4))},
        {"exp out .1", EaseExponentialOut::create(inner()), 0.1f, 0.5f},
        {"exp out 1", EaseExponentialOut::create(inner()), 1, 1},
        {"elastic out .3 at .3", EaseElasticOut::create(inner(), 0.3f), 0.3f, std::pow(2.0f, -3) * std::sin(0.225f * 2 * pi / 0.3f) + 1},
        {"elastic out period 1 at .5", EaseElasticOut::create(inner(), 1.0f), 0.5f, std::pow(2.0f, -5) * std::sin(0.25f * 2 * pi) + 1},
        {"elastic in .3 at .5", EaseElasticIn::create(inner(), 0.3f), 0.5f, -std::pow(2.0f, -5) * std::sin((-0.5f - 0.075f) * 2 * pi / 0.3f)},
        {"elastic in-out at .5", EaseElasticInOut::create(inner(), 0.3f), 0.5f, 0.5f * 0 + 1 + std::sin(-0.075f * 2 * pi / 0.3f) * 0.5f},
        {"elastic ends", EaseElasticOut::create(inner()), 0, 0},
        {"ease out rate 5", EaseOut::create(inner(), 5), 0.5f, std::pow(0.5f, 0.2f)},
        {"ease in rate 2", EaseIn::create(inner(), 2), 0.5f, 0.25f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.ease->ease(c.t), c.expected, 1e-5) << c.name;
    EXPECT_NEAR(EaseExponentialOut::create(inner())->ease(0.1f), 1 - std::pow(2.0f, -1.0f), 1e-6);
}

TEST_F(ActionsFixture, MoveIsExactAtHalfTime) {
    node->runAction(MoveTo::create(1, Point(100, 50)));
    h.advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 25, 1e-3);
    h.advance(0.5);
    // The end is compared exactly, so the last step has to land on the target and not merely near
    // it.
    EXPECT_EQ(node->getPosition(), Point(100, 50));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsFixture, SequenceRunsChildrenBackToBackForTheSumOfDurations) {
    std::vector<float> a, b;
    std::vector<double> calls;
    auto* seq = Sequence::create(RecordProgress::create(0.5f, &a), CallFunc::create([&] { calls.push_back(h.elapsed()); }),
                                 RecordProgress::create(0.25f, &b),
                                 CallFuncN::create([&](Node* n) { EXPECT_EQ(n, node); calls.push_back(h.elapsed()); }));
    // The calls take no time, so the sum is 0.5 + 0 + 0.25 + 0.
    ASSERT_NEAR(seq->getDuration(), 0.75f, 1e-6);
    double start = h.elapsed();
    node->runAction(seq);
    h.advance(0.25);
    EXPECT_TRUE(b.empty());
    // 0.25 s is half of the first child's 0.5 s, though only a third of the whole sequence.
    EXPECT_NEAR(a.back(), 0.5f, 1e-4);
    h.advance(0.25);
    ASSERT_EQ(calls.size(), 1u);  // the first call fires as the first child ends
    EXPECT_NEAR(calls[0] - start, 0.5, 1e-6);
    EXPECT_FLOAT_EQ(a.back(), 1.0f);
    h.advance(0.25);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[1] - start, 0.75, 1e-6);
    EXPECT_FLOAT_EQ(b.back(), 1.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsFixture, SpawnRepeatAndForever) {
    node->runAction(Spawn::create(MoveBy::create(1, Point(10, 0)), ScaleTo::create(0.5f, 2), FadeTo::create(0.25f, 0)));
    h.advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3);
    // Scale and opacity are at their ends while the move is half done: the fade ended at 0.25 s
    // and its value holds while the longest member goes on.
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_EQ(node->getOpacity(), 0);

    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(Repeat::create(MoveBy::create(0.25f, Point(0, 4)), 3));
    h.advance(0.5);
    // Two of the three laps of 0.25 s are over, 2 * 4 = 8; the third ends at 0.75 s and leaves 12.
    EXPECT_NEAR(other->getPositionY(), 8, 1e-3);
    h.advance(0.5);
    EXPECT_NEAR(other->getPositionY(), 12, 1e-3);
    EXPECT_EQ(other->numberOfRunningActions(), 0u);

    Node* spinner = Node::create();
    scene->addChild(spinner);
    int laps = 0;
    spinner->runAction(RepeatForever::create(
        Sequence::create(RotateBy::create(0.5f, 90), CallFunc::create([&] { ++laps; }))));
    h.advance(2.0);
    // 2 s hold four laps of 0.5 s, a full turn of 4 * 90 degrees. The action is still on the node
    // afterwards, as it has no end of its own.
    EXPECT_EQ(laps, 4);
    EXPECT_NEAR(std::fmod(spinner->getRotation(), 360.0f), 0, 0.5f);
    EXPECT_EQ(spinner->numberOfRunningActions(), 1u);
}

TEST_F(ActionsFixture, TagsStopAndElapsed) {
    auto* fade = FadeOut::create(1);
    fade->setTag(7);
    node->runAction(fade);
    node->runAction(TintTo::create(1, 0, 0, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    h.advance(0.5);
    ASSERT_EQ(node->getActionByTag(7), fade);
    EXPECT_NEAR(fade->getElapsed(), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // The fade, stopped half way, leaves its value behind, and the tint that still runs must not
    // touch it.
    uint8_t o = node->getOpacity();
    h.advance(0.2);
    EXPECT_EQ(node->getOpacity(), o);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsFixture, InstantActionsAndCallbackData) {
    int data = 42;
    void* got = nullptr;
    node->setVisible(false);
    node->runAction(Sequence::create(Show::create(), Place::create(Point(3, 4)),
                                     CallFuncND::create([&](Node*, void* d) { got = d; }, &data)));
    // One frame is enough for all three, since none of them takes time.
    h.step();
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Point(3, 4));
    EXPECT_EQ(got, &data);
    node->runAction(Sequence::create(DelayTime::create(0.1f), Hide::create()));
    h.advance(0.1);
    EXPECT_FALSE(node->isVisible());

    node->setVisible(true);
    // Two blinks in 1 s last 0.5 s each: in the first one the node is hidden at 0.2 s and back at
    // 0.3 s.
    node->runAction(Blink::create(1, 2));
    h.advance(0.2);
    EXPECT_FALSE(node->isVisible());
    h.advance(0.1);
    EXPECT_TRUE(node->isVisible());
    h.advance(0.7);
    EXPECT_TRUE(node->isVisible());  // restored at the end
}

TEST_F(ActionsFixture, ActionsPauseWhileTheNodeIsNotRunning) {
    Node* loose = Node::create();
    loose->retain();  // held by the test while it is off screen
    loose->runAction(MoveBy::create(1, Point(10, 0)));
    h.advance(0.5);
    EXPECT_EQ(loose->getPositionX(), 0);  // not on screen yet
    scene->addChild(loose);
    h.advance(0.5);
    // Only the half second on screen counts, 10 * 0.5 = 5; the other half is made up once the node
    // returns.
    EXPECT_NEAR(loose->getPositionX(), 5, 1e-3);
    loose->removeFromParent(false);  // no cleanup: the action survives, paused
    h.advance(0.5);
    EXPECT_NEAR(loose->getPositionX(), 5, 1e-3);
    scene->addChild(loose);
    // The scene holds the node again by now. Released before addChild, it would have had no owner
    // left.
    loose->release();
    h.advance(0.5);
    EXPECT_NEAR(loose->getPositionX(), 10, 1e-3);
}

TEST_F(ActionsFixture, NodeRemovedByItsOwnCallbackIsSafe) {
    Node* doomed = Node::create();
    scene->addChild(doomed);
    // The move after RemoveSelf does not get its turn: removal takes the node's actions away while
    // one of them is being stepped, and the action manager has to be empty afterwards.
    doomed->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), MoveBy::create(1, Point(1, 1))));
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([](Node* n) { n->removeFromParent(); })));
    h.advance(0.5);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the fixture's node
    EXPECT_EQ(h.director().getActionManager()->size(), 0u);
}

TEST_F(ActionsFixture, RotateToTakesTheShorterWay) {
    // From 350 to 10 is 20 degrees forward through 360, or 340 back. Half way along the short
    // route is 360, which folds to 0; the long one would give 180.
    node->setRotation(350);
    node->runAction(RotateTo::create(1, 10));
    h.advance(0.5);
    EXPECT_NEAR(std::fmod(node->getRotation() + 360, 360.0f), 0, 1e-3);
}
