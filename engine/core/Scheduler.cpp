#include "core/Scheduler.h"

#include <algorithm>

#include "base/Object.h"

namespace gv {

namespace {
constexpr unsigned kForever = 0xffffffffu;
}

Scheduler::~Scheduler() {
    for (Update* u : updates_) delete u;
    for (Update* u : pendingUpdates_) delete u;
    for (Timer* t : timers_) delete t;
}

Scheduler::Target& Scheduler::targetOf(Object* target, bool paused) {
    auto [it, fresh] = targets_.try_emplace(target);
    if (fresh) it->second.paused = paused;
    return it->second;
}

void Scheduler::forgetIfEmpty(const Object* target) {
    auto it = targets_.find(target);
    if (it != targets_.end() && !it->second.update && it->second.timers.empty()) targets_.erase(it);
}

void Scheduler::insertUpdate(Update* u) {
    auto it = std::find_if(updates_.begin(), updates_.end(),
                           [&](const Update* e) { return e->priority > u->priority; });
    updates_.insert(it, u);
}

void Scheduler::scheduleUpdate(Object* target, int priority, std::function<void(float)> fn, bool paused) {
    unscheduleUpdate(target);
    Target& t = targetOf(target, paused);
    t.paused = paused;
    auto* u = new Update{target, &t, priority, std::move(fn), false};
    t.update = u;
    if (updating_)
        pendingUpdates_.push_back(u);
    else
        insertUpdate(u);
}

void Scheduler::unscheduleUpdate(Object* target) {
    auto it = targets_.find(target);
    if (it == targets_.end() || !it->second.update) return;
    it->second.update->dead = true;
    it->second.update = nullptr;
    forgetIfEmpty(target);
}

void Scheduler::schedule(Object* target, const std::string& key, std::function<void(float)> fn,
                         float interval, unsigned repeat, float delay, bool paused) {
    Target& t = targetOf(target, paused);
    for (Timer* timer : t.timers) {
        if (timer->key == key) {
            timer->interval = interval;
            timer->fn = std::move(fn);
            return;
        }
    }
    if (t.timers.empty() && !t.update) t.paused = paused;
    auto* timer = new Timer{target, &t, key, std::move(fn), interval, repeat, delay, 0, 0, delay > 0, false};
    t.timers.push_back(timer);
    timers_.push_back(timer);  // appended: a timer made during update() first runs next frame
}

void Scheduler::unschedule(Object* target, const std::string& key) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto& list = it->second.timers;
    for (auto t = list.begin(); t != list.end(); ++t) {
        if ((*t)->key == key) {
            (*t)->dead = true;
            list.erase(t);
            break;
        }
    }
    forgetIfEmpty(target);
}

bool Scheduler::isScheduled(const Object* target, const std::string& key) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return false;
    for (const Timer* t : it->second.timers)
        if (t->key == key) return true;
    return false;
}

bool Scheduler::hasUpdate(const Object* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.update;
}

void Scheduler::unscheduleAllForTarget(Object* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    if (it->second.update) it->second.update->dead = true;
    for (Timer* t : it->second.timers) t->dead = true;
    targets_.erase(it);
}

void Scheduler::unscheduleAll() {
    for (Update* u : updates_) u->dead = true;
    for (Update* u : pendingUpdates_) u->dead = true;
    for (Timer* t : timers_) t->dead = true;
    targets_.clear();
    if (!updating_) compact();
}

void Scheduler::pauseTarget(Object* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(Object* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const Object* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;
    // Dead entries stay in the lists until the walk is over, so indexes remain valid; their
    // owner may be gone, so it is only read for live entries.
    for (size_t i = 0; i < updates_.size(); ++i) {
        Update* u = updates_[i];
        if (u->dead || u->owner->paused) continue;
        Object* target = u->target;
        auto fn = u->fn;  // the entry may be replaced while it runs
        target->retain();
        fn(dt);
        target->release();
    }
    size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Timer* t = timers_[i];
        if (t->dead || t->owner->paused) continue;
        t->elapsed += dt;
        float passed;
        if (t->useDelay) {
            if (t->elapsed < t->delay) continue;
            passed = t->delay;
            t->elapsed -= t->delay;
            t->useDelay = false;
        } else {
            if (t->elapsed < t->interval) continue;
            passed = t->elapsed;
            t->elapsed = 0;
        }
        ++t->executed;
        Object* target = t->target;
        auto fn = t->fn;
        if (t->repeat != kForever && t->executed > t->repeat) unschedule(target, t->key);
        target->retain();
        fn(passed);
        target->release();
    }
    updating_ = false;
    compact();
    for (Update* u : pendingUpdates_) {
        if (u->dead)
            delete u;
        else
            insertUpdate(u);
    }
    pendingUpdates_.clear();
}

void Scheduler::compact() {
    std::erase_if(updates_, [](Update* u) {
        if (!u->dead) return false;
        delete u;
        return true;
    });
    std::erase_if(timers_, [](Timer* t) {
        if (!t->dead) return false;
        delete t;
        return true;
    });
}

size_t Scheduler::size() const {
    size_t n = 0;
    for (const auto& [target, t] : targets_) n += (t.update ? 1 : 0) + t.timers.size();
    return n;
}

}  // namespace gv
