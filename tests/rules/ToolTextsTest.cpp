// The shop's level texts against the rules of the tools they sell: each level's text names what
// that level adds, and nothing the level does not give. What a level gives is asked of the rules
// themselves (Shield::cover, ForcedAnswerSearch::search, ToolLevels), on small boards where only
// one kind of unit can answer; the texts are the ones the shop shows (DiamondStore's item table)
// from each shipped dictionary.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "base/FileUtils.h"
#include "model/DataUtils.h"
#include "records/DiamondStore.h"
#include "rules/ForcedAnswerSearch.h"
#include "rules/Shield.h"
#include "rules/ToolLevels.h"
#include "text/LocalizedString.h"

namespace {

constexpr int kPencilItem = 1;
constexpr int kShieldItem = 2;
constexpr int kAutoFillItem = 3;

// What a tool level can give; each has the words a text uses to name it, per language.
enum class Grant { Box, Row, Column, LastCopy, Marks, Highlight, Clear };

const std::map<std::string, std::map<Grant, std::vector<std::string>>> kWords = {
    {"en",
     {{Grant::Box, {"box"}},
      {Grant::Row, {"row"}},
      {Grant::Column, {"column"}},
      {Grant::LastCopy, {"last copy"}},
      {Grant::Marks, {"encil mark"}},
      {Grant::Highlight, {"ighlight"}},
      {Grant::Clear, {"clear"}}}},
    {"zh_CN",
     {{Grant::Box, {"宫"}},
      {Grant::Row, {"行"}},
      {Grant::Column, {"列"}},
      {Grant::LastCopy, {"最后一个"}},
      {Grant::Marks, {"铅笔标记"}},
      {Grant::Highlight, {"高亮"}},
      {Grant::Clear, {"清除"}}}},
};

// No tool level depends on the mode of play, so no level text may name one.
const std::map<std::string, std::vector<std::string>> kModeWords = {
    {"en", {"classic", "Classic", "Time Attack", "marathon", "Marathon", "bonus", "Bonus"}},
    {"zh_CN", {"经典", "限时", "马拉松", "奖励"}},
};

bool names(const std::string& text, const std::vector<std::string>& words) {
    for (const std::string& w : words)
        if (text.find(w) != std::string::npos) return true;
    return false;
}

struct Board {
    int** g = DataUtils::createData();
    Board() = default;
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;
    ~Board() { DataUtils::destroyData(g); }
    // Copies the solved grid's digits into the cells keep says.
    template <typename Keep>
    void fillFromSolved(Keep keep) {
        for (int i = 0; i < 81; ++i)
            if (keep(i / 9, i % 9)) g[i / 9][i % 9] = gvtest::kSolvedGrid[i] - '0';
    }
};

// The unit kinds the shield covers at level: one 5 in the middle of an empty board, and a cell
// that shares only its box, only its row, or only its column.
std::vector<Grant> shieldGrants(int level) {
    Board b;
    b.g[4][4] = 5;
    Shield::Cover cover = Shield::cover(level, b.g, 5);
    std::vector<Grant> out;
    if (cover[3 * 9 + 3]) out.push_back(Grant::Box);
    if (cover[4 * 9 + 0]) out.push_back(Grant::Row);
    if (cover[0 * 9 + 4]) out.push_back(Grant::Column);
    return out;
}

// The searches autofill runs at level: on boards where only a box, only a row, only a column, or
// only the last copy of a digit holds a forced cell.
std::vector<Grant> autoFillGrants(int level) {
    struct Fixture {
        Grant grant;
        bool (*keep)(int row, int column);
        ForcedAnswerSearch::CountOf countOf;
    };
    const ForcedAnswerSearch::CountOf full = [](int) { return 9; };
    const Fixture fixtures[] = {
        {Grant::Box, [](int r, int c) { return r < 3 && c < 3 && !(r == 1 && c == 1); }, full},
        {Grant::Row, [](int r, int c) { return r == 8 && c != 4; }, full},
        {Grant::Column, [](int r, int c) { return c == 0 && r != 6; }, full},
        // Eight of the nine 1s; the picker holds the last one.
        {Grant::LastCopy, [](int r, int c) { return gvtest::kSolvedGrid[r * 9 + c] == '1' && r != 0; },
         [](int d) { return d == 1 ? 1 : 9; }},
    };
    std::vector<Grant> out;
    for (const Fixture& f : fixtures) {
        Board shown, play;
        shown.fillFromSolved(f.keep);
        play.fillFromSolved(f.keep);
        ForcedAnswerSearch::Answer answer;
        if (ForcedAnswerSearch::search(level, shown.g, play.g, f.countOf, answer)) out.push_back(f.grant);
    }
    return out;
}

std::vector<Grant> pencilGrants(int level) {
    std::vector<Grant> out;
    if (ToolLevels::offersPencil(level)) out.push_back(Grant::Marks);
    if (ToolLevels::highlightsMarks(level)) out.push_back(Grant::Highlight);
    if (ToolLevels::clearsMarksOnLanding(level)) out.push_back(Grant::Clear);
    return out;
}

bool has(const std::vector<Grant>& grants, Grant g) {
    for (Grant x : grants)
        if (x == g) return true;
    return false;
}

class ToolTextsTest : public ::testing::TestWithParam<std::string> {
  protected:
    ToolTextsTest() {
        gv::FileUtils::setResourceRoot(GV_SHIPPED_ASSETS);
        gv::FileUtils::setSearchSuffix("");
        setLocalizedDictionaryFile("language/" + GetParam() + ".plist");
        DiamondStore::load();
    }
    ~ToolTextsTest() override {
        setLocalizedDictionaryFile("");
        DiamondStore::load();
    }

    // Every level of the item: its text names each of the tool's grants that is new at that level
    // and none the level lacks, and no mode of play.
    void expectTextsFollow(int item, const std::vector<Grant>& tool,
                           std::vector<Grant> (*grantsAt)(int level)) {
        const std::string& language = GetParam();
        const tagItemInfo* info = DiamondStore::itemInfo(item);
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(info->levelCount, static_cast<int>(info->levels.size()));
        for (int level = 1; level <= info->levelCount; ++level) {
            std::string text = info->levels[level - 1].text;
            std::vector<Grant> now = grantsAt(level), before = grantsAt(level - 1);
            EXPECT_FALSE(now.empty()) << "level " << level << " gives nothing: " << text;
            for (Grant grant : tool) {
                const std::vector<std::string>& grantWords = kWords.at(language).at(grant);
                if (has(now, grant) && !has(before, grant)) {
                    EXPECT_TRUE(names(text, grantWords))
                        << language << " level " << level << " adds " << grantWords[0] << ": " << text;
                }
                if (!has(now, grant)) {
                    EXPECT_FALSE(names(text, grantWords))
                        << language << " level " << level << " lacks " << grantWords[0] << ": " << text;
                }
            }
            EXPECT_FALSE(names(text, kModeWords.at(language)))
                << language << " level " << level << ": " << text;
        }
    }

    gvtest::TempDataDir dir;
};

TEST_P(ToolTextsTest, ShieldLevelsNameTheUnitsTheyCover) {
    expectTextsFollow(kShieldItem, {Grant::Box, Grant::Row, Grant::Column}, shieldGrants);
}

TEST_P(ToolTextsTest, AutoFillLevelsNameTheUnitsTheyComplete) {
    expectTextsFollow(kAutoFillItem, {Grant::Box, Grant::Row, Grant::Column, Grant::LastCopy},
                      autoFillGrants);
}

TEST_P(ToolTextsTest, PencilLevelsNameWhatTheyAddToTheMarks) {
    expectTextsFollow(kPencilItem, {Grant::Marks, Grant::Highlight, Grant::Clear}, pencilGrants);
}

INSTANTIATE_TEST_SUITE_P(Languages, ToolTextsTest, ::testing::Values("en", "zh_CN"),
                         [](const auto& info) { return info.param; });

}  // namespace
