#include "cli/PuzzleReader.h"

#include "model/PuzzleText.h"

namespace cli {

bool PuzzleReader::parse(const std::string& text, int* cells, std::string& reason) {
    PuzzleText::Reading r = PuzzleText::parse(text, cells);
    reason = r.reason;
    return r.ok;
}

bool PuzzleReader::next(PuzzleLine& line) {
    std::string text;
    while (std::getline(in_, text)) {
        ++lineNumber_;
        // Tolerate CRLF files and trailing blanks.
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
            text.pop_back();
        if (text.empty() || text[0] == '#') continue;
        line = PuzzleLine{};
        line.lineNumber = lineNumber_;
        line.ok = parse(text, line.cells, line.reason);
        return true;
    }
    return false;
}

std::istream* PuzzleReader::openInput(const std::string& path, std::istream& in, std::ifstream& file) {
    if (path.empty() || path == "-") return &in;
    file.open(path);
    return file ? &file : nullptr;
}

}  // namespace cli
