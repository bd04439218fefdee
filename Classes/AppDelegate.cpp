#include "AppDelegate.h"

#include <cstdlib>
#include <vector>

#include "base/AudioEngine.h"
#include "base/Clock.h"
#include "base/Dictionary.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Plist.h"
#include "base/SettingsStore.h"
#include "base/Value.h"
#include "core/Director.h"
#include "nodes/TransitionScene.h"
#include "records/Ledger.h"
#include "records/PellinGameCenter.h"
#include "records/Profile.h"
#include "render/FontCache.h"
#include "rules/ClassicResult.h"
#include "scene/SceneAdSupport.h"
#include "scene/ScreenRouter.h"
#include "scene/classic/SceneChapters.h"
#include "scene/shop/SceneShop.h"
#include "services/AudioUtility.h"
#include "services/GameConfig.h"
#include "services/SaveNotice.h"
#include "text/LocalizedString.h"

namespace {
const char* const kFontMap = "fonts/fonts.plist";
}

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunching() {
    gv::FileUtils::removeStaleTemporaryFiles(gv::FileUtils::getWritablePath());
    profile_ = Profile::ofProcess();
    Profile::makeCurrent(profile_.get());
    seedRandom();
    attachView();
    configureScreen();
    SaveNotice::install();
    Ledger::setNotWrittenNotice(SaveNotice::tellNotWritten);
    setFrameInterval();
    loadStore();
    return runFirstScene();
}

void AppDelegate::seedRandom() {
    long seed = seed_ ? *seed_ : static_cast<long>(gv::Clock::now().seconds);
    srand48(seed);
    gv::log("random seed: %ld", seed);
}

void AppDelegate::attachView() {
    // The platform is the drawing view; the director takes its frame size (in points) from it.
    gv::Director* director = gv::Director::sharedDirector();
    if (gv::Platform* platform = director->getPlatform()) director->setFrameSize(platform->getFrameSize());
}

void AppDelegate::configureScreen() {
    if (language_.empty()) language_ = currentLanguage();
    setLocalizedDictionaryFile("language/" + language_ + ".plist");
    gv::Director* director = gv::Director::sharedDirector();
    GameConfig* config = GameConfig::sharedConfig();
    gv::Size size = director->getWinSize();
    ScreenSetup setup = config->updateScreen(size.width, size.height);
    gv::Platform* platform = director->getPlatform();
    setup = forPixelDensity(setup, platform ? platform->getPixelDensity() : 1);
    gv::FileUtils::setSearchSuffix(setup.resourceFolder);
    director->setContentScaleFactor(setup.contentScaleFactor);
    applyFontMap();
}

ScreenSetup AppDelegate::forPixelDensity(ScreenSetup setup, float pixelsPerPoint) {
    // The layout stays in points; only the pictures change, to ones of twice the pixels that keep
    // the same size in points, so each picture pixel meets one display pixel.
    if (pixelsPerPoint >= 2 && setup.resourceFolder == "-ipad") {
        setup.resourceFolder = "-ipad@2x";
        setup.contentScaleFactor *= 2;
    }
    return setup;
}

// The game names its fonts ("Eurostile.ttf", ...); the shipped files are mapped to those names per
// language, so Chinese texts get a face with the CJK glyphs.
void AppDelegate::applyFontMap() {
    std::string path = gv::FileUtils::fullPathForFilename(kFontMap);
    if (path.empty()) {
        gv::log("font map not found: %s", kFontMap);
        return;
    }
    gv::Dictionary* map = gv::Plist::readDictionary(path);
    if (!map) {
        gv::log("font map unreadable: %s", path.c_str());
        return;
    }
    for (const char* section : {"default", language_.c_str()}) {
        auto* names = dynamic_cast<gv::Dictionary*>(map->objectForKey(section));
        if (!names) continue;
        for (const std::string& name : names->allKeys())
            if (auto* file = dynamic_cast<gv::String*>(names->objectForKey(name)))
                gv::FontCache::shared().setAlias(name, file->getString());
    }
}

void AppDelegate::setFrameInterval() {
    gv::Director::sharedDirector()->setAnimationInterval(1.0 / 60);
}

void AppDelegate::loadStore() {
    SceneShop::load();
    Ledger::finishInterrupted(*profile_, SceneChapters::clearAllRecords);
    // A result finished here makes its achievement reports too; no screen is up to show them.
    ClassicResult::finishInterrupted(*profile_, nullptr, nullptr, [this](const AchievementReport& a) {
        PellinGameCenter::of(*profile_)->reportAchievement(a.id, a.percent);
    });
}

bool AppDelegate::runFirstScene() {
    gv::Scene* first = createFirstScene();
    if (!first) return false;
    gv::Director::sharedDirector()->runWithScene(first);
    return true;
}

gv::Scene* AppDelegate::createFirstScene() {
    return ScreenRouter::firstAtLaunch();
}

bool AppDelegate::saveRunningScreen() {
    gv::Scene* scene = gv::Director::sharedDirector()->getRunningScene();
    if (auto* transition = dynamic_cast<gv::TransitionScene*>(scene)) scene = transition->getInScene();
    auto* screen = dynamic_cast<SceneAdSupport*>(scene);
    if (!screen || !screen->isBuilt()) return false;
    screen->onSaveBeforeSleep();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // The host may end a backgrounded app without another word: the game in progress is saved now.
    saveRunningScreen();
    gv::SettingsStore::shared().flush();
    gv::log("--- applicationDidEnterBackground");
    gv::Director* director = gv::Director::sharedDirector();
    director->stopAnimation();
    director->pause();
    AudioUtility::sharedAudio()->pauseMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    gv::log("--- applicationWillEnterForeground");
    gv::Director* director = gv::Director::sharedDirector();
    director->resume();
    director->startAnimation();
    AudioUtility::sharedAudio()->resumeMusic();
}

void AppDelegate::applicationWillTerminate() {
    saveRunningScreen();
    gv::log("--- applicationWillTerminate");
    gv::SettingsStore::shared().flush();
}
