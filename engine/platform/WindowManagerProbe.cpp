/*
 * Tells whether an X11 window manager is present by reading the root window property that EWMH
 * managers set, and answers true wherever X11 is not in use.
 */
#include "platform/WindowManagerProbe.h"

#ifdef GV_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace gv {

bool WindowManagerProbe::running(SDL_Window* window) {
#ifdef GV_HAVE_X11
    SDL_SysWMinfo info;
    // SDL needs its version filled in before it will fill the rest.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool named = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
        // The property has to hold exactly one non-zero window id; an absent one leaves named
        // false.
        named = type == XA_WINDOW && format == 32 && count == 1 && *reinterpret_cast<Window*>(data) != None;
        XFree(data);
    }
    return named;
#else
    (void)window;
    return true;
#endif
}

}  // namespace gv
