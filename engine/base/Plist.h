#pragma once

#include <string>

namespace gv {

class Dictionary;

// XML property lists. Values map to String, Integer, Float, Bool, Array and Dictionary.
class Plist {
public:
    // The top-level dictionary of a plist file (autoreleased), or nullptr when the file is
    // missing or is not a well-formed plist dictionary; *error then says why.
    static Dictionary* readDictionary(const std::string& path, std::string* error = nullptr);
    // The same from text in memory.
    static Dictionary* parseDictionary(const std::string& xml, std::string* error = nullptr);
};

}  // namespace gv
