/*
 * Opens fonts through SDL_ttf on demand and keeps them by name and pixel size, so repeated
 * requests share one font. A request goes through the alias map and the resource lookup to a path,
 * and a name that gives no path is served by the fallback font. The cache owns the fonts: clear(),
 * which setAlias() also runs, closes them, so a pointer from font() must not be kept past either
 * call.
 */
#include "render/FontCache.h"

#include <SDL_ttf.h>

#include "base/FileUtils.h"
#include "base/Log.h"

namespace gv {
namespace {
// A mapped file ending in this mark is drawn emboldened: for faces shipped without a bold cut.
constexpr const char* kBoldMark = "#bold";

// Strips the mark in place and tells whether it was there: "a.ttf#bold" becomes "a.ttf" and true.
// A name that is nothing but the mark is left alone, so the result is never empty through
// stripping.
bool takeBoldMark(std::string& file) {
    const std::string mark = kBoldMark;
    if (file.size() <= mark.size() || file.compare(file.size() - mark.size(), mark.size(), mark) != 0)
        return false;
    file.resize(file.size() - mark.size());
    return true;
}
}  // namespace

FontCache& FontCache::shared() {
    static FontCache cache;
    return cache;
}

FontCache::FontCache() {
    const char* candidates[] = {"/usr/share/fonts/truetype/play/Play-Regular.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    // The first candidate present wins; with neither, fallback_ stays empty until
    // setFallbackFont() is called.
    for (const char* c : candidates)
        if (FileUtils::isFileExist(c)) {
            fallback_ = c;
            break;
        }
}

void FontCache::setAlias(const std::string& name, const std::string& file) {
    if (file.empty())
        aliases_.erase(name);
    else
        aliases_[name] = file;
    clear();  // fonts opened under the old mapping must not linger
}

std::string FontCache::resolve(const std::string& name) const {
    auto alias = aliases_.find(name);
    if (alias != aliases_.end()) {
        std::string file = alias->second;
        takeBoldMark(file);
        std::string p = FileUtils::fullPathForFilename(file);
        if (!p.empty()) return p;
    }
    // Also reached when an alias leads to no file, so the name itself still gets its chance.
    std::string p = FileUtils::fullPathForFilename(name);
    if (p.empty()) p = FileUtils::fullPathForFilename("fonts/" + name);
    return p;
}

TTF_Font* FontCache::font(const std::string& name, int pixelSize) {
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    // Clamped before the key is built, so sizes 0 and -3 share the entry for size 1.
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_pair(name, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::string path = resolve(name);
    if (path.empty()) {
        if (!reported_[name]) {
            reported_[name] = true;
            log("font not found: %s", name.c_str());
        }
        // The name check ends the recursion below when the fallback itself can't be found.
        if (fallback_.empty() || name == fallback_) return nullptr;
        TTF_Font* f = font(fallback_, pixelSize);
        // The same pointer now sits under two keys, which clear() has to allow for.
        fonts_[key] = f;
        return f;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    auto alias = aliases_.find(name);
    if (f && alias != aliases_.end()) {
        std::string file = alias->second;
        if (takeBoldMark(file)) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    if (!f && !reported_[name]) {
        reported_[name] = true;
        log("font unreadable: %s (%s)", path.c_str(), TTF_GetError());
    }
    // A failed open is stored as nullptr too, so the file isn't tried again until clear().
    fonts_[key] = f;
    return f;
}

void FontCache::clear() {
    // Fallback entries share the font of the fallback key; close each font once.
    std::map<TTF_Font*, bool> closed;
    for (auto& [key, f] : fonts_)
        if (f && !closed[f]) {
            closed[f] = true;
            TTF_CloseFont(f);
        }
    fonts_.clear();
    reported_.clear();
}

}  // namespace gv
