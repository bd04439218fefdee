/*
 * Gives window-sized nodes a place in the touch dispatcher for as long as they run. Entering the
 * running tree registers the layer if touch is enabled, leaving it unregisters, and switching
 * touch on or off in between does the same at once. A colour layer adds a rectangle drawn in its
 * displayed colour.
 */
#include "nodes/Layer.h"

#include "core/Director.h"
#include "render/Renderer.h"

namespace gv {

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::sharedDirector()->getWinSize());
    return true;
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) unregisterWithTouchDispatcher();
    Node::onExit();
}

void Layer::registerWithTouchDispatcher() {
    Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, swallows_);
}

void Layer::unregisterWithTouchDispatcher() { Director::sharedDirector()->getTouchDispatcher()->removeDelegate(this); }

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // While the layer is not running the flag alone changes; onEnter reads it and registers then.
    if (!running_) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterWithTouchDispatcher();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    if (touchEnabled_ && running_) Director::sharedDirector()->getTouchDispatcher()->setPriority(this, priority);
}

bool LayerColor::init(const Color4B& c) {
    Size win = Director::sharedDirector()->getWinSize();
    return init(c, win.width, win.height);
}

bool LayerColor::init(const Color4B& c, float width, float height) {
    if (!Layer::init()) return false;
    color_ = Color3B(c.r, c.g, c.b);
    opacity_ = c.a;
    // Replaces the window size that Layer::init set, so this has to follow it.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& r) {
    r.drawSolidRect(Rect(0, 0, size_.width, size_.height), Color4B(displayedColor_, displayedOpacity_));
}

}  // namespace gv
