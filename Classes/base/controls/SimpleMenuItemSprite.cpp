/*
 * Shows a press by halving the button's colours and, if asked, shrinking it, then animates back on
 * release. selected saves the resting scale and colours before it changes them, and unselected
 * animates towards those saved values. Both mark their animations with one shared tag, so each can
 * find and stop what the other left running.
 */
#include "base/controls/SimpleMenuItemSprite.h"

#include <cmath>

#include "actions/ActionInterval.h"
#include "services/AudioUtility.h"

namespace {
constexpr float kPressedScale = 0.95f;
// The time follows the distance: shrinking from 1 to 0.95 takes 0.06 s, while a press that starts
// at 0.975, halfway through a release, takes 0.03 s.
constexpr float kSecondsPerScaleStep = 0.06f;  // per 0.05 of scale
constexpr float kReleaseTintSeconds = 0.06f;

gv::Color3B half(const gv::Color3B& c) {
    return gv::Color3B(c.r / 2, c.g / 2, c.b / 2);
}

// The cast is unchecked; it holds because every caller passes a ScaleTo or a TintTo, which are
// finite actions.
gv::FiniteTimeAction* tagged(gv::Action* a) {
    a->setTag(SimpleMenuItemSprite::kPressActionTag);
    return static_cast<gv::FiniteTimeAction*>(a);
}
}  // namespace

bool SimpleMenuItemSprite::init(gv::Node* node, Callback cb) {
    if (!node) return false;
    return MenuItemSprite::init(node, nullptr, nullptr, std::move(cb));
}

void SimpleMenuItemSprite::selected() {
    // Already drawn pressed (a finger on a button the keyboard focus holds): nothing more.
    if (isSelected()) return;
    MenuItemSprite::selected();
    // A disabled button stops here, before anything is saved or darkened.
    if (!enabled_) return;
    const std::vector<gv::Node*> none;
    const std::vector<gv::Node*>& kids = normal_ ? normal_->getChildren() : none;
    if (getActionByTag(kPressActionTag)) {
        // A new press during the release animation: the values saved by the first press stay.
        while (gv::Action* a = getActionByTag(kPressActionTag)) stopAction(a);
        for (gv::Node* k : kids)
            while (gv::Action* a = k->getActionByTag(kPressActionTag)) k->stopAction(a);
    } else {
        // With no tagged action running, the button is at rest, so these are its true values.
        // Saving them in the middle of a release would make a half-faded colour the new resting
        // colour, and the button would grow darker with repeated quick taps.
        savedScale_ = getScale();
        savedColor_ = getColor();
        savedChildColors_.clear();
        for (gv::Node* k : kids) savedChildColors_.push_back(k->getColor());
    }
    setColor(half(savedColor_));
    if (tintChildren_)
        for (size_t i = 0; i < kids.size() && i < savedChildColors_.size(); ++i)
            kids[i]->setColor(half(savedChildColors_[i]));
    if (scaleWhenPressed_) {
        float target = savedScale_ * kPressedScale;
        float t = std::fabs(target - getScale()) / 0.05f * kSecondsPerScaleStep;
        runAction(tagged(gv::ScaleTo::create(t, target)));
    }
}

void SimpleMenuItemSprite::unselected() {
    MenuItemSprite::unselected();
    while (gv::Action* a = getActionByTag(kPressActionTag)) stopAction(a);
    // Without press scaling the scale normally still equals savedScale_, so t comes to 0 and the
    // colours return without a gradual fade. With it, tint and scale both take 0.06 s.
    float t = scaleWhenPressed_ ? kReleaseTintSeconds
                                : std::fabs(getScale() - savedScale_) / 0.05f * kSecondsPerScaleStep;
    runAction(tagged(gv::TintTo::create(t, savedColor_.r, savedColor_.g, savedColor_.b)));
    if (tintChildren_ && normal_) {
        const auto& kids = normal_->getChildren();
        // Children are matched to saved colours by index, and the double bound keeps the loop
        // inside both lists if children were added or removed since the press.
        for (size_t i = 0; i < kids.size() && i < savedChildColors_.size(); ++i) {
            gv::Node* k = kids[i];
            while (gv::Action* a = k->getActionByTag(kPressActionTag)) k->stopAction(a);
            const gv::Color3B& c = savedChildColors_[i];
            k->runAction(tagged(gv::TintTo::create(t, c.r, c.g, c.b)));
        }
    }
    if (scaleWhenPressed_) runAction(tagged(gv::ScaleTo::create(t, savedScale_)));
}

void SimpleMenuItemSprite::activate() {
    if (!enabled_) return;
    retain();  // the handler may remove the button
    MenuItemSprite::activate();
    AudioUtility::sharedAudio()->playIfExpired(AUDIO_BUTTON, 0.1f);
    release();
}

void SimpleMenuItemSprite::setEnabled(bool enabled) {
    MenuItemSprite::setEnabled(enabled);
    if (normal_) normal_->setColor(enabled ? gv::Color3B(255, 255, 255) : gv::Color3B(166, 166, 166));
}
