#pragma once

class Profile;

// The player's tool switches from the main menu: a tool switched off is never granted.
struct ToolSwitches {
    bool pencil = true;
    bool autoFill = true;
    bool shield = true;

    // Read from the profile's settings ("DisablePencil", "DisableAutoFill", "DisableShield").
    static ToolSwitches fromSettings(Profile& profile);
};

// The levels of the three board tools in a game.
struct ToolLevels {
    int pencil = 0;
    int autoFill = 0;
    int shield = 0;

    // The levels bought in the shop by the profile (items 1 pencil, 3 autofill, 2 shield).
    static ToolLevels bought(Profile& profile);
    // A classic game's levels: pencil marks at the bought level when switched on; autofill and
    // shield likewise, from chapter 1 on only. A tool withheld keeps its current level.
    static ToolLevels forClassic(int chapter, const ToolSwitches& switches, const ToolLevels& bought,
                                 const ToolLevels& current);
    // Pencil level 2 and up: the selected digit's marks are highlighted.
    static bool highlightsMarks(int pencilLevel) { return pencilLevel > 1; }
    // Pencil level 3 and up: a landing digit clears its marks from its row, column and box.
    static bool clearsMarksOnLanding(int pencilLevel) { return pencilLevel > 2; }
    // Pencil level 1 and up: the picker offers the pencil mode.
    static bool offersPencil(int pencilLevel) { return pencilLevel > 0; }
};
