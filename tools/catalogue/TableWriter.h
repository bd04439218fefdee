#pragma once

#include <string>
#include <vector>

#include "catalogue/Selection.h"

namespace catalogue {

// Writes the arranged catalogue as C++ source: raw store, both views, chapter 6 answers (81
// characters each, in first-view reference order) and the stored ratings. command is the line
// that regenerates it. False when the file cannot be written.
bool writeTables(const Arranged& a, const std::vector<std::string>& answers, const std::string& command,
                 const std::string& path);

}  // namespace catalogue
