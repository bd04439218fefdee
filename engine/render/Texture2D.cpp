/*
 * Ties a picture's size and pixels to what a renderer made of them, and makes that again when the
 * renderer changes. init uploads the surface and enters the texture in a process-wide set, which
 * releaseAllUploads, releaseUploadsOf and reloadAll walk. Later uploads get their pixels from
 * pixelsAgain: the file at path_ or, without a path, the copy in kept_. setKeepPixels therefore
 * has to come before a made texture is created.
 */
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
    unsigned long picturesRead = 0;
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
    if (!surface || !upload(Renderer::current(), surface)) return false;
    // The path is not known yet, so a picture from a file gets a copy too; setPath frees it.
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

// Overwrites owner_ and upload_ without freeing them, so a texture that has an upload goes through
// releaseUpload first.
bool Texture2D::upload(Renderer* r, SDL_Surface* surface) {
    if (!r) return false;
    owner_ = r;
    upload_ = r->upload(surface);
    return upload_ != nullptr;
}

void Texture2D::releaseUpload() {
    if (owner_ && upload_) owner_->release(upload_);
    owner_ = nullptr;
    upload_ = nullptr;
}

// A file whose size has changed gives nullptr but stays in *read, so callers free *read whatever
// is returned.
SDL_Surface* Texture2D::pixelsAgain(SDL_Surface** read) const {
    *read = nullptr;
    SDL_Surface* pixels = kept_;
    if (!path_.empty()) pixels = *read = readPicture(path_);
    return pixels && pixels->w == pixelsWide_ && pixels->h == pixelsHigh_ ? pixels : nullptr;
}

void* Texture2D::uploadFor(Renderer& r) {
    if (owner_ == &r) return upload_;
    releaseUpload();
    SDL_Surface* read = nullptr;
    SDL_Surface* pixels = pixelsAgain(&read);
    if (!pixels || !upload(&r, pixels)) {
        log("texture not uploaded: %s", path_.empty() ? "(made)" : path_.c_str());
        // Without pixels, upload never ran to set owner_. Setting it here makes the next call for
        // r return the null upload_ at once instead of reading the file again.
        owner_ = &r;
    }
    if (read) SDL_FreeSurface(read);
    return upload_;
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
    for (Texture2D* t : living().textures) t->releaseUpload();
}

void Texture2D::releaseUploadsOf(Renderer& r) {
    for (Texture2D* t : living().textures)
        if (t->owner_ == &r) t->releaseUpload();
}

int Texture2D::reloadAll() {
    int lost = 0;
    for (Texture2D* t : living().textures) {
        t->releaseUpload();
        SDL_Surface* read = nullptr;
        SDL_Surface* pixels = t->pixelsAgain(&read);
        if (!pixels || !t->upload(Renderer::current(), pixels)) {
            log("texture not restored: %s", t->path_.empty() ? "(made)" : t->path_.c_str());
            ++lost;
        }
        if (read) SDL_FreeSurface(read);
    }
    return lost;
}

SDL_Surface* Texture2D::readPicture(const std::string& path) {
    ++living().picturesRead;
    return IMG_Load(path.c_str());
}

unsigned long Texture2D::pictureFilesRead() {
    return living().picturesRead;
}

size_t Texture2D::livingTextures() {
    return living().textures.size();
}

Texture2D::~Texture2D() {
    living().textures.erase(this);
    releaseUpload();
    if (kept_) SDL_FreeSurface(kept_);
}

}  // namespace gv
