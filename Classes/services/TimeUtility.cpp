/*
 * Formats a count of seconds as clock text and measures the gap between two times.
 */
#include "services/TimeUtility.h"

#include "base/Log.h"

// For 3725 the first format gives "02:05", since the minutes wrap at 60, and the one hour left
// over is put in front: "01:02:05".
std::string TimeUtility::timeFormated(int seconds) {
    if (seconds < 0) seconds = 0;
    std::string text = gv::format("%02d:%02d", seconds / 60 % 60, seconds % 60);
    int hours = seconds / 3600;
    if (hours > 0) text = gv::format("%02d:%s", hours, text.c_str());
    return text;
}

// Each field is subtracted before the conversion to float, which could not hold a large time with
// its microseconds. From 10 s 900000 us to 12 s 100000 us is 2 - 0.8 = 1.2.
float TimeUtility::timeIntervalBetween(const gv::TimeValue& from, const gv::TimeValue& to) {
    return static_cast<float>(to.seconds - from.seconds) +
           static_cast<float>(to.microseconds - from.microseconds) / 1000000.0f;
}

float TimeUtility::timeIntervalToNow(const gv::TimeValue& from) {
    return timeIntervalBetween(from, gv::Clock::now());
}
