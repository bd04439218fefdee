#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestSupport.h"
#include "math/Geometry.h"
#include "records/Profile.h"
#include "testing/Harness.h"

namespace gvtest {

// The game's process-wide services back to their start state, the shipped resources (or a folder
// of the test's own) and the English texts.
void resetShellState(const std::string& resourceRoot = GV_RESOURCES);

// A headless engine of a chosen frame with the screen configured for it, as at launch, played on
// a profile of the test's own on a fresh data directory.
class ShellTest : public ::testing::Test {
  protected:
    ShellTest() {
        resetShellState();
        openProfile();
    }
    ~ShellTest() override {
        harness.reset();
        profile.reset();
        resetShellState();
    }
    // Starts the engine on a frame of size points; the screen is configured as the launch does.
    gv::Harness& start(gv::Size size, const std::string& resourceRoot = GV_RESOURCES);
    int effectCount(const std::string& file) { return harness->audio().effectCount(file); }
    // As after a restart of the game: a new profile reads the settings and every record again
    // from the data directory (what was not written is gone).
    void restartProfile() {
        profile.reset();
        openProfile();
    }

    TempDataDir dir;
    std::unique_ptr<Profile> profile;
    MessageBoxRecorder boxes;
    LogRecorder logs;
    std::unique_ptr<gv::Harness> harness;

  private:
    void openProfile();
};

}  // namespace gvtest
