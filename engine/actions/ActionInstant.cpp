/*
 * Actions that do their work in a single update and ignore the progress value: they show, hide,
 * move or remove the target, or call a function. Those that change the node do nothing without a
 * target. The callback ones retain an optional object until they are destroyed, so that it
 * outlives the calls.
 */
#include "actions/ActionInstant.h"

#include "nodes/Node.h"

namespace gv {

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

// Each update flips the state again, so two calls cancel out, unlike Show and Hide.
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent(true);
}

bool CallFunc::init(std::function<void()> fn, Object* keepAlive) {
    fn_ = std::move(fn);
    assignRetained(keepAlive_, keepAlive);
    return true;
}

CallFunc::~CallFunc() { releaseAndClear(keepAlive_); }

void CallFunc::update(float) {
    if (fn_) fn_();
}

bool CallFuncN::init(std::function<void(Node*)> fn, Object* keepAlive) {
    fn_ = std::move(fn);
    assignRetained(keepAlive_, keepAlive);
    return true;
}

CallFuncN::~CallFuncN() { releaseAndClear(keepAlive_); }

// The function gets a null node when there is no target.
void CallFuncN::update(float) {
    if (fn_) fn_(target_);
}

// Just keepAlive is retained; data is a bare pointer that must stay valid until the last call.
bool CallFuncND::init(std::function<void(Node*, void*)> fn, void* data, Object* keepAlive) {
    fn_ = std::move(fn);
    data_ = data;
    assignRetained(keepAlive_, keepAlive);
    return true;
}

CallFuncND::~CallFuncND() { releaseAndClear(keepAlive_); }

void CallFuncND::update(float) {
    if (fn_) fn_(target_, data_);
}

}  // namespace gv
