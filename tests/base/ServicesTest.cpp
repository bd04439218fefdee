/*
 * Checks the message box, log and clock services by what they leave behind. In the box and log
 * tests a recorder is created before the call, and the output is then read back from it. The clock
 * test swaps the time source for the whole program, so it has to uninstall the virtual clock
 * before it can expect real time again.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/MessageBox.h"

namespace {

TEST(MessageBox, AssertionBoxCarriesPathFunctionAndLine) {
    gvtest::MessageBoxRecorder boxes;
    gv::assertBox("jni/../../Classes/model/Sudoku", "printAlternative", 307);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Assert error");
    EXPECT_EQ(boxes.boxes()[0].text, "jni/../../Classes/model/Sudoku function:printAlternative line:307");
}

TEST(MessageBox, WithoutPresenterTheBoxIsLogged) {
    gvtest::LogRecorder logs;
    gv::messageBox("Title", "Body");
    EXPECT_TRUE(logs.contains("Title: Body"));
}

TEST(Log, FormatsPrintfStyle) {
    gvtest::LogRecorder logs;
    gv::log("load dictionary: %d", 12);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines()[0], "load dictionary: 12");
    EXPECT_EQ(gv::format("%s-%03d", "a", 7), "a-007");
}

TEST(Clock, VirtualClockDrivesTheGamesTimeOfDay) {
    // Both 1000.25 and 0.75 are exact in binary, so the split into 1000 s and 250000 µs and the
    // later sum of 1001.0 involve no rounding.
    gv::VirtualClock clock(1000.25);
    clock.install();
    EXPECT_EQ(gv::Clock::now().seconds, 1000);
    EXPECT_EQ(gv::Clock::now().microseconds, 250000);
    clock.advance(0.75);
    EXPECT_DOUBLE_EQ(gv::Clock::nowSeconds(), 1001.0);
    EXPECT_GT(gv::Clock::systemNow().seconds, 1600000000) << "real time stays reachable";
    gv::VirtualClock::uninstall();
    EXPECT_GT(gv::Clock::now().seconds, 1600000000);

    {
        // Tests of the solver's time limits step the real time itself.
        gvtest::SteppingSystemClock stepping(2.5);
        EXPECT_DOUBLE_EQ(gv::Clock::systemNow().toSeconds(), 1.7e9);
        // Reading steps this clock by 2.5 s, so the order of these two reads matters.
        EXPECT_DOUBLE_EQ(gv::Clock::systemNow().toSeconds(), 1.7e9 + 2.5);
    }
    EXPECT_GT(gv::Clock::systemNow().seconds, 1700000100);
}

}  // namespace
