/*
 * Sets up and takes down the world each panel test runs in. The screen size decides the scale
 * factor and image folder, and the panels are then built from that folder's pictures. Shared state
 * is purged at both ends so that tests do not affect each other.
 */
#include "PanelsFixture.h"

#include "base/FileUtils.h"
#include "services/AudioUtility.h"
#include "services/GameConfig.h"

namespace gvtest {

void PanelsTest::SetUp() {
    const Screen screen = screen_;
    GameConfig::purgeSharedConfig();
    AudioUtility::purgeSharedAudio();
    ScreenSetup setup = GameConfig::sharedConfig()->updateScreen(screen.width, screen.height);
    harness_ = std::make_unique<gv::Harness>(gv::Size(screen.width, screen.height), setup.contentScaleFactor);
    // Has to come before the panels are created, since they load their pictures by name.
    gv::FileUtils::setSearchSuffix(setup.resourceFolder);
    scene_ = gv::Scene::create();
    h().run(scene_);
    picker_ = DigitalsPanel::create("base.png");
    grid_ = GridPanel::create("grid.png");
    ASSERT_TRUE(picker_ && grid_) << "panels not made from the pictures of " << setup.resourceFolder;
    const gv::Size ps = picker_->getContentSize(), gs = grid_->getContentSize();
    picker_->setPosition(screen.width / 2, ps.height / 2);
    grid_->setPosition(screen.width / 2, ps.height + gs.height / 2);
    scene_->addChild(grid_);
    scene_->addChild(picker_, 1);  // flying glyphs pass over the board
    grid_->setListener(&listener_);
    picker_->setListener(&listener_);
    h().step();
}

PanelsTest::~PanelsTest() {
    // Reset by hand so the engine ends before the shared objects are purged, not afterwards with
    // the other members.
    harness_.reset();
    AudioUtility::purgeSharedAudio();
    GameConfig::purgeSharedConfig();
    gv::FileUtils::setSearchSuffix("");
}

int** PanelsTest::makeGrid(const std::vector<int>& cells) {
    auto flat = std::make_unique<int[]>(81);
    auto rows = std::make_unique<int*[]>(9);
    // Cells missing from a short list become 0.
    for (int i = 0; i < 81; ++i) flat[i] = i < static_cast<int>(cells.size()) ? cells[i] : 0;
    for (int r = 0; r < 9; ++r) rows[r] = flat.get() + r * 9;
    int** grid = rows.get();
    // Moving the owners does not move the arrays, so the row pointers and the returned grid stay
    // valid until the fixture ends.
    cells_.push_back(std::move(flat));
    rows_.push_back(std::move(rows));
    return grid;
}

}  // namespace gvtest
