/*
 * Opens the chapter screen on prepared records, drives it by taps and simulated time, and checks
 * what it unlocks, which page it shows and what it stores. The page index under kChapterIndexKey
 * is shared with the screen: a test that needs a given page writes it first, and the screen opens
 * there. Chapters take pages 0 to 6 and one more page follows. Progress goes in through the record
 * classes before the screen is made and is read back through them afterwards, so the checks cover
 * the stored result as well as the picture.
 */
#include <string>

#include "MenusFixture.h"
#include "base/SettingsStore.h"
#include "base/controls/DlgModal.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/PagesControl.h"
#include "records/DiamondStore.h"
#include "records/MarathonMissions.h"
#include "records/PellinGameCenter.h"
#include "records/PuzzlesBonusData.h"
#include "records/PuzzlesData.h"
#include "scene/SceneMain.h"
#include "scene/classic/SceneChapters.h"
#include "scene/classic/ScenePuzzlesLevels.h"
#include "scene/shop/SceneShop.h"

namespace {

class ChaptersTest : public gvtest::MenusTest {
  protected:
    // Each call makes a new screen, so a test that changes the records opens the screen again to
    // see the change.
    SceneChapters* openChapters() { return open(SceneChapters::create()); }
    static gv::SettingsStore& store() { return gv::SettingsStore::shared(); }
    // Taps the middle of the page shown.
    void tapPage(SceneChapters* screen) {
        // The tap goes to whichever page is current, so the page to try must be set beforehand.
        // The single step after it is all the reset test waits before it looks for the dialog.
        harness->tapNode(screen->getPages()->getPageItem(screen->getPages()->getCurrentPage()));
        harness->step();
    }
    // The search starts at the chapter's own page because the locks of all chapters share one tag.
    bool hasLock(SceneChapters* screen, int chapter) {
        return harness->findByTag(SceneChapters::kLockTag, screen->getPages()->getPageItem(chapter)) !=
               nullptr;
    }
};

TEST_F(ChaptersTest, TheFirstVisitUnlocksTheFirstChapterAndTheRestStayLocked) {
    // Chapter 0 must start out locked, or the checks after the visit would pass without any
    // unlocking.
    ASSERT_TRUE(SceneChapters::chapterIsLocked(0));
    SceneChapters* screen = openChapters();
    EXPECT_FALSE(SceneChapters::chapterIsLocked(0));
    EXPECT_EQ(effectCount("unlock.mp3"), 1);
    EXPECT_TRUE(screen->getPages()->getPageItem(0)->isEnabled());
    // The lock node is taken away only once it has fallen, so its absence is checked after this
    // wait.
    harness->advance(2);
    EXPECT_FALSE(hasLock(screen, 0)) << "the lock fell and was removed";
    for (int chapter = 1; chapter < 7; ++chapter) {
        EXPECT_TRUE(hasLock(screen, chapter)) << chapter;
        EXPECT_FALSE(screen->getPages()->getPageItem(chapter)->isEnabled()) << chapter;
    }
    EXPECT_EQ(screen->getPages()->getPageCount(), 8);

    openChapters();  // a second visit has nothing to unlock
    // The count runs on from the first visit, so a second unlock would make it 2.
    EXPECT_EQ(effectCount("unlock.mp3"), 1);
}

// Returning on a completed chapter's page scrolls to the next and unlocks it; on another page
// nothing unlocks.
TEST_F(ChaptersTest, ReturningOnACompletedChapterOpensTheNext) {
    // Chapters 0 to 2 completed leave chapter 3 as the next to open. From page 2 the screen moves
    // on to 3 and unlocks it; page 1 is completed too, but the chapter after it is already done,
    // so the screen stays on 1.
    completeChapter(0);
    completeChapter(1);
    completeChapter(2);
    struct Case {
        int storedPage;
        bool unlocks;
    } cases[] = {{1, false}, {2, true}};
    // The order of the cases matters: records outlive the restart inside the loop, so the case
    // that unlocks chapter 3 has to come last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedPage);
        store().setIntegerForKey(SceneChapters::kChapterIndexKey, c.storedPage);
        // The old harness is let go before start sets up the next. The completed chapters and the
        // page stored just above are still there for the new screen.
        harness.reset();
        start(gv::Size(720, 1280));
        SceneChapters* screen = openChapters();
        harness->advance(3);
        EXPECT_EQ(SceneChapters::chapterIsLocked(3), !c.unlocks);
        EXPECT_EQ(screen->getPages()->getCurrentPage(), c.unlocks ? 3 : c.storedPage);
        // The page it came to is remembered, as a swipe's is.
        EXPECT_EQ(store().getIntegerForKey(SceneChapters::kChapterIndexKey, -1),
                  c.unlocks ? 3 : c.storedPage);
        EXPECT_EQ(hasLock(screen, 3), !c.unlocks);
        EXPECT_EQ(effectCount("unlock.mp3"), c.unlocks ? 1 : 0);
    }
}

TEST_F(ChaptersTest, ALockedPageDoesNothingAndAnOpenOneLeadsToItsLevels) {
    // A locked chapter can still be the page shown: the stored index decides the page, not the
    // lock.
    store().setIntegerForKey(SceneChapters::kChapterIndexKey, 4);
    SceneChapters* screen = openChapters();
    ASSERT_EQ(screen->getPages()->getCurrentPage(), 4);
    tapPage(screen);
    settle();
    EXPECT_EQ(running(), screen);
    EXPECT_EQ(harness->find<DlgModal>(running()), nullptr);

    // Nothing in the test unlocks chapter 0; opening the screen on fresh data did, which is why
    // this tap leads on.
    screen->getPages()->setCurrentPage(0);
    tapPage(screen);
    settle();
    auto* levels = runningAs<ScenePuzzlesLevels>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getChapter(), 0);
}

TEST_F(ChaptersTest, AStoredPageOutsideTheRangeIsClamped) {
    // With eight pages the highest index is 7, so 99 becomes 7 and -3 becomes 0. The first element
    // spells out std::pair because the list's type can't be deduced from bare braces.
    for (auto [stored, shown] : {std::pair{-3, 0}, {99, 7}}) {
        store().setIntegerForKey(SceneChapters::kChapterIndexKey, stored);
        EXPECT_EQ(openChapters()->getPages()->getCurrentPage(), shown) << stored;
    }
}

// The reset page asks first. Cancel keeps everything; OK clears every kind of progress but the
// lifetime totals, stores page 0 and shows the main menu.
TEST_F(ChaptersTest, TheResetPageAsksThenResetsAllButTheLifetimeTotals) {
    completeChapter(0, 2, 90);
    PuzzlesBonusData::create(0)->passPuzzle(0, 50);
    MarathonMissions* missions = MarathonMissions::create();
    missions->completeTask(0);
    SceneShop::diamondChange(25);
    SceneShop::upgradeItem(1);
    PellinGameCenter::sharedInstance()->reportAchievement(3, 100);
    int lifetimeCount = PuzzlesData::totalCompleteCount();
    int lifetimeTime = PuzzlesData::totalGameTime();
    // With a total of zero, the comparison at the end couldn't tell a kept total from a cleared
    // one.
    ASSERT_GT(lifetimeCount, 0);

    // Cancel has to go first: it leaves the progress in place for the OK round, which wipes it.
    for (int button : {DlgModal::kButtonCancel, DlgModal::kButtonOk}) {
        SCOPED_TRACE(button);
        store().setIntegerForKey(SceneChapters::kChapterIndexKey, SceneChapters::kResetPage);
        SceneChapters* screen = openChapters();
        ASSERT_EQ(screen->getPages()->getCurrentPage(), SceneChapters::kResetPage);
        tapPage(screen);
        auto* dialog = harness->find<DlgModal>(running());
        ASSERT_NE(dialog, nullptr);
        harness->advance(0.6);
        harness->tapNode(button == DlgModal::kButtonOk ? dialog->getOkItem() : dialog->getCancelItem());
        settle();
        if (button == DlgModal::kButtonCancel) {
            EXPECT_EQ(running(), screen);
            EXPECT_TRUE(PuzzlesData::create(0)->isCompleted());
            EXPECT_GT(SceneShop::diamondCount(), 0);
            EXPECT_TRUE(MarathonMissions::create()->isCompleted(0));
            EXPECT_EQ(SceneShop::itemLevel(1), 1);
            EXPECT_EQ(PellinGameCenter::sharedInstance()->getAchievementCompletedCount(), 1);
            continue;
        }
        EXPECT_NE(runningAs<SceneMain>(), nullptr);
        // The fallback of -1 tells a stored 0 from a key that was merely erased.
        EXPECT_EQ(store().getIntegerForKey(SceneChapters::kChapterIndexKey, -1), 0);
        EXPECT_FALSE(PuzzlesData::create(0)->isCompleted());
        EXPECT_EQ(PuzzlesData::create(0)->getStarCount(), 0);
        EXPECT_EQ(PuzzlesBonusData::create(0)->getCompletedCount(), 0);
        EXPECT_FALSE(MarathonMissions::create()->isCompleted(0));
        EXPECT_EQ(SceneShop::diamondCount(), 0);
        EXPECT_EQ(SceneShop::itemLevel(1), 0);
        EXPECT_EQ(PellinGameCenter::sharedInstance()->getAchievementCompletedCount(), 0);
        EXPECT_EQ(PuzzlesData::totalCompleteCount(), lifetimeCount);
        EXPECT_EQ(PuzzlesData::totalGameTime(), lifetimeTime);
    }
}

TEST_F(ChaptersTest, TheStarPanelCountsEveryChapter) {
    int levels = 0;
    // The level counts come from the records, so the expected total follows the puzzle data. Each
    // level is worth up to 3 stars.
    for (int c = 0; c < 7; ++c) levels += PuzzlesData::create(c)->getLevelCount();
    SceneChapters* screen = openChapters();
    auto* label = dynamic_cast<LabelShadow*>(harness->findByTag(SceneChapters::kStarLabelTag, screen));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "0/" + std::to_string(levels * 3));

    PuzzlesData::create(0)->passPuzzle(0, 40, 2, 60);
    screen = openChapters();
    // The label is looked up again because the earlier pointer belongs to the earlier screen. One
    // level passed with 2 stars turns "0/" into "2/" over the same total.
    label = dynamic_cast<LabelShadow*>(harness->findByTag(SceneChapters::kStarLabelTag, screen));
    EXPECT_EQ(label->getString(), "2/" + std::to_string(levels * 3));
}

}  // namespace
