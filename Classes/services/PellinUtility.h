#pragma once

#include <string>

// Small shared operations: the difficulty-rating text and analytics events (logged only).
class PellinUtility {
  public:
    // "<Difficulty Rating>: <whole>.<tenths>", the rating truncated to one decimal.
    static std::string ratingString(float rating);

    static void flurryEvent(const std::string& name);
    static void flurryEventWithParameter(const std::string& name, const std::string& text);
    static void flurryEventWithParameter(const std::string& name, const std::string& key,
                                         const std::string& value);
    static void flurryEventWithParameter(const std::string& name, int number);
};
