#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestSupport.h"
#include "math/Geometry.h"
#include "testing/Harness.h"

namespace gvtest {

// The game's process-wide services and progress records back to their start state on a fresh data
// directory, the shipped resources (or a folder of the test's own) and the English texts.
void resetShellState(const std::string& resourceRoot = GV_RESOURCES);

// A headless engine of a chosen frame with the screen configured for it, as at launch.
class ShellTest : public ::testing::Test {
  protected:
    ShellTest() { resetShellState(); }
    ~ShellTest() override {
        harness.reset();
        resetShellState();
    }
    // Starts the engine on a frame of size points; the screen is configured as the launch does.
    gv::Harness& start(gv::Size size, const std::string& resourceRoot = GV_RESOURCES);
    int effectCount(const std::string& file) { return harness->audio().effectCount(file); }

    TempDataDir dir;
    MessageBoxRecorder boxes;
    LogRecorder logs;
    std::unique_ptr<gv::Harness> harness;
};

}  // namespace gvtest
