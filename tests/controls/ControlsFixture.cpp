/*
 * Gives each control test a fresh harness, screen setup and running scene, and clears the shared
 * state afterwards.
 */
#include "ControlsFixture.h"

#include "base/FileUtils.h"
#include "services/AudioUtility.h"
#include "services/GameConfig.h"

namespace gvtest {

ControlsTest::ControlsTest() {
    GameConfig::purgeSharedConfig();
    AudioUtility::purgeSharedAudio();
    harness_ = std::make_unique<gv::Harness>(gv::Size(768, 1024), 1.0f);
    // The resource folder is read only after the screen size is set.
    GameConfig::sharedConfig()->updateScreen(768, 1024);
    gv::FileUtils::setSearchSuffix(GameConfig::sharedConfig()->screenSetup().resourceFolder);
    scene_ = gv::Scene::create();
    h().run(scene_);
}

ControlsTest::~ControlsTest() {
    // The harness goes first, while the shared audio and config still exist.
    harness_.reset();
    AudioUtility::purgeSharedAudio();
    GameConfig::purgeSharedConfig();
    gv::FileUtils::setSearchSuffix("");
}

double ControlsTest::stepUntil(const std::function<bool()>& pred, double seconds) {
    double start = h().elapsed();
    while (!pred() && h().elapsed() - start < seconds) h().step();
    // A result of seconds or more may mean a timeout.
    return h().elapsed() - start;
}

}  // namespace gvtest
