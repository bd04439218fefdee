#pragma once

#include <functional>
#include <string>

namespace gv {

using MessageBoxPresenter = std::function<void(const std::string& title, const std::string& text)>;

// Shows a message box; processing goes on at once (it never blocks the game's logic).
void messageBox(const std::string& title, const std::string& text);

// Replaces the presenter (nullptr restores the default, which logs). The engine installs a real
// dialog once a window exists; tests install a recorder.
void setMessageBoxPresenter(MessageBoxPresenter presenter);

// The game's internal-error report: a box titled "Assert error" with the text
// "<path> function:<function> line:<line>".
void assertBox(const char* path, const char* function, int line);

}  // namespace gv
