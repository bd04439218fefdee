#pragma once

#include <string>

#include "nodes/Sprite.h"

namespace gv {

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

// Text in a TrueType font, rendered once into a texture (white, tinted by the node's colour)
// and rendered again only when its string, font, size, box or alignment changes. With a box the
// text wraps to the box's width (a box height of 0 takes the height the text needs) and is
// aligned inside it; without one the label is as large as its text.
class LabelTTF : public Sprite {
public:
    static LabelTTF* create(const std::string& text, const std::string& font, float size) {
        return createObject<LabelTTF>(text, font, size, Size(), TextAlignment::Center, VerticalTextAlignment::Top);
    }
    static LabelTTF* create(const std::string& text, const std::string& font, float size, const Size& box,
                            TextAlignment h, VerticalTextAlignment v = VerticalTextAlignment::Top) {
        return createObject<LabelTTF>(text, font, size, box, h, v);
    }
    bool init(const std::string& text, const std::string& font, float size, const Size& box, TextAlignment h,
              VerticalTextAlignment v);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& box);
    const Size& getDimensions() const { return box_; }
    void setHorizontalAlignment(TextAlignment a);
    TextAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(VerticalTextAlignment a);
    VerticalTextAlignment getVerticalAlignment() const { return vAlign_; }
    // How many times the text was rendered (for checks that it is cached).
    unsigned getRenderCount() const { return renders_; }

private:
    void render();

    std::string text_;
    std::string font_;
    float fontSize_ = 12;
    Size box_;
    TextAlignment hAlign_ = TextAlignment::Center;
    VerticalTextAlignment vAlign_ = VerticalTextAlignment::Top;
    unsigned renders_ = 0;
};

}  // namespace gv
