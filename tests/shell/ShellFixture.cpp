/*
 * Puts the process-wide services back to a known state and starts the headless engine in a fixed
 * order: the reset, then the harness, then the resource folder and scale that the configuration
 * gives for the frame.
 */
#include "ShellFixture.h"

#include "base/AudioEngine.h"
#include "base/FileUtils.h"
#include "core/Director.h"
#include "records/Profile.h"
#include "scene/shop/SceneShop.h"
#include "services/AudioUtility.h"
#include "services/GameConfig.h"
#include "services/SaveNotice.h"
#include "text/LocalizedString.h"

namespace gvtest {

void resetShellState(const std::string& resourceRoot) {
    gv::FileUtils::setResourceRoot(resourceRoot);
    gv::FileUtils::setSearchSuffix("");
    gv::FileUtils::setUnsavedNotice(nullptr);
    setLocalizedDictionaryFile("language/en.plist");
    AudioUtility::purgeSharedAudio();
    GameConfig::purgeSharedConfig();
    SceneShop::load();
    SaveNotice::forget();
}

void ShellTest::openProfile() {
    profile = std::make_unique<Profile>(dir.path());
    Profile::makeCurrent(profile.get());
}

gv::Harness& ShellTest::start(gv::Size size, const std::string& resourceRoot) {
    // Clears what an earlier start left behind, as a test may start more than once. The profile is
    // not reopened, so records carry over.
    resetShellState(resourceRoot);
    harness = std::make_unique<gv::Harness>(size);
    ScreenSetup setup = GameConfig::sharedConfig()->updateScreen(size.width, size.height);
    gv::FileUtils::setSearchSuffix(setup.resourceFolder);
    harness->director().setContentScaleFactor(setup.contentScaleFactor);
    return *harness;
}

}  // namespace gvtest
