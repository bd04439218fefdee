/*
 * Carries the application from launch to exit code. It picks a window or an offscreen platform,
 * installs the matching audio engine, attaches the platform to the director and calls the launch
 * handler. Headless runs then step a virtual clock through a fixed number of frames, while window
 * runs follow the real clock until a quit or the time limit. Both end in the same teardown, which
 * a failed launch also goes through.
 */
#include "platform/AppRunner.h"

#include <SDL.h>

#include <cmath>
#include <memory>

#include "base/AudioEngine.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "core/Director.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Platform.h"
#include "platform/SdlAudioEngine.h"
#include "platform/WindowPlatform.h"
#include "render/Renderer.h"

namespace gv {

namespace {

class Lifecycle : public LifecycleListener {
  public:
    explicit Lifecycle(Application& app) : app_(app) {}
    void onEnterBackground() override { app_.applicationDidEnterBackground(); }
    void onEnterForeground() override { app_.applicationWillEnterForeground(); }
    void onQuitRequested() override { quit = true; }
    // Only a flag: the frame loop tests it between frames, so a quit never interrupts a frame half
    // way.
    bool quit = false;

  private:
    Application& app_;
};

}  // namespace

int runApplication(Application& app, const RunOptions& options) {
    Lifecycle lifecycle(app);
    std::unique_ptr<Platform> platform;
    bool headless = options.headless;
    if (!headless) {
        auto window = std::make_unique<WindowPlatform>(options.frame, options.title, &lifecycle);
        if (window->ok()) {
            platform = std::move(window);
        } else {
            log("no display: running headless");
            headless = true;
        }
    }
    VirtualClock clock;
    if (headless) {
        auto offscreen = std::make_unique<HeadlessPlatform>(options.frame);
        if (!offscreen->ok()) return 1;
        platform = std::move(offscreen);
        clock.install();
        AudioEngine::install(std::make_unique<RecordingAudioEngine>());
    } else {
        AudioEngine::install(std::make_unique<SdlAudioEngine>());
    }

    Director* director = Director::sharedDirector();
    director->setPlatform(platform.get());
    int code = 0;
    if (!app.applicationDidFinishLaunching()) {
        log("launch failed");
        code = 1;
    } else if (headless) {
        double seconds = options.seconds < 0 ? 1.0 : options.seconds;
        double interval = director->getAnimationInterval();
        // Rounded, since the division may land just under a whole number: 2 seconds at 1/60 is 120
        // frames, not 119.
        long frames = std::lround(seconds / interval);
        for (long i = 0; i < frames; ++i) {
            clock.advance(interval);
            if (director->isAnimating()) director->mainLoop(static_cast<float>(interval));
        }
    } else {
        Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 start = SDL_GetPerformanceCounter(), last = start;
        while (!lifecycle.quit) {
            Uint64 now = SDL_GetPerformanceCounter();
            double dt = static_cast<double>(now - last) / freq;
            last = now;
            if (director->isAnimating()) {
                // A long stall (a dialog, a debugger) counts as one frame, not a jump in time.
                director->mainLoop(static_cast<float>(std::min(dt, 0.25)));
            } else {
                // With mainLoop() skipped, events are polled here; otherwise a return to the
                // foreground or a quit would go unnoticed.
                platform->pollEvents();
                SDL_Delay(50);
            }
            // Tested after the frame, so a limit of 0 still runs one pass.
            if (options.seconds >= 0 && static_cast<double>(now - start) / freq >= options.seconds) break;
            // The time this pass has used is handed over, so that the wait covers only what is
            // left of the interval.
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            platform->waitForInput(director->getWaitBeforeNextFrame(spent));
        }
        // Reaching the time limit is not a quit and calls neither handler.
        if (lifecycle.quit) {
            director->handleQuit();
            app.applicationWillTerminate();
        }
    }
    if (code == 0 && !options.screenshot.empty()) {
        director->drawScene();
        if (!director->getRenderer()->saveScreenshot(options.screenshot)) code = 1;
    }
    // The director ends while its platform still exists and lets go of the pointer before the
    // platform is destroyed.
    director->end();
    director->setPlatform(nullptr);
    platform.reset();
    AudioEngine::install(nullptr);
    // The installed clock is a local of this function, so it must be uninstalled before returning.
    if (headless) VirtualClock::uninstall();
    return code;
}

}  // namespace gv
