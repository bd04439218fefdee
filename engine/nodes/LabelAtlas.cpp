/*
 * Draws a string as one textured quad per byte, cutting each glyph from a grid of equal cells.
 * init must have succeeded before draw, which relies on the texture and on positive cell sizes;
 * setString only stores the text and resizes the node.
 */
#include "nodes/LabelAtlas.h"

#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

namespace gv {

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, float itemWidth, float itemHeight,
                      char startChar) {
    Texture2D* tex = TextureCache::sharedTextureCache().addImage(charMapFile);
    if (!tex || itemWidth <= 0 || itemHeight <= 0) return false;
    assignRetained(texture_, tex);
    itemW_ = itemWidth;
    itemH_ = itemHeight;
    start_ = static_cast<unsigned char>(startChar);
    setAnchorPoint(Point(0, 0));
    text_ = text;
    // Width counts bytes, so a multi-byte UTF-8 character takes several cells.
    setContentSize(Size(itemW_ * text_.size(), itemH_));
    return true;
}

LabelAtlas::~LabelAtlas() { releaseAndClear(texture_); }

void LabelAtlas::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    setContentSize(Size(itemW_ * text_.size(), itemH_));
}

void LabelAtlas::draw(Renderer& r) {
    Size ts = texture_->getContentSize();
    // At least one column and row, so the modulo and division below stay defined when a cell is
    // larger than the image.
    int cols = std::max(1, static_cast<int>(ts.width / itemW_));
    int rows = std::max(1, static_cast<int>(ts.height / itemH_));
    Color4B color(displayedColor_, displayedOpacity_);
    for (size_t i = 0; i < text_.size(); ++i) {
        // With start '0' and 5 columns, '7' gives index 7: column 2, row 1.
        int idx = static_cast<unsigned char>(text_[i]) - start_;
        if (idx < 0 || idx >= cols * rows) continue;  // not in the image: a blank
        float u = (idx % cols) * itemW_ / ts.width, v = (idx / cols) * itemH_ / ts.height;
        r.drawQuad(texture_, Rect(i * itemW_, 0, itemW_, itemH_), Rect(u, v, itemW_ / ts.width, itemH_ / ts.height),
                   color);
    }
}

}  // namespace gv
