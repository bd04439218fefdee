/*
 * Plays scripted input in two phases. Text is read up to a size bound and turned line by line into
 * ScriptStep values, with mistakes collected as messages that carry the line number. A
 * ScriptPlayer then performs the steps through the callbacks in its Actions. Its update is meant
 * to be called repeatedly with the current time: it runs the steps that are due and returns at a
 * wait or drag still under way. index_ marks the current step and stepStart_ its scheduled start,
 * which only waits and drags move on.
 */
#include "Script.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "NodeSelector.h"
#include "base/Log.h"
#include "services/DesktopHost.h"

namespace {
// Steps due within this much of now run now (frame times are sums of 1/60).
constexpr double kEpsilon = 1e-6;
// The longest wait or drag, one day. The error messages below spell the number out, so change them
// with it.
constexpr double kMaxSeconds = 86400;

// An empty text fails because strtod then leaves end at the start. Infinity and NaN are refused
// here, so the range tests of the callers only meet finite numbers.
bool number(const std::string& text, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end != text.c_str() && *end == '\0' && std::isfinite(out);
}

// Splits at any white space, '\r' included, so lines that end in CRLF give the same words.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}
}  // namespace

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    // One byte past the bound tells a file that holds more.
    text.assign(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Only bad() counts as an error: a file shorter than the buffer sets the eof and fail bits, so
    // testing the stream itself would refuse it.
    if (in.bad()) {
        error = "cannot read script " + path;
        return false;
    }
    // gcount is the number of bytes really read. A file of exactly kMaxScriptBytes passes; one
    // byte more fills the buffer and is refused below.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        error = gv::format("script %s is longer than %zu bytes", path.c_str(), kMaxScriptBytes);
        return false;
    }
    return true;
}

// An empty result has two meanings: a blank or comment line, which adds nothing to errors, or a
// malformed line, which adds one message. A caller that must tell them apart has to look at
// errors.
std::optional<ScriptStep> parseScriptLine(const std::string& raw, const std::string& name, int lineNumber,
                                          std::vector<std::string>& errors) {
    auto fail = [&](const std::string& message) {
        errors.push_back(gv::format("%s:%d: %s", name.c_str(), lineNumber, message.c_str()));
        return std::nullopt;
    };
    // Measured on the raw line, comment included, before any work is done on it.
    if (raw.size() > kMaxScriptLine)
        return fail(gv::format("line longer than %zu characters", kMaxScriptLine));
    // A '#' starts a comment anywhere, even inside a paste or a selector: "paste a # b" pastes
    // "a". Without one, find gives npos and substr keeps the whole line.
    std::string line = raw.substr(0, raw.find('#'));
    std::vector<std::string> w = words(line);
    if (w.empty()) return std::nullopt;
    // Reads w[1..] as count numbers.
    std::vector<double> v;
    // Fills v, which may be read only after a true result. "tap 10" has two words where three are
    // needed, and reports that 'tap' takes 2 values, got 1.
    auto numbers = [&](size_t count, std::string& problem) {
        if (w.size() != count + 1) {
            problem = gv::format("'%s' takes %zu value%s, got %zu", w[0].c_str(), count,
                                 count == 1 ? "" : "s", w.size() - 1);
            return false;
        }
        for (size_t i = 1; i <= count; ++i) {
            double x = 0;
            if (!number(w[i], x)) {
                problem = "'" + w[i] + "' is not a number";
                return false;
            }
            v.push_back(x);
        }
        return true;
    };
    ScriptStep step;
    step.line = lineNumber;
    // paste TEXT: the rest of the line, as it stands (it may be empty or hold spaces).
    if (w[0] == "paste") {
        size_t at = line.find("paste") + 5;
        size_t first = line.find_first_not_of(" \t", at);
        size_t last = line.find_last_not_of(" \t\r");
        step.kind = ScriptStep::Paste;
        // The text is cut from the line, not rebuilt from the words, to keep its inner spaces. For
        // "paste" followed by a space and '\r', first lands on the '\r' and last on the final 'e',
        // so last < first yields an empty text.
        step.text = first == std::string::npos || last < first ? "" : line.substr(first, last - first + 1);
        return step;
    }
    std::string problem;
    const std::string& cmd = w[0];
    if (cmd == "wait") {
        if (!numbers(1, problem)) return fail(problem);
        if (v[0] < 0 || v[0] > kMaxSeconds) return fail("wait wants 0 to 86400 seconds");
        step.kind = ScriptStep::Wait;
        step.seconds = v[0];
    } else if (cmd == "tap") {
        if (!numbers(2, problem)) return fail(problem);
        step.kind = ScriptStep::Tap;
        step.from = gv::Point(static_cast<float>(v[0]), static_cast<float>(v[1]));
    } else if (cmd == "drag") {
        if (!numbers(5, problem)) return fail(problem);
        if (v[4] < 0 || v[4] > kMaxSeconds) return fail("drag wants 0 to 86400 seconds");
        step.kind = ScriptStep::Drag;
        step.from = gv::Point(static_cast<float>(v[0]), static_cast<float>(v[1]));
        step.to = gv::Point(static_cast<float>(v[2]), static_cast<float>(v[3]));
        step.seconds = v[4];
    } else if (cmd == "key") {
        if (w.size() != 2) return fail("'key' takes one key name");
        // These two names are taken before the key table is asked, so they reach the player's back
        // action and not its key action.
        if (w[1] == "back" || w[1] == "escape") {
            step.kind = ScriptStep::KeyBack;
        } else if (gv::keyPressNamed(w[1].c_str(), step.key)) {
            step.kind = ScriptStep::Key;
        } else {
            return fail("no key is named '" + w[1] + "'");
        }
    } else if (cmd == "screenshot" || cmd == "dump") {
        if (w.size() != 2) return fail("'" + cmd + "' takes one file name (without spaces)");
        step.kind = cmd == "dump" ? ScriptStep::Dump : ScriptStep::Screenshot;
        step.file = w[1];
    } else if (cmd == "offer-points") {
        if (!numbers(1, problem)) return fail(problem);
        // The range is tested before the cast to int, and comparing with floor refuses fractions
        // such as 2.5.
        if (!(v[0] >= 1 && v[0] <= DesktopHost::kMaxPoints) || v[0] != std::floor(v[0]))
            return fail("offer-points wants a whole number of points from 1 to " +
                        std::to_string(DesktopHost::kMaxPoints));
        step.kind = ScriptStep::OfferPoints;
        step.points = static_cast<int>(v[0]);
    } else if (cmd == "quit") {
        if (w.size() != 1) return fail("'quit' takes no value");
        step.kind = ScriptStep::Quit;
    } else if (cmd == "tap-node" || cmd == "expect") {
        // A selector's text may hold spaces, so it is cut from the line instead of taken from the
        // words. The first match of cmd is the command itself, as only white space can come before
        // it.
        size_t at = line.find(cmd) + cmd.size();
        std::string selector = line.substr(at);
        selector.erase(0, selector.find_first_not_of(" \t"));
        selector.erase(selector.find_last_not_of(" \t\r") + 1);
        std::string why;
        // Parsed here only to report mistakes before anything plays. The step keeps the text,
        // which the locate action receives when the step runs.
        if (!NodeSelector::parse(selector, &why)) return fail(why);
        step.kind = cmd == "expect" ? ScriptStep::Expect : ScriptStep::TapNode;
        step.selector = selector;
    } else {
        return fail("unknown step '" + cmd + "'");
    }
    return step;
}

// Goes on after a bad line so that one pass reports the mistakes of the whole script. The good
// steps are returned even then, so the caller has to check errors before playing them.
std::vector<ScriptStep> parseScript(const std::string& text, const std::string& name,
                                    std::vector<std::string>& errors) {
    std::vector<ScriptStep> steps;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        // The number goes up for blank and comment lines too, which keeps it equal to the line in
        // the file.
        if (std::optional<ScriptStep> step = parseScriptLine(raw, name, ++lineNumber, errors))
            steps.push_back(*step);
    }
    return steps;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, Actions actions, std::string baseDir)
    : steps_(std::move(steps)), actions_(std::move(actions)), baseDir_(std::move(baseDir)) {}

void ScriptPlayer::append(const ScriptStep& step) {
    // A drag under way is the step at index_; only the steps before it go.
    if (index_ >= 1024) {
        steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(index_));
        index_ = 0;
    }
    steps_.push_back(step);
}

// Absolute paths stay as they are; with the base "out", "a.png" becomes "out/a.png".
std::string ScriptPlayer::pathOf(const std::string& file) const {
    if (baseDir_.empty() || file.empty() || file[0] == '/') return file;
    return baseDir_ + (baseDir_.back() == '/' ? "" : "/") + file;
}

// now must be on the same clock as stepStart_. One call can run many steps, since those without a
// duration follow each other at once.
void ScriptPlayer::update(double now) {
    while (index_ < steps_.size() && !quit_) {
        // s refers into steps_ while the actions run, so an action must not call append: that
        // could move the vector's elements.
        const ScriptStep& s = steps_[index_];
        switch (s.kind) {
            case ScriptStep::Wait:
                if (now + kEpsilon < stepStart_ + s.seconds) return;
                // Adds the planned duration instead of taking now, so late frames do not add up. A
                // wait of 0.5 begun at 0 and noticed at 0.516 lets the next step start at 0.5.
                stepStart_ += s.seconds;
                break;
            case ScriptStep::Tap:
                actions_.touch(Began, s.from);
                actions_.touch(Ended, s.from);
                break;
            case ScriptStep::Drag: {
                // A drag spans several calls, and dragging_ makes sure the touch begins once.
                if (!dragging_) {
                    actions_.touch(Began, s.from);
                    dragging_ = true;
                }
                // The share of the drag that has passed: 2 seconds begun at 1 give 0.25 at 1.5, so
                // a drag from x 100 to 300 is at 150. Zero seconds count as finished, which also
                // avoids dividing by zero.
                double f = s.seconds > 0 ? (now - stepStart_) / s.seconds : 1;
                if (f + kEpsilon < 1) {
                    if (f > 0) actions_.touch(Moved, s.from + (s.to - s.from) * static_cast<float>(f));
                    // Returns without raising index_, so the next call takes up the same drag.
                    return;
                }
                // The last move goes to the exact end point, wherever the frames happened to fall.
                actions_.touch(Moved, s.to);
                actions_.touch(Ended, s.to);
                dragging_ = false;
                stepStart_ += s.seconds;
                break;
            }
            case ScriptStep::KeyBack:
                actions_.back();
                break;
            case ScriptStep::Key:
                // key, paste, offerPoints and locate may be left unset. touch, back, dump and
                // screenshot are called without a test, so the player's owner has to supply them.
                if (actions_.key) actions_.key(s.key);
                break;
            case ScriptStep::Screenshot:
            case ScriptStep::Dump: {
                std::string path = pathOf(s.file);
                bool ok = s.kind == ScriptStep::Dump ? actions_.dump(path) : actions_.screenshot(path);
                // A failed write is counted and the script plays on, unlike a selector without a
                // match, which ends it.
                if (!ok) {
                    ++failures_;
                    gv::log("script line %d: cannot write %s", s.line, path.c_str());
                }
                break;
            }
            case ScriptStep::Quit:
                quit_ = true;
                break;
            case ScriptStep::Paste:
                if (actions_.paste) actions_.paste(s.text);
                break;
            case ScriptStep::OfferPoints:
                if (actions_.offerPoints) actions_.offerPoints(s.points);
                break;
            case ScriptStep::TapNode:
            case ScriptStep::Expect: {
                // Looked up when the step runs, so it sees the screen that the steps before it led
                // to. A player without locate treats this as no match.
                std::optional<gv::Point> centre =
                    actions_.locate ? actions_.locate(s.selector) : std::nullopt;
                if (!centre) {
                    failedLine_ = s.line;
                    quit_ = true;
                    std::fprintf(stderr, "gridvane: script line %d: nothing shown matches '%s'\n", s.line,
                                 s.selector.c_str());
                    break;
                }
                // expect goes through the same lookup but sends no touch.
                if (s.kind == ScriptStep::TapNode) {
                    actions_.touch(Began, *centre);
                    actions_.touch(Ended, *centre);
                }
                break;
            }
        }
        // Reached by the steps that finished; a wait or drag still under way has returned above.
        // After quit_ is set the loop condition stops the steps that follow.
        ++index_;
    }
}
