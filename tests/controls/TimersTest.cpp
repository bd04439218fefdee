/*
 * Checks the countdown timers, the pie geometry and the clock picture against virtual time.
 * Listeners and callbacks record what a timer reports, so the tests can compare the number and the
 * spacing of the reports with the frames that were run. Timers count while frames run, which is
 * why they are put in the running scene before time is advanced. The saving tests go through the
 * shared settings store, so a timer created later under the same keys picks up what an earlier one
 * wrote.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ControlsFixture.h"
#include "base/SettingsStore.h"
#include "base/controls/DrawingPrimitives.h"
#include "base/controls/QuarterTimer.h"
#include "base/controls/SpriteClock.h"
#include "base/controls/TinyTimer.h"

namespace {

using gvtest::ControlsTest;

// Keeps the alerts as three parallel lists: entry i of each belongs to the same report. Without a
// harness the times are all 0.
struct TimerRecorder : ITimerListener {
    std::vector<int> seconds;
    std::vector<float> fractions;
    std::vector<double> alertTimes;
    int timeouts = 0;
    std::vector<float> overflows;
    gv::Harness* h = nullptr;
    void onTimerAlert(float fraction, int remaining) override {
        fractions.push_back(fraction);
        seconds.push_back(remaining);
        alertTimes.push_back(h ? h->elapsed() : 0);
    }
    void onTimeout() override { ++timeouts; }
    void onTimeOverflow(float s) override { overflows.push_back(s); }
};

class QuarterTimerTest : public ControlsTest {
  protected:
    QuarterTimerTest() {
        timer = QuarterTimer::create("circle.png");
        rec.h = &h();
        timer->setListener(&rec);
        scene()->addChild(timer);
    }
    QuarterTimer* timer = nullptr;
    TimerRecorder rec;
};

// Frames come at 60 a second, so half a second between alerts means 30 or 31 frames. The timer
// must close by itself at the end and then stay silent.
TEST_F(QuarterTimerTest, SixtySecondsAlertTwiceASecondAndTimeOutOnce) {
    timer->start(60);
    EXPECT_TRUE(timer->isRunning());
    h().advance(1.0 + 1e-9);
    // 60.5 s have now passed, so the end of the period lies within them.
    h().advance(59.5);
    // The last-alert time is shared and survives starts, so the very first report may come at
    // once; after it the reports are half a second apart.
    ASSERT_GT(rec.seconds.size(), 100u);
    // Skips the first report when it came early, because the spacing is regular from the next one
    // on.
    size_t from = rec.alertTimes[1] - rec.alertTimes[0] < 0.45 ? 1 : 0;
    for (size_t i = from + 1; i < rec.alertTimes.size(); ++i)
        EXPECT_NEAR(rec.alertTimes[i] - rec.alertTimes[i - 1], 0.5, 0.02);
    for (size_t i = 1; i < rec.seconds.size(); ++i) EXPECT_LE(rec.seconds[i], rec.seconds[i - 1]);
    // Half a second in, 59.5 s are left, and the listener gets whole seconds rounded down: 59. In
    // the same way the last report, with about half a second left, says 0.
    EXPECT_EQ(rec.seconds[from], 59);
    EXPECT_EQ(rec.seconds.back(), 0);
    // 3600 frames at 31 a report make about 116 reports and at 30 make 120, so the tolerance of 4
    // covers both.
    EXPECT_NEAR(static_cast<double>(rec.seconds.size() - from), 116, 4);  // every 30 or 31 frames
    // The fraction is the share of time left, not the share used.
    EXPECT_NEAR(rec.fractions.back(), 0.5f / 60, 0.01);
    EXPECT_EQ(rec.timeouts, 1);
    // A timer that ran out keeps its percent at 1, unlike one ended by close, which goes back to
    // 0.
    EXPECT_FLOAT_EQ(timer->getPercent(), 1);
    EXPECT_TRUE(timer->isClosed());
    size_t alerts = rec.seconds.size();
    h().advance(2);
    EXPECT_EQ(rec.timeouts, 1);
    EXPECT_EQ(rec.seconds.size(), alerts);
    EXPECT_FLOAT_EQ(timer->getPercent(), 1);
}

// With 62 s and with 2 s left of 64 the countdown looks plainly different: the wedge left spans
// most of the quarter, then almost none of it, and the seconds left are written on it.
TEST_F(QuarterTimerTest, DrainsVisiblyAndWritesTheSecondsLeft) {
    const gv::Point centre(384, 512);
    timer->setPosition(centre);
    const float radius = timer->getContentSize().width / 2;
    // Whether the picture shows at degrees clockwise from the quarter's top edge, near its rim.
    auto shows = [&](float degrees) {
        // Zero degrees points right from the centre and the angle grows downwards, so the quarter
        // lies at the lower right. Sampling at 85% of the radius stays inside the rim.
        float a = -degrees * 3.14159265f / 180, d = radius * 0.85f;
        gv::Color4B c = h().pixelAt(gv::Point(centre.x + d * std::cos(a), centre.y + d * std::sin(a)));
        return c.r + c.g + c.b > 0;
    };
    EXPECT_EQ(timer->shownSeconds(), "");
    timer->start(64);
    EXPECT_EQ(timer->shownSeconds(), "64");
    h().advance(2.01);  // past the frame that ends the second
    EXPECT_EQ(timer->shownSeconds(), "62");
    // With 62 of 64 s left the wedge spans about 87 of the quarter's 90 degrees, so both samples
    // hit it. With 2 s left it is under 3 degrees and both miss.
    EXPECT_TRUE(shows(10));
    EXPECT_TRUE(shows(80));
    h().advance(60);
    EXPECT_EQ(timer->shownSeconds(), "2");
    EXPECT_FALSE(shows(10));
    EXPECT_FALSE(shows(80));
    h().advance(3);
    EXPECT_TRUE(timer->isClosed());
    EXPECT_EQ(timer->shownSeconds(), "");
}

// An offset of 5 over 1 s gives 1 + 5 = 6 after the first second and 7 after the next. Given no
// time to spread over, it adds nothing.
TEST_F(QuarterTimerTest, OffsetsAreSpreadOverTheirDuration) {
    struct Case {
        float amount, duration;
        float afterOneSecond, afterTwoSeconds;
    } table[] = {{5, 0, 1, 2}, {5, 1, 6, 7}, {-0.5f, 0.5f, 0.5f, 1.5f}};
    for (const Case& c : table) {
        // Starting again while running begins from zero, so no case inherits time from the one
        // before.
        timer->start(100);
        timer->offset(c.amount, c.duration);
        h().advance(1);
        EXPECT_NEAR(timer->getElapsed(), c.afterOneSecond, 0.02) << c.amount << " over " << c.duration;
        h().advance(1);
        EXPECT_NEAR(timer->getElapsed(), c.afterTwoSeconds, 0.02);
    }
    // Even -0.5 over 0.5 s does not overflow: time is given back just as fast as it passes, so the
    // elapsed time stands at zero without going below it.
    EXPECT_TRUE(rec.overflows.empty());
}

// 20 s given back over 0.5 s outrun the clock by about 39 s a second, so the 8 s used are gone
// after roughly 0.2 s. The overflow reports the whole surplus at once, including what was not yet
// spread.
TEST_F(QuarterTimerTest, GivingBackMoreThanWasUsedOverflowsOnceAndCountsFromZero) {
    timer->start(100);
    h().advance(8);
    timer->offset(-20, 0.5f);
    int frames = 0;
    // The limit of 60 frames makes a missing overflow fail the check below instead of looping
    // forever.
    while (rec.overflows.empty() && frames < 60) {
        h().step();
        ++frames;
    }
    ASSERT_EQ(rec.overflows.size(), 1u);
    // 20 s given back, 8 s used, and the frames that ran while it was being spread.
    EXPECT_NEAR(rec.overflows[0], 20 - 8 - frames / 60.0, 0.02);
    EXPECT_FLOAT_EQ(timer->getElapsed(), 0);
    // What remained of the offset is dropped with the overflow, otherwise it would go on pulling
    // the time below zero.
    EXPECT_FLOAT_EQ(timer->getPendingAmount(), 0);
    h().advance(1);
    EXPECT_NEAR(timer->getElapsed(), 1, 0.02);
    EXPECT_EQ(rec.overflows.size(), 1u);
}

// Misuse has two grades. Pausing or resuming in the wrong state leaves the timer as it is, at most
// with a line in the log, while starting with no period raises an error box.
TEST_F(QuarterTimerTest, PauseResumeAndTheirMisuse) {
    gvtest::LogRecorder log;
    timer->start(30);
    h().advance(2);
    timer->pause();
    EXPECT_EQ(timer->getState(), QuarterTimer::kPaused);
    h().advance(3);
    // The 3 s spent paused are not counted.
    EXPECT_NEAR(timer->getElapsed(), 2, 0.02);
    timer->pause();  // not running: nothing
    EXPECT_EQ(timer->getState(), QuarterTimer::kPaused);
    timer->resume();
    h().advance(1);
    EXPECT_NEAR(timer->getElapsed(), 3, 0.02);
    EXPECT_FALSE(log.contains("*** resume Timer must in pause state"));
    timer->resume();
    EXPECT_TRUE(log.contains("*** resume Timer must in pause state"));
    EXPECT_TRUE(boxes_.boxes().empty());

    timer->close();
    EXPECT_TRUE(timer->isClosed());
    EXPECT_FLOAT_EQ(timer->getPercent(), 0);
    timer->start(0);
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(boxes_.boxes()[0].title, "Assert error");
    EXPECT_NE(boxes_.boxes()[0].text.find("function:start"), std::string::npos);
    h().step();
    EXPECT_TRUE(timer->isClosed()) << "a period of nothing is over at once";
}

// Saves a paused timer, reopens the settings and loads into a new timer, which must continue from
// 10 s and not from zero.
TEST_F(QuarterTimerTest, SavedPausedTimerLoadsAndContinues) {
    gv::SettingsStore& store = gv::SettingsStore::shared();
    timer->start(60);
    h().advance(10);
    timer->pause();
    timer->save();
    EXPECT_EQ(store.getIntegerForKey("QuarterTimer:mState"), 2);
    EXPECT_NEAR(store.getDoubleForKey("QuarterTimer:mTimepast"), 10, 0.02);
    EXPECT_DOUBLE_EQ(store.getDoubleForKey("QuarterTimer:mPeriod"), 60);

    // After this the store is fetched through shared() again rather than through the reference
    // taken above.
    data_.reopenSettings();
    QuarterTimer* again = QuarterTimer::create("circle.png");
    scene()->addChild(again);
    again->load();
    EXPECT_EQ(again->getState(), QuarterTimer::kPaused);
    EXPECT_NEAR(again->getPercent(), 10.0f / 60, 0.001);
    again->resume();
    h().advance(1);
    EXPECT_NEAR(again->getElapsed(), 11, 0.03);

    // A closed timer writes its state alone; saving a running one is an internal error.
    timer->close();
    // Removed so that its absence after the save shows that a closed timer did not write it.
    gv::SettingsStore::shared().removeKey("QuarterTimer:mTimepast");  // reopened above
    timer->save();
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("QuarterTimer:mState"), 0);
    EXPECT_FALSE(gv::SettingsStore::shared().hasKey("QuarterTimer:mTimepast"));
    EXPECT_TRUE(boxes_.boxes().empty());
    // This timer was resumed above and still runs, which save refuses with an error box;
    // saveAsPaused is the call for that case.
    again->save();
    EXPECT_EQ(boxes_.boxes().size(), 1u);
    // What that faulty save wrote still loads as a paused timer that resumes.
    QuarterTimer* third = QuarterTimer::create("circle.png");
    scene()->addChild(third);
    third->load();
    EXPECT_EQ(third->getState(), QuarterTimer::kPaused);
    third->resume();
    EXPECT_TRUE(third->isRunning());
}

// A running countdown saved as it stands goes on counting, pending offset and all, and what it
// wrote loads as a paused timer of the same time.
TEST_F(QuarterTimerTest, ARunningTimerSavedAsItStandsKeepsCounting) {
    timer->start(60);
    h().advance(10);
    timer->offset(5, 1);
    timer->saveAsPaused();
    EXPECT_TRUE(timer->isRunning());
    EXPECT_TRUE(boxes_.boxes().empty()) << "not an internal error";
    // Taken right after the offset was asked for, when none of it has been spread yet.
    float saved = timer->getElapsed();
    h().advance(2);
    // Two seconds of running and the whole offset of 5 come on top of the saved time.
    EXPECT_NEAR(timer->getElapsed(), saved + 2 + 5, 0.05) << "the offset still applies";

    data_.reopenSettings();
    QuarterTimer* again = QuarterTimer::create("circle.png");
    scene()->addChild(again);
    again->load();
    EXPECT_EQ(again->getState(), QuarterTimer::kPaused);
    // The loaded time is the one at the moment of saving, without the 5 s that were still pending.
    EXPECT_NEAR(again->getElapsed(), saved, 0.001);
    EXPECT_FLOAT_EQ(again->getPeriod(), 60);
    again->resume();
    EXPECT_TRUE(again->isRunning());

    timer->close();
    timer->saveAsPaused();
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("QuarterTimer:mState"), QuarterTimer::kClosed);
}

// Of a period of 20 s, 15 run before the pause, the 10 s paused do not count, and the callback
// comes 5 s after resuming.
TEST_F(ControlsTest, TinyTimerFiresAfterPauseAndResumeThenCountsAFreshPeriod) {
    std::vector<double> fired;
    TinyTimer* timer = TinyTimer::create("fill", [&] { fired.push_back(h().elapsed()); });
    scene()->addChild(timer);
    timer->start(20);
    h().advance(15);
    timer->pause();
    h().advance(10);
    EXPECT_TRUE(fired.empty());
    double resumed = h().elapsed();
    timer->resume();
    h().advance(6);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0] - resumed, 5, 2.5 / 60);
    h().advance(30);
    EXPECT_EQ(fired.size(), 1u) << "fires once";

    double started = h().elapsed();
    // A new start counts the full 20 s again, with nothing left over from the paused run.
    timer->start(20);
    h().advance(21);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NEAR(fired[1] - started, 20, 2.5 / 60);

    // The timer's name is the prefix of its settings, so timers with different names do not share
    // saved values.
    EXPECT_EQ(timer->getKey("mPeriod"), "fill:mPeriod");
    timer->start(8);
    h().advance(3);
    timer->pause();
    timer->save();
    TinyTimer* loaded = TinyTimer::create("fill", [] {});
    loaded->load();
    EXPECT_NEAR(loaded->getElapsed(), 3, 0.02);
    EXPECT_FLOAT_EQ(loaded->getPeriod(), 8);
    // Nothing was saved under this name, so loading leaves both the elapsed time and the period at
    // zero.
    TinyTimer* fresh = TinyTimer::create("other", [] {});
    fresh->load();
    EXPECT_FLOAT_EQ(fresh->getElapsed(), 0);
    EXPECT_FLOAT_EQ(fresh->getPeriod(), 0);
}

// There is a vertex at the start and one after each step of 30 degrees, the last step cut short at
// the end. A quarter takes three steps and four vertices; 0.2083 is about 75 degrees, two full
// steps and a half one, so also four. A full turn has 13, and zero gives none.
TEST(DrawingPrimitivesTest, PieVerticesTurnClockwiseInThirtyDegreeSteps) {
    // The vertices lie at r times the root of two, the distance from the centre to the corner of
    // the square around the circle.
    const float pi = 3.14159265f, r = 10, far = r * std::sqrt(2.0f);
    struct Case {
        float percent;
        size_t count;
    } table[] = {{0.25f, 4}, {0.2083f, 4}, {1.0f / 12, 2}, {1, 13}, {0, 0}};
    for (const Case& c : table) {
        auto v = DrawingPrimitives::circlePercentVertices(gv::Point(0, 0), r, pi / 2, c.percent);
        ASSERT_EQ(v.size(), c.count) << c.percent;
        if (v.empty()) continue;
        EXPECT_NEAR(v[0].x, 0, 1e-4);
        EXPECT_NEAR(v[0].y, far, 1e-4);
        // The pie starts at twelve o'clock, pi / 2, and angles fall as it turns clockwise.
        float end = pi / 2 - c.percent * 2 * pi;
        EXPECT_NEAR(v.back().x, far * std::cos(end), 1e-3);
        EXPECT_NEAR(v.back().y, far * std::sin(end), 1e-3);
        if (v.size() > 2) {
            EXPECT_NEAR(std::atan2(v[1].y, v[1].x), pi / 2 - pi / 6, 1e-4);
        }
    }
}

// At 25 percent the quarter to the upper right of the centre is strong. The samples at 60 points
// either way fall one in each quarter.
TEST_F(ControlsTest, ClockAtAQuarterShowsTwelveToThreeStrongAndTheRestFaint) {
    SpriteClock* clock = SpriteClock::create("circle.png");
    clock->setPosition(384, 512);
    scene()->addChild(clock);
    clock->setPercent(25);
    // A frame must run before its pixels can be read.
    h().step();
    auto brightness = [&](float dx, float dy) {
        gv::Color4B c = h().pixelAt(gv::Point(384 + dx, 512 + dy));
        return c.r + c.g + c.b;
    };
    int strong = brightness(60, 60);
    // The other three quarters must each have less than half the strong one's brightness.
    for (auto [dx, dy] : {std::pair{-60, 60}, {-60, -60}, {60, -60}})
        EXPECT_LT(brightness(dx, dy) * 2, strong);
    EXPECT_GT(brightness(-60, 60), 0) << "faint, not missing";
    EXPECT_EQ(brightness(0, 200), 0) << "nothing beyond the picture";
}

}  // namespace
