#pragma once

#include <string>

#include "nodes/Node.h"

namespace gv {

class Texture2D;

// Text drawn from a glyph image: glyphs of one width and height (points) laid out in rows,
// the first one being startChar.
class LabelAtlas : public Node {
public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, float itemWidth,
                              float itemHeight, char startChar) {
        return createObject<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startChar);
    }
    bool init(const std::string& text, const std::string& charMapFile, float itemWidth, float itemHeight,
              char startChar);
    ~LabelAtlas() override;
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture2D* getTexture() const { return texture_; }
    void draw(Renderer& r) override;

private:
    std::string text_;
    Texture2D* texture_ = nullptr;
    float itemW_ = 0, itemH_ = 0;
    unsigned char start_ = 0;
};

}  // namespace gv
