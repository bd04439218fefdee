#pragma once

#include <functional>
#include <string>
#include <vector>

#include "math/Geometry.h"

// One step of an input script. Points are from the bottom-left corner of the frame.
struct ScriptStep {
    enum Kind { Wait, Tap, Drag, KeyBack, Screenshot, Dump, Quit, Paste };
    Kind kind = Wait;
    double seconds = 0;  // wait, drag
    gv::Point from;      // tap, drag
    gv::Point to;        // drag
    std::string file;    // screenshot, dump
    std::string text;    // paste: the clipboard's new text
    int line = 0;
};

// Reads a script: one step a line, '#' starts a comment, blank lines are skipped. Every malformed
// line adds "name:line: message" to errors; the steps are only meaningful when errors is empty.
std::vector<ScriptStep> parseScript(const std::string& text, const std::string& name,
                                    std::vector<std::string>& errors);

// Plays steps against the running game as time passes.
class ScriptPlayer {
  public:
    enum TouchPhase { Began, Moved, Ended };
    struct Actions {
        std::function<void(TouchPhase, const gv::Point&)> touch;
        std::function<void()> back;
        // Each returns false when the file could not be written.
        std::function<bool(const std::string& path)> screenshot;
        std::function<bool(const std::string& path)> dump;
        // Puts text on the clipboard and presses Ctrl+V.
        std::function<void(const std::string& text)> paste;
    };

    // Relative file names are taken from baseDir when it is not empty.
    ScriptPlayer(std::vector<ScriptStep> steps, Actions actions, std::string baseDir = std::string());

    // Runs every step due by now (seconds since the start); a drag under way moves its finger.
    void update(double now);
    bool finished() const { return index_ >= steps_.size(); }
    bool quitRequested() const { return quit_; }
    // Screenshots and dumps that could not be written.
    int failures() const { return failures_; }
    // When the steps run so far end, in script time.
    double scriptTime() const { return stepStart_; }

  private:
    std::string pathOf(const std::string& file) const;

    std::vector<ScriptStep> steps_;
    Actions actions_;
    std::string baseDir_;
    size_t index_ = 0;
    double stepStart_ = 0;
    bool dragging_ = false;
    bool quit_ = false;
    int failures_ = 0;
};
