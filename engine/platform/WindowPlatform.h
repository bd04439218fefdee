#pragma once

#include <SDL_rect.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "render/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace gv {

class WebClipboard;

// A desktop window: a portrait frame of the given size in points, scaled to fit the desktop at
// first, then resizable, the frame keeping its aspect inside with letterbox margins; F11 and
// Alt+Enter toggle full screen, and the window's size, place and full-screen state come back at
// the next launch (settings "WindowX", "WindowY", "WindowWidth", "WindowHeight",
// "WindowFullScreen"). GPU renderer when available, software otherwise. The mouse and touch-screen
// fingers become touches; Escape and the Android back key the back event; digits, arrows,
// Backspace, Delete and Ctrl+V / Ctrl+C the scene's keys (the desktop clipboard is installed);
// minimising and restoring background and foreground; closing the window quitting. In the browser
// build the window is the page's canvas: it takes the canvas's size at the device's pixel ratio,
// full screen and the clipboard are the browser's, and hiding the page is the background.
class WindowPlatform : public Platform {
  public:
    WindowPlatform(Size frame, const std::string& title, LifecycleListener* listener, bool hidden = false);
    ~WindowPlatform() override;
    bool ok() const { return renderer_ != nullptr; }
    bool isAccelerated() const { return accelerated_; }

    SdlRenderer& renderer() override { return *renderer_; }
    Size getFrameSize() const override { return frame_; }
    void pollEvents() override;
    void present() override;
    void presentRegion(int x, int y, int width, int height) override;
    void waitForInput(double seconds) override;
    bool hasWindow() const override { return true; }
    float getPixelDensity() const override { return pixelsPerWindowPoint_; }
    SDL_Window* window() const { return window_; }
    // The colour of the margins around the frame.
    void setLetterboxColor(Color4B colour);
    void toggleFullScreen();
    // Full screen on or off. Without a window manager (a bare X server) the window itself takes
    // the display's bounds without borders, and comes back to its place and size.
    void setFullScreen(bool on);
    bool isFullScreen() const;
    // A frame point (from the bottom-left) in window points from the top-left: where a pointer
    // lands to touch it.
    Point toWindow(const Point& world) const;

  private:
    // True when the OpenGL driver rasterizes on the CPU (Mesa's llvmpipe and kin).
    static bool openGlRasterizesOnTheCpu();
    // Shows the message boxes asked for since the last call, one after another.
    void showMessageBoxes();
    Point toWorld(float windowX, float windowY) const;
    // Fits the frame into the window's output anew (after a resize or a full-screen change).
    void layout();
    // The saved place and size, fitted to the desktops there are now; unchanged when none is saved.
    void restorePlacement(int& x, int& y, int& w, int& h, bool& fullScreen) const;
    void savePlacement() const;

    Size frame_;
    LifecycleListener* listener_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    float windowScale_ = 1;
    float pixelsPerWindowPoint_ = 1;
    SDL_Rect viewport_{0, 0, 0, 0};
    int windowedSize_[2] = {0, 0};
    int windowedPlace_[2] = {0, 0};
    bool fillsDisplay_ = false;  // full screen made by hand: no window manager to ask
    Color4B letterbox_{0, 0, 0, 255};
    bool accelerated_ = false;
    bool inBackground_ = false;
    bool mouseDown_ = false;
    WebClipboard* webClipboard_ = nullptr;  // the browser's clipboard, in the browser build
    std::vector<std::pair<std::string, std::string>> boxes_;
};

}  // namespace gv
