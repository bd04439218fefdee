/*
 * Adds up frame times until the period has passed, then stops updating and calls the target. start
 * resets the count, whereas pause and resume only switch the per-frame update, so elapsed_ carries
 * over. load restores both times but does not start the counting.
 */
#include "base/controls/TinyTimer.h"

#include "base/Log.h"
#include "base/SettingsStore.h"

bool TinyTimer::initWithName(const char* name, std::function<void()> fn) {
    name_ = name ? name : "";
    fn_ = std::move(fn);
    return true;
}

void TinyTimer::start(float period) {
    period_ = period;
    elapsed_ = 0;
    resume();
}

void TinyTimer::pause() {
    unscheduleUpdate();
}

void TinyTimer::resume() {
    scheduleUpdate();
}

std::string TinyTimer::getKey(const char* key) const {
    return gv::format("%s:%s", name_.c_str(), key);
}

void TinyTimer::update(float dt) {
    elapsed_ += dt;
    // A period of 0 or less skips the wait, and the target runs on the first update.
    if (period_ > 0 && elapsed_ / period_ < 1) return;
    // Pausing comes before the call so that the target can start the timer again; pausing
    // afterwards would cancel that restart.
    pause();
    if (!fn_) return;
    retain();  // the target may remove the timer
    auto fn = fn_;
    fn();
    release();
}

void TinyTimer::save() {
    gv::SettingsStore& store = gv::SettingsStore::shared();
    store.setDoubleForKey(getKey("mTimepast"), elapsed_);
    store.setDoubleForKey(getKey("mPeriod"), period_);
    store.flush();
}

void TinyTimer::load() {
    gv::SettingsStore& store = gv::SettingsStore::shared();
    elapsed_ = static_cast<float>(store.getDoubleForKey(getKey("mTimepast")));
    period_ = static_cast<float>(store.getDoubleForKey(getKey("mPeriod")));
}
