#pragma once

namespace gv {

// A key the running scene may act on, as the platform reads it from the keyboard.
enum class KeyCode { Digit, Left, Right, Up, Down, Backspace, Delete, Paste, Copy };

struct KeyPress {
    KeyCode code = KeyCode::Digit;
    int digit = 0;  // 0 to 9 for KeyCode::Digit
};

}  // namespace gv
