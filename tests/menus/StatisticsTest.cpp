/*
 * Checks the statistics and achievements screens through the labels, colours, opacities and scroll
 * positions in their node trees. A test writes its records first, through the puzzle data or the
 * game center, then opens a screen and reads its rows from the list. After a change of records the
 * screen is opened again before it is read. The title and the top panel are found by the layout's
 * tags, the rows by their index in the list.
 */
#include <string>
#include <vector>

#include "MenusFixture.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/ListItem.h"
#include "base/controls/ScrollList.h"
#include "base/controls/SpriteClock.h"
#include "nodes/LabelTTF.h"
#include "nodes/Sprite.h"
#include "records/PellinGameCenter.h"
#include "records/PuzzlesData.h"
#include "scene/classic/SceneAchievements.h"
#include "scene/classic/SceneChapterStatistics.h"
#include "scene/classic/SceneStatistics.h"
#include "scene/classic/StatisticsLayout.h"

namespace {

class StatisticsTest : public gvtest::MenusTest {
  protected:
    // The texts of a row (or panel) left to right, with their colours.
    struct Texts {
        // Both lists are filled together, so text[i] and colour[i] describe the same label.
        std::vector<std::string> text;
        std::vector<gv::Color3B> colour;
    };
    // Looks at direct children only; labels nested deeper are left out. Sorting by x makes the
    // result independent of the order in which the labels were added. Labels with equal x come out
    // in no fixed order.
    Texts textsOf(gv::Node* node) {
        std::vector<gv::LabelTTF*> labels;
        for (gv::Node* child : node->getChildren())
            if (auto* label = dynamic_cast<gv::LabelTTF*>(child)) labels.push_back(label);
        std::sort(labels.begin(), labels.end(),
                  [](gv::LabelTTF* a, gv::LabelTTF* b) { return a->getPositionX() < b->getPositionX(); });
        Texts out;
        for (gv::LabelTTF* l : labels) {
            out.text.push_back(l->getString());
            out.colour.push_back(l->getColor());
        }
        return out;
    }
    gv::Node* panelOf(gv::Node* screen) { return harness->findByTag(StatisticsLayout::kPanelTag, screen); }
    static inline const gv::Color3B kGrey = StatisticsLayout::kEmptyRowColour;
    static constexpr gv::Color3B kWhite{255, 255, 255};
};

using Strings = std::vector<std::string>;

TEST_F(StatisticsTest, AFreshGameShowsGreyEmptyRowsAndZeroTotals) {
    SceneStatistics* stats = open(SceneStatistics::create());
    ScrollList* list = stats->getList();
    ASSERT_EQ(list->itemCount(), 7);
    for (int chapter = 0; chapter < 7; ++chapter) {
        Texts row = textsOf(list->itemFromIndex(chapter));
        // Rows are numbered from 1 while the index starts at 0: index 2 must read 3, 0, 0, 00:00.
        EXPECT_EQ(row.text, (Strings{std::to_string(chapter + 1), "0", "0", "00:00"})) << chapter;
        for (const gv::Color3B& c : row.colour) EXPECT_EQ(c, kGrey);
    }
    Texts panel = textsOf(panelOf(stats));
    // Headers and the totals row, each sorted left to right within the panel.
    EXPECT_NE(std::find(panel.text.begin(), panel.text.end(), "Total"), panel.text.end());
    EXPECT_NE(std::find(panel.text.begin(), panel.text.end(), "Solved"), panel.text.end());

    SceneChapterStatistics* levels = open(SceneChapterStatistics::create(0));
    // The expected number comes from the chapter's own data, so a chapter may gain levels without
    // a change here.
    ASSERT_EQ(levels->getList()->itemCount(), PuzzlesData::create(0)->getLevelCount());
    Texts first = textsOf(levels->getList()->itemFromIndex(0));
    EXPECT_EQ(first.text, (Strings{"1", "0", "0", "00:00"}));
    EXPECT_EQ(first.colour[0], kGrey);
}

// A solved level turns white with its values; hours appear from 3600 s; the lifetime totals on
// the statistics screen outlive a reset.
TEST_F(StatisticsTest, SolvesShowInWhiteAndTheTotalsOutliveAReset) {
    struct Case {
        // 3599 is 59 x 60 + 59, the last time shown as minutes and seconds; one second more brings
        // in the hours.
        int time;
        const char* shown;
    } cases[] = {{3599, "59:59"}, {3600, "01:00:00"}};
    PuzzlesData* data = PuzzlesData::create(2);
    data->unlock();
    data->passPuzzle(0, 40, 1, cases[0].time);
    data->passPuzzle(1, 40, 1, cases[1].time);
    SceneChapterStatistics* levels = open(SceneChapterStatistics::create(2));
    for (int level = 0; level < 2; ++level) {
        Texts row = textsOf(levels->getList()->itemFromIndex(level));
        // The time is the rightmost label, hence the last after sorting; the label at index 1
        // shows the single solve.
        EXPECT_EQ(row.text.back(), cases[level].shown);
        EXPECT_EQ(row.text[1], "1");
        for (const gv::Color3B& c : row.colour) EXPECT_EQ(c, kWhite);
    }
    auto* title = dynamic_cast<LabelShadow*>(harness->findByTag(StatisticsLayout::kTitleTag, levels));
    EXPECT_EQ(title->getString(), "\"Steady Hand\" Statistics") << "the chapter's name in quotation marks";

    // The reset comes before the screen is opened, so the row for chapter index 2 must be empty
    // again while the panel keeps the time played.
    PuzzlesData::resetAllData();
    SceneStatistics* stats = open(SceneStatistics::create());
    Texts row = textsOf(stats->getList()->itemFromIndex(2));
    EXPECT_EQ(row.text, (Strings{"3", "0", "0", "00:00"}));
    Texts panel = textsOf(panelOf(stats));
    // 3599 + 3600 is 7199 seconds: one hour, 59 minutes and 59 seconds.
    EXPECT_NE(std::find(panel.text.begin(), panel.text.end(), "01:59:59"), panel.text.end())
        << "3599 + 3600 seconds played over a lifetime";
}

// Each text of the top panel reads on one ground: the column headers wholly inside the panel,
// the statistics' totals wholly below it and above the list's first row.
TEST_F(StatisticsTest, PanelTextsStandWhollyOnOneGround) {
    struct Case {
        bool lifetime;  // the statistics screen, else a chapter's
        // The texts a total may show, not one per label: four totals are expected from three
        // different texts, so at least one text appears twice.
        Strings totals;
    } cases[] = {{true, {"Total", "0", "00:00"}}, {false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifetime ? "statistics" : "chapter statistics");
        gv::Node* screen = nullptr;
        ScrollList* list = nullptr;
        if (c.lifetime) {
            SceneStatistics* stats = open(SceneStatistics::create());
            screen = stats, list = stats->getList();
        } else {
            SceneChapterStatistics* levels = open(SceneChapterStatistics::create(0));
            screen = levels, list = levels->getList();
        }
        gv::Node* panel = panelOf(screen);
        ListItem* first = list->itemFromIndex(0);
        // The top edge of the first row, taken through world coordinates into the panel's own
        // space, where the labels' positions are given. It is negative when the row starts below
        // the panel.
        float firstTop =
            panel
                ->convertToNodeSpace(first->convertToWorldSpace(gv::Point(0, first->getContentSize().height)))
                .y;
        int headers = 0, totals = 0;
        for (gv::Node* child : panel->getChildren()) {
            auto* label = dynamic_cast<gv::LabelTTF*>(child);
            // The title is skipped so that it counts neither as a header nor as a total.
            if (!label || child->getTag() == StatisticsLayout::kTitleTag) continue;
            // The position is taken as the label's middle: a label 20 high at y 30 reaches from 20
            // to 40.
            float bottom = label->getPositionY() - label->getContentSize().height / 2;
            float top = label->getPositionY() + label->getContentSize().height / 2;
            SCOPED_TRACE(label->getString());
            // A label is sorted by its bottom edge. One that straddles the panel's lower edge, say
            // from -5 to 15, counts as a total and then fails because its top is above 0.
            if (bottom >= 0) {
                ++headers;
                EXPECT_LE(top, panel->getContentSize().height);
            } else {
                ++totals;
                EXPECT_NE(std::find(c.totals.begin(), c.totals.end(), label->getString()), c.totals.end());
                EXPECT_LE(top, 0) << "a total reaches into the panel";
                EXPECT_GE(bottom, firstTop) << "a total reaches into the first row";
            }
        }
        // Without the counts, a panel with no labels would pass the loop unchecked.
        EXPECT_EQ(headers, 4);
        EXPECT_EQ(totals, c.totals.empty() ? 0 : 4);
    }
}

TEST_F(StatisticsTest, AchievementsCountAndShowTheirProgress) {
    PellinGameCenter* centre = PellinGameCenter::sharedInstance();
    SceneAchievements* screen = open(SceneAchievements::create());
    auto* title = dynamic_cast<LabelShadow*>(harness->findByTag(StatisticsLayout::kTitleTag, screen));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Achievements (0/19)");
    EXPECT_EQ(screen->getList()->itemCount(), 19);

    // Half done must not raise the count in the title; only the achievement reported at 100 does.
    centre->reportAchievement(4, 50);
    centre->reportAchievement(5, 100);
    screen = open(SceneAchievements::create());
    title = dynamic_cast<LabelShadow*>(harness->findByTag(StatisticsLayout::kTitleTag, screen));
    EXPECT_EQ(title->getString(), "Achievements (1/19)");
    // Index 4 is half done, 5 complete and 6 untouched. Only the half done one has a clock, and
    // only the complete one is fully opaque. The percent is not read where no clock is expected.
    struct Case {
        int index;
        bool clock;
        float percent;
        uint8_t opacity;
    } cases[] = {{4, true, 50, 150}, {5, false, 0, 255}, {6, false, 0, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ListItem* row = screen->getList()->itemFromIndex(c.index);
        auto* icon = dynamic_cast<gv::Sprite*>(harness->findByTag(SceneAchievements::kIconTag, row));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getOpacity(), c.opacity);
        EXPECT_EQ(harness->findByTag(SceneAchievements::kRowTitleTag, row)->getOpacity(), c.opacity);
        auto* clock = dynamic_cast<SpriteClock*>(harness->findByTag(SceneAchievements::kClockTag, row));
        ASSERT_EQ(clock != nullptr, c.clock);
        if (clock) {
            EXPECT_FLOAT_EQ(clock->getPercent(), c.percent);
            // The clock must lie exactly over the icon whose progress it shows.
            EXPECT_EQ(clock->getPosition(), icon->getPosition());
        }
    }
}

}  // namespace

namespace {

// The lists scroll by key as by finger: a row a wheel notch or an arrow, a page a Page Up or
// Down, never past either end.
TEST_F(StatisticsTest, ListsScrollWithTheWheelTheArrowsAndPageKeys) {
    for (bool achievements : {true, false}) {
        SCOPED_TRACE(achievements ? "achievements" : "a chapter's statistics");
        ScrollList* list = achievements ? open(SceneAchievements::create())->getList()
                                        : open(SceneChapterStatistics::create(1))->getList();
        ASSERT_NE(list, nullptr);
        harness->advance(0.5);
        // The content's y grows as the list scrolls down, so the top is the smaller number and the
        // bottom the larger.
        float top = list->getRestingY(), bottom = list->getBottomY(), row = list->getRowHeight();
        ASSERT_GT(bottom - top, 2 * row) << "a list longer than its view";
        // A page keeps one row of the old view in sight, yet moves at least one row: a view of 500
        // with rows of 100 gives 400, a view of 150 gives 100 instead of 50.
        float page = std::max(row, list->getVisibleSize().height - row);
        auto y = [list] { return list->getContentLayer()->getPositionY(); };
        // The cases form one sequence, each key starting where the last one left the list, so
        // their order matters. The repeated up and pageup check that the top holds.
        struct Case {
            const char* key;
            float expected;  // content y after it, from the top
        } cases[] = {
            {"wheeldown", row}, {"down", 2 * row},  {"wheelup", row}, {"up", 0},
            {"up", 0},          {"pagedown", page}, {"pageup", 0},    {"pageup", 0},
        };
        for (const Case& c : cases) {
            ASSERT_TRUE(harness->pressKey(c.key));
            // If the list can scroll by 250 and a page is 400, the end at 250 is expected. No time
            // passes after the key, so the move has to be immediate.
            EXPECT_FLOAT_EQ(y() - top, std::min(c.expected, bottom - top)) << c.key;
        }
        // Enough pages to run into the end, where the list must stop exactly and stay on a further
        // notch.
        for (int i = 0; i < 40; ++i) harness->pressKey("pagedown");
        EXPECT_FLOAT_EQ(y(), bottom);
        harness->pressKey("wheeldown");
        EXPECT_FLOAT_EQ(y(), bottom);
    }
}

}  // namespace
