/*
 * Works out tool levels for a game by combining the switches in the settings with the levels
 * bought from DiamondStore. forClassic starts from the current levels and overwrites just the
 * tools it grants.
 */
#include "rules/ToolLevels.h"

#include "base/SettingsStore.h"
#include "records/DiamondStore.h"
#include "records/Profile.h"

// The keys store "disabled", so each value is inverted and a missing key means switched on.
ToolSwitches ToolSwitches::fromSettings(Profile& profile) {
    gv::SettingsStore& store = profile.settings();
    ToolSwitches s;
    s.pencil = !store.getBoolForKey("DisablePencil", false);
    s.autoFill = !store.getBoolForKey("DisableAutoFill", false);
    s.shield = !store.getBoolForKey("DisableShield", false);
    return s;
}

ToolLevels ToolLevels::bought(Profile& profile) {
    ToolLevels levels;
    levels.pencil = DiamondStore::itemLevel(profile, 1);
    levels.shield = DiamondStore::itemLevel(profile, 2);
    levels.autoFill = DiamondStore::itemLevel(profile, 3);
    return levels;
}

ToolLevels ToolLevels::forClassic(int chapter, const ToolSwitches& switches, const ToolLevels& bought,
                                  const ToolLevels& current) {
    ToolLevels out = current;
    if (switches.pencil) out.pencil = bought.pencil;
    // In chapter 0 only the pencil can change; autofill and shield keep current's values whatever
    // the switches say.
    if (chapter < 1) return out;
    if (switches.autoFill) out.autoFill = bought.autoFill;
    if (switches.shield) out.shield = bought.shield;
    return out;
}
