#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "nodes/Scene.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/panels/IDigitalListener.h"
#include "scene/panels/IGridListener.h"
#include "testing/Harness.h"

namespace gvtest {

// Records what the panels report.
struct PanelsListener : IGridListener, IDigitalListener {
    void onClick(int row, int column) override { clicks.emplace_back(row, column); }
    void onDigitalChange(int digit) override { digits.push_back(digit); }
    void onSwichBase(bool digitalMode) override { modes.push_back(digitalMode); }
    std::vector<std::pair<int, int>> clicks;
    std::vector<int> digits;
    std::vector<bool> modes;
};

// A window and screen configuration; the engine, the config and the image folder follow it.
struct Screen {
    float width = 768, height = 1024;
};

// A headless engine on a window with the real pictures of its folder ("-ipad" for 768 x 1024),
// fresh settings and audio, and a scene holding the picker at the bottom and the board on it,
// both centred across, as board screens place them.
class PanelsTest : public ::testing::Test {
  protected:
    explicit PanelsTest(Screen screen = Screen()) : screen_(screen) {}
    ~PanelsTest() override;
    // Builds the engine and both panels; a missing picture ends the test here.
    void SetUp() override;

    gv::Harness& h() { return *harness_; }
    // World point of a point in a node's own coordinates.
    static gv::Point world(const gv::Node* node, const gv::Point& local) {
        return node->convertToWorldSpace(local);
    }
    gv::Point cellWorld(int row, int column) const { return world(grid_, grid_->cellCenter(row, column)); }
    // A Grid (rows of int) from 81 cells in row-major order; kept by the fixture.
    int** makeGrid(const std::vector<int>& cells);
    int effectCount(const char* file) { return h().audio().effectCount(file); }

    Screen screen_;
    TempDataDir data_;
    MessageBoxRecorder boxes_;
    std::unique_ptr<gv::Harness> harness_;
    gv::Scene* scene_ = nullptr;
    GridPanel* grid_ = nullptr;
    DigitalsPanel* picker_ = nullptr;
    PanelsListener listener_;
    std::vector<std::unique_ptr<int[]>> cells_;
    std::vector<std::unique_ptr<int*[]>> rows_;
};

}  // namespace gvtest
