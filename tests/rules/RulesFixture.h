#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "records/Profile.h"

namespace gvtest {

// Fresh records on an empty data directory: no progress, no diamonds, no saved game, kept in a
// profile of the test's own (made current, so the records' own operations see it too).
class RulesTest : public ::testing::Test {
  protected:
    RulesTest() { restart(); }
    ~RulesTest() override { profile.reset(); }
    // As at the next launch: a new profile reads the settings and every record again from the
    // folder, so what was not written is gone.
    void restart() {
        profile.reset();
        profile = std::make_unique<Profile>(dir.path());
        Profile::makeCurrent(profile.get());
    }

    TempDataDir dir;
    std::unique_ptr<Profile> profile;
    MessageBoxRecorder boxes;
    LogRecorder logs;
};

}  // namespace gvtest
