/*
 * Runs the line wrapper over a table of texts, with a fixed-width measure so that the expected
 * breaks can be counted by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/TextWrap.h"

namespace {

// Every character ten units wide, whatever its bytes.
int tenEach(const std::string& s) {
    // Skips UTF-8 continuation bytes (10xxxxxx), so a three-byte Chinese character counts once and
    // measures 10.
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xc0) != 0x80) ++n;
    return n * 10;
}

struct WrapCase {
    const char* what;
    const char* text;
    // In the units of tenEach; 0 sets no limit, leaving only newlines to break lines.
    int width;
    std::vector<std::string> lines;
};

TEST(TextWrap, BreaksAtSpacesAndBetweenChineseCharactersButNeverBeforeClosingPunctuation) {
    // In the last row the text measures 120 against 110. Filling the first line would leave "9。"
    // alone, so the character before it moves down too.
    const WrapCase cases[] = {
        {"spaces, the space dropped", "ab cd ef", 50, {"ab cd", "ef"}},
        {"a word longer than the line", "abcdefg", 30, {"abc", "def", "g"}},
        {"newlines kept", "ab\ncd", 0, {"ab", "cd"}},
        {"between Chinese characters", "一二三四五六七八九。", 50, {"一二三四五", "六七八九。"}},
        {"the full stop takes its character along", "一二三四。五", 40, {"一二三", "四。五"}},
        {"a comma never starts a line", "一二三，四五", 30, {"一二", "三，四", "五"}},
        {"no lone number and stop on the last line", "一二三四五 1 到 9。", 110, {"一二三四五 1", "到 9。"}},
    };
    for (const WrapCase& c : cases) EXPECT_EQ(gv::wrapText(c.text, c.width, tenEach), c.lines) << c.what;
}

}  // namespace
