/*
 * Each total sits behind a one-value cache: the first get reads the settings store, and memory
 * answers from then on. LifetimeTotal and LifetimeRating write and flush whenever a change counts,
 * while HeldTotal changes memory alone until save is called.
 */
#include "records/LifetimeTotal.h"

#include <climits>
#include <cmath>

#include "base/Log.h"
#include "base/SettingsStore.h"

int LifetimeTotal::get(gv::SettingsStore& store) {
    if (cache_ == -1) {
        int stored = store.getIntegerForKey(key_, 0);
        if (stored < 0) {
            gv::log("%s: stored value %d is negative, read as 0", key_, stored);
            stored = 0;
        }
        cache_ = stored;
    }
    return cache_;
}

void LifetimeTotal::add(gv::SettingsStore& store, int amount) {
    if (amount < 1) return;
    long long sum = static_cast<long long>(get(store)) + amount;
    cache_ = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
    store.setIntegerForKey(key_, cache_);
    store.flush();
}

float LifetimeRating::get(gv::SettingsStore& store) {
    if (cache_ == -1.0f) {
        int stored = store.getIntegerForKey(key_, 0);
        if (stored < 0) {
            gv::log("%s: stored value %d is negative, read as 0", key_, stored);
            stored = 0;
        }
        cache_ = static_cast<float>(stored);
    }
    return cache_;
}

void LifetimeRating::set(gv::SettingsStore& store, float rating) {
    if (!(rating > get(store))) return;  // also refuses NaN
    cache_ = rating;
    float whole = std::trunc(rating);
    // The float form of INT_MAX rounds up to 2147483648, so this test stops each value whose cast
    // to int would overflow. The fraction is lost in the store: 4.7 is kept as 4 and reads back as
    // 4 once the cache is empty.
    int stored = whole >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(whole);
    store.setIntegerForKey(key_, stored);
    store.flush();
}

namespace {
int plus(int now, int amount) {
    if (amount < 1) return now;
    // Comparing against INT_MAX - amount keeps the check itself from overflowing.
    return now > INT_MAX - amount ? INT_MAX : now + amount;
}
}  // namespace

int HeldTotal::get(gv::SettingsStore& store) {
    if (cache_ < 0) {
        cache_ = store.getIntegerForKey(key_, 0);
        if (cache_ < 0) cache_ = 0;
    }
    return cache_;
}

void HeldTotal::add(gv::SettingsStore& store, int amount) {
    cache_ = plus(get(store), amount);
}

void HeldTotal::save(gv::SettingsStore& store, int more) {
    // more goes to the store but not into the cache: 10 in memory with 5 more writes 15 and still
    // reads as 10.
    store.setIntegerForKey(key_, plus(get(store), more));
    store.flush();
}
