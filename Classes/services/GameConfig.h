#pragma once

#include <string>

#include "base/Object.h"

// What the engine applies after GameConfig::updateScreen: the image folder searched first and the
// content scale factor.
struct ScreenSetup {
    std::string resourceFolder;
    float contentScaleFactor = 1.0f;
};

// The shared screen configuration: scale, padding, shadow, screen ratio, fonts and the file names
// of images that carry text.
class GameConfig : public gv::Object {
  public:
    static GameConfig* sharedConfig();
    // Drops the instance so the next sharedConfig() builds it again (tests).
    static void purgeSharedConfig();

    bool init();

    virtual float getMaxScreenRatio() const { return maxScreenRatio_; }
    virtual int getPadding() const { return padding_; }
    virtual void setPadding(int padding) { padding_ = padding; }
    virtual float getTopShadow() const { return topShadow_; }
    virtual int getDeviceScale() const { return deviceScale_; }
    virtual int getRetinaScale() const { return retinaScale_; }
    virtual float getScaleBasediPhone() const { return mfScaleBasediPhone_; }

    // Derives the resource folder and every scale value from the window size in points.
    ScreenSetup updateScreen(float width, float height);
    // The setup of the last updateScreen (empty folder and 1.0 before it).
    const ScreenSetup& screenSetup() const { return setup_; }

    // name followed by the dictionary's "TEXT_SURFIX" text.
    std::string textLocalized(const std::string& name) const;

    static const char* fontName() { return "Eurostile.ttf"; }
    static const char* fontNameBold() { return "Eurostile Bold.ttf"; }
    static int fontSize();
    static int minFontSize();

    // Whether a full-screen advertisement may be shown after `playSeconds` of classic play in
    // total (PuzzlesData::totalGameTime): only beyond 1199 seconds.
    static bool canShowAd(int playSeconds);

  private:
    std::string textSuffix_;
    float maxScreenRatio_ = 1.4f;
    int padding_ = 0;
    float topShadow_ = 0.0f;
    int deviceScale_ = 1;
    int retinaScale_ = 1;
    float mfScaleBasediPhone_ = 1.0f;
    ScreenSetup setup_;
};
