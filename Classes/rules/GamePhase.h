#pragma once

// Where a game in progress stands: paused (its clock stopped), under its pause menu, over (lost),
// or complete. The board session owns it; a mode's rules read and change it through the session.
struct GamePhase {
    bool paused = false;
    bool menuOpen = false;
    bool gameOver = false;
    bool completed = false;
};
