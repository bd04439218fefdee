/*
 * Lays a coloured layer over what is beneath and claims each new touch while touch is enabled.
 * init keeps the colour's alpha, which show later uses as the end of its fade, while hide only
 * lowers the opacity. A menu added here goes through addChild to validMenu, which raises it ahead
 * of the cover so that its buttons get touches first.
 */
#include "base/controls/SimpleLayerCover.h"

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"

bool SimpleLayerCover::init(const gv::Color4B& c) {
    if (!LayerColorClip::init(c)) return false;
    fullOpacity_ = c.a;
    setTouchPriority(kCoverPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

SimpleLayerCover::~SimpleLayerCover() {
    gv::releaseAndClear(backItem_);
}

void SimpleLayerCover::setBackItem(gv::MenuItem* item) {
    gv::assignRetained(backItem_, item);
}

void SimpleLayerCover::addChild(gv::Node* child, int zOrder, int tag) {
    LayerColorClip::addChild(child, zOrder, tag);
    if (auto* menu = dynamic_cast<gv::Menu*>(child)) validMenu(menu);
}

void SimpleLayerCover::validMenu(gv::Menu* menu) {
    if (!menu) return;
    // A menu registers at its default priority when it enters; raising it afterwards (once it
    // runs) keeps it ahead of the cover.
    menu->runAction(gv::CallFuncN::create(
        [](gv::Node* n) { static_cast<gv::Menu*>(n)->setTouchPriority(kMenuOnCoverPriority); }));
}

void SimpleLayerCover::show(float seconds) {
    setOpacity(0);
    // The fade ends at the alpha given to init: a cover created with alpha 128 goes from 0 to 128,
    // not to 255.
    runAction(gv::FadeTo::create(seconds, fullOpacity_));
}

void SimpleLayerCover::hide(float seconds, float delay) {
    runAction(gv::Sequence::create(gv::DelayTime::create(delay), gv::FadeTo::create(seconds, 0)));
}

bool SimpleLayerCover::onTouchBegan(gv::Touch*) {
    return isTouchEnabled();
}

void SimpleLayerCover::onTouchEnded(gv::Touch*) {
    if (!touchCallback_) return;
    retain();  // the callback may remove the cover
    // Runs a copy, so a callback that sets a new touch callback does not destroy the function
    // being executed.
    auto fn = touchCallback_;
    fn();
    release();
}
