#pragma once

#include <fstream>
#include <istream>
#include <string>

namespace cli {

// One line of a puzzle file: 81 cells, digits with '0' or '.' for a blank, read by the game's own
// PuzzleText (spaces between cells are ignored, as in the solver screen's paste). Blank lines and
// lines starting with '#' are skipped; anything else that is not a puzzle is reported with its
// line number and a reason.
struct PuzzleLine {
    int lineNumber = 0;
    bool ok = false;
    std::string reason;  // why the line was rejected (ok == false)
    int cells[81] = {};  // row-major, 0 for a blank (ok == true)
};

class PuzzleReader {
  public:
    explicit PuzzleReader(std::istream& in) : in_(in) {}
    // Reads up to the next puzzle or rejected line; false at the end of the input.
    bool next(PuzzleLine& line);
    // The input a command reads: standard input for an empty path or "-", otherwise the file,
    // opened into `file`. nullptr when the file cannot be opened.
    static std::istream* openInput(const std::string& path, std::istream& in, std::ifstream& file);
    // Parses one line's text (without its end of line) with PuzzleText; exposed for tests.
    static bool parse(const std::string& text, int* cells, std::string& reason);

  private:
    std::istream& in_;
    int lineNumber_ = 0;
};

}  // namespace cli
