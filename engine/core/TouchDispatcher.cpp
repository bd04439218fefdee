/*
 * Offers each new touch to the handlers in priority order and records its id with those that claim
 * it; later phases go only to handlers holding that id. During a dispatch locked_ is set, so the
 * handler list keeps its shape: changes are queued as closures and replayed in order afterwards,
 * while a removed flag silences a handler at once. Handlers are owned here, and delegates that are
 * Objects are retained for as long as they are registered.
 */
#include "core/TouchDispatcher.h"

#include <algorithm>

#include "base/Object.h"
#include "core/Touch.h"

namespace gv {

TouchDispatcher::~TouchDispatcher() {
    pending_.clear();
    for (Handler* h : handlers_) {
        if (h->object) h->object->release();
        delete h;
    }
}

TouchDispatcher::Handler* TouchDispatcher::find(const TouchDelegate* d) const {
    for (Handler* h : handlers_)
        if (h->delegate == d && !h->removed) return h;
    return nullptr;
}

void TouchDispatcher::insert(Handler* h) {
    // Stops at the first equal or higher priority, so the newcomer goes ahead of its equals: with
    // -128, 0, 0 present, a new 0 goes to index 1.
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [&](Handler* o) { return o->priority >= h->priority; });
    handlers_.insert(it, h);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* d, int priority, bool swallows) {
    if (!d) return;
    if (locked_) {
        pending_.push_back([this, d, priority, swallows] { addTargetedDelegate(d, priority, swallows); });
        return;
    }
    // Checked when the add really runs, so a delegate removed and added again within one dispatch
    // is registered anew by the replay.
    if (find(d)) return;
    // A delegate that is not an Object gives null here and is not retained; it must be removed
    // before it is destroyed.
    Object* obj = dynamic_cast<Object*>(d);
    if (obj) obj->retain();
    insert(new Handler{d, obj, priority, swallows, false, {}});
}

void TouchDispatcher::doRemove(TouchDelegate* d) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
        if ((*it)->delegate == d) {
            Handler* h = *it;
            // Unlisted before the release, which may destroy the delegate, so code run by that
            // destruction no longer finds this handler.
            handlers_.erase(it);
            if (h->object) h->object->release();
            delete h;
            return;
        }
    }
}

void TouchDispatcher::removeDelegate(TouchDelegate* d) {
    if (!d) return;
    if (locked_) {
        if (Handler* h = find(d)) h->removed = true;
        // Drop any add of d still waiting, then remove after the dispatch.
        pending_.push_back([this, d] { doRemove(d); });
        return;
    }
    doRemove(d);
}

void TouchDispatcher::removeAllDelegates() {
    if (locked_) {
        // The flags stop the remaining handlers in the current dispatch; the queued call frees
        // them. Delegates added after this call are queued behind it and survive.
        for (Handler* h : handlers_) h->removed = true;
        pending_.push_back([this] { removeAllDelegates(); });
        return;
    }
    for (Handler* h : handlers_) {
        if (h->object) h->object->release();
        delete h;
    }
    handlers_.clear();
}

void TouchDispatcher::setPriority(TouchDelegate* d, int priority) {
    if (locked_) {
        pending_.push_back([this, d, priority] { setPriority(d, priority); });
        return;
    }
    Handler* h = find(d);
    // An unchanged priority keeps the handler's place among its equals; a changed one puts it
    // ahead of its new equals. Its claimed touches stay with it.
    if (!h || h->priority == priority) return;
    handlers_.erase(std::find(handlers_.begin(), handlers_.end(), h));
    h->priority = priority;
    insert(h);
}

bool TouchDispatcher::isRegistered(const TouchDelegate* d) const { return find(d) != nullptr; }

int TouchDispatcher::getPriority(const TouchDelegate* d) const {
    Handler* h = find(d);
    return h ? h->priority : 0;
}

void TouchDispatcher::flushPending() {
    while (!pending_.empty()) {
        // The batch is moved out first, so an operation that queues more work does not grow the
        // vector being walked; the loop then picks up the new work.
        auto ops = std::move(pending_);
        pending_.clear();
        for (auto& op : ops) op();
    }
}

void TouchDispatcher::touchBegan(Touch* t) {
    // Switching dispatch off blocks new touches only; touches already claimed still get their
    // moves and their end.
    if (!enabled_ || !t) return;
    // Held until the queued operations have run, in case a handler drops the last other reference.
    t->retain();
    locked_ = true;
    for (Handler* h : handlers_) {
        if (h->removed) continue;
        if (h->delegate->onTouchBegan(t)) {
            if (h->removed) continue;  // removed itself while claiming
            h->claimed.insert(t->getID());
            // A claim without swallowing lets the touch go on, so several handlers can hold the
            // same id.
            if (h->swallows) break;
        }
    }
    locked_ = false;
    flushPending();
    t->release();
}

void TouchDispatcher::dispatchClaimed(Touch* t, Phase phase) {
    if (!t) return;
    t->retain();
    locked_ = true;
    for (Handler* h : handlers_) {
        if (h->removed || !h->claimed.count(t->getID())) continue;
        // The claim ends before the callback, so an ended or cancelled id can be claimed afresh
        // when it is reused.
        if (phase != Phase::Moved) h->claimed.erase(t->getID());
        switch (phase) {
            case Phase::Moved: h->delegate->onTouchMoved(t); break;
            case Phase::Ended: h->delegate->onTouchEnded(t); break;
            case Phase::Cancelled: h->delegate->onTouchCancelled(t); break;
        }
        if (h->swallows) break;
    }
    locked_ = false;
    flushPending();
    t->release();
}

void TouchDispatcher::touchMoved(Touch* t) { dispatchClaimed(t, Phase::Moved); }
void TouchDispatcher::touchEnded(Touch* t) { dispatchClaimed(t, Phase::Ended); }
void TouchDispatcher::touchCancelled(Touch* t) { dispatchClaimed(t, Phase::Cancelled); }

}  // namespace gv
