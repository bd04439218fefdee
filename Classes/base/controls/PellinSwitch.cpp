/*
 * Slides a thumb between two rest positions and tells a delegate when the player flips the state.
 * A touch greys the thumb and a drag moves it; finishTouch, shared by touches and tap, then
 * decides on a flip, and settle animates the thumb to the rest position of off_. animating_ blocks
 * new touches and taps until that animation ends.
 */
#include "base/controls/PellinSwitch.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Clock.h"

bool PellinSwitch::init(const std::string& background, const std::string& thumb, bool horizontal) {
    if (!Sprite::init(background)) return false;
    thumb_ = gv::Sprite::create(thumb);
    if (!thumb_) return false;
    horizontal_ = horizontal;
    thumb_->setAnchorPoint(gv::Point(0.5f, 0.5f));
    addChild(thumb_);
    // Needs thumb_ and horizontal_ already set, as the rest position is worked out from both.
    setOffState(true);
    setIsTouchEnabled(true);
    return true;
}

gv::Point PellinSwitch::restPosition(bool off) const {
    gv::Size bg = getContentSize();
    gv::Size th = thumb_->getContentSize();
    if (horizontal_) return gv::Point(off ? th.width / 2 : bg.width - th.width / 2, bg.height / 2);
    return gv::Point(bg.width / 2, off ? th.height / 2 : bg.height - th.height / 2);
}

void PellinSwitch::setOffState(bool off) {
    off_ = off;
    thumb_->stopAllActions();
    // Stopping the actions also drops the callback that would have cleared this flag, and the
    // switch would then refuse every touch.
    animating_ = false;
    thumb_->setPosition(restPosition(off_));
}

bool PellinSwitch::onTouchBegan(gv::Touch* t) {
    if (animating_ || !isVisible()) return false;
    gv::Point p = convertTouchToNodeSpace(t);
    gv::Size s = getContentSize();
    if (!gv::Rect(0, 0, s.width, s.height).containsPoint(p)) return false;
    thumb_->setColor(gv::Color3B(128, 128, 128));
    touchStart_ = p;
    thumbStart_ = thumb_->getPosition();
    touchStartTime_ = gv::Clock::nowSeconds();
    moved_ = false;
    return true;
}

void PellinSwitch::onTouchMoved(gv::Touch* t) {
    gv::Point p = convertTouchToNodeSpace(t);
    float lo = axis(restPosition(true)), hi = axis(restPosition(false));
    // The thumb keeps its distance to the finger and stays between the rest positions. On a
    // vertical switch 100 high with a thumb 40 high these are 20 and 80: from 20, a drag up by 35
    // gives 55, one by 90 stops at 80.
    float v = std::clamp(axis(thumbStart_) + axis(p) - axis(touchStart_), std::min(lo, hi), std::max(lo, hi));
    gv::Point at = thumbStart_;
    (horizontal_ ? at.x : at.y) = v;
    thumb_->setPosition(at);
    moved_ = true;
}

void PellinSwitch::onTouchEnded(gv::Touch*) {
    finishTouch();
}

void PellinSwitch::onTouchCancelled(gv::Touch*) {
    finishTouch();
}

bool PellinSwitch::tap() {
    if (animating_ || !isVisible() || !isRunning()) return false;
    // Clears what an earlier drag left behind, so that finishTouch takes this as a tap and flips.
    moved_ = false;
    finishTouch();
    return true;
}

// A tap always flips; a drag flips only if the thumb ends nearer to the other side, and a tie
// keeps the state.
void PellinSwitch::finishTouch() {
    bool flip = true;
    if (moved_) {
        float at = axis(thumb_->getPosition());
        float own = std::fabs(at - axis(restPosition(off_)));
        float other = std::fabs(at - axis(restPosition(!off_)));
        flip = other < own;
    }
    if (flip) {
        // Changed before the delegate runs, so it reads the new state; settle follows and goes by
        // off_ as the delegate leaves it.
        off_ = !off_;
        retain();  // the delegate may remove the switch
        if (delegate_) delegate_(this);
        settle();
        release();
        return;
    }
    settle();
}

void PellinSwitch::settle() {
    animating_ = true;
    auto* move = gv::EaseSineOut::create(gv::MoveTo::create(kSettleSeconds, restPosition(off_)));
    auto* tint = gv::EaseSineOut::create(gv::TintTo::create(kSettleSeconds, 255, 255, 255));
    thumb_->stopAllActions();
    thumb_->runAction(gv::Sequence::create(gv::Spawn::create(move, tint),
                                           gv::CallFunc::create([this] { animating_ = false; })));
}
