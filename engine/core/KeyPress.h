#pragma once

namespace gv {

// A key the running scene may act on, as the platform reads it from the keyboard. Escape and the
// Android back key are not keys here: they arrive as the back event (Scene::onBackKey).
enum class KeyCode {
    Digit,
    Left,
    Right,
    Up,
    Down,
    Backspace,
    Delete,
    Paste,
    Copy,
    Space,
    Enter,
    Help,
    Letter,
    Period,  // '.' (row or keypad)
    PageUp,
    PageDown,
    WheelUp,   // the mouse wheel turned one notch away from the player (the list moves back)
    WheelDown  // one notch towards the player
};

struct KeyPress {
    KeyCode code = KeyCode::Digit;
    int digit = 0;    // 0 to 9 for KeyCode::Digit
    char letter = 0;  // 'a' to 'z' for KeyCode::Letter
};

// The key a name stands for ("5", "left", "space", "enter", "f1", "?", "h", "backspace", "paste",
// ".", "pageup", "wheeldown", ...); false for a name of no key. "escape" and "back" name the back event, not
// a key.
bool keyPressNamed(const char* name, KeyPress& key);

}  // namespace gv
