#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gv {

// Splits UTF-8 text into lines: at newlines, and (when maxWidth > 0) where a line would grow wider
// than maxWidth as measured by width. Lines break at spaces (the space is dropped) and between
// Chinese characters, never before closing punctuation ("。", "，", ...), which takes the character
// before it onto the new line. A paragraph with Chinese text whose last line would hold two
// characters or fewer is wrapped a little narrower when that keeps its number of lines.
std::vector<std::string> wrapText(const std::string& text, int maxWidth,
                                  const std::function<int(const std::string&)>& width);

}  // namespace gv
