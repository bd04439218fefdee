#pragma once

#include <memory>

#include "platform/Platform.h"
#include "render/SdlRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace gv {

// Draws into an offscreen software surface: no window, no display, no audio device.
class HeadlessPlatform : public Platform {
  public:
    // frame in points; pixelScale pixels per point.
    explicit HeadlessPlatform(Size frame, float pixelScale = 1);
    ~HeadlessPlatform() override;
    bool ok() const { return renderer_ != nullptr; }

    SdlRenderer& renderer() override { return *renderer_; }
    Size getFrameSize() const override { return frame_; }
    void pollEvents() override {}
    void present() override { ++presented_; }
    bool hasWindow() const override { return false; }
    float getPixelDensity() const override { return pixelScale_; }
    unsigned presentedFrames() const { return presented_; }
    SDL_Surface* surface() const { return surface_; }

  private:
    Size frame_;
    float pixelScale_ = 1;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    unsigned presented_ = 0;
};

}  // namespace gv
