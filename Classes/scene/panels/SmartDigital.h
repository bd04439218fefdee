#pragma once

#include <string>

#include "nodes/LabelAtlas.h"

namespace gv {
class Sprite;
}

// One digit glyph: two child glyphs of the same digit, a normal one and a highlighted one
// ("digitals_red.png"), with fades between the two looks. The label itself draws nothing.
// Its tag is its digit.
class SmartDigital : public gv::LabelAtlas {
  public:
    static constexpr const char* kNormalImage = "digitals.png";
    static constexpr const char* kBaseImage = "digitals_base.png";
    static constexpr const char* kHighlightImage = "digitals_red.png";
    // Longest change between the two looks, for a full opacity difference.
    static constexpr float kStateSeconds = 0.3f;

    // The glyph size S (height of "digitals.png"); loads the three glyph images into the cache.
    static float digitalSize();
    // A board glyph of digit (1..9), normal look; nullptr outside 1..9 or without the images.
    static SmartDigital* digital(int digit) { return create(digit, kNormalImage); }
    // A picker glyph: the same digit on its raised tile ("digitals_base.png").
    static SmartDigital* baseDigital(int digit) { return create(digit, kBaseImage); }
    static SmartDigital* create(int digit, const std::string& normalImage) {
        return gv::createObject<SmartDigital>(digit, normalImage);
    }
    bool init(int digit, const std::string& normalImage);

    virtual int getNumber() const { return number_; }
    // Shows another digit in both glyphs (and as tag).
    void setNumber(int digit);
    virtual bool getNormalState() const { return normalState_; }
    // Fades to the normal (true) or highlighted (false) look; nothing when unchanged.
    virtual void setNormalState(bool normal);
    // Normal glyph faded in and tinted grey over 0.3 s, highlighted glyph faded out.
    void setGrayState();
    // Shows the current look (show) or hides both glyphs, over seconds.
    void fadeWithAnimation(bool show, float seconds);
    // Both looks hidden at once, as at the end of fadeWithAnimation(false, ...).
    void hideAtOnce();

    gv::LabelAtlas* normalGlyph() const { return normal_; }
    gv::LabelAtlas* highlightedGlyph() const { return highlighted_; }

  private:
    int number_ = 0;
    bool normalState_ = true;
    gv::LabelAtlas* normal_ = nullptr;       // a child
    gv::LabelAtlas* highlighted_ = nullptr;  // a child
};
