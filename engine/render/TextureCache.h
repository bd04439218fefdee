#pragma once

#include <map>
#include <string>

#include "render/Texture2D.h"

namespace gv {

// Textures by file name, loaded once through SDL2_image (PNG, JPEG). Names are looked up in the
// resource suffix folder first (FileUtils::fullPathForFilename).
class TextureCache {
public:
    static TextureCache& sharedTextureCache();

    // The texture of an image file, loading it on first use; nullptr (logged once) when the file
    // is missing or unreadable.
    Texture2D* addImage(const std::string& name);
    // The cached texture of a name, or nullptr when not loaded.
    Texture2D* textureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    // Drops every texture the cache alone holds.
    void removeUnusedTextures();
    // Drops every texture (the renderer is going away).
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    std::map<std::string, Texture2D*> textures_;  // by full path
    std::map<std::string, bool> reportedMissing_;
};

}  // namespace gv
