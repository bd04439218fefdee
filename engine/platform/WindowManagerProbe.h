#pragma once

struct SDL_Window;

namespace gv {

// Whether the desktop of a window has a window manager to carry out a full-screen request.
class WindowManagerProbe {
  public:
    // On X11: a window manager names itself on the root window ("_NET_SUPPORTING_WM_CHECK");
    // without one, nothing answers the request and the window keeps its size. Elsewhere: true.
    static bool running(SDL_Window* window);
};

}  // namespace gv
