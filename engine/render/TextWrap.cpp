/*
 * Grows each line one character at a time, asking the caller's width function about every
 * candidate. wrapText cuts the text at newlines and hands each paragraph to wrapParagraph, which
 * remembers the latest place the line may end and goes back to it when the next character does not
 * fit. A paragraph with wide characters may be wrapped again at smaller widths to fill a very
 * short last line.
 */
#include "render/TextWrap.h"

#include <algorithm>

namespace gv {
namespace {

// Length in bytes of the UTF-8 character starting at s[i].
size_t charLength(const std::string& s, size_t i) {
    // Without the cast a signed char of 0x80 or more would be negative and pass for a one-byte
    // character.
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // Text cut off inside a character yields only the bytes left, so codePoint reads nothing past
    // the end.
    return std::min(n, s.size() - i);
}

char32_t codePoint(const std::string& s, size_t i, size_t n) {
    auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k])); };
    if (n == 1) return b(0);
    if (n == 2) return ((b(0) & 0x1f) << 6) | (b(1) & 0x3f);
    if (n == 3) return ((b(0) & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3f) << 12) | ((b(2) & 0x3f) << 6) | (b(3) & 0x3f);
}

// Chinese characters, their punctuation and full-width forms: a line may break beside them.
bool isWide(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef);
}

// Punctuation that never starts a line.
bool isClosing(char32_t c) {
    static const char32_t kClosing[] = {0x3001, 0x3002, 0xff0c, 0xff01, 0xff1f, 0xff1b, 0xff1a, 0xff09,
                                        0x300d, 0x300f, 0x201d, 0x2019, 0x300b, 0x3009, 0x3011, 0xff0e,
                                        ',',    '.',    '!',    '?',    ';',    ':',    ')'};
    return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

size_t countChars(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += charLength(s, i))
        if (s[i] != ' ') ++n;
    return n;
}

std::vector<std::string> wrapParagraph(const std::string& para, int maxWidth,
                                       const std::function<int(const std::string&)>& width) {
    std::vector<std::string> lines;
    std::string line;
    size_t lastBreak = std::string::npos;  // where line may end
    bool dropAtBreak = false;              // the break is a space, left out
    bool afterWide = false;
    for (size_t i = 0; i < para.size();) {
        size_t n = charLength(para, i);
        char32_t c = codePoint(para, i, n);
        bool closing = isClosing(c);
        // The place after a space is left alone, so the break recorded at that space stands and
        // the space is dropped.
        if (!line.empty() && line.back() != ' ' && c != ' ' && !closing && (isWide(c) || afterWide)) {
            lastBreak = line.size();
            dropAtBreak = false;
        }
        std::string candidate = line + para.substr(i, n);
        // An empty line takes any character, however wide, so the loop always moves on.
        if (!line.empty() && width(candidate) > maxWidth) {
            if (c == ' ') {
                // The space that does not fit ends the line itself.
                lines.push_back(line);
                line.clear();
                lastBreak = std::string::npos;
                afterWide = false;
                i += n;
                continue;
            }
            // i stays put, so the character is tried again on what remains. With one unit per
            // character and maxWidth 5, "ab cdef" overflows at e: lastBreak is 2, "ab" is stored
            // and "cd" grows on to "cdef". A lastBreak of 0, from a leading space, would store an
            // empty line.
            if (lastBreak != std::string::npos && lastBreak > 0) {
                lines.push_back(line.substr(0, lastBreak));
                line = line.substr(lastBreak + (dropAtBreak ? 1 : 0));
            } else {
                lines.push_back(line);
                line.clear();
            }
            lastBreak = std::string::npos;
            afterWide = false;
            if (c == ' ' && line.empty()) i += n;
            continue;
        }
        if (c == ' ') {
            lastBreak = line.size();
            dropAtBreak = true;
        }
        line = candidate;
        afterWide = isWide(c);
        i += n;
    }
    // An empty paragraph gives one empty line, which keeps the blank lines of the text.
    lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<std::string> wrapText(const std::string& text, int maxWidth,
                                  const std::function<int(const std::string&)>& width) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0) {
            lines.push_back(para);
        } else {
            std::vector<std::string> wrapped = wrapParagraph(para, maxWidth, width);
            // Chinese text whose last line holds a character or two: a narrower wrap of as many
            // lines gives it more.
            bool wide = false;
            for (size_t i = 0; i < para.size(); i += charLength(para, i))
                wide = wide || isWide(codePoint(para, i, charLength(para, i)));
            // Widths shrink in fortieths, down to three quarters: 200 is tried as 195, 190 and so
            // on to 150. The first narrower wrap that is accepted has more than two characters in
            // its last line, which ends the loop.
            for (int k = 1; wide && k <= 10 && wrapped.size() >= 2 && countChars(wrapped.back()) <= 2; ++k) {
                std::vector<std::string> narrower = wrapParagraph(para, maxWidth - maxWidth * k / 40, width);
                if (narrower.size() == wrapped.size() && countChars(narrower.back()) > 2) wrapped = narrower;
            }
            lines.insert(lines.end(), wrapped.begin(), wrapped.end());
        }
        if (nl == std::string::npos) break;
        // After a newline at the very end, start equals the text's size and the next paragraph is
        // empty, so a last empty line is added.
        start = nl + 1;
    }
    return lines;
}

}  // namespace gv
