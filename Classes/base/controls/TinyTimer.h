#pragma once

#include <functional>
#include <string>

#include "nodes/Node.h"

// An invisible one-shot timer: once its period has passed (counting only while its per-frame
// update runs) it pauses and calls its target, once. It can be started again.
class TinyTimer : public gv::Node {
  public:
    static TinyTimer* create(const char* name, std::function<void()> fn) {
        return gv::createObject<TinyTimer>(name, std::move(fn));
    }
    template <class T>
    static TinyTimer* create(const char* name, T* target, void (T::*m)()) {
        return create(name, [target, m] { (target->*m)(); });
    }
    bool init(const char* name, std::function<void()> fn) { return initWithName(name, std::move(fn)); }
    bool initWithName(const char* name, std::function<void()> fn);

    // Counts a fresh period from 0.
    void start(float period);
    // Stops counting.
    void pause();
    // Counts on.
    void resume();
    // "<name>:<key>", the settings key of one of its values.
    std::string getKey(const char* key) const;
    // Writes elapsed time and period to the settings store; load reads them back (0 when absent).
    void save();
    void load();

    const std::string& getName() const { return name_; }
    float getPeriod() const { return period_; }
    float getElapsed() const { return elapsed_; }

    void update(float dt) override;
    void draw(gv::Renderer&) override {}

  private:
    std::string name_;
    float period_ = 0;
    float elapsed_ = 0;
    std::function<void()> fn_;
};
