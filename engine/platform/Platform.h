#pragma once

#include "math/Geometry.h"

namespace gv {

class Renderer;

// What the director draws to and takes input from: a desktop window or an offscreen surface.
class Platform {
  public:
    virtual ~Platform() = default;
    virtual Renderer& renderer() = 0;
    // Frame size in points.
    virtual Size getFrameSize() const = 0;
    // Feeds pending input to the director (touches, back key) and life-cycle changes to the
    // listener.
    virtual void pollEvents() = 0;
    // Shows the frame just drawn.
    virtual void present() = 0;
    // Shows the frame just drawn where only the rectangle (output pixels from the top-left)
    // changed.
    virtual void presentRegion(int x, int y, int width, int height) {
        (void)x, (void)y, (void)width, (void)height;
        present();
    }
    // Sleeps up to seconds, returning early when input arrives (left queued for pollEvents).
    // Offscreen surfaces, driven by their caller's clock, return at once.
    virtual void waitForInput(double seconds) { (void)seconds; }
    virtual bool hasWindow() const = 0;
    // False when the output holds no known picture at the next frame (a GL view swaps its buffers
    // after every frame): every frame is then drawn whole.
    virtual bool keepsPicture() const { return true; }
    // Output pixels per point of the window (2 on a high-density display), for the choice of
    // picture resolution.
    virtual float getPixelDensity() const { return 1; }
};

// Application life cycle, as the engine reports it; the game's application object implements it.
class Application {
  public:
    virtual ~Application() = default;
    // Sets up and runs the first scene; false stops the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The window is closing; the running scene has had its onApplicationQuit.
    virtual void applicationWillTerminate() {}
};

// Where a platform reports background, foreground and quit.
class LifecycleListener {
  public:
    virtual ~LifecycleListener() = default;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
    virtual void onQuitRequested() = 0;
};

}  // namespace gv
