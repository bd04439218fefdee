#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "math/Geometry.h"

// The options of the gridvane executable.
struct LaunchOptions {
    bool headless = false;
    gv::Size frame{720, 1280};  // points
    std::string dataDir;
    std::string demoDir;   // the demo's pictures; empty: gridvane-demo/ beside the executable
    bool verbose = false;  // start-up details go to the log too
    std::string resources;
    std::string screenshot;
    std::optional<double> after;  // seconds, with screenshot
    std::optional<long> seed;
    // --offer-points N: points waiting on the desktop host's offer wall at start.
    int offerPoints = 0;
    std::string script;
    std::string language;  // empty: follow the locale and the "Language" setting
    bool help = false;
    // --classic C,L: open the classic game of chapter index C, level index L.
    std::optional<std::pair<int, int>> classic;
    // --resume: open the saved classic game.
    bool resume = false;
    // --about: open the about screen instead of the classic game.
    bool about = false;
    // --help-game: open the guided first game (it leads to chapter 0 level 0).
    bool helpGame = false;
    // --screen NAME[:ARGS]: open that screen of the router's table.
    std::string screen;
};

// The router's request the options make ("classic:2,5", "resume", ...), or "" for a plain launch.
std::string launchRequest(const LaunchOptions& options);

// Reads the options (argv[0] excluded); false with a message in error for an unknown option, a
// missing or malformed value, or --screenshot and --after not given together.
bool parseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);

// Whether the resource folder in use (root, ending with '/') is one and holds the dictionary of
// options.language (when one is named); false with the reason in error. --resources DIR names the
// root, so the reason then speaks of that option.
bool checkLaunchResources(const LaunchOptions& options, const std::string& root, std::string& error);

// One line per option, for --help and for errors.
const char* launchUsage();
