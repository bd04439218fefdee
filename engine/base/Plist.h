#pragma once

#include <cstddef>
#include <string>

namespace gv {

class Dictionary;

// XML property lists. Values map to String, Integer, Float, Bool, Array and Dictionary.
class Plist {
  public:
    // Larger files are refused: far beyond any list the game reads.
    static constexpr size_t kMaxBytes = 16u << 20;

    // The top-level dictionary of a plist file (autoreleased), or nullptr when the file is
    // missing, is not a regular file of at most kMaxBytes, or is not a well-formed plist
    // dictionary; *error then says why.
    static Dictionary* readDictionary(const std::string& path, std::string* error = nullptr);
    // The same from text in memory.
    static Dictionary* parseDictionary(const std::string& xml, std::string* error = nullptr);
};

}  // namespace gv
