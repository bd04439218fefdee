#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <vector>

namespace gv {

class Object;
class Touch;
class TouchDelegate;

// Hands touches to targeted handlers, lower priority first; among equal priorities the one
// registered last goes first (it is usually drawn on top). A swallowing handler that claims a
// touch keeps it from every later handler. Registrations changed during a dispatch take effect
// after it; a handler removed during a dispatch gets nothing more.
class TouchDispatcher {
public:
    static constexpr int kMenuPriority = -128;

    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registers d (an Object delegate is retained while registered); a second call is ignored.
    void addTargetedDelegate(TouchDelegate* d, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* d);
    void removeAllDelegates();
    void setPriority(TouchDelegate* d, int priority);
    bool isRegistered(const TouchDelegate* d) const;
    // The priority of d, or 0 when not registered.
    int getPriority(const TouchDelegate* d) const;
    size_t size() const { return handlers_.size(); }
    // Turns dispatching off and on (touches are dropped while off).
    void setDispatchEvents(bool on) { enabled_ = on; }
    bool isDispatchEvents() const { return enabled_; }

    void touchBegan(Touch* t);
    void touchMoved(Touch* t);
    void touchEnded(Touch* t);
    void touchCancelled(Touch* t);

private:
    struct Handler {
        TouchDelegate* delegate;
        Object* object;
        int priority;
        bool swallows;
        bool removed;
        std::set<int> claimed;
    };
    enum class Phase { Moved, Ended, Cancelled };
    void dispatchClaimed(Touch* t, Phase phase);
    void insert(Handler* h);
    void doRemove(TouchDelegate* d);
    Handler* find(const TouchDelegate* d) const;
    void flushPending();

    std::vector<Handler*> handlers_;
    std::vector<std::function<void()>> pending_;
    bool locked_ = false;
    bool enabled_ = true;
};

}  // namespace gv
