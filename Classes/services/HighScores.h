#pragma once

#include <string>

// Numbered best values in the settings store, under "<name>HS<index>".
class HighScores {
  public:
    static std::string keyString(const std::string& name, int index);
    // The stored value, 0 when unset.
    static int intValue(int index, const std::string& name);
    // Stores the value and flushes.
    static void setIntValue(int index, const std::string& name, int value);
};
