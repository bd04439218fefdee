#pragma once

#include <string>
#include <vector>

#include "LaunchOptions.h"

// The short scripted tour of what exists, played when there is no display to show the game on.
// Taps are placed for a frame of that size.
std::string demoScript(const gv::Size& frame);

// Runs the game as the options say, through the native entry: in a window, or headlessly (when
// asked, or when no display can be opened). Returns the exit status: 0, 1 when the launch or a
// screenshot or dump failed, 2 for a script that cannot be read or is malformed.
int runGame(const LaunchOptions& options);

// The executable: parses argv, reports errors with the usage, then runGame.
int gridvaneMain(int argc, char** argv);
