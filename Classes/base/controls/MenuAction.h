#pragma once

namespace gv {
class Menu;
}

// The entry animation of a menu of buttons.
class MenuAction {
  public:
    // For two or more items: even items start just past the screen's left edge, odd ones just
    // past its right edge, and after delay slide back in 0.25 s (ease-out of rate 5).
    static void startMenuAction(gv::Menu* menu, float delay);
};
