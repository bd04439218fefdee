#pragma once

#include <string>

// Numbered best values in the settings store, under "<name>HS<index>".
class HighScores {
  public:
    // No best value of the game comes near it, and a shown value plus one still fits an int.
    static constexpr int kMaxValue = 1000000000;

    static std::string keyString(const std::string& name, int index);
    // The stored value, 0 when unset; a value outside 0..kMaxValue (edited by hand, never from
    // play) reads as 0, logged once.
    static int intValue(int index, const std::string& name);
    // Stores the value and flushes.
    static void setIntValue(int index, const std::string& name, int value);
};
