#pragma once

#include <string>

#include "math/Geometry.h"

namespace gv {

class Application;

// How the launcher runs the application.
struct RunOptions {
    Size frame{720, 1280};     // window size in points
    bool headless = false;     // offscreen, virtual clock, silent audio
    double seconds = -1;       // stop after this much (virtual time headless); < 0: until closed
    std::string screenshot;    // PNG written after `seconds`, when not empty
    std::string title = "Gridvane";
};

// Runs app on a window (falling back to headless when no display can be opened) or offscreen:
// sets up the platform, audio engine and director, calls the launch handler, then runs frames
// at the director's frame interval. Returns the process exit code.
int runApplication(Application& app, const RunOptions& options);

}  // namespace gv
