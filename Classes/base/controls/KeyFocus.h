#pragma once

#include <vector>

namespace gv {
class MenuItem;
class Node;
}  // namespace gv
class SimpleLayerCover;

// The keyboard's way to the buttons of a screen: a focus that the arrow keys move between the
// buttons a tap could reach now, drawn with the button's pressed tint inside an accent frame (so it
// never looks like a locked button), and pressed by Enter the way
// a lifted finger presses it. While a cover that takes every touch is up (a dialog, a pause menu),
// only its buttons can be reached, as only they can be tapped.
class KeyFocus {
  public:
    KeyFocus() = default;
    KeyFocus(const KeyFocus&) = delete;
    KeyFocus& operator=(const KeyFocus&) = delete;
    ~KeyFocus();

    // The topmost cover under root that takes every touch now (shown, running, touch-enabled), or
    // nullptr.
    static SimpleLayerCover* modalCover(gv::Node* root);
    // Whether a tap could reach item now: it and its parents are shown, it is enabled, its menu
    // takes touches, its middle lies on the screen, and it lies under root.
    static bool isTappable(const gv::MenuItem* item, const gv::Node* root);
    // The buttons under root a tap could reach now, in drawing order.
    static std::vector<gv::MenuItem*> buttons(gv::Node* root);
    // Presses item as a finger lifted on it does (released, then activated); false, and nothing
    // done, when no tap could reach it under root.
    static bool press(gv::MenuItem* item, gv::Node* root);

    // Moves the focus to the nearest button under root in the direction (dx, dy) (screen axes, y
    // up); with no focus yet, the top-left button takes it. False when no button can take it.
    bool move(gv::Node* root, int dx, int dy);
    // Presses the focused button; with none, the first arrow's choice takes the focus instead.
    // False when there is no button.
    bool pressFocused(gv::Node* root);
    // Lets go of the focus (the button is drawn as it was).
    void clear();
    // Lets go of a focus no tap could reach under root any more.
    void refresh(gv::Node* root);
    gv::MenuItem* focused() const { return focused_; }

  private:
    void focus(gv::MenuItem* item);

    gv::MenuItem* focused_ = nullptr;  // retained
};
