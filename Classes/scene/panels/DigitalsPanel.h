#pragma once

#include <vector>

#include "base/Color.h"
#include "base/controls/SpriteTouched.h"

class IDigitalListener;
class PellinSwitch;
class SmartDigital;
namespace gv {
class LabelTTF;
}

// The digit picker below the board: for every digit 1..9 a stack of glyphs, one per instance
// still missing from the board. Touching a column selects its digit. With pencil marks
// available a thumb switch flips between digit mode (stacks shown) and pencil mode (a row of
// number labels shown instead). The picker's image only gives it its size; it is not drawn.
class DigitalsPanel : public SpriteTouched {
  public:
    static constexpr float kShakeSeconds = 0.2f;
    static constexpr float kSwitchSeconds = 0.2f;
    static constexpr const char* kThumbImage = "thumb.png";
    static constexpr const char* kThumbKnobImage = "thumb_switch.png";

    // A picker sized by image (touches enabled); nullptr when the image is missing.
    static DigitalsPanel* create(const char* image) { return gv::createObject<DigitalsPanel>(image); }
    bool init(const char* image);

    void setListener(IDigitalListener* listener) { listener_ = listener; }
    IDigitalListener* getListener() const { return listener_; }
    // Counts, thumb switch, labels and stacks for grid (int[9][9]); ends in digit mode and keeps
    // the selected digit.
    void setSudokuData(int** grid, bool alternativesEnabled);

    // --- state ---
    // The selected digit, 0 before any selection.
    int digital() const { return selected_; }
    // Glyphs shown in digit's stack (0 outside 1..9): the picture of what the board session has left.
    int digitalCount(int digit) const;
    virtual bool getDigitalMode() const { return digitalMode_; }
    virtual void setDigitalMode(bool digitalMode) { digitalMode_ = digitalMode; }
    virtual float getCellScale() const { return cellScale_; }
    virtual void setCellScale(float scale) { cellScale_ = scale; }

    // --- choosing ---
    // Selects digit with its stack extended and reports it; nothing when already selected.
    void selectDigital(int digit);
    // The next digit after the selected one (9 wraps to 1) that has glyphs left.
    void nextDigital();
    // A random digit among those with glyphs left (one lrand48 call).
    void randomDigtal();

    // --- glyphs ---
    // Takes the top glyph of the selected digit's (or digit's) stack, leaving it in the digits
    // layer for the caller; nullptr for an empty stack.
    SmartDigital* removeDigital();
    SmartDigital* removeDigital(int digit);
    // Puts a glyph on top of digit's stack.
    void addDigital(int digit);
    // Puts a glyph back, counts it and slides it into place.
    void addDigitalWithAnimation(int digit);
    // The stack of digit, bottom first.
    const std::vector<SmartDigital*>& digitalsOf(int digit) const { return stacks_[clampDigit(digit)]; }

    // What a tap on digit's column does (pressed, then the finger lifted): false, and nothing
    // done, when the picker takes no touches or the digit has no glyphs left.
    bool tapDigit(int digit);
    // What a tap on the thumb switch does; false when there is none or it takes no tap now.
    bool tapThumb();

    // --- modes ---
    // Flips between digit and pencil mode with the layers' slide; plays "base_switch.mp3".
    void switchBase();
    // switchBase, then the listener hears the new mode.
    void onSwitch(gv::Object* sender = nullptr);

    // --- stack shapes ---
    void extendDigitals();
    void pressDigitals(int digit);
    void shrinkDigitals(int digit);
    void shrinkDigitals();
    // Moves digit's glyphs and label to the shape (spread, base) over 0.2 s, tinting them.
    void shakeDigitals(int digit, float spread, float base, const gv::Color3B& glyphColor,
                       const gv::Color3B& labelColor);
    // Height of glyph k (0 at the bottom) of digit's stack under the shape (spread, base).
    float digitalYAxis(int digit, int k, float spread, float base) const;
    // One step above the top glyph, under the digit's resting shape.
    float digitalYAxis(int digit) const;
    gv::Point digialPosition(int digit) const;
    // Centre x of digit's column in the digits layer.
    float columnCenter(int digit) const { return (digit - 0.5f) * columnWidth_; }

    // --- building steps ---
    void loadThumb(bool enabled);
    void loadAlternatives();
    // The stacks built again at their present sizes.
    void loadDigitals();
    void initParams();
    void initialize();

    // --- geometry ---
    float digitAreaWidth() const { return areaWidth_; }
    float columnWidth() const { return columnWidth_; }
    float getDigitalSize() const { return glyphSize_; }
    // Shapes as (spread, base).
    float extendedSpread() const { return glyphSize_ * 4 / 3; }
    float extendedBase() const { return glyphSize_ / 2; }
    float pressedSpread() const { return glyphSize_; }
    float shrunkSpread() const { return glyphSize_ * 2 / 3; }
    float smallBase() const { return glyphSize_ / 7; }

    gv::Node* digitsLayer() const { return digitsLayer_; }
    gv::Node* labelsLayer() const { return labelsLayer_; }
    gv::LabelTTF* label(int digit) const { return labels_[clampDigit(digit)]; }
    PellinSwitch* thumbSwitch() const { return thumb_; }

    void setIsTouchEnabled(bool enabled) override;
    bool onTouchBegan(gv::Touch* t) override;
    void onTouchMoved(gv::Touch* t) override;
    void onTouchEnded(gv::Touch* t) override;
    void onTouchCancelled(gv::Touch* t) override;

    // Debug check: stacks of at most nine glyphs of their digit, and the selection a digit or 0.
    bool validate() const;

  private:
    // A finger down on digit's column: the old selection shrinks, digit is pressed.
    void press(int digit);
    static int clampDigit(int digit) { return digit >= 1 && digit <= 9 ? digit : 0; }
    // Digit under x in own coordinates, or 0 outside the digit area.
    int digitAt(float x) const;
    void layoutStack(int digit);
    // Stacks of counts[d] glyphs for every digit, shrunk.
    void buildStacks(const int counts[10]);

    IDigitalListener* listener_ = nullptr;
    std::vector<SmartDigital*> stacks_[10];  // children of the digits layer
    gv::LabelTTF* labels_[10] = {};          // children of the labels layer
    int selected_ = 0;
    bool digitalMode_ = true;
    float cellScale_ = 1;
    float glyphSize_ = 0;
    float border_ = 0;
    float areaWidth_ = 0;
    float columnWidth_ = 0;
    float thumbWidth_ = 0;
    float thumbGap_ = 0;
    gv::Node* digitsLayer_ = nullptr;
    gv::Node* labelsLayer_ = nullptr;
    PellinSwitch* thumb_ = nullptr;
};
