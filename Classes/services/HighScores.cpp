/*
 * Reads and writes numbered integers in the settings store, with the range checked on reading.
 */
#include "services/HighScores.h"

#include <set>

#include "base/Log.h"
#include "base/SettingsStore.h"

std::string HighScores::keyString(const std::string& name, int index) {
    // Name "Abc" and index 2 give "AbcHS2".
    return gv::format("%sHS%d", name.c_str(), index);
}

int HighScores::intValue(int index, const std::string& name) {
    std::string key = keyString(name, index);
    int value = gv::SettingsStore::shared().getIntegerForKey(key, 0);
    if (value >= 0 && value <= kMaxValue) return value;
    static std::set<std::string> logged;
    // The value is part of the remembered text, so a different bad value under the same key is
    // logged again.
    if (logged.insert(key + "=" + std::to_string(value)).second)
        gv::log("%s: stored value %d out of range, read as 0", key.c_str(), value);
    return 0;
}

void HighScores::setIntValue(int index, const std::string& name, int value) {
    gv::SettingsStore& settings = gv::SettingsStore::shared();
    settings.setIntegerForKey(keyString(name, index), value);
    settings.flush();
}
