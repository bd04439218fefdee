/*
 * Runs the digit picker: nine columns of glyph stacks holding the digits still to be placed, and a
 * second layer of plain labels for pencil mode, of which one is slid into view at a time.
 * setSudokuData fills it from the board; after that a press chooses a column and the release
 * spreads it and tells the listener. The stacks, the selected digit (0 for none) and the mode are
 * shared by nearly all the methods, and a stack's shape is recomputed whenever its size or the
 * selection changes. Glyphs belong to the digits layer, while the stacks hold plain pointers to
 * them.
 */
#include "scene/panels/DigitalsPanel.h"

#include <algorithm>
#include <cstdlib>

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "base/controls/PellinSwitch.h"
#include "nodes/LabelTTF.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/panels/GridPanel.h"
#include "scene/panels/IDigitalListener.h"
#include "scene/panels/SmartDigital.h"
#include "services/AudioUtility.h"
#include "services/GameConfig.h"

namespace {

constexpr gv::Color3B kWhite{255, 255, 255};
constexpr gv::Color3B kBlack{0, 0, 0};
// Digits are drawn over the labels, and the switch over both.
constexpr int kZLabels = 1;
constexpr int kZDigits = 2;
constexpr int kZThumb = 3;

}  // namespace

bool DigitalsPanel::init(const char* image) {
    gv::Texture2D* texture = gv::TextureCache::sharedTextureCache().addImage(image ? image : "");
    if (!texture || !gv::Sprite::init()) return false;
    // The image only sizes the picker; the screen draws what lies behind it.
    setContentSize(texture->getContentSize());
    // Needs the content size set above. A glyph size of zero or less is refused, since buildStacks
    // divides by it.
    initParams();
    if (glyphSize_ <= 0) return false;
    initialize();
    return true;
}

// Splits the width left by the switch, its gap and both borders into nine columns. A width of 640
// with a switch of 80, a gap of 10 and borders of 5 leaves 540, so a column is 60 wide. Call it
// again whenever the switch comes or goes.
void DigitalsPanel::initParams() {
    glyphSize_ = SmartDigital::digitalSize();
    border_ = GridPanel::borderWidth();
    areaWidth_ = getContentSize().width - thumbWidth_ - thumbGap_ - 2 * border_;
    columnWidth_ = areaWidth_ / 9;
}

// Starts in digit mode: the digits layer stands at height 0 and the labels layer waits one panel
// height below.
void DigitalsPanel::initialize() {
    digitsLayer_ = gv::Node::create();
    digitsLayer_->setPosition(border_, 0);
    addChild(digitsLayer_, kZDigits);
    labelsLayer_ = gv::Node::create();
    labelsLayer_->setPosition(border_, -getContentSize().height);
    addChild(labelsLayer_, kZLabels);
    digitalMode_ = true;
    setIsTouchEnabled(true);
}

// The order matters: loadThumb sets the widths that initParams subtracts, buildStacks needs the
// resulting column width, and loadAlternatives shows a label only where a stack has glyphs.
void DigitalsPanel::setSudokuData(int** grid, bool alternativesEnabled) {
    loadThumb(alternativesEnabled);
    initParams();
    // Nine of each digit, less those on the board, with index 0 unused. Five 7s on the board leave
    // four in the stack; a digit found more than nine times stops at 0. A null grid leaves full
    // stacks.
    int counts[10] = {0, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    if (grid) {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                if (grid[r][c] >= 1 && grid[r][c] <= 9)
                    counts[grid[r][c]] = std::max(0, counts[grid[r][c]] - 1);
    }
    buildStacks(counts);
    loadAlternatives();
    // Back in digit mode, with the layers and the switch where digit mode has them.
    setDigitalMode(true);
    // A slide begun by switchBase may still be running and would carry the layers away from the
    // places set here.
    for (gv::Node* layer : {digitsLayer_, labelsLayer_}) layer->stopAllActions();
    digitsLayer_->setPosition(border_, 0);
    labelsLayer_->setPosition(border_, -getContentSize().height);
    if (thumb_) thumb_->setOffState(true);
}

// A digit that clampDigit turns into 0 counts as having no glyphs.
int DigitalsPanel::digitalCount(int digit) const {
    return clampDigit(digit) ? static_cast<int>(stacks_[digit].size()) : 0;
}

// --- building ---

void DigitalsPanel::loadThumb(bool enabled) {
    // With no switch its width and gap are zero, so the columns take over its room.
    if (!enabled) {
        thumbWidth_ = 0;
        thumbGap_ = 0;
        if (thumb_) {
            thumb_->removeFromParent(true);
            thumb_ = nullptr;
        }
        return;
    }
    if (thumb_) {
        gv::log("** mThumbSwitch must be null");
        return;
    }
    thumb_ = PellinSwitch::create(kThumbImage, kThumbKnobImage, false);
    if (!thumb_) return;
    thumb_->setOffState(true);
    // The player's flip changes the mode; the board reads the mode when a cell is tapped.
    thumb_->setDelegate([this](gv::Object*) { switchBase(); });
    const gv::Size s = thumb_->getContentSize();
    const float b = GridPanel::borderWidth();
    thumb_->setPosition(getContentSize().width - s.width / 2 - b,
                        s.height / 2 + SmartDigital::digitalSize() / 7);
    // setIsTouchEnabled passes its value on to a switch that exists at that moment, so a new one
    // has to take over the panel's present state.
    thumb_->setIsTouchEnabled(getIsTouchEnabled());
    addChild(thumb_, kZThumb);
    GameConfig* config = GameConfig::sharedConfig();
    thumbWidth_ = s.width;
    thumbGap_ = static_cast<float>(config->getPadding() * config->getDeviceScale() / 4);
}

void DigitalsPanel::loadAlternatives() {
    labelsLayer_->removeAllChildren(true);
    // The labels were just removed with the layer's children, so the old pointers must not be
    // kept.
    std::fill(std::begin(labels_), std::end(labels_), nullptr);
    // Multiplies before dividing because these are integers: a font size of 20 gives 600 / 22 =
    // 27, while 30 / 22 taken first would be 1.
    const int size = GameConfig::fontSize() * 30 / 22;
    for (int d = 1; d <= 9; ++d) {
        gv::LabelTTF* label = gv::LabelTTF::create(gv::format("%d", d), GameConfig::fontNameBold(), size);
        if (!label) continue;
        label->setColor(kBlack);
        const float h = label->getContentSize().height;
        // The same height that shakeDigitals gives a label for a shrunk stack, so the label starts
        // at rest.
        label->setPosition(columnCenter(d), h / 2 + shrunkSpread() + smallBase());
        label->setVisible(digitalCount(d) > 0);
        labelsLayer_->addChild(label);
        labels_[d] = label;
    }
}

// The counts are copied first because buildStacks empties the stacks they come from.
void DigitalsPanel::loadDigitals() {
    int counts[10] = {};
    for (int d = 1; d <= 9; ++d) counts[d] = digitalCount(d);
    buildStacks(counts);
}

void DigitalsPanel::buildStacks(const int counts[10]) {
    digitsLayer_->removeAllChildren(true);
    for (auto& stack : stacks_) stack.clear();
    // Shrinks glyphs to 96% of a column but never enlarges them. A column of 60 and a glyph of 72
    // give 57.6 / 72 = 0.8; a column of 100 gives 1. addDigital applies this scale, so it is set
    // before the loop.
    cellScale_ = std::min(1.0f, columnWidth_ * 0.96f / glyphSize_);
    for (int d = 1; d <= 9; ++d) {
        for (int k = 0; k < counts[d]; ++k) addDigital(d);
        shrinkDigitals(d);
    }
}

// --- glyphs ---

void DigitalsPanel::addDigital(int digit) {
    if (!clampDigit(digit)) {
        gv::log("invalid digital: %d", digit);
        return;
    }
    SmartDigital* glyph = SmartDigital::baseDigital(digit);
    if (!glyph) return;
    // The position is taken before the glyph joins the stack, which puts it one step above the
    // present top.
    glyph->setPosition(digialPosition(digit));
    glyph->setScale(cellScale_);
    digitsLayer_->addChild(glyph);
    stacks_[digit].push_back(glyph);
}

// Brings back the label that removeDigital hides with the last glyph, then reshapes the stack. The
// selected stack is spread through shakeDigitals directly, so the listener is not told of a
// change.
void DigitalsPanel::addDigitalWithAnimation(int digit) {
    if (!clampDigit(digit)) {
        gv::log("invalid digital: %d", digit);
        return;
    }
    addDigital(digit);
    if (labels_[digit]) labels_[digit]->setVisible(true);
    if (digit == selected_)
        shakeDigitals(digit, extendedSpread(), extendedBase(), kWhite, kBlack);
    else
        shrinkDigitals(digit);
}

SmartDigital* DigitalsPanel::removeDigital() {
    return removeDigital(selected_);
}

// Takes the top glyph off the stack but leaves it a child of the digits layer, so the caller has
// to move or remove it. Returns null when the stack is empty. For the selected digit the listener
// is told again through extendDigitals, even if that was the last glyph.
SmartDigital* DigitalsPanel::removeDigital(int digit) {
    if (!clampDigit(digit) || stacks_[digit].empty()) return nullptr;
    SmartDigital* glyph = stacks_[digit].back();
    stacks_[digit].pop_back();
    if (stacks_[digit].empty() && labels_[digit]) labels_[digit]->setVisible(false);
    if (digit == selected_)
        extendDigitals();
    else
        shrinkDigitals(digit);
    return glyph;
}

// --- shapes ---

float DigitalsPanel::digitalYAxis(int digit, int k, float spread, float base) const {
    // The top glyph sits at the full spread and the others hang below it, at most three quarters
    // of a glyph apart. With a glyph of 60, a spread of 120 and a base of 0, five glyphs are 30
    // apart, from 30 to 150; two are 45 apart, at 105 and 150. Fewer than two would divide by zero
    // or less, so their step is 0.
    const int n = static_cast<int>(stacks_[clampDigit(digit)].size());
    const float step = n < 2 ? 0.0f : std::min(glyphSize_ * 3 / 4, spread / (n - 1));
    return glyphSize_ / 2 + spread - (n - k - 1) * step + base;
}

// The height for the slot after the last glyph, one step above the top, in the shape the stack has
// now.
float DigitalsPanel::digitalYAxis(int digit) const {
    const int n = static_cast<int>(stacks_[clampDigit(digit)].size());
    if (digit == selected_) return digitalYAxis(digit, n, extendedSpread(), extendedBase());
    return digitalYAxis(digit, n, shrunkSpread(), smallBase());
}

gv::Point DigitalsPanel::digialPosition(int digit) const {
    return gv::Point(columnCenter(digit), digitalYAxis(digit));
}

void DigitalsPanel::shakeDigitals(int digit, float spread, float base, const gv::Color3B& glyphColor,
                                  const gv::Color3B& labelColor) {
    if (!clampDigit(digit)) return;
    const std::vector<SmartDigital*>& stack = stacks_[digit];
    for (size_t k = 0; k < stack.size(); ++k) {
        SmartDigital* glyph = stack[k];
        const gv::Point to(glyph->getPositionX(), digitalYAxis(digit, static_cast<int>(k), spread, base));
        // Ends a move still under way, so that quick presses do not leave two moves pulling at one
        // glyph; Place then sets the exact end point.
        glyph->stopAllActions();
        glyph->runAction(gv::Sequence::create(
            gv::Spawn::create(gv::EaseSineOut::create(gv::MoveTo::create(kShakeSeconds, to)),
                              gv::TintTo::create(kShakeSeconds, glyphColor.r, glyphColor.g, glyphColor.b)),
            gv::Place::create(to)));
    }
    // The label follows with the same spread and base though its layer may be out of view, so both
    // layers show the same selection after a mode switch.
    if (gv::LabelTTF* label = labels_[digit]) {
        const gv::Point to(label->getPositionX(), label->getContentSize().height / 2 + spread + base);
        label->stopAllActions();
        label->runAction(gv::Sequence::create(
            gv::Spawn::create(gv::EaseSineOut::create(gv::MoveBy::create(
                                  kShakeSeconds, gv::Point(0, to.y - label->getPositionY()))),
                              gv::TintTo::create(kShakeSeconds, labelColor.r, labelColor.g, labelColor.b)),
            gv::Place::create(to)));
    }
}

// Reports the selection even when it is 0, in which case no stack moves.
void DigitalsPanel::extendDigitals() {
    shakeDigitals(selected_, extendedSpread(), extendedBase(), kWhite, kBlack);
    if (listener_) listener_->onDigitalChange(selected_);
}

// Changes the selection without telling the listener, which hears of it from extendDigitals on
// release.
void DigitalsPanel::pressDigitals(int digit) {
    if (!clampDigit(digit)) return;
    selected_ = digit;
    shakeDigitals(digit, pressedSpread(), smallBase(), kWhite, kBlack);
    AudioUtility::sharedAudio()->playIfExpired(AUDIO_BUTTON, 0.1f);
}

void DigitalsPanel::shrinkDigitals(int digit) {
    shakeDigitals(digit, shrunkSpread(), smallBase(), kWhite, kBlack);
}

void DigitalsPanel::shrinkDigitals() {
    shrinkDigitals(selected_);
}

// --- choosing ---

void DigitalsPanel::selectDigital(int digit) {
    // 0 is allowed and clears the selection. Choosing the current digit again does nothing, so the
    // listener gets no repeated report.
    if (digit < 0 || digit > 9 || digit == selected_) return;
    // Must come before the assignment, since it shrinks whatever selected_ names.
    shrinkDigitals();
    selected_ = digit;
    extendDigitals();
}

void DigitalsPanel::nextDigital() {
    const int old = selected_;
    for (int i = 0; i < 9; ++i) {
        // Steps 1 to 9 and round again: 8 gives 8 + 1 = 9, 9 gives 0 + 1 = 1, and no selection
        // gives 1. Empty stacks are passed over, and if the old digit is the one left, the ninth
        // step returns to it.
        selected_ = selected_ % 9 + 1;
        if (digitalCount(selected_) > 0) {
            if (selected_ != old) shrinkDigitals(old);
            extendDigitals();
            return;
        }
    }
}

void DigitalsPanel::randomDigtal() {
    shrinkDigitals();
    int left[9];
    int n = 0;
    for (int d = 1; d <= 9; ++d)
        if (digitalCount(d) > 0) left[n++] = d;
    // With every stack empty there is nothing to draw from, and the modulo below would divide by
    // zero.
    if (n == 0) return;
    selected_ = left[lrand48() % n];
    extendDigitals();
}

// --- modes ---

void DigitalsPanel::switchBase() {
    AudioUtility::sharedAudio()->play(AUDIO_BASE_SWITCH);
    // Read before the mode flips, because it decides which layer leaves and which comes.
    const bool toPencil = digitalMode_;
    setDigitalMode(!toPencil);
    if (listener_) listener_->onModeShown(digitalMode_);
    gv::Node* leaving = toPencil ? digitsLayer_ : labelsLayer_;
    gv::Node* coming = toPencil ? labelsLayer_ : digitsLayer_;
    leaving->stopAllActions();
    leaving->runAction(gv::EaseSineIn::create(
        gv::MoveTo::create(kSwitchSeconds, gv::Point(border_, -getContentSize().height))));
    coming->stopAllActions();
    // Waits until the other layer has dropped out of view, so a switch takes twice kSwitchSeconds.
    coming->runAction(gv::Sequence::create(
        gv::DelayTime::create(kSwitchSeconds),
        gv::EaseSineOut::create(gv::MoveTo::create(kSwitchSeconds, gv::Point(border_, 0)))));
    // A change made by code moves the thumb along (off is digit mode).
    if (thumb_ && thumb_->getOffState() != digitalMode_) thumb_->setOffState(digitalMode_);
}

// Reports onSwichBase on top of the onModeShown sent by switchBase. The thumb's delegate calls
// switchBase directly and so sends just the latter.
void DigitalsPanel::onSwitch(gv::Object*) {
    switchBase();
    if (listener_) listener_->onSwichBase(digitalMode_);
}

// --- touches ---

void DigitalsPanel::setIsTouchEnabled(bool enabled) {
    SpriteTouched::setIsTouchEnabled(enabled);
    if (thumb_) thumb_->setIsTouchEnabled(enabled);
}

// Returns the column from 1 to 9, or 0 outside the columns. With a border of 5 and columns of 60,
// x = 130 is 125 into the area, and 125 / 60 cut to 2 gives column 3.
int DigitalsPanel::digitAt(float x) const {
    const float local = x - border_;
    if (local < 0 || local > areaWidth_ || columnWidth_ <= 0) return 0;
    // The right end itself belongs to the last column, as the left end belongs to the first.
    return std::min(9, static_cast<int>(local / columnWidth_) + 1);
}

bool DigitalsPanel::onTouchBegan(gv::Touch* t) {
    const gv::Point p = convertTouchToNodeSpace(t);
    if (p.y >= getContentSize().height) return false;
    const int d = digitAt(p.x);
    // An empty column refuses the touch, so an exhausted digit cannot be selected by pressing it.
    if (d == 0 || digitalCount(d) == 0) return false;
    press(d);
    return true;
}

// The old stack is shrunk first, as pressDigitals overwrites the selection.
void DigitalsPanel::press(int digit) {
    if (digit != selected_) shrinkDigitals();
    pressDigitals(digit);
}

// Does a press and its release in one call, under the conditions a real touch would meet, and
// returns false if they fail.
bool DigitalsPanel::tapDigit(int digit) {
    if (!getIsTouchEnabled() || !isRunning() || digit < 1 || digit > 9 || digitalCount(digit) == 0)
        return false;
    press(digit);
    extendDigitals();
    return true;
}

bool DigitalsPanel::tapThumb() {
    return thumb_ && thumb_->getIsTouchEnabled() && thumb_->tap();
}

void DigitalsPanel::onTouchMoved(gv::Touch* t) {
    const int d = digitAt(convertTouchToNodeSpace(t).x);
    // Off the columns or over an empty one, the last digit stays pressed and will be the one
    // chosen on release.
    if (d == 0 || d == selected_ || digitalCount(d) == 0) return;
    shrinkDigitals();
    pressDigitals(d);
}

void DigitalsPanel::onTouchEnded(gv::Touch*) {
    extendDigitals();
}

// Treated like a release: the press has already changed the selection, so the stack must still be
// spread and the listener told.
void DigitalsPanel::onTouchCancelled(gv::Touch*) {
    extendDigitals();
}

// Checks the rules the other methods keep: a selection from 0 to 9, nothing in stack 0, at most
// nine glyphs to a stack, and glyphs that show their stack's digit and belong to the digits layer.
// A glyph handed out by removeDigital has left its stack and is not checked.
bool DigitalsPanel::validate() const {
    if (selected_ < 0 || selected_ > 9 || !stacks_[0].empty()) return false;
    for (int d = 1; d <= 9; ++d) {
        if (stacks_[d].size() > 9) return false;
        for (SmartDigital* glyph : stacks_[d])
            if (glyph->getParent() != digitsLayer_ || glyph->getNumber() != d) return false;
    }
    return true;
}
