/*
 * Plays one long session through the real screens by simulated taps and drags: buying a bonus
 * chapter, winning its first level, then starting a marathon, leaving it and resuming. Each stage
 * depends on what the one before left behind, such as the diamond balance, the purchased chapter
 * or the saved run, so the order can't be changed. Scenes are looked up again after each
 * transition, and simulated time has to be advanced before the next check can see a result.
 */
#include <gtest/gtest.h>

#include "TimedFixture.h"
#include "base/controls/DlgModal.h"
#include "base/controls/PagesControl.h"
#include "nodes/MenuItem.h"
#include "records/BonusChapterProducts.h"
#include "scene/ScreenRouter.h"
#include "scene/bonus/SceneChaptersBonus.h"
#include "scene/bonus/SceneGameplayBonus.h"
#include "scene/bonus/SceneLevelsBonus.h"
#include "scene/marathon/SceneGameplayMarathon.h"
#include "scene/marathon/SceneMarathonStart.h"
#include "scene/shop/SceneShop.h"

namespace {

class TimedJourneyTest : public timedtest::TimedTest {
  protected:
    // Drags the pages one page to the left.
    void swipeLeft(PagesControl* pages) {
        // The drag runs at half height from 90% to 10% of the page's width, converted to world
        // space because the harness works in screen-wide points.
        PageItem* item = pages->getPageItem(pages->getCurrentPage());
        gv::Size size = item->getContentSize();
        gv::Point from = item->convertToWorldSpace(gv::Point(size.width * 0.9f, size.height / 2));
        gv::Point to = item->convertToWorldSpace(gv::Point(size.width * 0.1f, size.height / 2));
        harness->drag(from, to, 0.3);
        harness->advance(1);
    }
    // The point is in the current page's own coordinates, so the same offset works whichever page
    // is showing.
    void tapPageAt(PagesControl* pages, const gv::Point& inPage) {
        harness->tap(pages->getPageItem(pages->getCurrentPage())->convertToWorldSpace(inPage));
    }
    void tapPageCentre(PagesControl* pages) {
        PageItem* item = pages->getPageItem(pages->getCurrentPage());
        tapPageAt(pages, gv::Point(item->getContentSize().width / 2, item->getContentSize().height / 2));
    }
    // ASSERT macros can't be used in a function that returns a value, so a wrong scene is recorded
    // as a failure and comes back as null; the caller needs its own ASSERT to stop.
    template <class T>
    T* arrive() {
        harness->advance(1.5);
        T* scene = running<T>();
        EXPECT_NE(scene, nullptr);
        return scene;
    }
};

TEST_F(TimedJourneyTest, BuyAChapterWinALevelThenRunAMarathonLeaveAndResume) {
    start(gv::Size(360, 640));
    SceneShop::diamondChange(30);
    harness->run(ScreenRouter::bonusChapters());

    // Buy chapter 1 by swiping to it and tapping it.
    auto* chapters = running<SceneChaptersBonus>();
    swipeLeft(chapters->getPages());
    ASSERT_EQ(chapters->getPages()->getCurrentPage(), 1);
    tapPageCentre(chapters->getPages());
    harness->advance(0.6);
    auto* ask = harness->find<DlgModal>();
    ASSERT_NE(ask, nullptr);
    harness->tapNode(ask->getOkItem());
    harness->step();
    EXPECT_TRUE(BonusChapterProducts::isPurchased(1));
    // The purchase uses up the whole balance, so the later count of 1 can only be the level's
    // prize.
    EXPECT_EQ(SceneShop::diamondCount(), 0);
    chapters = arrive<SceneChaptersBonus>();
    ASSERT_NE(chapters, nullptr);
    ASSERT_EQ(chapters->getPages()->getCurrentPage(), 1) << "the page swiped to is kept";
    tapPageCentre(chapters->getPages());

    // Its first level, won by taps.
    auto* levels = arrive<SceneLevelsBonus>();
    ASSERT_NE(levels, nullptr);
    tapPageAt(levels->getPages(), levels->slotCentre(0));
    auto* bonus = arrive<SceneGameplayBonus>();
    ASSERT_NE(bonus, nullptr);
    untilPlaying(bonus);
    // The list is taken once, before any move, so a cell may have been filled by the game by the
    // time its turn comes.
    for (int index : blanksOf(bonus)) {
        if (bonus->getPlaySudoku()->getData()[index / 9][index % 9] != 0) continue;  // autofilled
        play(bonus, index);
        harness->advance(0.5);
    }
    harness->advance(3);
    ASSERT_NE(bonus->getCover(), nullptr);
    EXPECT_EQ(bonus->getPrize(), 1);
    EXPECT_EQ(SceneShop::diamondCount(), 1);
    EXPECT_TRUE(PuzzlesBonusData::create(1)->isCompleted(0));
    EXPECT_FALSE(bonus->isGameOver());

    // The marathon: its first puzzle finished by taps.
    ScreenRouter::go(ScreenRouter::marathon());
    auto* startScreen = arrive<SceneMarathonStart>();
    ASSERT_NE(startScreen, nullptr);
    harness->tapNode(startScreen->getPlayItem());
    auto* run = arrive<SceneGameplayMarathon>();
    ASSERT_NE(run, nullptr);
    untilPlaying(run);
    std::vector<int> open = blanksOf(run);
    for (int i = 0; i < 10; ++i) {
        play(run, open[static_cast<size_t>(i)]);
        harness->advance(0.6);
    }
    // Waits at most 120 frames for the tenth move to finish.
    for (int i = 0; i < 120 && run->getMovesFinished() < 10; ++i) harness->step();
    EXPECT_EQ(run->getRun().chain.fillCount, 10);
    harness->advance(1.5);
    EXPECT_EQ(run->getRun().streak, 1);
    // The next puzzle starts paused, so taps must wait for it.
    untilPlaying(run);
    play(run, blanksOf(run)[0]);
    harness->advance(1);
    int score = run->getRun().score;

    // Leave through the pause menu's home button, come back and resume.
    run->onMenu(nullptr);
    harness->advance(0.5);
    gv::MenuItem* home = nullptr;
    // Picks the item in the left half of the panel.
    for (gv::MenuItem* item : harness->findAll<gv::MenuItem>(run->getBottomPanel()))
        if (item->getPositionX() < run->getBottomPanel()->getContentSize().width / 2) home = item;
    ASSERT_NE(home, nullptr);
    harness->tapNode(home);
    harness->advance(1.5);
    EXPECT_EQ(running<SceneGameplayMarathon>(), nullptr);
    EXPECT_TRUE(SceneGameplayMarathon::hasOldGameScene());
    ScreenRouter::go(ScreenRouter::marathon());
    startScreen = arrive<SceneMarathonStart>();
    ASSERT_NE(startScreen->getReplayItem(), nullptr);
    harness->tapNode(startScreen->getPlayItem());
    auto* resumed = arrive<SceneGameplayMarathon>();
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->getRun().streak, 1);
    // The chain spans puzzles, 10 fills in the first plus 1 in the second, while getDigitsPlaced
    // counts just the second's 1.
    EXPECT_EQ(resumed->getRun().chain.fillCount, 11);
    EXPECT_EQ(resumed->getRun().score, score);
    EXPECT_EQ(resumed->getDigitsPlaced(), 1);
    EXPECT_FALSE(resumed->isPaused());
}

}  // namespace
