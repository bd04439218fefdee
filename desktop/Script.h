#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/KeyPress.h"
#include "math/Geometry.h"

// One step of an input script. Points are from the bottom-left corner of the frame.
struct ScriptStep {
    enum Kind { Wait, Tap, Drag, KeyBack, Key, Screenshot, Dump, Quit, TapNode, Expect, Paste, OfferPoints };
    Kind kind = Wait;
    double seconds = 0;    // wait, drag
    gv::Point from;        // tap, drag
    gv::Point to;          // drag
    std::string file;      // screenshot, dump ("-" for standard output)
    std::string selector;  // tap-node, expect
    std::string text;      // paste: the clipboard's new text
    gv::KeyPress key;      // key
    int points = 0;        // offer-points: added to the host's offer wall
    int line = 0;
};

// Bounds of a script: a file holds at most kMaxScriptBytes, a line at most kMaxScriptLine
// characters (a pasted puzzle fits many times over); anything longer is refused with a clear error.
constexpr size_t kMaxScriptBytes = 1 << 20;
constexpr size_t kMaxScriptLine = 4096;

// Reads a script file of at most kMaxScriptBytes into text; false with the reason in error when
// it cannot be opened or holds more (it is never read past the bound).
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

// Reads one line of a script numbered lineNumber: a step, nothing for a blank line or a comment,
// or nothing with "name:line: message" added to errors (a line longer than kMaxScriptLine too).
std::optional<ScriptStep> parseScriptLine(const std::string& line, const std::string& name, int lineNumber,
                                          std::vector<std::string>& errors);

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
        // A key of the keyboard handed to the running scene.
        std::function<void(const gv::KeyPress&)> key;
        // Each returns false when the file could not be written.
        std::function<bool(const std::string& path)> screenshot;
        std::function<bool(const std::string& path)> dump;
        // Puts text on the clipboard and presses Ctrl+V.
        std::function<void(const std::string& text)> paste;
        // Adds points to the desktop host's offer wall.
        std::function<void(int points)> offerPoints;
        // The centre on screen of the first shown node a selector names, or nullopt.
        std::function<std::optional<gv::Point>(const std::string& selector)> locate;
    };

    // Relative file names are taken from baseDir when it is not empty.
    ScriptPlayer(std::vector<ScriptStep> steps, Actions actions, std::string baseDir = std::string());

    // Adds a step after the others (a script read as it arrives). Steps already run are let go,
    // so an endless script holds only what is still to run.
    void append(const ScriptStep& step);
    // Steps given and not yet run.
    size_t pending() const { return steps_.size() - index_; }
    // Runs every step due by now (seconds since the start); a drag under way moves its finger.
    void update(double now);
    // Every step given so far has run.
    bool finished() const { return index_ >= steps_.size(); }
    bool quitRequested() const { return quit_; }
    // A tap-node or expect found nothing: the run stops; the line of that step.
    bool lookupFailed() const { return failedLine_ > 0; }
    int failedLine() const { return failedLine_; }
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
    int failedLine_ = 0;
};
