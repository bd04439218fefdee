/*
 * Keeps two running totals in the settings behind an in-memory cache. The first read loads a
 * total, and each change updates the cache and flushes the store at once.
 */
#include "rules/MarathonFillTotals.h"

#include <climits>

#include "base/SettingsStore.h"

namespace {
struct Counter {
    const char* key;
    int cache = -1;
    int get() {
        // A negative cache means not loaded yet, so a negative stored value is taken as 0 to keep
        // it from looking unloaded.
        if (cache < 0) {
            cache = gv::SettingsStore::shared().getIntegerForKey(key, 0);
            if (cache < 0) cache = 0;
        }
        return cache;
    }
    void set(int value) {
        cache = value;
        gv::SettingsStore& store = gv::SettingsStore::shared();
        store.setIntegerForKey(key, value);
        store.flush();
    }
    void add(int amount) {
        if (amount < 1) return;
        // The sum stops at INT_MAX, tested by subtraction because the addition itself could
        // overflow.
        int now = get();
        set(now > INT_MAX - amount ? INT_MAX : now + amount);
    }
};
Counter gFilled{"gTotalFilled"};
Counter gFilledNoError{"gTotalFilledWithNoError"};
}  // namespace

int MarathonFillTotals::totalFilled() {
    return gFilled.get();
}
void MarathonFillTotals::addTotalFilled(int amount) {
    gFilled.add(amount);
}
void MarathonFillTotals::resetTotalFilled() {
    gFilled.set(0);
}
int MarathonFillTotals::totalFilledWithNoError() {
    return gFilledNoError.get();
}
void MarathonFillTotals::addTotalFilledWithNoError(int amount) {
    gFilledNoError.add(amount);
}
void MarathonFillTotals::resetTotalFilledWithNoError() {
    gFilledNoError.set(0);
}
void MarathonFillTotals::purge() {
    // Stored totals are untouched; the next read loads them again.
    gFilled.cache = -1;
    gFilledNoError.cache = -1;
}
