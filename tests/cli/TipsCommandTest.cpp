// gridvane-cli tips: one line per stage, read back to the scripts it came from.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "tips/TipsData.h"

namespace {

// The command runs in-process on string streams, so its exit code, output and errors can be read
// directly. The output is then compared with the tables that TipsData hands out.
TEST(TipsCommandTest, PrintsEveryStageAsLevelStageBoardAndOperations) {
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(cli::runTips({}, in, out, err), cli::kExitOk);
    EXPECT_EQ(err.str(), "");
    std::istringstream text(out.str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 22u);
    // The groups after the board are code:digit:row:column, so 20:0:4:3 is code 20, digit 0, row
    // 4, column 3.
    EXPECT_EQ(lines[0],
              "0 0 ...8........7........6........5.................4........3........2........1....."
              " 20:0:4:3 32:0:4:3 33:0:4:3 10:0:4:3");

    // Every line parses back to its stage.
    size_t n = 0;
    // n is not reset for a new level, because the lines run on from one level to the next. The
    // size check above fixes 22 lines, so the levels may hold no more than 22 stages in all for
    // lines[n] to stay in range.
    for (int level = 0; level < TipsData::levelCount(); ++level) {
        TipsData* data = TipsData::create(level);
        for (int s = 0; s < data->stageCount(); ++s, ++n) {
            SCOPED_TRACE(lines[n]);
            std::istringstream fields(lines[n]);
            int l = -1, st = -1;
            std::string board;
            fields >> l >> st >> board;
            EXPECT_EQ(l, level);
            EXPECT_EQ(st, s);
            const tagTipsStage* stage = data->stageAtIndex(s);
            // Asserted rather than expected, since the loop below indexes all 81 characters.
            ASSERT_EQ(board.size(), 81u);
            // Top row first: text row t is the stage's row 8 - t.
            for (int i = 0; i < 81; ++i)
                EXPECT_EQ(board[i] == '.' ? 0 : board[i] - '0', stage->board[(8 - i / 9) * 9 + i % 9]) << i;
            int count = 0;
            for (std::string op; fields >> op; ++count) {
                const tagTipsOperation& o = stage->operations[count];
                EXPECT_EQ(op, std::to_string(o.code) + ":" + std::to_string(o.digit) + ":" +
                                  std::to_string(o.row) + ":" + std::to_string(o.column));
            }
            // The loop ends when the line has no fields left, so an operation missing from the
            // line shows here.
            EXPECT_EQ(count, operationsCount(stage));
        }
    }
}

TEST(TipsCommandTest, RejectsUnknownArguments) {
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(cli::runTips({"--bogus"}, in, out, err), cli::kExitUsage);
    EXPECT_NE(err.str().find("unknown argument '--bogus'"), std::string::npos);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
