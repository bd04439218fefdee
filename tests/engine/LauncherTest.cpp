/*
 * Feeds command lines to parseLauncherOptions and checks the parsed values, the defaults and the
 * refusal of malformed input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Launcher.h"

using namespace gv;

namespace {
bool parse(std::vector<std::string> args, RunOptions& out) {
    // The program name takes slot 0, as in a real argv. It is inserted before the pointers are
    // taken, because growing the vector later would leave them dangling.
    args.insert(args.begin(), "gridvane");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseLauncherOptions(static_cast<int>(argv.size()), argv.data(), out);
}
}  // namespace

TEST(LauncherOptions, ParsesGoodOptionsAndRefusesBadOnes) {
    RunOptions o;
    ASSERT_TRUE(parse({"--headless", "--size", "768x1024", "--screenshot", "a.png", "--after", "2.5"}, o));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frame, Size(768, 1024));
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);

    RunOptions defaults;
    ASSERT_TRUE(parse({}, defaults));
    EXPECT_FALSE(defaults.headless);
    EXPECT_EQ(defaults.frame, Size(720, 1280));

    // Covers a missing height, a zero width, a missing value, a negative time, a non-number and an
    // unknown option.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "720"}, {"--size", "0x10"}, {"--size"}, {"--after", "-1"}, {"--after", "soon"}, {"--bogus"},
    };
    for (const auto& args : bad) {
        RunOptions x;
        EXPECT_FALSE(parse(args, x)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    }
}
