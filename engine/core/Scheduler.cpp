/*
 * Drives per-frame updates and interval timers from update(), which walks the sorted updates first
 * and then the timers. While that walk runs, removals only mark entries dead and additions go to
 * the pending lists, so indexes and references into the main lists stay valid; the end of the
 * frame compacts and merges. Targets are plain pointers, retained just around their own callback,
 * so an object must unschedule itself before it is destroyed.
 */
#include "core/Scheduler.h"

#include <algorithm>

#include "base/Object.h"

namespace gv {

Scheduler::~Scheduler() = default;

void Scheduler::insertUpdate(Update u) {
    // Stops at the first strictly higher priority, which puts equal ones in scheduling order: with
    // 0, 0, 5 present, a new 0 goes to index 2.
    auto it = std::find_if(updates_.begin(), updates_.end(), [&](const Update& e) { return e.priority > u.priority; });
    updates_.insert(it, std::move(u));
}

void Scheduler::scheduleUpdate(Object* target, int priority, std::function<void(float)> fn, bool paused) {
    // Clearing the old entry first keeps one update per target. During a frame the old entry is
    // dead at once and the new one waits, so a target not yet reached is skipped until the next
    // frame.
    unscheduleUpdate(target);
    Update u{target, priority, std::move(fn), paused, false};
    if (updating_)
        pendingUpdates_.push_back(std::move(u));
    else
        insertUpdate(std::move(u));
}

void Scheduler::unscheduleUpdate(Object* target) {
    for (auto& u : updates_)
        if (u.target == target) u.dead = true;
    // The frame walk does not read the pending list, so its entries can be erased at once even
    // while updating.
    std::erase_if(pendingUpdates_, [&](const Update& u) { return u.target == target; });
    if (!updating_) compact();
}

void Scheduler::schedule(Object* target, const std::string& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay, bool paused) {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) {
            // For a live key only interval and fn change; repeat, delay and paused are ignored and
            // the elapsed time is kept. A timer past its delay with 0.8 s elapsed, changed from 2
            // s to 0.5 s, therefore fires at its next unpaused step.
            if (!t.dead && t.target == target && t.key == key) {
                t.interval = interval;
                t.fn = std::move(fn);
                return;
            }
        }
    }
    // With a delay of 0 useDelay stays false, so the first call comes after one full interval.
    Timer t{target, key, std::move(fn), interval, repeat, delay, 0, 0, delay > 0, paused, false};
    (updating_ ? pendingTimers_ : timers_).push_back(std::move(t));
}

void Scheduler::unschedule(Object* target, const std::string& key) {
    for (auto& t : timers_)
        if (t.target == target && t.key == key) t.dead = true;
    std::erase_if(pendingTimers_, [&](const Timer& t) { return t.target == target && t.key == key; });
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const Object* target, const std::string& key) const {
    for (const auto* list : {&timers_, &pendingTimers_})
        for (const auto& t : *list)
            if (!t.dead && t.target == target && t.key == key) return true;
    return false;
}

bool Scheduler::hasUpdate(const Object* target) const {
    for (const auto* list : {&updates_, &pendingUpdates_})
        for (const auto& u : *list)
            if (!u.dead && u.target == target) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(Object* target) {
    for (auto& u : updates_)
        if (u.target == target) u.dead = true;
    for (auto& t : timers_)
        if (t.target == target) t.dead = true;
    std::erase_if(pendingUpdates_, [&](const Update& u) { return u.target == target; });
    std::erase_if(pendingTimers_, [&](const Timer& t) { return t.target == target; });
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& u : updates_) u.dead = true;
    for (auto& t : timers_) t.dead = true;
    pendingUpdates_.clear();
    pendingTimers_.clear();
    if (!updating_) compact();
}

void Scheduler::pauseTarget(Object* target) {
    // Pending entries are included, so work scheduled earlier in this frame also starts out
    // paused. Timers keep their elapsed time and continue from it on resume.
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& u : *list)
            if (u.target == target) u.paused = true;
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& t : *list)
            if (t.target == target) t.paused = true;
}

void Scheduler::resumeTarget(Object* target) {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& u : *list)
            if (u.target == target) u.paused = false;
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& t : *list)
            if (t.target == target) t.paused = false;
}

bool Scheduler::isTargetPaused(const Object* target) const {
    // The first live entry answers for the target, updates before timers, although schedule calls
    // can give its entries different paused flags.
    for (const auto& u : updates_)
        if (!u.dead && u.target == target) return u.paused;
    for (const auto& t : timers_)
        if (!t.dead && t.target == target) return t.paused;
    return false;
}

void Scheduler::update(float dt) {
    // Timers count scaled time too: at a scale of 0 updates still run with dt 0, while a timer
    // with a positive interval stands still.
    dt *= timeScale_;
    updating_ = true;
    // Indexes, not iterators: entries are only marked dead during the walk, never erased.
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].dead || updates_[i].paused) continue;
        Object* target = updates_[i].target;
        auto fn = updates_[i].fn;  // the entry may be replaced while it runs
        // The callback may drop the last other reference to its target; this one keeps the object
        // alive until the call returns. The target must not be null.
        target->retain();
        fn(dt);
        target->release();
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.dead || t.paused) continue;
        t.elapsed += dt;
        bool fire = false;
        if (t.useDelay) {
            if (t.elapsed >= t.delay) fire = true;
        } else if (t.elapsed >= t.interval) {
            fire = true;
        }
        if (!fire) continue;
        // A delayed first call reports the delay itself and carries the overshoot on; later calls
        // report the real elapsed time and restart from 0. With delay 0.5, interval 1 and dt 0.2,
        // the first call comes at 0.6 with 0.5 passed and 0.1 kept, the next five frames later
        // with 1.1. A timer fires at most once per frame, however large dt is.
        float passed = t.elapsed;
        if (t.useDelay) {
            t.elapsed -= t.delay;
            t.useDelay = false;
            passed = t.delay;
        } else {
            t.elapsed = 0;
        }
        ++t.executed;
        // Repeat 2 gives three calls, as executed reaches 3 on the third. Marking the timer dead
        // before its last call lets that callback schedule the same key again as a new timer.
        if (t.repeat != 0xffffffffu && t.executed > t.repeat) t.dead = true;
        Object* target = t.target;
        auto fn = t.fn;
        target->retain();
        fn(passed);
        target->release();
    }
    updating_ = false;
    // Dead entries go before the pending ones are merged; from here on changes apply to the main
    // lists directly.
    compact();
    for (auto& u : pendingUpdates_) insertUpdate(std::move(u));
    pendingUpdates_.clear();
    for (auto& t : pendingTimers_) timers_.push_back(std::move(t));
    pendingTimers_.clear();
}

void Scheduler::compact() {
    std::erase_if(updates_, [](const Update& u) { return u.dead; });
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

size_t Scheduler::size() const {
    // Pending entries are erased rather than marked dead, so all of them count.
    size_t n = pendingUpdates_.size() + pendingTimers_.size();
    for (const auto& u : updates_) n += !u.dead;
    for (const auto& t : timers_) n += !t.dead;
    return n;
}

}  // namespace gv
