#pragma once

#include "base/Object.h"
#include "math/Geometry.h"

namespace gv {

// One finger (or the mouse) on the screen, in world points (origin bottom-left, y up).
class Touch : public Object {
public:
    static Touch* create(int id, const Point& p) { return createObject<Touch>(id, p); }
    bool init(int id, const Point& p) {
        id_ = id;
        location_ = previous_ = start_ = p;
        return true;
    }
    int getID() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }
    Point getDelta() const { return location_ - previous_; }
    // Moves the touch to p, remembering where it was.
    void moveTo(const Point& p) {
        previous_ = location_;
        location_ = p;
    }

private:
    int id_ = 0;
    Point location_, previous_, start_;
};

// Receives the touches it claims. A handler claims a touch by returning true from began;
// it then gets that touch's moves and its end or cancel.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

}  // namespace gv
