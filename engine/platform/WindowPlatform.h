#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

struct SDL_Window;
struct SDL_Renderer;

namespace gv {

// A desktop window: a portrait frame of the given size in points, scaled to fit the desktop
// with its aspect kept. GPU renderer when available, software otherwise. The mouse and
// touch-screen fingers become touches; Escape and the Android back key the back event; digits,
// arrows, Backspace, Delete and Ctrl+V / Ctrl+C the scene's keys (the desktop clipboard is installed);
// minimising and restoring background and foreground; closing the window quitting.
class WindowPlatform : public Platform {
  public:
    WindowPlatform(Size frame, const std::string& title, LifecycleListener* listener, bool hidden = false);
    ~WindowPlatform() override;
    bool ok() const { return renderer_ != nullptr; }
    bool isAccelerated() const { return accelerated_; }

    Renderer& renderer() override { return *renderer_; }
    Size getFrameSize() const override { return frame_; }
    void pollEvents() override;
    void present() override;
    bool hasWindow() const override { return true; }
    SDL_Window* window() const { return window_; }

  private:
    Point toWorld(float windowX, float windowY) const;

    Size frame_;
    LifecycleListener* listener_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    float windowScale_ = 1;
    bool accelerated_ = false;
    bool inBackground_ = false;
    bool mouseDown_ = false;
    std::vector<std::pair<std::string, std::string>> boxes_;
};

}  // namespace gv
