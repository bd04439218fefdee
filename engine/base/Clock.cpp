#include "Clock.h"

#include <sys/time.h>

#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace gv {

namespace {
std::function<TimeValue()>& source() {
    static std::function<TimeValue()> s;
    return s;
}

std::function<TimeValue()>& systemSource() {
    static std::function<TimeValue()> s;
    return s;
}
}  // namespace

TimeValue TimeValue::fromSeconds(double s) {
    TimeValue t;
    t.seconds = static_cast<int64_t>(std::floor(s));
    t.microseconds = static_cast<int64_t>(std::llround((s - static_cast<double>(t.seconds)) * 1e6));
    // Rounding can reach a whole second: 1.9999999 gives 1 s and 1000000 us, carried here to 2 s
    // and 0 us.
    if (t.microseconds >= 1000000) {
        t.seconds += 1;
        t.microseconds -= 1000000;
    }
    return t;
}

TimeValue Clock::systemNow() {
    if (systemSource()) return systemSource()();
#ifdef __EMSCRIPTEN__
    // The browser's time of day counts whole milliseconds, too coarse to time a solver's step; its
    // monotonic clock counts microseconds, so the time of day is read once and carried on by it.
    static const double offsetMs = emscripten_date_now() - emscripten_get_now();
    return TimeValue::fromSeconds((offsetMs + emscripten_get_now()) / 1000.0);
#endif
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return TimeValue{tv.tv_sec, tv.tv_usec};
}

TimeValue Clock::now() {
    return source() ? source()() : systemNow();
}

void Clock::setSource(std::function<TimeValue()> s) {
    source() = std::move(s);
}

void Clock::setSystemSource(std::function<TimeValue()> s) {
    systemSource() = std::move(s);
}

void VirtualClock::install() {
    // The source reads now_ through this, so the clock must outlive its installation.
    Clock::setSource([this] { return TimeValue::fromSeconds(now_); });
}

void VirtualClock::uninstall() {
    Clock::setSource(nullptr);
}

}  // namespace gv
