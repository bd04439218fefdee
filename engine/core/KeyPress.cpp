/*
 * Turns a key's text name into a KeyPress, ignoring case: a single digit or letter is converted
 * directly, and other names are looked up in a fixed table.
 */
#include "core/KeyPress.h"

#include <cctype>
#include <string>

namespace gv {

bool keyPressNamed(const char* name, KeyPress& key) {
    if (!name || !*name) return false;
    std::string lower;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which non-ASCII bytes give where char is signed.
    for (const char* p = name; *p; ++p)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    // The length test keeps "10" from being read as 1; "7" gives '7' - '0' = 7.
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') {
        key = {KeyCode::Digit, lower[0] - '0', 0};
        return true;
    }
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') {
        key = {KeyCode::Letter, 0, lower[0]};
        return true;
    }
    // Names here must be lower case, since they are compared with the lowered input: "F1" matches
    // as "f1".
    static const struct {
        const char* name;
        KeyCode code;
    } named[] = {
        {"left", KeyCode::Left},
        {"right", KeyCode::Right},
        {"up", KeyCode::Up},
        {"down", KeyCode::Down},
        {"backspace", KeyCode::Backspace},
        {"delete", KeyCode::Delete},
        {"space", KeyCode::Space},
        {"enter", KeyCode::Enter},
        {"return", KeyCode::Enter},
        {"f1", KeyCode::Help},
        {"?", KeyCode::Help},
        {"paste", KeyCode::Paste},
        {"copy", KeyCode::Copy},
        {".", KeyCode::Period},
        {"period", KeyCode::Period},
        {"pageup", KeyCode::PageUp},
        {"pagedown", KeyCode::PageDown},
        {"wheelup", KeyCode::WheelUp},
        {"wheeldown", KeyCode::WheelDown},
    };
    for (const auto& n : named) {
        if (lower == n.name) {
            key = KeyPress{n.code, 0, 0};
            return true;
        }
    }
    // On failure key keeps the caller's value.
    return false;
}

}  // namespace gv
