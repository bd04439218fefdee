/*
 * Keeps the dispatcher registration in step with two conditions, being on screen and being
 * enabled. onEnter and onExit follow the first and setIsTouchEnabled the second; a change made off
 * screen is only stored, and takes effect at the next onEnter.
 */
#include "base/controls/SpriteTouched.h"

#include "core/Director.h"

void SpriteTouched::setIsTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled_) return;
    isTouchEnabled_ = enabled;
    if (!running_) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterWithTouchDispatcher();
}

void SpriteTouched::onEnter() {
    if (isTouchEnabled_) registerWithTouchDispatcher();
    Sprite::onEnter();
}

void SpriteTouched::onExit() {
    if (isTouchEnabled_) unregisterWithTouchDispatcher();
    Sprite::onExit();
}

void SpriteTouched::registerWithTouchDispatcher() {
    gv::Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(
        this, getDeltaPriority() + kBasePriority, true);
}

void SpriteTouched::unregisterWithTouchDispatcher() {
    gv::Director::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}
