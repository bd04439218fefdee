/*
 * Puts a cached value in front of a settings key: the first get() reads the store, and an accepted
 * change updates the cache and flushes. Negative stored values are replaced by 0, which leaves -1
 * free to mean "not read yet".
 */
#include "records/LifetimeTotal.h"

#include <climits>
#include <cmath>

#include "base/Log.h"
#include "base/SettingsStore.h"

int LifetimeTotal::get() {
    if (cache_ == -1) {
        int stored = gv::SettingsStore::shared().getIntegerForKey(key_, 0);
        if (stored < 0) {
            gv::log("%s: stored value %d is negative, read as 0", key_, stored);
            stored = 0;
        }
        cache_ = stored;
    }
    return cache_;
}

void LifetimeTotal::add(int amount) {
    if (amount < 1) return;
    // get() fills the cache first, so the sum cannot start from the -1 marker.
    long long sum = static_cast<long long>(get()) + amount;
    cache_ = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
    gv::SettingsStore& store = gv::SettingsStore::shared();
    store.setIntegerForKey(key_, cache_);
    store.flush();
}

float LifetimeRating::get() {
    if (cache_ == -1.0f) {
        int stored = gv::SettingsStore::shared().getIntegerForKey(key_, 0);
        if (stored < 0) {
            gv::log("%s: stored value %d is negative, read as 0", key_, stored);
            stored = 0;
        }
        // The fraction is not stored: a best of 5.90001 comes back as 5.0 after purge().
        cache_ = static_cast<float>(stored);
    }
    return cache_;
}

void LifetimeRating::set(float rating) {
    if (!(rating > get())) return;  // also refuses NaN
    cache_ = rating;
    float whole = std::trunc(rating);
    // INT_MAX as a float rounds up to 2147483648, so >= catches every value the cast to int could
    // not hold.
    int stored = whole >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(whole);
    gv::SettingsStore& store = gv::SettingsStore::shared();
    store.setIntegerForKey(key_, stored);
    store.flush();
}
