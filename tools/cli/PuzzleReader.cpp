#include "cli/PuzzleReader.h"

namespace cli {

bool PuzzleReader::parse(const std::string& text, int* cells, std::string& reason) {
    if (text.size() != 81) {
        reason = "expected 81 characters, got " + std::to_string(text.size());
        return false;
    }
    for (int i = 0; i < 81; ++i) {
        char ch = text[i];
        if (ch == '.' || ch == '0') {
            cells[i] = 0;
        } else if (ch >= '1' && ch <= '9') {
            cells[i] = ch - '0';
        } else {
            unsigned code = static_cast<unsigned char>(ch);
            reason = "unexpected character ";
            if (code >= 0x20 && code < 0x7f)
                reason += std::string("'") + ch + "'";
            else
                reason +=
                    "0x" + std::string(1, "0123456789abcdef"[code >> 4]) + "0123456789abcdef"[code & 15];
            reason += " at column " + std::to_string(i + 1);
            return false;
        }
    }
    return true;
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
