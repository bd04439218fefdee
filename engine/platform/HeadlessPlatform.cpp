/*
 * Builds a software renderer over an in-memory ARGB surface, so that drawn frames end up as pixels
 * in ordinary memory.
 */
#include "platform/HeadlessPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>

#include "base/Log.h"
#include "render/SdlRenderer.h"

namespace gv {

HeadlessPlatform::HeadlessPlatform(Size frame, float pixelScale)
    : frame_(frame), pixelScale_(pixelScale > 0 ? pixelScale : 1) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (!TTF_WasInit()) TTF_Init();
    int w = static_cast<int>(std::lround(frame.width * pixelScale));
    int h = static_cast<int>(std::lround(frame.height * pixelScale));
    // A 720 by 1280 frame at scale 2 gives 1440 by 2560 pixels; a zero size still gets one pixel.
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        log("headless renderer failed: %s", SDL_GetError());
        // renderer_ stays null here, which is how ok() reports the failure.
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_, frame, pixelScale);
    renderer_->setSoftwareOutput(surface_);
}

HeadlessPlatform::~HeadlessPlatform() {
    // Torn down in reverse order of creation, since each object draws through the next.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace gv
