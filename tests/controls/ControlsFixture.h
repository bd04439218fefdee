#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "nodes/Scene.h"
#include "testing/Harness.h"

namespace gvtest {

// A headless engine on a 768 x 1024 frame with the "-ipad" pictures (device scale 2, padding 20,
// no content scaling), fresh settings and audio switches, and an empty scene running.
class ControlsTest : public ::testing::Test {
  protected:
    ControlsTest();
    ~ControlsTest() override;

    gv::Harness& h() { return *harness_; }
    gv::Scene* scene() const { return scene_; }
    // Runs frames until pred holds or seconds pass; the virtual time it took.
    double stepUntil(const std::function<bool()>& pred, double seconds);

    TempDataDir data_;
    MessageBoxRecorder boxes_;
    std::unique_ptr<gv::Harness> harness_;
    gv::Scene* scene_ = nullptr;
};

}  // namespace gvtest
