// The rules on a profile handed in, with nothing else: this target links the rules (and, below
// them, the records) alone, and no profile is made current, so a rule that reached a store of
// the process would write into the process's writable folder, which the tests watch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "base/SettingsStore.h"
#include "records/DiamondStore.h"
#include "records/Profile.h"
#include "records/PuzzlesData.h"
#include "rules/BonusRules.h"
#include "rules/ClassicAchievements.h"
#include "rules/ClassicGame.h"
#include "rules/ClassicResult.h"
#include "rules/MarathonFillTotals.h"
#include "rules/MarathonRun.h"
#include "rules/SavedClassicGame.h"
#include "rules/SolverRules.h"
#include "rules/ToolLevels.h"

namespace {

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class RulesOnAProfileTest : public ::testing::Test {
  protected:
    // The profile's folder first: the process's writable folder is the one made last.
    gvtest::TempDataDir folder;
    gvtest::TempDataDir processFolder;
    gvtest::MessageBoxRecorder boxes;
    gvtest::LogRecorder logs;
};

// A session of every rule that keeps something, on a profile of its own: all of it lands in the
// profile's folder, none in the process's, and a new profile on the folder finds it all again.
TEST_F(RulesOnAProfileTest, EveryRuleKeepsItsStateInTheProfileItIsGiven) {
    {
        Profile profile(folder.path());
        ASSERT_TRUE(DiamondStore::diamondChange(profile, 2));
        ClassicGame lost;
        lost.reset(0, 1);
        lost.setElapsed(70);
        lost.setGameOver(true);
        ASSERT_TRUE(lost.payContinue(profile));
        EXPECT_FALSE(lost.isGameOver());
        lost.recordFailure(profile);

        SavedClassicGame saved;
        saved.chapter = 0;
        saved.level = 0;
        for (size_t i = 0; i < 81; ++i) saved.play[i] = saved.answer[i] = gvtest::kSolvedGrid[i] - '0';
        saved.play[5] = 0;
        saved.save(profile, BoardFiles::Marks{});
        ASSERT_TRUE(SavedClassicGame::exists(profile));

        ClassicGame solved;
        solved.reset(0, 0);
        solved.setBlankCount(50);
        solved.setElapsed(400);
        ClassicResult result = ClassicResult::record(solved, profile);
        EXPECT_TRUE(result.kept);
        EXPECT_EQ(result.prize, 3);
        EXPECT_FALSE(SavedClassicGame::exists(profile)) << "the result clears the solved game";

        MarathonRun run;
        run.streak = 3;
        run.score = 120;
        BoardFiles::Cells board{};
        run.saveWithBoards(profile, board, board, BoardFiles::Marks{}, {});
        MarathonFillTotals::addTotalFilled(profile, 12);
        MarathonFillTotals::saveTotalFilled(profile);
        BonusRules::rememberLevelPage(profile, 2, 40);
        SolverRules::saveDigit(profile, 7);
        SolverRules::confirmEntered(profile);
        ASSERT_TRUE(ClassicAchievements::twiceNewRecordAward(profile));
        profile.settings().flush();
    }
    EXPECT_TRUE(filesIn(processFolder.path()).empty())
        << testing::PrintToString(filesIn(processFolder.path()));
    EXPECT_FALSE(gv::SettingsStore::shared().hasKey("gDiamondCount"));

    Profile again(folder.path());
    EXPECT_EQ(DiamondStore::diamondCount(again), 2 - 1 + 3);
    PuzzlesData* chapter = PuzzlesData::create(again, 0);
    EXPECT_EQ(chapter->getCompletedCount(0), 1);
    EXPECT_EQ(chapter->getTotalTime(1), 70);
    EXPECT_EQ(PuzzlesData::create(again, 0)->getLevelFlag(0), 3);
    MarathonRun back;
    EXPECT_EQ(back.load(again), "");
    EXPECT_EQ(back.score, 120);
    EXPECT_TRUE(MarathonRun::hasSavedRun(again));
    EXPECT_TRUE(MarathonRun::loadBoards(again).play);
    EXPECT_EQ(MarathonFillTotals::totalFilled(again), 12);
    EXPECT_EQ(BonusRules::levelPage(again, 2), 2);
    EXPECT_EQ(SolverRules::savedDigit(again), 7);
    EXPECT_TRUE(SolverRules::hasEntered(again));
    EXPECT_EQ(again.settings().getIntegerForKey("NewRecordAwardCount"), 1);
    EXPECT_TRUE(filesIn(processFolder.path()).empty());
}

// Two profiles side by side: what a rule does on one, the other never sees.
TEST_F(RulesOnAProfileTest, TwoProfilesPlayApart) {
    gvtest::TempDataDir otherFolder;
    Profile rich(folder.path());
    Profile poor(otherFolder.path());
    ASSERT_TRUE(DiamondStore::diamondChange(rich, 5));
    rich.settings().setBoolForKey("DisablePencil", true);
    ClassicGame game;
    game.setGameOver(true);
    EXPECT_FALSE(game.payContinue(poor)) << "the other profile has no diamonds";
    EXPECT_TRUE(game.isGameOver());
    EXPECT_TRUE(game.payContinue(rich));
    EXPECT_EQ(DiamondStore::diamondCount(rich), 4);
    EXPECT_EQ(DiamondStore::diamondCount(poor), 0);
    EXPECT_FALSE(ToolSwitches::fromSettings(rich).pencil);
    EXPECT_TRUE(ToolSwitches::fromSettings(poor).pencil);
    MarathonFillTotals::addTotalFilled(rich, 3);
    EXPECT_EQ(MarathonFillTotals::totalFilled(poor), 0);
}

}  // namespace
