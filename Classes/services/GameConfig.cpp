/*
 * Keeps one lazily built set of screen numbers for the layout to read. updateScreen() turns a
 * window width into an image folder, a content scale factor and a base scale; padding, shadow and
 * both font sizes are multiples of that scale. Until it has run, the defaults from init() apply,
 * so font sizes read earlier come out at scale 1.
 */
#include "services/GameConfig.h"

#include "base/Log.h"
#include "text/LocalizedString.h"

namespace {
GameConfig* gShared = nullptr;

// The tablet build doubles the layout from the start; other targets begin at 1.
constexpr bool kTabletTarget =
#ifdef GV_TABLET_TARGET
    true;
#else
    false;
#endif
}  // namespace

GameConfig* GameConfig::sharedConfig() {
    if (!gShared) {
        gShared = new GameConfig();
        gShared->init();
    }
    return gShared;
}

void GameConfig::purgeSharedConfig() {
    gv::releaseAndClear(gShared);
}

bool GameConfig::init() {
    // Read once per instance, so after a dictionary change textLocalized() keeps the old suffix
    // until purgeSharedConfig() is called.
    textSuffix_ = localizedString("TEXT_SURFIX");
    maxScreenRatio_ = 1.4f;
    padding_ = 0;
    topShadow_ = 0.0f;
    deviceScale_ = kTabletTarget ? 2 : 1;
    retinaScale_ = 1;
    mfScaleBasediPhone_ = 1.0f;
    return true;
}

ScreenSetup GameConfig::updateScreen(float w, float h) {
    gv::detail("size: (%.0f, %.0f)", w, h);
    ScreenSetup setup;
    // Only the width picks the branch; the height is just logged.
    if (w <= 801.0f) {
        setup.resourceFolder = "-ipad";
        deviceScale_ = 2;
        retinaScale_ = 1;
        mfScaleBasediPhone_ = 2.0f;
        if (w > 0.0f && w < 700.0f) {  // a zero-wide window keeps scale 1
            maxScreenRatio_ = 1.5f;
            setup.contentScaleFactor = 700.0f / w;
        }
    } else {
        setup.resourceFolder = "-ipad@2x";
        deviceScale_ = 2;
        retinaScale_ = 2;
        mfScaleBasediPhone_ = 4.0f;
        if (w < 1400.0f) {
            maxScreenRatio_ = 1.5f;
            setup.contentScaleFactor = 1400.0f / w;
        }
    }
    // On narrow windows the division makes the scale follow the width: 350 points give a factor of
    // 2 and a scale of 2 / 2 = 1, hence padding 10 and shadow 3.5.
    mfScaleBasediPhone_ = mfScaleBasediPhone_ / setup.contentScaleFactor;
    gv::detail("size: (%.0f, %.0f), contentScale: %f", w, h, setup.contentScaleFactor);
    gv::detail("mfScaleBasediPhone: %f, %s", mfScaleBasediPhone_, setup.resourceFolder.c_str());
    padding_ = static_cast<int>(mfScaleBasediPhone_ * 10.0f);
    topShadow_ = mfScaleBasediPhone_ * 3.5f;
    setup_ = setup;
    return setup;
}

std::string GameConfig::textLocalized(const std::string& name) const {
    return name + textSuffix_;
}

int GameConfig::fontSize() {
    return static_cast<int>(sharedConfig()->getScaleBasediPhone() * 20.0f);
}

int GameConfig::minFontSize() {
    return static_cast<int>(sharedConfig()->getScaleBasediPhone() * 12.0f);
}

bool GameConfig::canShowAd(int playSeconds) {
    gv::detail("total time: %ld", static_cast<long>(playSeconds));
    if (playSeconds > 1199) {
        gv::log("------------- canShowAd");
        return true;
    }
    return false;
}
