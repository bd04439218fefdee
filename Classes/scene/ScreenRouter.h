#pragma once

#include <string>
#include <vector>

namespace gv {
class Scene;
}

// Every "which screen now" decision of the game. Buttons, the back key, the application's launch
// and the desktop launcher's requests all ask here; a screen names no other concrete screen.
//
// A screen is known by a name and a fixed number of whole-number arguments ("main", "levels:3",
// "classic:2,5"). Each name has one entry in the table of ScreenRouter.cpp: the arguments it
// takes, how they are checked, how the screen is made and the states the layout check looks at it
// in. A new screen lands by filling its entry.
class ScreenRouter {
  public:
    // A state a screen is brought to before the layout check looks at it: as it opens, in play,
    // with pencil marks, after two misses, under the pause menu, its result, its game over after
    // the misses that end it, with a full board that breaks a rule (custom play's notice), after a
    // hint (its notice). Those are states of a classic board (GameplayScene or a screen derived
    // from it); TimeUp is the game over of a countdown that ran out (bonus and marathon). Solved is
    // the solver screen after solving a puzzle, ResetAsked the chapter screen asking whether to
    // reset every game. Any screen can be looked at under the key list (KeysShown), or opened
    // with every tool of the shop bought to its top level (ToolsBought: the tips' lessons open).
    enum class LayoutState {
        Shown,
        Playing,
        Marks,
        Missed,
        Paused,
        Result,
        GameOver,
        Failed,
        Hinted,
        Solved,
        ResetAsked,
        TimeUp,
        KeysShown,
        ToolsBought
    };

    // One look of the layout check at a screen of the table.
    struct LayoutLook {
        const char* folder;     // where its pictures go, unique over the table
        std::vector<int> args;  // the screen's arguments
        LayoutState state;
        // A request played to pencil marks and left just before, so the screen has a game to show
        // (the resumed game), or nullptr.
        const char* after = nullptr;
        // How long a Shown screen runs before it is looked at: its entry animations, or as far
        // into its own script as the look wants to see.
        float seconds = 2;
    };

    // One screen of the table.
    struct Entry {
        const char* name;
        const char* argsHelp;  // "" without arguments, else how they read, such as "C,L"
        int argCount;
        // True when the arguments name an existing screen; otherwise false with the reason.
        bool (*check)(const std::vector<int>& args, std::string* why);
        // The new screen (autoreleased), or nullptr when it cannot be made.
        gv::Scene* (*make)(const std::vector<int>& args);
        // What the layout check opens; every entry has at least one look.
        std::vector<LayoutLook> looks;
    };

    // --- the screens the game leads to ---
    static gv::Scene* mainMenu();
    static gv::Scene* chapters();
    // Level selection of a classic chapter.
    static gv::Scene* levels(int chapter);
    // Statistics of every classic chapter, of one chapter's levels, and the achievements.
    static gv::Scene* statistics();
    static gv::Scene* chapterStatistics(int chapter);
    static gv::Scene* achievements();
    // Bonus chapter selection, and the marathon's start screen (missions and records).
    static gv::Scene* bonusChapters();
    static gv::Scene* marathon();
    // The shop.
    static gv::Scene* shop();
    // The puzzle solver, showing the typed puzzle it keeps.
    static gv::Scene* solver();
    // The custom play of puzzle (a Grid, copied); the solver's puzzle when puzzle is nullptr.
    static gv::Scene* customPlay(int** puzzle);
    // A new classic game of the level.
    static gv::Scene* classic(int chapter, int level);
    // The saved classic game.
    static gv::Scene* resumeClassic();
    // The list of technique tips levels.
    static gv::Scene* tips();
    // A stage of a tips level, playing.
    static gv::Scene* tipsStage(int level, int stage);
    // The choice of a level on the level screen: the guided first game for chapter 0 level 0,
    // otherwise a new classic game.
    static gv::Scene* chosenLevel(int chapter, int level);
    // Level selection of a bonus chapter.
    static gv::Scene* bonusLevels(int chapter);
    // A new game of a bonus level.
    static gv::Scene* bonus(int chapter, int level);
    // A new marathon run.
    static gv::Scene* newMarathonRun();
    // The saved marathon run when there is one, else a new run.
    static gv::Scene* marathonPlay();

    // --- launch ---
    // Asks for the screen the next firstAtLaunch opens; false (nothing asked) with the reason when
    // the request names no screen or wrong arguments.
    static bool requestAtLaunch(const std::string& request, std::string* why);
    // The screen asked for with requestAtLaunch (once), else the screen a plain launch opens.
    static gv::Scene* firstAtLaunch();
    // The screen of a request "NAME[:A[,B]]", or nullptr with the reason.
    static gv::Scene* open(const std::string& request, std::string* why);
    // The request "NAME[:A[,B]]" that opens the entry's screen with args.
    static std::string requestFor(const Entry& entry, const std::vector<int>& args);

    // The table, in the order knownNames lists it.
    static const std::vector<Entry>& entries();
    // "main, chapters, levels:C, ..." for messages.
    static std::string knownNames();

    // Replaces the running screen with scene through the fade change; nothing for nullptr.
    static void go(gv::Scene* scene);
};
