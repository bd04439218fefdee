/*
 * Checks the rules of a classic game apart from the board: the misses a chapter allows, continues
 * paid with diamonds, hints paid with time, and what is kept when a game is left or lost. Most
 * tests set a ClassicGame up with reset and call its events directly. The fixture supplies the
 * profile that payments and lost games are written to, and the results are read back through
 * DiamondStore and PuzzlesData. The last test joins a game to a GamePhase held outside it, which
 * both then read and change.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "records/DiamondStore.h"
#include "records/PuzzlesData.h"
#include "rules/ClassicGame.h"

namespace {

using ClassicGameTest = gvtest::RulesTest;

// A game ends on the miss that exceeds the limit, and the fourth miss is final in each chapter
// tried. Chapter 2 allows 1, so misses 2 and 3 can be continued; chapter 1 allows 2, so only miss
// 3 can; chapter 0 allows 3, so its first game over is already the final one.
TEST_F(ClassicGameTest, MissesContinuesAndTheFinalMissByChapter) {
    struct Case {
        int chapter, limit, missesToFirstGameOver, continuesOffered;
    };
    for (Case c :
         {Case{0, 3, 4, 0}, Case{1, 2, 3, 1}, Case{2, 1, 2, 2}, Case{4, 1, 2, 2}, Case{6, 1, 2, 2}}) {
        SCOPED_TRACE(c.chapter);
        DiamondStore::diamondChange(10);
        // Read after the top-up, because diamonds left from earlier cases carry over.
        int balance = DiamondStore::diamondCount();
        // A new game for each case: reset does not lower the error limit, so a reused one would
        // keep chapter 0's limit of 3.
        ClassicGame g;
        g.reset(c.chapter, 0);
        EXPECT_EQ(g.errorLimit(), c.limit);
        EXPECT_EQ(ClassicGame::errorLimitForChapter(c.chapter), c.limit);
        int offered = 0;
        for (int miss = 1; miss <= 4; ++miss) {
            bool over = g.miss();
            EXPECT_EQ(over, miss >= c.missesToFirstGameOver) << miss;
            EXPECT_EQ(g.isGameOver(), over);
            if (!over) continue;
            if (!g.offersContinue()) {
                EXPECT_EQ(miss, 4) << "the fourth miss is final";
                break;
            }
            ASSERT_TRUE(g.payContinue(*profile));
            EXPECT_FALSE(g.isGameOver());
            // Since the count is not set back, the very next miss ends the game again.
            EXPECT_EQ(g.errorCount(), miss) << "misses are kept";
            ++offered;
        }
        EXPECT_EQ(offered, c.continuesOffered);
        // Each continue costs one diamond.
        EXPECT_EQ(DiamondStore::diamondCount(), balance - offered);
    }
}

TEST_F(ClassicGameTest, AGameOverKnowsWhatEndedIt) {
    ClassicGame g;
    g.reset(1, 0);
    EXPECT_EQ(g.endReason(), ClassicGame::EndReason::None);
    g.miss();
    EXPECT_EQ(g.endReason(), ClassicGame::EndReason::None) << "a miss within the limit ends nothing";
    // One miss is within chapter 1's limit of 2, so the countdown alone ends this game.
    g.runOutOfTime();
    EXPECT_EQ(g.endReason(), ClassicGame::EndReason::TimeUp);
    EXPECT_FALSE(g.offersContinue()) << "no continue after the countdown ran out";
    ClassicGame m;
    m.reset(2, 0);
    m.miss();
    ASSERT_TRUE(m.miss());
    EXPECT_EQ(m.endReason(), ClassicGame::EndReason::Misses);
    EXPECT_TRUE(m.offersContinue());
}

TEST_F(ClassicGameTest, AContinueWithoutADiamondChangesNothing) {
    ClassicGame g;
    g.reset(4, 0);
    g.miss();
    ASSERT_TRUE(g.miss());
    // The refusal below means something only with an empty balance, so this is asserted first.
    ASSERT_EQ(DiamondStore::diamondCount(), 0);
    EXPECT_FALSE(g.payContinue(*profile));
    EXPECT_TRUE(g.isGameOver());
    EXPECT_EQ(DiamondStore::diamondCount(), 0);
}

TEST_F(ClassicGameTest, TheErrorLimitOnlyRisesOnReset) {
    ClassicGame g;
    g.reset(0, 1);
    EXPECT_EQ(g.errorLimit(), 3);
    g.reset(2, 1);
    // Chapter 2 alone allows 1 miss, but the 3 from chapter 0 stands because reset keeps the
    // higher limit.
    EXPECT_EQ(g.errorLimit(), 3);
    g.restore(2, 1, 0, 3, 0, false);
    EXPECT_EQ(g.errorLimit(), 1) << "a restored game takes its chapter's limit";
}

TEST_F(ClassicGameTest, AHintCostsAThirdOfTheFullStarTime) {
    struct Case {
        int chapter, level, blanks, penalty;
    };
    // Full-star times 500, 360, 342 and 468 s.
    for (Case c : {Case{0, 0, 50, 166}, Case{1, 2, 40, 120}, Case{2, 1, 45, 114}, Case{4, 9, 60, 156}}) {
        ClassicGame g;
        g.reset(c.chapter, c.level);
        g.setBlankCount(c.blanks);
        g.setElapsed(10);
        // The third is cut to whole seconds: 500 / 3 gives 166, while 360, 342 and 468 divide
        // evenly.
        EXPECT_EQ(g.hintPenalty(), c.penalty) << c.chapter;
        g.takeHint();
        // A game starts with three hints, so one use leaves 2.
        EXPECT_EQ(g.findCount(), 2);
        EXPECT_FLOAT_EQ(g.elapsed(), 10.0f + c.penalty);
    }
}

TEST_F(ClassicGameTest, ThreeHintsThenNoneAndNoneOnAFullBoard) {
    ClassicGame g;
    g.reset(0, 0);
    g.setBlankCount(50);
    // The argument is the number of blanks; with none, a hint is refused although all three are
    // unused.
    EXPECT_FALSE(g.canHint(0));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(g.canHint(10));
        g.takeHint();
    }
    EXPECT_FALSE(g.canHint(10));
    // A fourth hint must change nothing: the count stays at 0 instead of going negative, and the
    // time stays at 3 * 166 = 498 s.
    g.takeHint();
    EXPECT_EQ(g.findCount(), 0);
    EXPECT_FLOAT_EQ(g.elapsed(), 3 * 166.0f);
}

TEST_F(ClassicGameTest, WhatLeavingKeeps) {
    struct Case {
        bool over;
        int blanks;
        float elapsed;
        bool kept;
    };
    // A game is worth saving when it is not over, has a blank left and has run for at least 0.01
    // s. Each refused case breaks just one of these, and the last one sits on the time limit
    // itself.
    for (Case c : {Case{false, 5, 1, true}, Case{true, 5, 1, false}, Case{false, 0, 1, false},
                   Case{false, 5, 0.005f, false}, Case{false, 5, 0.01f, true}}) {
        ClassicGame g;
        g.setGameOver(c.over);
        g.setElapsed(c.elapsed);
        EXPECT_EQ(g.isWorthSaving(c.blanks), c.kept) << c.over << " " << c.blanks << " " << c.elapsed;
    }
}

TEST_F(ClassicGameTest, ALostGameRecordsItsWholeSeconds) {
    ClassicGame g;
    g.reset(0, 3);
    g.setElapsed(30.7f);
    g.recordFailure(*profile);
    // 30.7 s is cut to 30, not rounded to 31. The time counts for the level and for the total, but
    // the level is not counted as completed.
    EXPECT_EQ(PuzzlesData::create(0)->getTotalTime(3), 30);
    EXPECT_EQ(PuzzlesData::totalGameTime(), 30);
    EXPECT_EQ(PuzzlesData::create(0)->getCompletedCount(3), 0);
}

TEST_F(ClassicGameTest, TheLastLevelsOfChaptersAndOfTheGame) {
    struct Case {
        int chapter, level;
        bool nextInChapter, lastOfGame;
    };
    // Level 9 ends a chapter and chapter 6 is the last, so (0,9) has no next level in its chapter
    // and yet does not end the game.
    for (Case c : {Case{0, 0, true, false}, Case{0, 9, false, false}, Case{6, 8, true, false},
                   Case{6, 9, false, true}}) {
        EXPECT_EQ(ClassicGame::hasNextLevelInChapter(c.chapter, c.level), c.nextInChapter)
            << c.chapter << c.level;
        EXPECT_EQ(ClassicGame::isLastLevel(c.chapter, c.level), c.lastOfGame) << c.chapter << c.level;
    }
}

}  // namespace

namespace {

TEST_F(ClassicGameTest, LandingsPlayOnOnlyWhileTheGameIsLiveAndShown) {
    struct Case {
        bool over, menuOpen, playOn;
    };
    // Either flag alone is enough to stop the landings.
    for (Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false},
                   Case{true, true, false}}) {
        ClassicGame g;
        g.setGameOver(c.over);
        g.setMenuOpen(c.menuOpen);
        EXPECT_EQ(g.landingsPlayOn(), c.playOn) << c.over << c.menuOpen;
    }
}

}  // namespace

namespace {

// A game on a board session's phase: what ends the game is what the board sees, a fresh game
// assigned over it (as a screen starts one) stays on that phase, and a copy keeps its own.
TEST_F(ClassicGameTest, AGameOnASharedPhaseKeepsItThroughAssignment) {
    // Declared before the game, which works on this object and must not outlive it.
    GamePhase phase;
    ClassicGame game(phase);
    game.reset(2, 0);
    game.miss();
    game.miss();
    EXPECT_TRUE(phase.gameOver) << "the second miss of chapter 2 ends the game for the board too";
    // The assignment writes the fresh state into the shared phase. If it swapped the phase
    // instead, gameOver would stay true here and the board would go on refusing moves.
    game = ClassicGame();
    EXPECT_FALSE(phase.gameOver) << "a fresh game starts live";
    game.setMenuOpen(true);
    EXPECT_TRUE(phase.menuOpen);
    // Copy construction, unlike assignment, gives the new game a separate phase, so closing the
    // menu on the copy leaves the original's open.
    ClassicGame copy(game);
    copy.setMenuOpen(false);
    EXPECT_TRUE(phase.menuOpen) << "a copy has a phase of its own";
    EXPECT_TRUE(game.isMenuOpen());
}

}  // namespace
