#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Object.h"
#include "math/Geometry.h"

namespace gv {

class Action;
class Renderer;
class Touch;

// Position, size, transform, colour and children of everything on screen. A node is "running"
// between onEnter and onExit; its actions and schedules advance only then.
class Node : public Object {
public:
    static Node* create() { return createObject<Node>(); }
    virtual bool init() { return true; }
    ~Node() override;

    // --- geometry (points, in the parent's space) ---
    virtual void setPosition(const Point& p) { position_ = p; }
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    // Anchor in 0..1 of the content size: the point that sits at the position.
    virtual void setAnchorPoint(const Point& a) { anchor_ = a; }
    const Point& getAnchorPoint() const { return anchor_; }
    Point getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    virtual void setContentSize(const Size& s) { size_ = s; }
    const Size& getContentSize() const { return size_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    // When set, the position places the node's bottom-left corner (layers, scenes, menus).
    void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- colour; children take it on only when cascading is on ---
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Colour and opacity as last drawn (own value times cascading ancestors').
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }

    // Clips the drawing of this node and its children to its rectangle on screen; clips nest
    // by intersection.
    void setClipToBounds(bool clip) { clip_ = clip; }
    bool isClipToBounds() const { return clip_; }

    // --- children: ordered by z, equal z in order of arrival ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // Removes child; with cleanup its actions and schedules (and its subtree's) stop.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }
    void reorderChild(Node* child, int zOrder);
    void setZOrder(int z);
    int getZOrder() const { return zOrder_; }
    // First child with tag, or nullptr.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // --- life cycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this subtree's actions and schedules.
    virtual void cleanup();
    // True between onEnter and onExit.
    virtual bool isRunning() const { return running_; }

    // --- transforms ---
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Point convertToNodeSpace(const Point& world) const;
    Point convertToWorldSpace(const Point& local) const;
    // The same, relative to the anchor point.
    Point convertToNodeSpaceAR(const Point& world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
    Point convertToWorldSpaceAR(const Point& local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The node's rectangle in its parent's space.
    Rect boundingBox() const;
    // The node's rectangle in world space.
    Rect worldBoundingBox() const;

    // --- drawing ---
    // Draws the subtree: children below zero, this node, then the rest.
    virtual void visit(Renderer& r, const AffineTransform& parentTransform, uint8_t inheritedOpacity,
                       const Color3B& inheritedColor);
    // Draws this node alone, in its own space (the renderer's transform is set).
    virtual void draw(Renderer& r);

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;

    // --- scheduling ---
    // Calls update(dt) every frame, lower priorities first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls fn(elapsed) every interval seconds (0: every frame), repeat + 1 times (forever by
    // default), first after delay; key names it for unschedule.
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> fn, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    template <class T>
    void schedule(void (T::*m)(float), float interval = 0) {
        T* self = static_cast<T*>(this);
        schedule([self, m](float dt) { (self->*m)(dt); }, memberKey(m), interval);
    }
    template <class T>
    void scheduleOnce(void (T::*m)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, m](float dt) { (self->*m)(dt); }, memberKey(m), delay);
    }
    template <class T>
    void unschedule(void (T::*m)(float)) {
        unschedule(memberKey(m));
    }
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // Debug check of the tree's invariants (parent links, ordering); true when sound.
    bool validate() const;

protected:
    template <class M>
    static std::string memberKey(M m) {
        return std::string("member:") + std::string(reinterpret_cast<const char*>(&m), sizeof m);
    }
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

    Point position_;
    Point anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool running_ = false;
    bool clip_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    int tag_ = -1;
    int zOrder_ = 0;
    unsigned arrival_ = 0;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B color_;
    Color3B displayedColor_;
    void* userData_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;

public:
    static constexpr int kInvalidTag = -1;
};

}  // namespace gv
