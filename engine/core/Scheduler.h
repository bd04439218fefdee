#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace gv {

class Object;

// Per-frame updates (lower priority first, equal ones in order of scheduling) and interval
// calls, both per target. Work scheduled or removed during an update takes effect safely: new
// entries start with the next frame, removed ones are not called again.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls fn(dt) every frame for target (one update per target; a second call re-prioritises).
    void scheduleUpdate(Object* target, int priority, std::function<void(float)> fn, bool paused);
    void unscheduleUpdate(Object* target);
    // Calls fn(elapsed since last call) every interval seconds, repeat + 1 times in all
    // (repeat = 0xffffffff: forever), the first call after delay. Rescheduling a key replaces
    // its interval and keeps it running.
    void schedule(Object* target, const std::string& key, std::function<void(float)> fn, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(Object* target, const std::string& key);
    bool isScheduled(const Object* target, const std::string& key) const;
    bool hasUpdate(const Object* target) const;
    void unscheduleAllForTarget(Object* target);
    void unscheduleAll();
    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(const Object* target) const;

    // Runs one frame of dt seconds (times the time scale).
    void update(float dt);
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }
    // Live entries (updates + timers).
    size_t size() const;

private:
    struct Update {
        Object* target;
        int priority;
        std::function<void(float)> fn;
        bool paused;
        bool dead;
    };
    struct Timer {
        Object* target;
        std::string key;
        std::function<void(float)> fn;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed;
        unsigned executed;
        bool useDelay;
        bool paused;
        bool dead;
    };
    void insertUpdate(Update u);
    void compact();

    std::vector<Update> updates_;
    std::vector<Update> pendingUpdates_;
    std::vector<Timer> timers_;
    std::vector<Timer> pendingTimers_;
    bool updating_ = false;
    float timeScale_ = 1;
};

}  // namespace gv
