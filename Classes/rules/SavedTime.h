#pragma once

// A playing time kept in a saved game: between 0 and a day. Anything else (negative, huge, NaN)
// never came from play and makes the saved game unreadable.
struct SavedTime {
    static constexpr double kMaxSeconds = 24 * 60 * 60;
    // The time can be resumed (NaN cannot).
    static bool isReadable(double seconds) { return seconds >= 0 && seconds <= kMaxSeconds; }
};
