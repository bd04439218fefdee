/*
 * Turns the command line into a LaunchOptions and checks it in two stages. parseLaunchOptions
 * judges the words alone: it fills the struct argument by argument, then refuses options that
 * clash. checkLaunchResources needs the resource root and compares the options with the files
 * found there. launchRequest reduces the screen options to one string. Failures come back as false
 * with a message, and the file system is asked through error codes, so a missing folder gives a
 * result instead of an exception.
 */
#include "LaunchOptions.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "base/Log.h"
#include "services/DesktopHost.h"

namespace {
// The whole text must be a number: for "1.5x" strtod stops at the x, so *end is not the terminator
// and the call fails. "nan" and "inf" do pass, so the caller has to check the range.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0';
}

// Base 10 is fixed, so "010" is 10 and "0x10" fails at the x. A sign is accepted, and a value too
// big for long fails through errno. out may be overwritten even when the result is false.
bool parseInteger(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool parseSize(const std::string& text, gv::Size& out) {
    // Splits at the first x: "720x1280" gives 720 and 1280. "720x" leaves an empty second half and
    // "1x2x3" leaves "2x3", and parseInteger refuses both.
    size_t x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !parseInteger(text.substr(0, x), w) || !parseInteger(text.substr(x + 1), h))
        return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    // Set only after both sides pass, so a refused size leaves the caller's frame as it was.
    out = gv::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

// The names of the dictionaries in root's "language" folder ("en", "zh_CN"), in order.
std::set<std::string> dictionariesIn(const std::string& root) {
    std::set<std::string> names;
    std::error_code ec;
    // A missing or unreadable folder sets ec, which ends the loop and leaves the set empty. root
    // must already end with '/', because "language" is joined straight onto it.
    for (std::filesystem::directory_iterator it(root + "language", ec), end; !ec && it != end;
         it.increment(ec)) {
        std::filesystem::path file = it->path();
        if (file.extension() == ".plist" && it->is_regular_file(ec)) names.insert(file.stem().string());
    }
    return names;
}

// Checks the form only, 1 to 16 letters, digits or underscores. With no '/' or '.' allowed, the
// name cannot lead out of the language folder.
bool isLanguageName(const std::string& s) {
    if (s.empty() || s.size() > 16) return false;
    // isalnum is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}
}  // namespace

// Defaults and limits are typed out here by hand, while the parser takes the points limit from
// DesktopHost::kMaxPoints and the default size from LaunchOptions. A change there needs a change
// in this text too.
const char* launchUsage() {
    return "usage: gridvane [options]\n"
           "  --headless              run without a window (virtual time, silent audio)\n"
           "  --size WxH              frame size in points (default 720x1280)\n"
           "  --data-dir DIR          writable directory for settings and saved games\n"
           "  --demo-dir DIR          where the no-display demo writes its pictures (default:\n"
           "                          gridvane-demo/ beside the executable)\n"
           "  --verbose               also log the start-up details (screen scale, folders, sizes)\n"
           "  --resources DIR         resource folder (default: found beside the executable)\n"
           "  --screenshot FILE       write a PNG of the frame ...\n"
           "  --after SECONDS         ... at this moment, then exit\n"
           "  --seed N                seed the random generator with N instead of the time\n"
           "  --offer-points N        points waiting on the offer wall (0 to 1000000), paid in the shop\n"
           "  --script FILE|-         play input (- reads standard input as it comes): wait S |\n"
           "                          tap X Y | drag X1 Y1 X2 Y2 S | tap-node SELECTOR |\n"
           "                          expect SELECTOR | key KEY | paste TEXT | screenshot FILE |\n"
           "                          dump FILE|- | offer-points N | quit;\n"
           "                          SELECTOR: image=NAME text=TEXT class=NAME tag=N\n"
           "  --language NAME         text dictionary: zh_CN or en (default: the locale's)\n"
           "  --classic C,L           open the classic game of chapter C, level L (from 0)\n"
           "  --resume                open the saved classic game\n"
           "  --about                 open the about screen (title, board, welcome text)\n"
           "  --help-game             open the guided first game, which leads to chapter 0 level 0\n"
           "  --screen NAME[:ARGS]    open a screen by name, such as main, levels:2, statistics,\n"
           "                          chapter-statistics:2, achievements or classic:1,3\n"
           "  --help                  this text\n";
}

// Stops at the first bad argument, with out already holding the options before it, so out is of
// use only when the result is true. When an option is repeated, the last value wins. --help does
// not cut the reading short: a bad option after it still fails.
bool parseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it starts with, which lets "--seed -5" and "--script -"
        // work. An empty argument counts as missing, so an empty string in out can stand for an
        // option that was not given.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            // Moves the loop past the value as well. a is a reference to the option's own element,
            // so later messages still name the option.
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, out.frame)) {
                error = "--size wants WxH between 64 and 8192 points, such as 720x1280, not '" + v + "'";
                return false;
            }
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--demo-dir") {
            if (!value(out.demoDir)) return false;
            // Lets file names be appended directly. back() needs a non-empty string, which value
            // has ensured.
            if (out.demoDir.back() != '/') out.demoDir += '/';
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--resources") {
            if (!value(out.resources)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--after") {
            double s = 0;
            if (!value(v)) return false;
            // Written so that NaN fails too: a screenshot that never comes would never end the run.
            if (!parseNumber(v, s) || !(s >= 0 && s <= 86400)) {
                error = "--after wants 0 to 86400 seconds, such as 1.5, not '" + v + "'";
                return false;
            }
            // after is an optional, so 0 seconds remains distinct from no --after in the pairing
            // checks below.
            out.after = s;
        } else if (a == "--seed") {
            long n = 0;
            if (!value(v)) return false;
            if (!parseInteger(v, n)) {
                error = "--seed wants a whole number, not '" + v + "'";
                return false;
            }
            out.seed = n;
        } else if (a == "--offer-points") {
            long n = 0;
            if (!value(v)) return false;
            // The range is tested while n is still a long, so the cast to int below cannot cut the
            // number.
            if (!parseInteger(v, n) || n < 0 || n > DesktopHost::kMaxPoints) {
                error = "--offer-points wants 0 to " + std::to_string(DesktopHost::kMaxPoints) +
                        " points, not '" + v + "'";
                return false;
            }
            out.offerPoints = static_cast<int>(n);
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--language") {
            if (!value(v)) return false;
            // Whether such a dictionary exists is left to checkLaunchResources, since the resource
            // root is not known here.
            if (!isLanguageName(v)) {
                error = "--language wants a dictionary name such as en or zh_CN, not '" + v + "'";
                return false;
            }
            out.language = v;
        } else if (a == "--classic") {
            if (!value(v)) return false;
            size_t comma = v.find(',');
            long c = -1, l = -1;
            // "2,5" gives chapter 2 and level 5; "2", "2," and "1,2,3" all fail. The bound of 1000
            // only keeps the numbers small: whether the chapter and level exist is not checked
            // here.
            if (comma == std::string::npos || !parseInteger(v.substr(0, comma), c) ||
                !parseInteger(v.substr(comma + 1), l) || c < 0 || l < 0 || c > 1000 || l > 1000) {
                error =
                    "--classic wants CHAPTER,LEVEL as two whole numbers from 0, such as 0,0, not '" + v + "'";
                return false;
            }
            out.classic = std::make_pair(static_cast<int>(c), static_cast<int>(l));
        } else if (a == "--resume") {
            out.resume = true;
        } else if (a == "--about") {
            out.about = true;
        } else if (a == "--help-game") {
            out.helpGame = true;
        } else if (a == "--screen") {
            if (!value(out.screen)) return false;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Counts the screen options given: --resume with --about makes 2 and is refused. A new option
    // that opens a screen must be added to this sum and to launchRequest.
    if ((out.classic ? 1 : 0) + (out.resume ? 1 : 0) + (out.about ? 1 : 0) + (out.helpGame ? 1 : 0) +
            (out.screen.empty() ? 0 : 1) >
        1) {
        error = "--classic, --resume, --about, --help-game and --screen open different screens; give one";
        return false;
    }
    // Checked after the loop so that the two options may come in either order.
    if (!out.screenshot.empty() && !out.after) {
        error = "--screenshot needs --after SECONDS";
        return false;
    }
    if (out.after && out.screenshot.empty()) {
        error = "--after needs --screenshot FILE";
        return false;
    }
    return true;
}

// The dictionaries are listed from root, but the folder test and its messages use the path the
// user typed. Without --resources or --language nothing is refused, even if no dictionary is
// found.
bool checkLaunchResources(const LaunchOptions& options, const std::string& root, std::string& error) {
    std::set<std::string> dictionaries = dictionariesIn(root);
    if (!options.resources.empty()) {
        std::error_code ec;
        // Tested before the dictionaries so that a mistyped path is reported as not being a
        // folder, not as a folder without dictionaries.
        if (!std::filesystem::is_directory(options.resources, ec)) {
            error =
                "--resources wants the game's resource folder; '" + options.resources + "' is not a folder";
            return false;
        }
        if (dictionaries.empty()) {
            error = "--resources wants the game's resource folder; '" + options.resources +
                    "' holds no text dictionaries (language/*.plist)";
            return false;
        }
    }
    if (!options.language.empty() && !dictionaries.count(options.language)) {
        std::string known;
        // The set is sorted, so the names come out in a steady order, such as "en, zh_CN".
        for (const std::string& name : dictionaries) known += (known.empty() ? "" : ", ") + name;
        error = "--language: there is no dictionary '" + options.language + "' in " + root + "language/" +
                (known.empty() ? "" : " (there are " + known + ")");
        return false;
    }
    return true;
}

// After parseLaunchOptions at most one of these is set, so the order of the tests does not matter.
// --classic 2,5 gives "classic:2,5", the same request as --screen classic:2,5.
std::string launchRequest(const LaunchOptions& options) {
    if (options.classic) return gv::format("classic:%d,%d", options.classic->first, options.classic->second);
    if (options.resume) return "resume";
    if (options.about) return "about";
    if (options.helpGame) return "help-game";
    return options.screen;
}
