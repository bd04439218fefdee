/*
 * Checks when scheduled callbacks run: their order within a frame, the elapsed time they are
 * given, and how they start, stop and pause. A Ticker in the running scene writes its name to the
 * fixture's log on each per-frame update and adds up the time, while the harness drives frames of
 * 1/60 second. Expected totals are therefore frame counts: one step and one advanced second make
 * 61 frames, or 61/60 seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Director.h"
#include "nodes/Node.h"
#include "nodes/Scene.h"
#include "testing/Harness.h"

using namespace gv;

namespace {

class Ticker : public Node {
public:
    static Ticker* create(std::vector<std::string>* log, const std::string& name) {
        return createObject<Ticker>(log, name);
    }
    bool init(std::vector<std::string>* log, const std::string& name) {
        log_ = log;
        name_ = name;
        return true;
    }
    void update(float dt) override {
        total += dt;
        log_->push_back(name_);
    }
    // Leaves the log and the total alone, so interval calls cannot be mistaken for per-frame
    // updates.
    void every(float dt) { intervals.push_back(dt); }
    float total = 0;
    std::vector<float> intervals;

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

struct SchedulerFixture : ::testing::Test {
    // Declared first, so the harness exists before the next member's initialiser creates the
    // scene.
    Harness h{Size(320, 480)};
    Scene* scene = Scene::create();
    std::vector<std::string> order;
    void SetUp() override { h.run(scene); }
};

}  // namespace

TEST_F(SchedulerFixture, UpdatesRunByPriorityWithElapsedSeconds) {
    auto* late = Ticker::create(&order, "late");
    auto* early = Ticker::create(&order, "early");
    auto* mid1 = Ticker::create(&order, "mid1");
    auto* mid2 = Ticker::create(&order, "mid2");
    for (Node* n : {static_cast<Node*>(late), static_cast<Node*>(early), static_cast<Node*>(mid1),
                    static_cast<Node*>(mid2)})
        scene->addChild(n);
    // Scheduled in a different order from the one expected: lower numbers run first, and mid1 and
    // mid2, which share a priority, keep the order they were scheduled in.
    late->scheduleUpdateWithPriority(5);
    mid1->scheduleUpdate();
    mid2->scheduleUpdate();
    early->scheduleUpdateWithPriority(-3);
    h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"early", "mid1", "mid2", "late"}));
    h.advance(1);
    EXPECT_NEAR(early->total, 61.0f / 60, 1e-4);
    early->unscheduleUpdate();
    h.advance(1);
    EXPECT_NEAR(early->total, 61.0f / 60, 1e-4);
    // Still scheduled throughout, so it has 1 + 60 + 60 frames.
    EXPECT_NEAR(late->total, 121.0f / 60, 1e-4);
}

TEST_F(SchedulerFixture, IntervalsOnceAndStop) {
    auto* t = Ticker::create(&order, "t");
    scene->addChild(t);
    t->schedule(&Ticker::every, 0.25f);
    int once = 0;
    t->scheduleOnce([&](float) { ++once; }, "once", 0.5f);
    h.advance(1.0);
    ASSERT_EQ(t->intervals.size(), 4u);
    // Calls land on whole frames of about 0.017 seconds, so the measured interval may miss 0.25 by
    // up to a frame.
    EXPECT_NEAR(t->intervals[0], 0.25f, 0.02f);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(t->isScheduled("once"));
    t->unschedule(&Ticker::every);
    h.advance(1.0);
    EXPECT_EQ(t->intervals.size(), 4u);

    // A limited repeat: repeat 2 means three calls.
    int n = 0;
    // Interval 0 calls on successive frames, so the first three of these 30 frames use the timer
    // up.
    t->schedule([&](float) { ++n; }, "thrice", 0, 2);
    h.advance(0.5);
    EXPECT_EQ(n, 3);
}

TEST_F(SchedulerFixture, ChangesDuringAFrameTakeEffectSafely) {
    auto* a = Ticker::create(&order, "a");
    auto* b = Ticker::create(&order, "b");
    auto* c = Ticker::create(&order, "c");
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(c);
    int bCalls = 0, added = 0;
    // a removes b's timer and c itself from the tree, and adds a new timer, all mid-frame.
    a->schedule(
        [&](float) {
            b->unschedule("b");
            c->removeFromParent();
            a->schedule([&](float) { ++added; }, "new");
            a->unschedule("a");
        },
        "a");
    // Scheduled after a's timer, so a's callback comes first and can still stop this one and c's
    // within the same frame.
    b->schedule([&](float) { ++bCalls; }, "b");
    c->schedule([&](float) { order.push_back("c"); }, "c");
    h.step();
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(added, 0);  // new work starts with the next frame
    EXPECT_TRUE(order.empty());
    h.step();
    EXPECT_EQ(added, 1);
    // The timer "new" is all that remains; those of a, b and c are gone.
    EXPECT_EQ(h.director().getScheduler()->size(), 1u);
}

TEST_F(SchedulerFixture, SchedulesWaitUntilTheNodeRunsAndPauseWithTheDirector) {
    auto* t = Ticker::create(&order, "t");
    t->retain();  // held by the test while it is off screen
    t->scheduleUpdate();
    h.advance(0.5);
    EXPECT_EQ(t->total, 0);
    scene->addChild(t);
    t->release();
    h.advance(0.5);
    // Counts from entering the scene; the half second before it is not made up.
    EXPECT_NEAR(t->total, 0.5f, 1e-4);
    h.director().pause();
    h.advance(0.5);
    EXPECT_NEAR(t->total, 0.5f, 1e-4);
    h.director().resume();
    // Resumed first, so the stopped animation alone holds time back here.
    h.director().stopAnimation();
    h.advance(0.5);
    EXPECT_NEAR(t->total, 0.5f, 1e-4);
    h.director().startAnimation();
    h.advance(0.5);
    // 0.5 + 0.5: the time spent stopped does not arrive later as one large step.
    EXPECT_NEAR(t->total, 1.0f, 1e-4);
}
