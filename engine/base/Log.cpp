/*
 * Formats printf-style text and passes each line to write(), which picks the installed sink or the
 * platform log. log() and detail() differ only in the switch that detail() checks first; format()
 * returns the text without writing it.
 */
#include "Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace gv {

namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}

std::string vformat(const char* fmt, va_list args) {
    va_list copy;
    // Measuring consumes a va_list, so it runs on a copy and args stays usable for the second
    // pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // A negative count is a formatting error; it yields an empty string, as empty output does.
    if (n <= 0) return std::string();
    // One extra char holds the terminating NUL, which the returned string leaves out.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    return std::string(buf.data(), static_cast<size_t>(n));
}

bool& detailsLogged() {
    static bool on = true;
    return on;
}

void write(const std::string& line);
}  // namespace

void setDetailsLogged(bool on) {
    detailsLogged() = on;
}

void detail(const char* fmt, ...) {
    if (!detailsLogged()) return;
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    write(line);
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    write(line);
}

namespace {
void write(const std::string& line) {
    if (sink()) {
        sink()(line);
    } else {
#ifdef __ANDROID__
        __android_log_print(ANDROID_LOG_DEBUG, "gridvane", "%s", line.c_str());
#else
        std::fprintf(stderr, "%s\n", line.c_str());
#endif
    }
}
}  // namespace

void setLogSink(std::function<void(const std::string&)> s) {
    sink() = std::move(s);
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    return s;
}

}  // namespace gv
