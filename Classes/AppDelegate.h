#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "services/GameConfig.h"

namespace gv {
class Scene;
}
class Profile;

// The game's application object: the engine calls its launch handler once, then its background,
// foreground and quit handlers as the host reports them.
class AppDelegate : public gv::Application {
  public:
    AppDelegate();
    ~AppDelegate() override;

    // Seeds the random generator with seed instead of the time of day, so a run can be repeated.
    void setRandomSeed(long seed) { seed_ = seed; }
    // Dictionary (and font set) to use, such as "zh_CN" or "en"; "zh_CN" unless set before launch.
    void setLanguage(const std::string& language) { language_ = language; }
    const std::string& language() const { return language_; }

    // Makes the player's profile current, seeds the generator, configures the screen, sets the
    // frame interval, loads the store and runs the first screen.
    bool applicationDidFinishLaunching() override;
    // Saves the running screen's game first, then stops the frame loop, the director and the music.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Saves the running screen's game before the process ends.
    void applicationWillTerminate() override;

    // Runs the save step of the screen on show (a screen that a transition brings in counts once
    // it is built); true when there was one to ask.
    static bool saveRunningScreen();
    // The screen set-up for a display of pixelsPerPoint output pixels per window point: from 2 on,
    // pictures of twice the resolution ("-ipad@2x") at twice the content scale factor.
    static ScreenSetup forPixelDensity(ScreenSetup setup, float pixelsPerPoint);
    // The screen the game starts on: the router's choice at launch.
    static gv::Scene* createFirstScene();

  protected:
    // The launch steps, in the order applicationDidFinishLaunching runs them.
    virtual void seedRandom();
    virtual void attachView();
    virtual void configureScreen();
    virtual void setFrameInterval();
    // The diamond and tool store, then a classic result a kill interrupted is finished.
    virtual void loadStore();
    virtual bool runFirstScene();

  private:
    void applyFontMap();

    std::unique_ptr<Profile> profile_;  // current from the launch for the application's life
    std::optional<long> seed_;
    std::string language_;  // empty: the locale's, or the "Language" setting (currentLanguage)
};
