#include "rules/MarathonFillTotals.h"

#include <climits>

#include "base/SettingsStore.h"

namespace {
struct Counter {
    const char* key;
    int cache = -1;
    int get() {
        if (cache < 0) {
            cache = gv::SettingsStore::shared().getIntegerForKey(key, 0);
            if (cache < 0) cache = 0;
        }
        return cache;
    }
    static int plus(int now, int amount) {
        if (amount < 1) return now;
        return now > INT_MAX - amount ? INT_MAX : now + amount;
    }
    void add(int amount) { cache = plus(get(), amount); }
    void save(int uncounted) {
        gv::SettingsStore& store = gv::SettingsStore::shared();
        store.setIntegerForKey(key, plus(get(), uncounted));
        store.flush();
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
    gFilled.cache = 0;
}
void MarathonFillTotals::saveTotalFilled(int uncounted) {
    gFilled.save(uncounted);
}
int MarathonFillTotals::totalFilledWithNoError() {
    return gFilledNoError.get();
}
void MarathonFillTotals::addTotalFilledWithNoError(int amount) {
    gFilledNoError.add(amount);
}
void MarathonFillTotals::resetTotalFilledWithNoError() {
    gFilledNoError.cache = 0;
}
void MarathonFillTotals::saveTotalFilledWithNoError(int uncounted) {
    gFilledNoError.save(uncounted);
}
void MarathonFillTotals::purge() {
    gFilled.cache = -1;
    gFilledNoError.cache = -1;
}
