/*
 * Plays through the game as a user would, from the launch screen to a solved level and back to the
 * main menu. Buttons are found by selectors on the running scene and tapped at their middle, while
 * the board is filled by tapping a digit and then a cell. Each tap that changes the screen is
 * followed by settle, since the next selector searches whatever scene is running at that moment.
 * The records are used to prepare the chapter and, at the end, to compare with what the levels
 * screen shows.
 */
#include <string>

#include "MenusFixture.h"
#include "NodeDump.h"
#include "NodeSelector.h"
#include "model/Sudoku.h"
#include "nodes/LabelTTF.h"
#include "records/PuzzlesData.h"
#include "scene/SceneMain.h"
#include "scene/ScreenRouter.h"
#include "scene/classic/SceneChapters.h"
#include "scene/classic/ScenePuzzlesLevels.h"
#include "scene/gameplay/GameplayScene.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "services/TimeUtility.h"

namespace {

class JourneyTest : public gvtest::MenusTest {
  protected:
    // Taps the middle of the first shown node the selector names, as a player (or a script) would;
    // false when nothing shown matches or it takes no touch.
    bool tapShown(const std::string& selector) {
        // A selector that cannot be parsed gives no node, so a misspelt one also ends in false.
        std::optional<NodeSelector> s = NodeSelector::parse(selector, nullptr);
        const gv::Node* node = s ? s->find(gv::Director::sharedDirector()->getRunningScene()) : nullptr;
        if (!node || !nodeTouchable(node)) return false;
        gv::Rect box = nodeBox(node);
        harness->tap(gv::Point(box.getMidX(), box.getMidY()));
        return true;
    }
    void play(GameplayScene* s, int row, int column) {
        DigitalsPanel* p = s->getDigitalsPanel();
        // The digit comes from the answer board, so each move is correct and the level ends
        // solved.
        int digit = s->getAnswerSudoku()->getData()[row][column];
        // The digit is tapped before the cell, because the cell tap puts in the digit chosen last.
        // The column centre is shifted by the position of the digits layer, then turned into the
        // world points the harness taps in.
        harness->tap(p->convertToWorldSpace(gv::Point(
            p->digitsLayer()->getPositionX() + p->columnCenter(digit), p->getContentSize().height / 4)));
        GridPanel* g = s->getGridPanel();
        harness->tap(g->convertToWorldSpace(g->cellCenter(row, column)));
    }
};

// From a plain launch to a solved level and back, every step by a tap on what the player sees.
TEST_F(JourneyTest, LaunchPlayALevelAndComeBack) {
    PuzzlesData* chapter = PuzzlesData::create(0);
    chapter->unlock();
    // Solving level 0 also opens level 1, the one played below.
    chapter->passPuzzle(0, 40, 3, 50);  // the guided first level was played before
    harness->run(ScreenRouter::firstAtLaunch());
    ASSERT_NE(runningAs<SceneMain>(), nullptr);
    harness->advance(1.5);

    ASSERT_TRUE(tapShown("class=SimpleMenuItemSprite image=classic_plus.png"));
    settle();
    ASSERT_NE(runningAs<SceneChapters>(), nullptr);
    ASSERT_TRUE(tapShown("class=PageItem image=chapter_rect.png"));
    settle();
    ASSERT_NE(runningAs<ScenePuzzlesLevels>(), nullptr);
    // Tags count from 0, so tag 1 is the second level, as getLevel confirms below.
    ASSERT_TRUE(tapShown("class=SimpleMenuItemSprite tag=1 image=levels_panel.png"));
    settle();

    auto* game = runningAs<GameplayScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getChapter(), 0);
    EXPECT_EQ(game->getLevel(), 1);
    // Play starts paused, and taps on the board wait until that ends. The limit of 600 frames
    // turns a game that never starts into a failed check instead of an endless loop.
    for (int i = 0; i < 600 && game->isPaused(); ++i) harness->step();
    ASSERT_FALSE(game->isPaused());
    harness->advance(5);  // some time on the clock
    for (int cell = 0; cell < 81; ++cell) {
        int row = cell / 9, column = cell % 9;
        // Cells that already hold a digit are skipped. Cell 40, for example, is row 4, column 4.
        if (game->getPlaySudoku()->getData()[row][column] != 0) continue;
        play(game, row, column);
        harness->advance(0.25);
    }
    harness->advance(5);
    ASSERT_NE(game->getCover(), nullptr) << "the result is up";
    // Read now, while the game screen is still running; the levels button below replaces it.
    int stars = game->getStars();
    // The result's panels slide in once its stars have been counted.
    NodeSelector levelsButton = *NodeSelector::parse("class=SimpleMenuItemSprite image=levels.png", nullptr);
    // Steps until the button can be found, for at most 900 frames; if it has not come by then, the
    // tap below fails the test.
    for (int i = 0; i < 900 && !levelsButton.find(harness->root()); ++i) harness->step();
    ASSERT_TRUE(tapShown("class=SimpleMenuItemSprite image=levels.png"));
    settle();

    auto* levels = runningAs<ScenePuzzlesLevels>();
    ASSERT_NE(levels, nullptr);
    // At least the five seconds let pass before the first move must be in the recorded time.
    int best = PuzzlesData::create(0)->getShortestTime(1);
    EXPECT_GE(best, 5);
    // The picture's name carries the star count, so three stars look for star3.png on the button
    // of level 1.
    NodeSelector starsShown = *NodeSelector::parse("image=star" + std::to_string(stars) + ".png", nullptr);
    EXPECT_NE(starsShown.find(levels->levelItem(1)), nullptr);
    auto* time =
        dynamic_cast<gv::LabelTTF*>(harness->findByTag(ScenePuzzlesLevels::kTimeTag, levels->levelItem(1)));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->getString(), TimeUtility::timeFormated(best));

    ASSERT_TRUE(tapShown("class=SimpleMenuItemSprite image=back.png"));
    settle();
    ASSERT_NE(runningAs<SceneChapters>(), nullptr);
    ASSERT_TRUE(tapShown("class=SimpleMenuItemSprite image=back.png"));
    settle();
    EXPECT_NE(runningAs<SceneMain>(), nullptr);
}

}  // namespace
