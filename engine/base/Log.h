#pragma once

#include <functional>
#include <string>

namespace gv {

// Writes one printf-style line to the platform log (stderr on the desktop). No levels.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A start-up detail (sizes, scales, folders): logged like log() while details are on (the default;
// the desktop launcher turns them on only with --verbose).
void detail(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setDetailsLogged(bool on);

// Replaces where log lines go (nullptr restores stderr); tests use it to read what was logged.
void setLogSink(std::function<void(const std::string&)> sink);

// printf into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace gv
