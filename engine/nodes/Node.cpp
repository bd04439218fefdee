/*
 * Keeps the scene tree: ownership of children, their drawing order, life-cycle calls, transforms
 * and drawing. A parent holds one reference to each child, and children_ stays sorted by z, then
 * arrival, which drawing and validate rely on. Enter and exit calls pass down the tree over
 * retained snapshots, because they can change the child lists, and they resume or pause the node's
 * schedules and actions. Drawing goes down through visit, which combines transform, opacity and
 * colour with what the parent passes on; world transforms are worked out afresh by walking up the
 * parents.
 */
#include "nodes/Node.h"

#include <cmath>

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "core/Director.h"
#include "core/Scheduler.h"
#include "core/Touch.h"
#include "render/Renderer.h"

namespace gv {

namespace {
unsigned nextArrival() {
    static unsigned counter = 0;
    return ++counter;
}

// Keeps the node alive while a snapshot of children is walked (a callback may remove them).
std::vector<Node*> retainedSnapshot(const std::vector<Node*>& children) {
    std::vector<Node*> copy = children;
    for (Node* c : copy) c->retain();
    return copy;
}
void releaseAll(const std::vector<Node*>& nodes) {
    for (Node* c : nodes) c->release();
}
}  // namespace

Node::~Node() {
    Director* d = Director::sharedDirector();
    // Both managers know the node by its address, and scheduled updates capture this, so nothing
    // may stay registered past this point.
    d->getActionManager()->removeAllActionsFromTarget(this);
    d->getScheduler()->unscheduleAllForTarget(this);
    for (Node* c : children_) {
        // A child with other owners outlives this node and must not keep a pointer to it.
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this || child->parent_) return;  // a node has one parent
    child->retain();
    child->tag_ = tag;
    insertChild(child, zOrder);
    // Linked before the enter calls, so that they can reach the parent and the world transform. A
    // child joining a running parent gets both calls here.
    child->parent_ = this;
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->zOrder_ = z;
    child->arrival_ = nextArrival();
    // Searches from the back and stops at the first z not above the new one, so equals keep
    // arrival order: adding z 0 to 0, 0, 5 puts it at index 2.
    auto it = children_.end();
    while (it != children_.begin() && (*(it - 1))->zOrder_ > z) --it;
    children_.insert(it, child);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child hears of its exit and cleanup while still linked; the release comes last because
    // it may destroy the child.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    children_.erase(it);
    // The child gets a fresh arrival number, so reordering to the same z moves it after its
    // equals.
    insertChild(child, zOrder);
}

void Node::setZOrder(int z) {
    // Without a parent the value is just stored, and addChild(child) picks it up later.
    if (parent_)
        parent_->reorderChild(this, z);
    else
        zOrder_ = z;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::onEnter() {
    // Set before the children are walked: a child added by a callback is then entered by addChild,
    // and is not in the snapshot.
    running_ = true;
    resumeSchedulerAndActions();
    auto kids = retainedSnapshot(children_);
    for (Node* c : kids)
        if (c->parent_ == this) c->onEnter();
    releaseAll(kids);
}

void Node::onEnterTransitionDidFinish() {
    auto kids = retainedSnapshot(children_);
    for (Node* c : kids)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    releaseAll(kids);
}

void Node::onExitTransitionDidStart() {
    auto kids = retainedSnapshot(children_);
    for (Node* c : kids)
        if (c->parent_ == this) c->onExitTransitionDidStart();
    releaseAll(kids);
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared first, so a child added during the walk is not entered.
    running_ = false;
    auto kids = retainedSnapshot(children_);
    for (Node* c : kids)
        if (c->parent_ == this) c->onExit();
    releaseAll(kids);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    auto kids = retainedSnapshot(children_);
    for (Node* c : kids) c->cleanup();
    releaseAll(kids);
}

AffineTransform Node::nodeToParentTransform() const {
    float rad = rotation_ * static_cast<float>(M_PI) / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    AffineTransform t;
    // Clockwise with y up: at 90 degrees and scale 1 the point (1, 0) maps to (0, -1).
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    Point ap = ignoreAnchor_ ? Point() : getAnchorPointInPoints();
    // Moves the transformed anchor onto the position. Unrotated, at scale 2, size 100 by 50,
    // anchor 0.5 and position (200, 100), tx is 200 - 2 * 50 = 100 and ty is 100 - 2 * 25 = 50.
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so the node's own transform is applied first and
    // the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Point Node::convertToNodeSpace(const Point& world) const { return worldToNodeTransform().apply(world); }

Point Node::convertToWorldSpace(const Point& local) const { return nodeToWorldTransform().apply(local); }

Point Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

void Node::visit(Renderer& r, const AffineTransform& parentTransform, uint8_t inheritedOpacity,
                 const Color3B& inheritedColor) {
    if (!visible_) return;
    AffineTransform world = parentTransform * nodeToParentTransform();
    // Scaled in int and rounded down: 128 under an inherited 128 gives 16384 / 255 = 64, while 255
    // leaves the other value unchanged.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * inheritedOpacity / 255);
    displayedColor_ = Color3B(static_cast<uint8_t>(color_.r * inheritedColor.r / 255),
                              static_cast<uint8_t>(color_.g * inheritedColor.g / 255),
                              static_cast<uint8_t>(color_.b * inheritedColor.b / 255));
    // With cascading off, children start from full opacity, which also cuts off what this node
    // inherited.
    uint8_t passOpacity = cascadeOpacity_ ? displayedOpacity_ : 255;
    Color3B passColor = cascadeColor_ ? displayedColor_ : Color3B(255, 255, 255);

    if (clip_) r.pushClip(world.applyToRect(Rect(0, 0, size_.width, size_.height)));
    // An empty clip skips the whole subtree, yet the push above still needs its popClip.
    if (!(clip_ && r.clipIsEmpty())) {
        size_t i = 0;
        for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
            children_[i]->visit(r, world, passOpacity, passColor);
        // Set after the below-zero children, whose visits leave their own transforms in the
        // renderer.
        r.setTransform(world);
        draw(r);
        for (; i < children_.size(); ++i) children_[i]->visit(r, world, passOpacity, passColor);
    }
    if (clip_) r.popClip();
}

void Node::draw(Renderer&) {}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Added paused while the node is not running; onEnter resumes it.
    Director::sharedDirector()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::sharedDirector()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::sharedDirector()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) {
    Director::sharedDirector()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::sharedDirector()->getActionManager()->getActionByTag(tag, this);
}

unsigned Node::numberOfRunningActions() const {
    return Director::sharedDirector()->getActionManager()->numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    Director::sharedDirector()->getScheduler()->scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() { Director::sharedDirector()->getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    Director::sharedDirector()->getScheduler()->schedule(this, key, std::move(fn), interval, repeat, delay,
                                                         !running_);
}

void Node::scheduleOnce(std::function<void(float)> fn, const std::string& key, float delay) {
    schedule(std::move(fn), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::sharedDirector()->getScheduler()->unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const {
    return Director::sharedDirector()->getScheduler()->isScheduled(this, key);
}

void Node::unscheduleAllSelectors() { Director::sharedDirector()->getScheduler()->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    Director::sharedDirector()->getScheduler()->pauseTarget(this);
    Director::sharedDirector()->getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director::sharedDirector()->getScheduler()->resumeTarget(this);
    Director::sharedDirector()->getActionManager()->resumeTarget(this);
}

bool Node::validate() const {
    for (size_t i = 0; i < children_.size(); ++i) {
        const Node* c = children_[i];
        if (c->parent_ != this) return false;
        // Checked just for a running parent, since onExit stops a parent before its children.
        if (c->running_ != running_ && running_) return false;
        if (i > 0) {
            const Node* p = children_[i - 1];
            if (p->zOrder_ > c->zOrder_ || (p->zOrder_ == c->zOrder_ && p->arrival_ > c->arrival_)) return false;
        }
        if (!c->validate()) return false;
    }
    return true;
}

}  // namespace gv
