/*
 * Drives the timed bonus screens through the test harness, from play and its result to the chapter
 * and level pages and the router requests that open them. BonusScreensTest runs a scene on a
 * puzzle with chosen blanks, which makes its time limits predictable, and moves the countdown with
 * spend instead of waiting. BonusSelectionTest taps pages and then checks which scene is running,
 * since a tap takes effect only after some frames have been advanced. Purchases, diamonds and
 * records outlive harness.reset() within a test, so a later round of a loop starts from what the
 * earlier one stored.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TimedFixture.h"
#include "base/SettingsStore.h"
#include "base/controls/DlgModal.h"
#include "base/controls/DlgTip.h"
#include "base/controls/PagesControl.h"
#include "base/controls/QuarterTimer.h"
#include "base/controls/SimpleLayerCover.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelTTF.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "records/BonusChapterProducts.h"
#include "scene/ScreenRouter.h"
#include "scene/bonus/SceneChaptersBonus.h"
#include "scene/bonus/SceneGameplayBonus.h"
#include "scene/bonus/SceneLevelsBonus.h"
#include "scene/shop/SceneShop.h"
#include "text/LocalizedString.h"

namespace {

using timedtest::fixedPuzzle;
using timedtest::spreadCells;

// Bonus play on a fixed puzzle.
class FixedBonus : public SceneGameplayBonus {
  public:
    // Cell indices from 0 to 80 to leave open. The scene is created without arguments, so the
    // choice reaches it through this static, which startBonus sets before it creates the scene.
    static std::vector<int> blanks;
    // Both numbers are ignored: whatever chapter and level the scene is reset to, it gets the same
    // grid with these blanks.
    SudokuData* takePuzzle(int, int, SudokuData** answer) override { return fixedPuzzle(blanks, answer); }
};
std::vector<int> FixedBonus::blanks;

class BonusScreensTest : public timedtest::TimedTest {
  protected:
    FixedBonus* startBonus(int chapter, int level, std::vector<int> blanks) {
        FixedBonus::blanks = std::move(blanks);
        start(gv::Size(360, 640));
        // An unbought chapter neither records nor pays a solve, so the prize and record checks
        // depend on this.
        BonusChapterProducts::setPurchased(chapter);  // as the player who reached it
        auto* scene = gv::createObject<FixedBonus>();
        scene->reset(chapter, level);
        harness->run(scene);
        return scene;
    }
    // Plays every blank and lets the result open.
    void solve(SceneGameplayBonus* s, const std::vector<int>& cells) {
        for (int index : cells) {
            play(s, index);
            harness->advance(1.0);
        }
        // The last correct digit pauses the game first; the result cover is looked for only after
        // two more seconds.
        ASSERT_TRUE(s->isPaused());
        harness->advance(2);
        ASSERT_NE(s->getCover(), nullptr);
    }
    // Moves the countdown on by seconds (applied within one frame).
    void spend(SceneGameplayBonus* s, float seconds) {
        s->getCountdown()->offset(seconds, 0.01f);
        // These frames also run the countdown, so about 0.1 s more than `seconds` is gone
        // afterwards.
        harness->advance(0.1);
    }
    float secondsLeft(SceneGameplayBonus* s) {
        return s->getCountdown()->getPeriod() - s->getCountdown()->getElapsed();
    }
};

TEST_F(BonusScreensTest, TheCountdownStartsWithPlayAndEachCorrectDigitGivesTimeBack) {
    // Chapter 1 level 0 plays catalogue level 0: 45 blanks give a full-star time of 380 s.
    FixedBonus* s = startBonus(1, 0, spreadCells(45));
    EXPECT_FALSE(s->getCountdown()->isVisible());
    untilPlaying(s);
    EXPECT_TRUE(s->getCountdown()->isRunning());
    // 126 is a third of 380 in whole seconds. Twice that, 252 s, is shared among the 45 blanks,
    // which makes 5.6 s for each correct digit.
    EXPECT_FLOAT_EQ(s->getPeriod(), 126);
    EXPECT_NEAR(s->getSecondsPerDigit(), 252.0 / 45, 1e-4);
    EXPECT_FALSE(s->getFindItem()->isVisible()) << "no hints in bonus play";
    spend(s, 30);  // so the time given back stays within a full countdown
    float before = secondsLeft(s);
    play(s, spreadCells(1)[0]);
    harness->advance(1.0);
    // One second passes during the advance and 5.6 s come back, so the time left rises by 4.6 s.
    EXPECT_NEAR(secondsLeft(s), before - 1.0 + 5.6, 0.05);
    // The puzzle is never saved for resuming.
    EXPECT_FALSE(gv::SettingsStore::shared().getBoolForKey("OldGameKey", false));
}

TEST_F(BonusScreensTest, TheScreenDarkensBelowThirtySecondsWithTheClockAndBrightensSilently) {
    FixedBonus* s = startBonus(1, 0, spreadCells(45));
    untilPlaying(s);
    // Leaves 30.5 s; the 0.1 s inside spend and the second below bring it to about 29.4 s, just
    // under the thirty where darkening starts.
    spend(s, secondsLeft(s) - 30.5f);
    harness->advance(1);
    EXPECT_EQ(s->getBackground()->getOpacity(), 195);
    EXPECT_EQ(s->getGridPanel()->getOpacity(), 240);
    EXPECT_EQ(effectCount("clock.mp3"), 1);
    // Ends at about 13.9 s. Background and grid are both 60 darker than at the first check, and
    // the grid stays 45 above the background.
    spend(s, secondsLeft(s) - 15);
    harness->advance(1);
    EXPECT_EQ(s->getBackground()->getOpacity(), 135);
    EXPECT_EQ(s->getGridPanel()->getOpacity(), 180);
    EXPECT_EQ(effectCount("clock.mp3"), 2);
    spend(s, -30);  // back to about 44 s
    harness->advance(1);
    EXPECT_EQ(s->getBackground()->getOpacity(), 255);
    EXPECT_EQ(s->getGridPanel()->getOpacity(), 255);
    // The count covers the whole test, so an unchanged 2 means that brightening played no sound.
    EXPECT_EQ(effectCount("clock.mp3"), 2);
}

TEST_F(BonusScreensTest, ATimeOutEndsTheGameWithoutAContinueAndRecordsOnlyInTheBonusRecord) {
    FixedBonus* s = startBonus(1, 3, spreadCells(45));
    // With diamonds in hand, the missing continue button cannot be put down to an empty balance.
    SceneShop::diamondChange(10);
    untilPlaying(s);
    harness->advance(2);
    miss(s, spreadCells(45)[0]);  // one miss of the two chapter 1 allows: the time ends the game
    // One second more than is left, so the countdown is certain to pass zero within spend.
    spend(s, secondsLeft(s) + 1);
    harness->advance(0.5);
    EXPECT_TRUE(s->isGameOver());
    EXPECT_EQ(s->getContinueItem(), nullptr);
    EXPECT_TRUE(harness->findLabel(localizedString("Over Time Up"))) << "the game over says why";
    EXPECT_EQ(effectCount("game_over.mp3"), 1);
    // Read before the router replaces the scene, and cut to whole seconds to compare with the
    // stored play time.
    int played = static_cast<int>(s->getElapsed());
    EXPECT_GE(played, 2);
    ScreenRouter::go(ScreenRouter::bonusChapters());
    harness->advance(1.5);
    ASSERT_NE(running<SceneChaptersBonus>(), nullptr);
    // A lost game still adds its play time to the bonus record, but no completion.
    EXPECT_EQ(PuzzlesBonusData::create(1)->record(3).playTime, played);
    EXPECT_EQ(PuzzlesBonusData::create(1)->record(3).completionCount, 0);
    EXPECT_EQ(PuzzlesData::create(1)->getTotalTime(), 0) << "a bonus level is no classic level";
}

TEST_F(BonusScreensTest, TheFirstSolvePaysAFallingDiamondAndALaterOneSaysItWasWon) {
    const std::vector<int> cells = {0, 10, 20, 40, 80};
    // The harness is new in each round but the stored records are not: the first round wins the
    // prize of chapter 2 level 5, and the second finds it taken.
    for (bool paid : {false, true}) {
        SCOPED_TRACE(paid);
        // The second time round the level's prize is already paid.
        SceneGameplayBonus* s = startBonus(2, 5, cells);
        // Taken afresh in each round, because the second starts with the diamond won in the first.
        int diamonds = SceneShop::diamondCount();
        int sounds = 0;
        untilPlaying(s);
        for (int index : cells) {
            play(s, index);
            harness->advance(1.0);
        }
        // Shorter than the wait in solve(), so that the diamond is still at its starting scale of
        // 10 when checked; the 1.2 s further down let it shrink to 1 and land.
        harness->advance(1.5);
        ASSERT_NE(s->getCover(), nullptr);
        gv::Node* diamond = s->getResultDiamond();
        EXPECT_EQ(s->getPrize(), paid ? 0 : 1);
        // Only a diamond paid is shown; one won before is said to be.
        auto* won = dynamic_cast<gv::LabelTTF*>(harness->findByTag(SceneGameplayBonus::kAlreadyWonTag));
        if (paid) {
            EXPECT_EQ(diamond, nullptr);
            ASSERT_NE(won, nullptr);
            EXPECT_EQ(won->getString(), localizedString("Prize Already Won"));
            EXPECT_TRUE(harness->isShown(won));
        } else {
            ASSERT_NE(diamond, nullptr);
            EXPECT_EQ(won, nullptr);
            EXPECT_FLOAT_EQ(diamond->getScale(), 10.0f);
        }
        // Counted just before the landing, so the difference below holds only the landing's own
        // sound.
        sounds = effectCount("diamond.mp3");
        harness->advance(1.2);
        if (diamond) {
            EXPECT_FLOAT_EQ(diamond->getScale(), 1.0f);
        }
        EXPECT_EQ(effectCount("diamond.mp3") - sounds, paid ? 0 : 1);
        EXPECT_EQ(SceneShop::diamondCount(), diamonds + (paid ? 0 : 1));
        EXPECT_TRUE(PuzzlesBonusData::create(2)->isCompleted(5));
        // A repeated solve counts as a completion even though it pays nothing: 1 after the first
        // round, 2 after the second.
        EXPECT_EQ(PuzzlesBonusData::create(2)->record(5).completionCount, paid ? 2 : 1);
        // The classic record with the same chapter and level numbers must stay untouched.
        EXPECT_EQ(PuzzlesData::create(2)->getCompletedCount(5), 0);
        harness.reset();
    }
}

TEST_F(BonusScreensTest, TheNextButtonLeadsToTheNextLevelAndAfterTheLastToTheChapters) {
    struct Case {
        int chapter, level;
        bool toChapters;
    };
    // Chapter 0 ends at level 9 and chapter 1 at level 99. So level 8 leads on to level 9, while 9
    // and 99 have no successor and lead to the chapters.
    for (Case c : {Case{0, 8, false}, Case{0, 9, true}, Case{1, 99, true}}) {
        SCOPED_TRACE(c.level);
        SceneGameplayBonus* s = startBonus(c.chapter, c.level, {0, 10});
        untilPlaying(s);
        solve(s, {0, 10});
        harness->advance(2.5);
        gv::Node* next = harness->findByTag(SceneGameplayBonus::kNextButtonTag);
        ASSERT_NE(next, nullptr);
        harness->tapNode(next);
        harness->advance(1.5);
        if (c.toChapters) {
            EXPECT_NE(running<SceneChaptersBonus>(), nullptr);
        } else {
            auto* following = running<SceneGameplayBonus>();
            ASSERT_NE(following, nullptr);
            EXPECT_EQ(following->getLevel(), c.level + 1);
        }
        harness.reset();
    }
}

// --- chapter and level selection ---

class BonusSelectionTest : public timedtest::TimedTest {
  protected:
    // Taps the page now showing, so callers set the current page first. A negative x stands for
    // the middle of the page; the point is in page coordinates and is converted because the
    // harness taps in world coordinates.
    void tapPage(PagesControl* pages, const gv::Point& inPage = gv::Point(-1, -1)) {
        PageItem* item = pages->getPageItem(pages->getCurrentPage());
        gv::Point p = inPage.x < 0
                          ? gv::Point(item->getContentSize().width / 2, item->getContentSize().height / 2)
                          : inPage;
        harness->tap(item->convertToWorldSpace(p));
    }
};

TEST_F(BonusSelectionTest, BuyingAChapterNeedsThirtyDiamonds) {
    start(gv::Size(360, 640));
    // One diamond below the price of 30, which gives the "1 short" in the refusal.
    SceneShop::diamondChange(29);
    harness->run(SceneChaptersBonus::create());
    EXPECT_TRUE(SceneChaptersBonus::hasEntered());
    auto* screen = running<SceneChaptersBonus>();
    screen->getPages()->setCurrentPage(1);
    tapPage(screen->getPages());
    harness->advance(0.6);
    // Short of the price: how many more and where they come from, and OK alone.
    auto* refusal = harness->find<DlgModal>();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->getCancelItem(), nullptr);
    EXPECT_NE(harness->findLabel(
                  "This chapter costs 30 diamonds and you have 29: 1 short. Earn diamonds with stars "
                  "in classic play, or get Free Diamonds in the shop."),
              nullptr);
    harness->tapNode(refusal->getOkItem());
    harness->advance(0.3);
    EXPECT_EQ(SceneShop::diamondCount(), 29);
    EXPECT_FALSE(SceneChaptersBonus::chapterPurchased(1));
    EXPECT_EQ(running<SceneChaptersBonus>(), screen);

    // With the price: the question shows the price and the balance; Cancel spends nothing.
    SceneShop::diamondChange(1);
    // Cancel has to come first: it leaves the 30 diamonds in place, so the second question shows
    // the same balance and OK can still pay. The other way round, the second pass would start with
    // nothing.
    for (int button : {DlgModal::kButtonCancel, DlgModal::kButtonOk}) {
        tapPage(screen->getPages());
        harness->advance(0.6);
        auto* ask = harness->find<DlgModal>();
        ASSERT_NE(ask, nullptr);
        EXPECT_NE(harness->findLabel("Buy this chapter for 30 diamonds? You have 30.", ask), nullptr);
        EXPECT_EQ(SceneShop::diamondCount(), 30) << "nothing spent before the answer";
        harness->tapNode(button == DlgModal::kButtonOk ? ask->getOkItem() : ask->getCancelItem());
        harness->advance(0.3);
    }
    EXPECT_EQ(SceneShop::diamondCount(), 0);
    EXPECT_TRUE(SceneChaptersBonus::chapterPurchased(1));
    harness->advance(1.5);
    // The purchase puts a new chapter scene in place of the old one. From here `screen` serves
    // only for comparing addresses, and the page has to be set again because the new scene opens
    // on page 0.
    auto* rebuilt = running<SceneChaptersBonus>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, screen);
    EXPECT_EQ(rebuilt->getPages()->getCurrentPage(), 0) << "the page is kept only by swiping";
    // Now bought, the chapter opens its levels.
    rebuilt->getPages()->setCurrentPage(1);
    tapPage(rebuilt->getPages());
    harness->advance(1.5);
    auto* levels = running<SceneLevelsBonus>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getChapter(), 1);
}

TEST_F(BonusSelectionTest, ChaptersHaveSixteenLevelsAPage) {
    start(gv::Size(360, 640));
    struct Case {
        int chapter, pages, lastPageFirst, lastLevel;
    };
    // A hundred levels fill six pages of sixteen, levels 0 to 95, and leave 96 to 99 for a
    // seventh. The ten levels of chapter 0 fit on one page.
    for (Case c : {Case{0, 1, 0, 9}, Case{1, 7, 96, 99}, Case{5, 7, 96, 99}}) {
        SCOPED_TRACE(c.chapter);
        harness->run(SceneLevelsBonus::create(c.chapter));
        auto* screen = running<SceneLevelsBonus>();
        ASSERT_EQ(screen->getPages()->getPageCount(), c.pages);
        PageItem* last = screen->getPages()->getPageItem(c.pages - 1);
        EXPECT_EQ(screen->levelPanel(c.lastPageFirst)->getParent(), last);
        EXPECT_EQ(screen->levelPanel(c.lastLevel)->getParent(), last);
        EXPECT_EQ(screen->levelPanel(c.lastLevel + 1), nullptr);
        // Levels are counted from 0 but labelled from 1, so level 99 reads "100".
        EXPECT_NE(harness->findLabel(std::to_string(c.lastLevel + 1), last), nullptr);
        EXPECT_NE(harness->findLabel(std::to_string(c.lastPageFirst + 1), last), nullptr);
    }
}

TEST_F(BonusSelectionTest, TapsInGapsOrOnEmptySlotsSelectNothingAndALevelStartsPlay) {
    start(gv::Size(360, 640));
    harness->run(SceneLevelsBonus::create(0));
    auto* screen = running<SceneLevelsBonus>();
    gv::Point a = screen->slotCentre(0), b = screen->slotCentre(1);
    // Halfway between two neighbouring slots of the top row, where neither slot may claim the tap.
    gv::Point gap((a.x + b.x) / 2, a.y);
    EXPECT_EQ(screen->itemIndex(gap), -1);
    EXPECT_EQ(screen->itemIndex(screen->slotCentre(5)), 5);
    // itemIndex goes by position alone: slot 15 is reported although chapter 0 has only ten
    // levels. Whether a level exists is decided when the tap is handled, as the tap on slot 12
    // shows.
    EXPECT_EQ(screen->itemIndex(screen->slotCentre(15)), 15);
    PagesControl* pages = screen->getPages();
    PageItem* item = pages->getPageItem(0);
    harness->tap(item->convertToWorldSpace(gap));
    harness->tap(item->convertToWorldSpace(screen->slotCentre(12)));  // level 13 does not exist
    harness->advance(1.5);
    EXPECT_EQ(running<SceneLevelsBonus>(), screen);
    harness->tap(item->convertToWorldSpace(screen->slotCentre(4)));
    harness->advance(1.5);
    // Exactly one click for three taps: the gap and the empty slot stayed silent.
    EXPECT_EQ(effectCount("button.mp3"), 1);
    auto* bonus = running<SceneGameplayBonus>();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->getChapter(), 0);
    EXPECT_EQ(bonus->getLevel(), 4);
}

TEST_F(BonusSelectionTest, APurchaseThatCannotBeWrittenSpendsNothingAndIsNotCalledShort) {
    start(gv::Size(360, 640));
    SceneShop::diamondChange(30);
    harness->run(SceneChaptersBonus::create());
    auto* screen = running<SceneChaptersBonus>();
    // create_directories cannot make a directory where a regular file has the name, so any such
    // file goes first. The entry inside keeps the directory from being empty.
    std::filesystem::remove(dir.path() + BonusChapterProducts::kFileName);
    std::filesystem::create_directories(dir.path() + BonusChapterProducts::kFileName + "/keep");
    screen->getPages()->setCurrentPage(1);
    tapPage(screen->getPages());
    harness->advance(0.2);
    EXPECT_EQ(SceneShop::diamondCount(), 30);
    EXPECT_FALSE(SceneChaptersBonus::chapterPurchased(1));
    EXPECT_EQ(harness->findLabel(localizedString("Not Enough Diamond")), nullptr) << "the balance was enough";
    EXPECT_EQ(running<SceneChaptersBonus>(), screen);
}

TEST_F(BonusSelectionTest, TheRouterOpensTheTimedScreensByNameAndChecksTheirArguments) {
    start(gv::Size(360, 640));
    // With chapters 1 and 5 bought, the refusals below come from the arguments and not from a
    // missing purchase: a chapter past 5, a level one past the chapter's last, and an argument to
    // a screen that takes none.
    BonusChapterProducts::setPurchased(1);
    BonusChapterProducts::setPurchased(5);
    struct Case {
        const char* request;
        bool opens;
    };
    for (Case c : {Case{"bonus-chapters", true}, Case{"bonus-levels:5", true}, Case{"bonus-levels:6", false},
                   Case{"bonus:0,9", true}, Case{"bonus:0,10", false}, Case{"bonus:1,99", true},
                   Case{"bonus:1,100", false}, Case{"marathon", true}, Case{"marathon-play", true},
                   Case{"marathon:1", false}}) {
        SCOPED_TRACE(c.request);
        std::string why;
        gv::Scene* scene = ScreenRouter::open(c.request, &why);
        EXPECT_EQ(scene != nullptr, c.opens) << why;
        if (!c.opens) {
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST_F(BonusSelectionTest, TheRouterRefusesABonusChapterNotBoughtAndASolveThereIsNotPaid) {
    start(gv::Size(360, 640));
    for (const char* request : {"bonus:2,5", "bonus-levels:2"}) {
        SCOPED_TRACE(request);
        std::string why;
        EXPECT_EQ(ScreenRouter::open(request, &why), nullptr);
        // The wording tells this refusal from one for a number out of range, since chapter 2 and
        // level 5 both exist.
        EXPECT_NE(why.find("not bought"), std::string::npos) << why;
    }
    std::string why;
    EXPECT_NE(ScreenRouter::open("bonus:0,5", &why), nullptr) << "chapter 0 is always open: " << why;
    // Goes past the router straight to the record, which checks the purchase itself: no prize is
    // returned, no completion is kept and the balance stays at 0.
    EXPECT_EQ(PuzzlesBonusData::create(2)->passPuzzle(5, 40), 0);
    EXPECT_FALSE(PuzzlesBonusData::create(2)->isCompleted(5));
    EXPECT_EQ(SceneShop::diamondCount(), 0);
}

TEST_F(BonusSelectionTest, PlayingLevelThirtySevenOpensTheLevelScreenOnItsPage) {
    start(gv::Size(360, 640));
    // Level 36 is the one labelled 37. The scene is made directly, because the router would refuse
    // chapter 2, which is not bought here.
    harness->run(SceneGameplayBonus::createForLevel(2, 36));
    // The default of -1 tells a chapter that was stored from a key never written.
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("ChapterBonusIndex2", -1), 2);
    running<SceneGameplayBonus>()->onLevels(nullptr);
    harness->advance(1.5);
    auto* levels = running<SceneLevelsBonus>();
    ASSERT_NE(levels, nullptr);
    // 36 / 16 = 2 in whole numbers: page 2 holds levels 32 to 47.
    EXPECT_EQ(levels->getPages()->getCurrentPage(), 2);
    // Back goes to the chapters.
    levels->onBack();
    harness->advance(1.5);
    EXPECT_NE(running<SceneChaptersBonus>(), nullptr);
}

}  // namespace
