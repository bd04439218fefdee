#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace gv {

// Open TrueType fonts by file and pixel size. A font name is looked up as a resource, then as
// "fonts/<name>"; a missing font falls back to the fallback font (logged once).
class FontCache {
  public:
    static FontCache& shared();
    // The font, or nullptr when neither it nor the fallback can be opened.
    TTF_Font* font(const std::string& name, int pixelSize);
    // Font used when a named one is missing (an absolute path or a resource name).
    void setFallbackFont(const std::string& path) { fallback_ = path; }
    const std::string& getFallbackFont() const { return fallback_; }
    // Serves name from another font resource (the game's font names mapped to the shipped files);
    // an empty file removes the alias; a file ending in "#bold" is drawn emboldened (a face shipped
    // without a bold cut). Kept across clear().
    void setAlias(const std::string& name, const std::string& file);
    // Full path a name resolves to, or empty.
    std::string resolve(const std::string& name) const;
    void clear();

  private:
    FontCache();
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> reported_;
    std::map<std::string, std::string> aliases_;
    std::string fallback_;
};

}  // namespace gv
