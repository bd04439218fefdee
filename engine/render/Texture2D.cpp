/*
 * Uploads an SDL surface as a blendable texture of the current renderer and records its pixel
 * size, scale, opacity and serial.
 */
#include "render/Texture2D.h"

#include <SDL.h>

#include "base/Log.h"
#include "render/Renderer.h"

namespace gv {

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface, float scale) {
    return createObject<Texture2D>(surface, scale);
}

bool Texture2D::init(SDL_Surface* surface, float scale) {
    Renderer* r = Renderer::current();
    if (!surface || !r) return false;
    texture_ = SDL_CreateTextureFromSurface(r->sdl(), surface);
    if (!texture_) {
        log("texture upload failed: %s", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    opaque_ = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->palette &&
              SDL_HasColorKey(surface) == SDL_FALSE;
    pixelsWide_ = surface->w;
    pixelsHigh_ = surface->h;
    // Keeps getContentSize from dividing by zero.
    scale_ = scale > 0 ? scale : 1;
    static uint64_t lastSerial = 0;
    serial_ = ++lastSerial;
    return true;
}

Texture2D::~Texture2D() {
    // texture_ is null when init failed; otherwise this must run before the renderer is destroyed,
    // as SDL frees a renderer's textures with it.
    if (texture_) SDL_DestroyTexture(texture_);
}

}  // namespace gv
