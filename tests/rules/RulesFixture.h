#pragma once

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "records/DiamondStore.h"
#include "records/PuzzlesData.h"

namespace gvtest {

// Fresh records on an empty data directory: no progress, no diamonds, no saved game.
class RulesTest : public ::testing::Test {
  protected:
    RulesTest() { forget(); }
    ~RulesTest() override { forget(); }
    static void forget() {
        PuzzlesData::purgeAll();
        DiamondStore::load();
    }

    TempDataDir dir;
    MessageBoxRecorder boxes;
    LogRecorder logs;
};

}  // namespace gvtest
