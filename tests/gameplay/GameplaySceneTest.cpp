#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "base/SettingsStore.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/SimpleLayerCover.h"
#include "core/Director.h"
#include "data/DataUtils.h"
#include "data/PuzzlesData.h"
#include "data/SudokuData.h"
#include "model/Sudoku.h"
#include "nodes/MenuItem.h"
#include "scene/gameplay/DigitalsPanel.h"
#include "scene/gameplay/GameplayScene.h"
#include "scene/gameplay/GridPanel.h"
#include "scene/shop/SceneShop.h"
#include "services/LocalizedString.h"
#include "services/TimeUtility.h"

namespace {

const char* const kSolved =
    "534678912"
    "672195348"
    "198342567"
    "859761423"
    "426853791"
    "713924856"
    "961537284"
    "287419635"
    "345286179";

// The classic screen on a fixed puzzle: the solved grid less the given cells.
class FixedGameplayScene : public GameplayScene {
  public:
    static std::vector<int> blanks;
    SudokuData* takePuzzle(int, int, SudokuData** answer) override {
        int flat[81], solved[81];
        for (int i = 0; i < 81; ++i) flat[i] = solved[i] = kSolved[i] - '0';
        for (int i : blanks) flat[i] = 0;
        *answer = DataUtils::convertData(solved);
        return DataUtils::convertData(flat);
    }
};
std::vector<int> FixedGameplayScene::blanks;

class GameplaySceneTest : public gvtest::ShellTest {
  protected:
    GameplayScene* startGame(int chapter, int level, std::vector<int> blanks) {
        PuzzlesData::purgeAll();
        FixedGameplayScene::blanks = std::move(blanks);
        start(gv::Size(720, 1280));
        auto* scene = gv::createObject<FixedGameplayScene>();
        scene->reset(chapter, level);
        harness->run(scene);
        return scene;
    }
    GameplayScene* running() {
        return dynamic_cast<GameplayScene*>(gv::Director::sharedDirector()->getRunningScene());
    }
    // Runs frames until play begins.
    void untilPlaying(GameplayScene* s) {
        for (int i = 0; i < 600 && s->isPaused(); ++i) harness->step();
        ASSERT_FALSE(s->isPaused());
    }
    void tapDigit(GameplayScene* s, int digit) {
        DigitalsPanel* p = s->getDigitalsPanel();
        gv::Point local(p->digitsLayer()->getPositionX() + p->columnCenter(digit),
                        p->getContentSize().height / 4);
        harness->tap(p->convertToWorldSpace(local));
    }
    void tapCell(GameplayScene* s, int row, int column) {
        GridPanel* g = s->getGridPanel();
        harness->tap(g->convertToWorldSpace(g->cellCenter(row, column)));
    }
    // Places the answer's digit of a cell by a tap on the picker and a tap on the cell.
    void play(GameplayScene* s, int index) {
        int row = index / 9, column = index % 9;
        tapDigit(s, s->getAnswerSudoku()->getData()[row][column]);
        tapCell(s, row, column);
    }
    int wrongDigit(GameplayScene* s, int index) {
        int right = s->getAnswerSudoku()->getData()[index / 9][index % 9];
        for (int d = 1; d <= 9; ++d)
            if (d != right && s->getDigitalsPanel()->digitalCount(d) > 0) return d;
        return 0;
    }
};

TEST_F(GameplaySceneTest, WholeChapterZeroGameByTaps) {
    GameplayScene* s = startGame(0, 0, {0, 10, 20, 40, 80});
    EXPECT_EQ(harness->currentMusic(), "music_gameplay.mp3");
    // The givens fly in from the picker; the clock starts when the banner has dropped in.
    harness->advance(1.5);
    EXPECT_GE(harness->audio().effectCount("fill_digitals.mp3"), 1);
    EXPECT_TRUE(s->isPaused());
    untilPlaying(s);
    EXPECT_NEAR(harness->elapsed(), 2.1 + 0.4, 0.2);
    EXPECT_EQ(s->getShownSudoku()->getData()[0][1], 3);  // a given has landed

    const std::vector<int> cells = {0, 10, 20, 40, 80};
    for (size_t i = 0; i < cells.size(); ++i) {
        play(s, cells[i]);
        int r = cells[i] / 9, c = cells[i] % 9;
        EXPECT_EQ(s->getPlaySudoku()->getData()[r][c], kSolved[cells[i]] - '0');
        EXPECT_EQ(s->getShownSudoku()->getData()[r][c], 0) << "still in flight";
        harness->advance(1.0);
        EXPECT_EQ(s->getShownSudoku()->getData()[r][c], kSolved[cells[i]] - '0') << "landed";
    }
    // The board is full: play stops at once and the result opens 1.5 s later.
    EXPECT_TRUE(s->isPaused());
    EXPECT_EQ(s->getErrorCount(), 0);
    harness->advance(4);
    ASSERT_NE(s->getCover(), nullptr);
    int t = static_cast<int>(s->getElapsed());
    EXPECT_EQ(s->getStars(), PuzzlesData::getStarCount(t, 0, 0, 5));
    EXPECT_EQ(s->getStars(), 3);
    EXPECT_TRUE(s->wasNewRecord());
    EXPECT_EQ(PuzzlesData::create(0)->getCompletedCount(0), 1);
    EXPECT_EQ(PuzzlesData::create(0)->getShortestTime(0), t);
    EXPECT_GT(s->getPrize(), 0);
    EXPECT_EQ(SceneShop::diamondCount(), s->getPrize());
    EXPECT_EQ(effectCount("star.mp3"), 3);
    EXPECT_EQ(effectCount("box_open.mp3"), 1);
    EXPECT_TRUE(harness->findLabel(localizedString("New Record")));
    EXPECT_TRUE(s->validate());
}

TEST_F(GameplaySceneTest, ErrorLimitsAndContinuesByChapter) {
    struct Case {
        int chapter;
        int missesToFirstGameOver;
        int continuesOffered;
    };
    for (Case c : {Case{0, 4, 0}, Case{1, 3, 1}, Case{4, 2, 2}}) {
        SCOPED_TRACE(c.chapter);
        GameplayScene* s = startGame(c.chapter, 0, {0, 10, 20, 30, 40, 50, 60, 70});
        SceneShop::diamondChange(10);
        int balance = SceneShop::diamondCount();
        untilPlaying(s);
        int offered = 0;
        for (int miss = 1; miss <= 4; ++miss) {
            tapDigit(s, wrongDigit(s, 0));
            tapCell(s, 0, 0);
            EXPECT_EQ(s->getErrorCount(), miss);
            EXPECT_EQ(s->getPlaySudoku()->getData()[0][0], 0);
            bool over = miss >= c.missesToFirstGameOver;
            EXPECT_EQ(s->isGameOver(), over) << miss;
            if (!over) continue;
            harness->advance(0.5);
            if (miss == 4) {
                EXPECT_EQ(s->getContinueItem(), nullptr) << "the fourth miss is final";
                break;
            }
            ASSERT_NE(s->getContinueItem(), nullptr);
            ++offered;
            s->onContinuePlus(nullptr);
            EXPECT_FALSE(s->isGameOver());
            EXPECT_FALSE(s->isPaused());
        }
        EXPECT_EQ(offered, c.continuesOffered);
        EXPECT_EQ(SceneShop::diamondCount(), balance - offered);
        EXPECT_GE(effectCount("fill_error.mp3"), 1);
        harness.reset();
    }
}

TEST_F(GameplaySceneTest, HintsCostAThirdOfTheFullStarTimeAndTheButtonLeaves) {
    GameplayScene* s = startGame(0, 0, {0, 10, 20, 30, 40, 50, 60, 70});
    untilPlaying(s);
    int third = PuzzlesData::fullStarTime(0, 0, 8) / 3;
    for (int hint = 1; hint <= 3; ++hint) {
        float before = s->getElapsed();
        s->onFind(nullptr);
        EXPECT_EQ(s->getFindCount(), 3 - hint);
        EXPECT_NEAR(s->getElapsed() - before, third, 0.01);
        harness->advance(1);
    }
    EXPECT_EQ(s->getPlaySudoku()->getBlankCount(), 5);
    harness->advance(0.5);
    EXPECT_FALSE(harness->isShown(s->getFindItem()));
    float before = s->getElapsed();
    s->onFind(nullptr);
    EXPECT_NEAR(s->getElapsed(), before, 0.01);
}

TEST_F(GameplaySceneTest, PauseLeaveAndResumeRestoreTheGame) {
    GameplayScene* s = startGame(1, 2, {0, 10, 20, 30, 40, 50, 60, 70});
    untilPlaying(s);
    play(s, 0);
    harness->advance(1);
    tapDigit(s, wrongDigit(s, 10));
    tapCell(s, 1, 1);  // a miss
    s->onFind(nullptr);
    harness->advance(1);
    s->getDigitalsPanel()->switchBase();
    s->onFillAlternative(4, 7, 7);
    s->highlightDigital(6);
    harness->advance(0.7);
    s->onMenu(nullptr);
    ASSERT_NE(s->getCover(), nullptr);
    float elapsed = s->getElapsed();
    int blanks = s->getPlaySudoku()->getBlankCount();
    s->onMainMenu(nullptr);
    harness->advance(2);
    auto& store = gv::SettingsStore::shared();
    ASSERT_TRUE(store.getBoolForKey("OldGameKey"));
    EXPECT_EQ(store.getIntegerForKey("mChapter"), 1);
    EXPECT_EQ(store.getIntegerForKey("mLevel"), 2);

    // The saved game, resumed later.
    harness->run(GameplayScene::createResumed());
    GameplayScene* r = running();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isResumed());
    EXPECT_EQ(r->getTimeLabel()->getString(), TimeUtility::timeFormated(static_cast<int>(elapsed)));
    EXPECT_NEAR(r->getElapsed(), elapsed, 0.001);
    EXPECT_EQ(r->getFindCount(), 2);
    EXPECT_EQ(r->getErrorCount(), 1);
    EXPECT_EQ(r->getErrorLimit(), 2);
    EXPECT_TRUE(r->hasUsedPencil());
    EXPECT_EQ(r->getPlaySudoku()->getBlankCount(), blanks);
    EXPECT_EQ(r->getDigitalsPanel()->digital(), 6);
    EXPECT_TRUE(r->getGridPanel()->hasAlternative(4, 7, 7));
    harness->advance(1);
    EXPECT_FALSE(r->isPaused());
}

}  // namespace
