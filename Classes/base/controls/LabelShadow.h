#pragma once

#include "base/controls/LabelArea.h"

namespace gv {
class Sprite;
}

// A label with a drop shadow: its own rendered text in black at half opacity, just beneath it,
// offset right and down.
class LabelShadow : public LabelArea {
  public:
    static constexpr uint8_t kShadowOpacity = 128;

    // No box, centred, top-aligned.
    static LabelShadow* create(const std::string& text, const std::string& font, float size) {
        return gv::createObject<LabelShadow>(text, font, size);
    }
    bool init(const std::string& text, const std::string& font, float size);

    // Changes the text and gives the shadow the new rendering.
    void setString(const std::string& text) override;
    // The label takes o, the shadow o x 128 / 255.
    void setOpacity(uint8_t o) override;
    // Offsets of the shadow from the label's centre (default right by a quarter and down by a half
    // of the base-phone scale).
    void setFixedShadow(float dx, float dy);
    gv::Sprite* getShadow() const { return shadow_; }
    gv::Point getShadowOffset() const { return gv::Point(dx_, dy_); }

  private:
    void refreshShadow();
    void placeShadow();

    gv::Sprite* shadow_ = nullptr;  // a child, held by the child list
    float dx_ = 0;
    float dy_ = 0;
};
