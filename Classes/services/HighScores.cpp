/*
 * Maps a name and a number to one settings key, so "Classic" with 3 is read and written under
 * "ClassicHS3".
 */
#include "services/HighScores.h"

#include "base/Log.h"
#include "base/SettingsStore.h"

std::string HighScores::keyString(const std::string& name, int index) {
    return gv::format("%sHS%d", name.c_str(), index);
}

int HighScores::intValue(int index, const std::string& name) {
    return gv::SettingsStore::shared().getIntegerForKey(keyString(name, index), 0);
}

// Replaces the old value without comparing, so the caller decides what counts as best.
void HighScores::setIntValue(int index, const std::string& name, int value) {
    gv::SettingsStore& settings = gv::SettingsStore::shared();
    settings.setIntegerForKey(keyString(name, index), value);
    settings.flush();
}
