/*
 * Checks how tool levels are worked out from three inputs: the chapter, the player's switches, and
 * the levels bought against those already held. It then checks what each pencil level unlocks, and
 * that the switches are read from a profile's settings. The first two tests call static functions
 * with plain values, while the last needs a profile in a temporary directory.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "base/SettingsStore.h"
#include "records/Profile.h"
#include "rules/ToolLevels.h"

namespace {

TEST(ToolLevelsTest, ClassicGrantsTheBoughtLevelsFromChapterOneUnlessSwitchedOff) {
    struct Case {
        int chapter;
        ToolSwitches switches;
        ToolLevels current;
        ToolLevels expected;
    };
    // The three levels differ, so an answer that mixed up two tools would fail. The nonzero
    // current levels below differ from these in each field too, which tells a kept level from a
    // granted one.
    const ToolLevels bought{2, 3, 1};  // pencil, autofill, shield
    const Case cases[] = {
        {0, {true, true, true}, {0, 0, 0}, {2, 0, 0}},     // chapter 0: marks only
        {1, {true, true, true}, {0, 0, 0}, {2, 3, 1}},     //
        {3, {true, false, true}, {0, 0, 0}, {2, 0, 1}},    // autofill switched off
        {1, {true, true, false}, {0, 0, 0}, {2, 3, 0}},    // shield switched off
        {1, {false, true, true}, {0, 0, 0}, {0, 3, 1}},    // pencil switched off
        {0, {false, true, true}, {1, 4, 2}, {1, 4, 2}},    // what is withheld keeps its level
        {6, {false, false, false}, {1, 2, 3}, {1, 2, 3}},  //
    };
    for (const Case& c : cases) {
        ToolLevels got = ToolLevels::forClassic(c.chapter, c.switches, bought, c.current);
        EXPECT_EQ(got.pencil, c.expected.pencil) << c.chapter;
        EXPECT_EQ(got.autoFill, c.expected.autoFill) << c.chapter;
        EXPECT_EQ(got.shield, c.expected.shield) << c.chapter;
    }
}

TEST(ToolLevelsTest, WhatEachPencilLevelGrants) {
    struct Case {
        int level;
        bool offered, highlighted, cleared;
    };
    // Levels add up: 2 keeps the offer of level 1 and adds highlighting, and 3 keeps both and adds
    // clearing.
    for (Case c : {Case{0, false, false, false}, Case{1, true, false, false}, Case{2, true, true, false},
                   Case{3, true, true, true}}) {
        EXPECT_EQ(ToolLevels::offersPencil(c.level), c.offered) << c.level;
        EXPECT_EQ(ToolLevels::highlightsMarks(c.level), c.highlighted) << c.level;
        EXPECT_EQ(ToolLevels::clearsMarksOnLanding(c.level), c.cleared) << c.level;
    }
}

TEST(ToolLevelsTest, SwitchesComeFromTheMainMenuSettings) {
    gvtest::TempDataDir dir;
    Profile profile(dir.path());
    ToolSwitches fresh = ToolSwitches::fromSettings(profile);
    EXPECT_TRUE(fresh.pencil && fresh.autoFill && fresh.shield);
    // The stored flag is negative, so true turns the tool off, and a profile with nothing stored
    // has all three tools on.
    profile.settings().setBoolForKey("DisableAutoFill", true);
    ToolSwitches s = ToolSwitches::fromSettings(profile);
    EXPECT_TRUE(s.pencil);
    EXPECT_FALSE(s.autoFill);
    EXPECT_TRUE(s.shield);
}

}  // namespace
