/*
 * Shares one texture among all callers that name the same file. Names are resolved to a full path
 * first, so lookups and removals meet the key addImage stored. The cache holds one reference to
 * each entry, and the removal methods give it back.
 */
#include "render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "core/Director.h"

namespace gv {

TextureCache& TextureCache::sharedTextureCache() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    std::string path = FileUtils::fullPathForFilename(name);
    if (path.empty()) {
        // The flag only silences the log: the path is looked up again on each call, so a file that
        // appears later is still loaded.
        if (!reportedMissing_[name]) {
            reportedMissing_[name] = true;
            log("image not found: %s", name.c_str());
        }
        return nullptr;
    }
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;

    SDL_Surface* surface = Texture2D::readPicture(path);
    if (!surface) {
        if (!reportedMissing_[name]) {
            reportedMissing_[name] = true;
            log("image unreadable: %s (%s)", path.c_str(), IMG_GetError());
        }
        return nullptr;
    }
    Texture2D* tex =
        Texture2D::createWithSurface(surface, Director::sharedDirector()->getContentScaleFactor());
    SDL_FreeSurface(surface);
    if (!tex) return nullptr;
    tex->setPath(path);
    // The map holds bare pointers; this reference keeps the texture alive while it is listed.
    tex->retain();
    textures_[path] = tex;
    return tex;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    std::string path = FileUtils::fullPathForFilename(name);
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& name) {
    std::string path = FileUtils::fullPathForFilename(name);
    auto it = textures_.find(path);
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference; at 2 someone else still holds the texture and
        // it stays.
        if (it->second->retainCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& [path, tex] : textures_) tex->release();
    textures_.clear();
    reportedMissing_.clear();
}

}  // namespace gv
