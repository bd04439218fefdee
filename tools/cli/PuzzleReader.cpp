/*
 * Turns a text stream into puzzles and rejected lines. next takes lines from readLine, trims and
 * filters them, and lets parse judge the rest.
 */
#include "cli/PuzzleReader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "model/PuzzleText.h"

namespace cli {

bool PuzzleReader::parse(const std::string& text, int* cells, std::string& reason) {
    PuzzleText::Reading r = PuzzleText::parse(text, cells);
    reason = r.reason;
    return r.ok;
}

// A last line without a newline still counts as a line. Reading the buffer directly bypasses the
// stream's own state, so the end is recorded by hand.
bool PuzzleReader::readLine(std::string& text, bool& tooLong) {
    text.clear();
    tooLong = false;
    std::streambuf* buf = in_.rdbuf();
    if (!in_ || !buf) return false;
    bool any = false;
    for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
        any = true;
        if (c == '\n') return true;
        if (text.size() < kMaxLineLength)
            text.push_back(static_cast<char>(c));
        else
            tooLong = true;  // the rest of the line is read and dropped
    }
    in_.setstate(std::ios::eofbit);
    return any;
}

bool PuzzleReader::next(PuzzleLine& line) {
    std::string text;
    bool tooLong = false;
    while (readLine(text, tooLong)) {
        // Counted before any line is skipped, so reported numbers match the file.
        ++lineNumber_;
        // Tolerate CRLF files and trailing blanks.
        while (!tooLong && !text.empty() &&
               (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
            text.pop_back();
        // Comes before the length check, so an overlong comment line is skipped, not rejected.
        if (text.empty() || text[0] == '#') continue;
        // Clears the cells and reason left by the previous line.
        line = PuzzleLine{};
        line.lineNumber = lineNumber_;
        if (tooLong) {
            line.reason = "line longer than " + std::to_string(kMaxLineLength) + " characters";
            return true;
        }
        line.ok = parse(text, line.cells, line.reason);
        return true;
    }
    return false;
}

std::istream* PuzzleReader::openInput(const std::string& path, std::istream& in, std::ifstream& file,
                                      std::string* error) {
    if (path.empty() || path == "-") return &in;
    // Checked before opening: a FIFO would block the open, a directory reads as empty.
    struct stat st {};
    // When stat itself fails, for example on a missing file, the open below fails as well and
    // supplies the reason.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (error) *error = "not a regular file";
        return nullptr;
    }
    file.open(path);
    if (!file && error) *error = std::strerror(errno);
    return file ? &file : nullptr;
}

}  // namespace cli
