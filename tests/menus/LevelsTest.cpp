/*
 * Checks a chapter's level screen: how its grid is laid out, what each button shows for the state
 * of its level, and where taps and keys lead. Puzzle records and the saved game's settings are the
 * shared state; tests write them, open the screen and compare its nodes or the scene then running.
 * Levels and chapters count from 0 in code and from 1 in what the player reads. Taps that change
 * the scene are followed by settle before the running scene is examined.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "MenusFixture.h"
#include "base/SettingsStore.h"
#include "base/controls/DlgModal.h"
#include "base/controls/LayerClip.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelTTF.h"
#include "nodes/MenuItem.h"
#include "records/PuzzlesData.h"
#include "scene/classic/SceneChapterStatistics.h"
#include "scene/classic/SceneChapters.h"
#include "scene/classic/ScenePuzzlesLevels.h"
#include "scene/gameplay/GameplayScene.h"
#include "scene/gameplay/SceneHelp.h"

namespace {

// A chapter of 30 open levels, to see how the grid fills its last row.
class ThirtyLevels : public ScenePuzzlesLevels {
  public:
    // The count comes through a virtual method, so the grid can be tried at a size no stored
    // chapter needs to have. 30 is 7 x 4 + 2, which leaves a last row of two.
    int levelCount() const override { return 30; }
    int levelFlag(int) const override { return -1; }
    int bestTime(int) const override { return 0; }
};

// Finds buttons through levelItem and their parts by tag, so the tests don't depend on the order
// of child nodes.
class LevelsTest : public gvtest::MenusTest {
  protected:
    ScenePuzzlesLevels* openLevels(int chapter) { return open(ScenePuzzlesLevels::create(chapter)); }
    // The buttons' rows from the top: how many buttons each holds.
    std::vector<int> rowsOf(ScenePuzzlesLevels* screen) {
        // Keyed by height with the greatest first, because y grows upwards and the top row should
        // lead. Heights are rounded so that tiny float differences don't split a row. Ten buttons
        // in rows of four come out as 4, 4, 2.
        std::map<float, int, std::greater<float>> rows;
        for (int level = 0; level < screen->levelCount(); ++level)
            ++rows[std::round(screen->levelItem(level)->getPositionY())];
        std::vector<int> out;
        for (auto& [y, n] : rows) out.push_back(n);
        return out;
    }
    // Every button uses the same tags for its parts, so the search is confined to one button. The
    // result is null where the level shows no such part.
    gv::Node* onLevel(ScenePuzzlesLevels* screen, int level, int tag) {
        return harness->findByTag(tag, screen->levelItem(level));
    }
};

TEST_F(LevelsTest, TheGridHoldsFourToARowCentredUnderTheTitle) {
    auto* thirty = open(gv::createObject<ThirtyLevels>(0));
    EXPECT_EQ(rowsOf(thirty), (std::vector<int>{4, 4, 4, 4, 4, 4, 4, 2}));
    // The four columns sit symmetrically about the middle of the layer.
    float middle = thirty->getContentLayer()->getContentSize().width / 2;
    // Two columns are mirror images about the middle when their positions add up to twice the
    // middle. With a middle of 360, columns at 120 and 600 give 720. The outer pair is checked
    // here and the inner pair next.
    EXPECT_NEAR(thirty->levelItem(0)->getPositionX() + thirty->levelItem(3)->getPositionX(), 2 * middle,
                0.01);
    EXPECT_NEAR(thirty->levelItem(1)->getPositionX() + thirty->levelItem(2)->getPositionX(), 2 * middle,
                0.01);

    ScenePuzzlesLevels* chapter = openLevels(0);
    EXPECT_EQ(rowsOf(chapter), (std::vector<int>{4, 4, 2}));
    gv::Node* title = harness->findByTag(ScenePuzzlesLevels::kTitleTag, chapter);
    // Both rectangles are in world coordinates, since the button and the title may have different
    // parents. The top edge of the first row must stay below the title's lower edge.
    EXPECT_LT(harness->worldRect(chapter->levelItem(0)).getMaxY(), harness->worldRect(title).getMinY());
}

// What each level's button shows, by its state.
TEST_F(LevelsTest, EachLevelShowsItsNumberBestTimeAndStars) {
    PuzzlesData* data = PuzzlesData::create(1);
    // Chapter 1 is opened by hand before its levels are passed. The passes then run in level
    // order, and the last one, on level 2, opens level 3 while level 4 stays locked.
    data->unlock();
    data->passPuzzle(0, 40, 0, 75);                    // solved without a star
    data->passPuzzle(1, 40, 3, LevelRecord::kNoTime);  // solved, no best time kept
    data->passPuzzle(2, 40, 2, 3725);                  // over an hour
    // Times under an hour show minutes and seconds, so 75 reads 01:15. Longer ones gain an hours
    // field: 3725 is 3600 + 2 x 60 + 5 and reads 01:02:05.
    struct Case {
        int level;
        const char* picture;
        const char* stars;  // "" for none
        const char* time;   // "" for none
        bool enabled;
    } cases[] = {
        {0, "levels_panel.png", "star0.png", "01:15", true},
        {1, "levels_panel.png", "star3.png", "", true},
        {2, "levels_panel.png", "star2.png", "01:02:05", true},
        {3, "levels_panel.png", "", "", true},  // opened by the solve before it
        {4, "lock.png", "", "", false},
    };
    ScenePuzzlesLevels* screen = openLevels(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        auto* item = dynamic_cast<gv::MenuItem*>(screen->levelItem(c.level));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(imageOf(item), c.picture);
        EXPECT_EQ(item->isEnabled(), c.enabled);
        // A level solved without a star still has a stars picture, star0.png, while an unsolved
        // one has no stars node at all. The missing node is read as "" to match the table.
        gv::Node* stars = onLevel(screen, c.level, ScenePuzzlesLevels::kStarsTag);
        EXPECT_EQ(stars ? imageOf(stars) : "", c.stars);
        auto* time = dynamic_cast<gv::LabelTTF*>(onLevel(screen, c.level, ScenePuzzlesLevels::kTimeTag));
        EXPECT_EQ(time ? time->getString() : "", c.time);
        auto* number =
            dynamic_cast<gv::LabelAtlas*>(onLevel(screen, c.level, ScenePuzzlesLevels::kNumberTag));
        // Level 0 shows "1". A locked level has no number, only the lock picture.
        EXPECT_EQ(number ? number->getString() : "", c.enabled ? std::to_string(c.level + 1) : "");
    }
}

// Chapter 0's first level is always the guided game; every other level is its classic game.
TEST_F(LevelsTest, TheFirstLevelOpensTheGuidedGameEvenWhenSolved) {
    // With both chapters completed every level tried is open, and the guided level is one already
    // solved.
    completeChapter(0);
    completeChapter(1);
    struct Case {
        int chapter, level;
        bool guided;
    } cases[] = {{0, 0, true}, {0, 1, false}, {1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter * 10 + c.level);
        ScenePuzzlesLevels* screen = openLevels(c.chapter);
        // Sounds from opening the screen or from earlier cases would add to the count, so it
        // starts again just before the tap.
        harness->audio().clear();
        harness->tapNode(screen->levelItem(c.level));
        EXPECT_EQ(effectCount("button.mp3"), 1);
        settle();
        if (c.guided) {
            EXPECT_NE(runningAs<SceneHelp>(), nullptr);
            continue;
        }
        auto* game = runningAs<GameplayScene>();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getChapter(), c.chapter);
        EXPECT_EQ(game->getLevel(), c.level);
    }
}

// A new classic game replaces the saved one, so with a game saved the level asks first; Cancel
// stays, OK opens the level. The guided first game saves nothing and opens at once.
TEST_F(LevelsTest, ALevelAsksFirstWhileAClassicGameIsSaved) {
    completeChapter(0);
    completeChapter(1);
    // Case 1, 1 is the saved game's own level, and it asks like the others: tapping a level starts
    // it anew instead of resuming it.
    struct Case {
        int chapter, level;
        bool asks;
    } cases[] = {{1, 3, true}, {0, 4, true}, {1, 1, true}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter * 10 + c.level);
        // Each button gets a new screen and the saved game is written again, so neither round
        // depends on how the one before it ended.
        for (int button : {DlgModal::kButtonCancel, DlgModal::kButtonOk}) {
            ScenePuzzlesLevels* screen = openLevels(c.chapter);
            // Game 2-2 saved (the game an OK opened before has replaced it on leaving).
            gv::SettingsStore::shared().setBoolForKey(GameplayScene::kOldGameKey, true);
            // Indices 1 and 1 are what the dialog calls 2-2. They are written after the screen
            // opens, so the question must rest on the store as it is at the tap.
            gv::SettingsStore::shared().setIntegerForKey("mChapter", 1);
            gv::SettingsStore::shared().setIntegerForKey("mLevel", 1);
            harness->tapNode(screen->levelItem(c.level));
            auto* dlg = harness->find<DlgModal>(screen);
            if (!c.asks) {
                EXPECT_EQ(dlg, nullptr);
                settle();
                EXPECT_NE(runningAs<SceneHelp>(), nullptr);
                // Without a dialog there is no second button to try.
                break;
            }
            ASSERT_NE(dlg, nullptr);
            EXPECT_NE(harness->findLabel("Start this level? Your game in 2-2 will be lost.", dlg), nullptr);
            harness->advance(0.6);
            harness->tapNode(button == DlgModal::kButtonOk ? dlg->getOkItem() : dlg->getCancelItem());
            settle();
            if (button == DlgModal::kButtonCancel) {
                EXPECT_EQ(running(), screen);
                // Cancel must leave the saved game resumable as well as staying on the screen.
                EXPECT_TRUE(GameplayScene::hasOldGameScene());
                continue;
            }
            auto* game = runningAs<GameplayScene>();
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(game->getChapter(), c.chapter);
            EXPECT_EQ(game->getLevel(), c.level);
        }
    }
}

TEST_F(LevelsTest, TheResumeButtonIsOfferedOnlyOnTheSavedGamesChapter) {
    gv::SettingsStore::shared().setBoolForKey(GameplayScene::kOldGameKey, true);
    gv::SettingsStore::shared().setIntegerForKey("mChapter", 2);
    struct Case {
        int chapter;
        bool resume;
    } cases[] = {{2, true}, {1, false}, {0, false}};
    for (const Case& c : cases) {
        ScenePuzzlesLevels* screen = openLevels(c.chapter);
        // The statistics button is there on every chapter, which shows that a missing resume
        // button is not just a missing row of buttons.
        EXPECT_NE(harness->findByTag(ScenePuzzlesLevels::kStatisticsTag, screen), nullptr);
        EXPECT_EQ(harness->findByTag(ScenePuzzlesLevels::kResumeTag, screen) != nullptr, c.resume)
            << c.chapter;
    }
    // The stored chapter is still 2, so the flag alone takes the button away.
    gv::SettingsStore::shared().setBoolForKey(GameplayScene::kOldGameKey, false);
    EXPECT_EQ(harness->findByTag(ScenePuzzlesLevels::kResumeTag, openLevels(2)), nullptr);
}

TEST_F(LevelsTest, StatisticsAndBackLeadOnAndBack) {
    ScenePuzzlesLevels* screen = openLevels(3);
    harness->tapNode(harness->findByTag(ScenePuzzlesLevels::kStatisticsTag, screen));
    settle();
    auto* stats = runningAs<SceneChapterStatistics>();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->getChapter(), 3);
    harness->tapNode(stats->getBackItem());
    settle();
    ASSERT_NE(runningAs<ScenePuzzlesLevels>(), nullptr);
    // The chapter survives the round trip: 3 goes to the statistics and 3 comes back, not the
    // first chapter.
    EXPECT_EQ(runningAs<ScenePuzzlesLevels>()->getChapter(), 3);
    harness->audio().clear();
    harness->tapNode(runningAs<ScenePuzzlesLevels>()->getBackItem());
    EXPECT_EQ(effectCount("back.mp3"), 1);
    settle();
    EXPECT_NE(runningAs<SceneChapters>(), nullptr);
}

}  // namespace

namespace {

// A level tile taken by the keyboard's focus wears an accent frame, so it never looks like a
// locked (grey) tile; the frame goes with the focus.
TEST_F(LevelsTest, TheKeyboardFocusFramesItsTileInTheAccent) {
    completeChapter(0);
    completeChapter(1);
    ScenePuzzlesLevels* screen = openLevels(1);
    harness->advance(1);
    gv::Node* tile = screen->levelItem(0);
    ASSERT_NE(tile, nullptr);
    gv::Rect r = harness->worldRect(tile);
    // The point lies 1.5 outside the tile's left edge at half its height, where the tile's own
    // picture doesn't reach but a frame around it does.
    gv::Point left(r.getMinX() - 1.5f, r.getMidY());
    // Accepts a range of strong orange, not one exact colour. Something like (230, 100, 20)
    // passes; a mid grey of (120, 120, 120) fails on red, and white fails on green.
    auto isAccent = [](gv::Color4B c) { return c.r > 200 && c.g > 60 && c.g < 130 && c.b < 40; };
    // The spot must be free of the accent before the focus arrives, or finding it there later
    // would prove nothing.
    EXPECT_FALSE(isAccent(harness->pixelAt(left)));
    // Down from the back button's row reaches the top-left tile.
    for (int i = 0; i < 8 && screen->keyFocus().focused() != tile; ++i) harness->pressKey("down");
    // The loop gives up after 8 presses, so this stops the test if the focus never got to the
    // tile.
    ASSERT_EQ(screen->keyFocus().focused(), tile);
    harness->step();
    EXPECT_TRUE(isAccent(harness->pixelAt(left))) << "the frame left of the tile";
    // Moving right takes the focus away from the side being sampled, so a neighbour's frame can't
    // be mistaken for this tile's.
    harness->pressKey("right");
    harness->step();
    EXPECT_FALSE(isAccent(harness->pixelAt(left))) << "gone with the focus";
}

}  // namespace
