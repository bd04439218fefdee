/*
 * Formats difficulty ratings as localized text and writes analytics events to the log.
 */
#include "services/PellinUtility.h"

#include <cmath>

#include "base/Log.h"
#include "text/LocalizedString.h"

std::string PellinUtility::ratingString(float rating) {
    // Ratings such as 2.3f sit a hair below their decimal value; the small margin keeps their
    // tenths digit while still truncating 4.37 to 4.3.
    double tenths = std::floor(static_cast<double>(rating) * 10.0 + 1e-4);
    // A comparison with NaN is false, so the negated test catches it where "tenths < 0" would not.
    if (!(tenths >= 0)) tenths = 0;  // negative or NaN
    // Keeps the cast in range even where long has 32 bits.
    if (tenths > 1e8) tenths = 1e8;
    long t = static_cast<long>(tenths);
    return gv::format("%s: %ld.%ld", localizedString("Difficulty Rating").c_str(), t / 10, t % 10);
}

std::string PellinUtility::levelRatingString(float rating) {
    // Negated for the same reason: NaN gets the easy text, as 0.05 does.
    if (!(rating >= 0.1f - 1e-4f))
        return gv::format("%s: %s", localizedString("Difficulty Rating").c_str(),
                          localizedString("Rating Easy").c_str());
    return ratingString(rating);
}

void PellinUtility::flurryEvent(const std::string& name) {
    gv::log("flurry event: %s", name.c_str());
}

// The parameter's text is left out of the log.
void PellinUtility::flurryEventWithParameter(const std::string& name, const std::string&) {
    gv::log("flurry event: %s", name.c_str());
}

void PellinUtility::flurryEventWithParameter(const std::string& name, const std::string& key,
                                             const std::string&) {
    gv::log("flurry event: %s %s", name.c_str(), key.c_str());
}

void PellinUtility::flurryEventWithParameter(const std::string& name, int number) {
    gv::log("flurry event: %s  %d", name.c_str(), number);
}
