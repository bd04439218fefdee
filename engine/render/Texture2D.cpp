#include "render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <set>

#include "base/Log.h"
#include "render/Renderer.h"

namespace gv {

namespace {
struct Living {
    std::set<Texture2D*> textures;
    bool keepPixels = false;
};

Living& living() {
    static Living l;
    return l;
}
}  // namespace

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface, float scale) {
    return createObject<Texture2D>(surface, scale);
}

bool Texture2D::init(SDL_Surface* surface, float scale) {
    if (!surface || !upload(surface)) return false;
    if (living().keepPixels) kept_ = SDL_DuplicateSurface(surface);
    living().textures.insert(this);
    opaque_ = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->palette &&
              SDL_HasColorKey(surface) == SDL_FALSE;
    pixelsWide_ = surface->w;
    pixelsHigh_ = surface->h;
    scale_ = scale > 0 ? scale : 1;
    static uint64_t lastSerial = 0;
    serial_ = ++lastSerial;
    return true;
}

bool Texture2D::upload(SDL_Surface* surface) {
    Renderer* r = Renderer::current();
    if (!r) return false;
    texture_ = SDL_CreateTextureFromSurface(r->sdl(), surface);
    if (!texture_) {
        log("texture upload failed: %s", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    return true;
}

void Texture2D::setPath(const std::string& p) {
    path_ = p;
    if (!path_.empty() && kept_) {
        SDL_FreeSurface(kept_);
        kept_ = nullptr;
    }
}

void Texture2D::setKeepPixels(bool keep) {
    living().keepPixels = keep;
}

void Texture2D::releaseAllUploads() {
    for (Texture2D* t : living().textures) {
        if (t->texture_) SDL_DestroyTexture(t->texture_);
        t->texture_ = nullptr;
    }
}

int Texture2D::reloadAll() {
    int lost = 0;
    for (Texture2D* t : living().textures) {
        if (t->texture_) SDL_DestroyTexture(t->texture_);
        t->texture_ = nullptr;
        SDL_Surface* pixels = t->kept_;
        SDL_Surface* read = nullptr;
        if (!t->path_.empty()) pixels = read = IMG_Load(t->path_.c_str());
        bool same = pixels && pixels->w == t->pixelsWide_ && pixels->h == t->pixelsHigh_;
        if (!same || !t->upload(pixels)) {
            log("texture not restored: %s", t->path_.empty() ? "(made)" : t->path_.c_str());
            ++lost;
        }
        if (read) SDL_FreeSurface(read);
    }
    return lost;
}

Texture2D::~Texture2D() {
    living().textures.erase(this);
    if (texture_) SDL_DestroyTexture(texture_);
    if (kept_) SDL_FreeSurface(kept_);
}

}  // namespace gv
