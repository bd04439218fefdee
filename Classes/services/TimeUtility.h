#pragma once

#include <string>

#include "base/Clock.h"

// Time texts and elapsed time.
class TimeUtility {
  public:
    // "mm:ss", or "hh:mm:ss" from one hour on (negative times read as 0).
    static std::string timeFormated(int seconds);
    // Seconds from one time of day to another.
    static float timeIntervalBetween(const gv::TimeValue& from, const gv::TimeValue& to);
    // Seconds from a time of day to now (gv::Clock).
    static float timeIntervalToNow(const gv::TimeValue& from);
};
