#pragma once

#include <cstdint>
#include <functional>

namespace gv {

// A moment of the time of day: whole seconds and microseconds since the epoch.
struct TimeValue {
    int64_t seconds = 0;
    int64_t microseconds = 0;

    double toSeconds() const { return static_cast<double>(seconds) + microseconds / 1e6; }
    static TimeValue fromSeconds(double s);
};

// The game's only view of the time of day. The headless harness replaces the source with a
// virtual clock so that time-driven rules follow virtual time.
class Clock {
  public:
    // Now, from the installed source (the system clock by default).
    static TimeValue now();
    // Now in seconds (with fraction).
    static double nowSeconds() { return now().toSeconds(); }
    // Installs a source; nullptr restores the system clock.
    static void setSource(std::function<TimeValue()> source);
    // The real time of day, whatever source is installed with setSource.
    static TimeValue systemNow();
    // Replaces what systemNow() reads, for tests of the solver's time limits; nullptr restores the
    // system clock. The game never calls it.
    static void setSystemSource(std::function<TimeValue()> source);
};

// A clock that moves only when told; install it with `install()`.
class VirtualClock {
  public:
    explicit VirtualClock(double startSeconds = 1.7e9) : now_(startSeconds) {}
    void advance(double seconds) { now_ += seconds; }
    void set(double seconds) { now_ = seconds; }
    double seconds() const { return now_; }
    // Makes Clock::now() read this clock until uninstall() (or another install).
    void install();
    static void uninstall();

  private:
    double now_;
};

}  // namespace gv
