#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameStateTest.h"
#include "base/FileUtils.h"
#include "base/SettingsStore.h"
#include "records/BonusChapterProducts.h"
#include "records/DiamondStore.h"
#include "records/Ledger.h"
#include "records/MarathonMissions.h"
#include "records/PellinGameCenter.h"
#include "records/Profile.h"
#include "records/PuzzlesBonusData.h"
#include "records/PuzzlesData.h"

namespace {

using ProfileTest = gvtest::GameStateTest;

// Every file of a folder with its bytes.
std::map<std::string, std::vector<uint8_t>> folderBytes(const std::string& folder) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] =
            gv::FileUtils::readFile(entry.path().string()).value_or(std::vector<uint8_t>{});
    return files;
}

// What a short session leaves in every store of the profile.
void playASession() {
    PuzzlesData* classic = PuzzlesData::create(1);
    classic->unlock();
    classic->passPuzzle(0, 40, 2, 600);  // two stars: two diamonds
    ASSERT_TRUE(DiamondStore::diamondChange(40));
    ASSERT_TRUE(BonusChapterProducts::purchase(2, 30));
    PuzzlesBonusData::create(2)->passPuzzle(4, 90);  // the level's diamond
    ASSERT_TRUE(DiamondStore::buyUpgrade(1));        // pencil, 10 diamonds
    MarathonMissions::create()->completeTask(0);
    PellinGameCenter::sharedInstance()->reportAchievement(5, 50);
}

// A new profile on the same folder finds every store as the last one left it.
TEST_F(ProfileTest, ANewProfileOnTheFolderReadsEveryStoreBack) {
    playASession();
    restart();
    EXPECT_EQ(PuzzlesData::create(1)->getLevelFlag(0), 2);
    EXPECT_EQ(PuzzlesData::totalCompleteCount(), 1);
    EXPECT_TRUE(BonusChapterProducts::isPurchased(2));
    EXPECT_TRUE(PuzzlesBonusData::create(2)->isCompleted(4));
    EXPECT_EQ(PuzzlesBonusData::totalCompleteCount(), 1);
    EXPECT_EQ(DiamondStore::itemLevel(1), 1);
    EXPECT_TRUE(MarathonMissions::create()->isCompleted(0));
    EXPECT_EQ(PellinGameCenter::sharedInstance()->achievementPercent(5), 50);
    EXPECT_EQ(DiamondStore::diamondCount(), 2 + 40 - 30 + 1 - 10);
}

// Two profiles on two folders share nothing: each reads and writes its own files, and making one
// current again finds it as it was.
TEST_F(ProfileTest, ProfilesOnTwoFoldersKeepApart) {
    playASession();
    gvtest::TempDataDir other;
    Profile second(other.path());
    Profile::makeCurrent(&second);
    EXPECT_EQ(DiamondStore::diamondCount(), 0);
    EXPECT_EQ(PuzzlesData::create(1)->getLevelFlag(0), -2);
    EXPECT_FALSE(BonusChapterProducts::isPurchased(2));
    EXPECT_FALSE(MarathonMissions::create()->isCompleted(0));
    EXPECT_EQ(PellinGameCenter::sharedInstance()->achievementPercent(5), 0);
    PellinGameCenter::sharedInstance()->reportAchievement(7, 100);
    ASSERT_TRUE(DiamondStore::diamondChange(5));
    EXPECT_EQ(gv::SettingsStore::shared().path(), other.path() + "settings.plist");

    Profile::makeCurrent(profile.get());
    EXPECT_EQ(DiamondStore::diamondCount(), 3);
    EXPECT_EQ(PuzzlesData::create(1)->getLevelFlag(0), 2);
    EXPECT_EQ(PellinGameCenter::of(*profile)->achievementPercent(5), 50);
    EXPECT_FALSE(PellinGameCenter::of(*profile)->achievementIsCompleted(7));
    EXPECT_TRUE(PellinGameCenter::of(second)->achievementIsCompleted(7));
    EXPECT_EQ(gv::SettingsStore(other.path() + "settings.plist").getIntegerForKey("gDiamondCount"), 5);
    EXPECT_EQ(gv::SettingsStore(dir.path() + "settings.plist").getIntegerForKey("gDiamondCount"), 3);
}

// The launcher's profile takes over the store already open for the process, so a value set
// before the launch and not yet written is not lost: the store of the writable folder, or the
// store of a profile current before it.
TEST_F(ProfileTest, TheProcessProfileKeepsTheOpenStore) {
    for (bool onAProfile : {true, false}) {
        if (!onAProfile) profile.reset();
        gv::SettingsStore& open = gv::SettingsStore::shared();
        open.setIntegerForKey("gDiamondCount", onAProfile ? 7 : 8);
        std::unique_ptr<Profile> launched = Profile::ofProcess();
        Profile::makeCurrent(launched.get());
        DiamondStore::load();
        EXPECT_EQ(DiamondStore::diamondCount(), onAProfile ? 7 : 8) << onAProfile;
        EXPECT_EQ(&launched->settings(), &open) << onAProfile;
        EXPECT_EQ(&gv::SettingsStore::shared(), &open) << onAProfile;
    }
}

// A current profile that goes away hands the static operations back to the default one, so no
// record outlives the store it was read from.
TEST_F(ProfileTest, DroppingTheCurrentProfileReturnsToTheDefault) {
    ASSERT_TRUE(DiamondStore::diamondChange(4));
    PuzzlesData::create(0)->unlock();
    profile.reset();
    EXPECT_NE(&Profile::current(), nullptr);
    EXPECT_EQ(Profile::current().folder(), dir.path());
    gv::SettingsStore::purgeShared();
    Profile::current().forgetRecords();
    EXPECT_EQ(DiamondStore::diamondCount(), 4);
    EXPECT_FALSE(PuzzlesData::create(0)->isLocked());
}

// A launch's profile that goes away undoes only what it did: the profile current before it, whose
// store it used, is current again with that store still shared, and nothing set in it is lost;
// so is a profile made current over a profile that is then dropped.
TEST_F(ProfileTest, ALaunchProfileThatGoesAwayLeavesTheStoreItFound) {
    std::unique_ptr<Profile> launched = Profile::ofProcess();
    Profile::makeCurrent(launched.get());
    gv::SettingsStore::shared().setIntegerForKey("gDiamondCount", 9);
    launched.reset();
    EXPECT_EQ(&Profile::current(), profile.get());
    EXPECT_EQ(&gv::SettingsStore::shared(), &profile->settings());
    EXPECT_EQ(DiamondStore::diamondCount(), 9);

    // A store installed by a profile that is dropped while another one uses it is not left
    // shared: the one left current writes to the folder's store.
    launched = Profile::ofProcess();
    Profile::makeCurrent(launched.get());
    profile.reset();
    EXPECT_EQ(&Profile::current(), launched.get());
    launched->settings().setIntegerForKey("probe", 4);
    ASSERT_TRUE(launched->settings().flush());
    EXPECT_EQ(gv::SettingsStore(dir.path() + "settings.plist").getIntegerForKey("probe"), 4);
}

// A launch on another folder than the current profile's (the host gave its own) keeps that
// folder's store, not the one shared by the profile before it.
TEST_F(ProfileTest, ALaunchOnAnotherFolderKeepsThatFoldersStore) {
    gvtest::TempDataDir files;
    {
        gv::SettingsStore store(files.path() + "settings.plist");
        store.setIntegerForKey("gDiamondCount", 6);
        ASSERT_TRUE(store.flush());
    }
    std::unique_ptr<Profile> launched = Profile::ofProcess();
    Profile::makeCurrent(launched.get());
    EXPECT_EQ(launched->folder(), files.path());
    EXPECT_EQ(launched->settings().path(), files.path() + "settings.plist");
    EXPECT_EQ(DiamondStore::diamondCount(), 6);
}

// The steps that move diamonds, run on a profile that is not the current one, write into its
// folder alone: the current profile's files and balance are as they were, and a new profile on the
// folder finds every step paid once.
TEST_F(ProfileTest, TheLedgerPaysOnTheProfileItIsGiven) {
    // The current profile's stores, read (and made where missing) before the other plays.
    ASSERT_FALSE(BonusChapterProducts::isPurchased(2));
    PuzzlesBonusData::create(2);
    MarathonMissions::create();
    const auto before = folderBytes(dir.path());
    {
        gvtest::TempDataDir otherDir;
        gv::FileUtils::setWritablePath(dir.path());
        {
            Profile apart(otherDir.path());
            ASSERT_TRUE(DiamondStore::diamondChange(apart, 40));
            ASSERT_TRUE(BonusChapterProducts::purchase(apart, 2, 30));
            EXPECT_EQ(PuzzlesBonusData::create(apart, 2)->passPuzzle(4, 90), 1);
            MarathonMissions* missions = MarathonMissions::create(apart);
            for (int i = 0; i < MarathonMissions::kTaskCount; ++i) missions->completeTask(i);
            ASSERT_TRUE(missions->goNextMission());  // mission 0 pays 3
            ASSERT_TRUE(Ledger::pay(apart, -1));
            Ledger::credit(apart, 5);
            EXPECT_EQ(Ledger::pending(apart).kind, LedgerStep::None);
        }
        Profile again(otherDir.path());
        EXPECT_EQ(DiamondStore::diamondCount(again), 40 - 30 + 1 + 3 - 1 + 5);
        EXPECT_TRUE(BonusChapterProducts::isPurchased(again, 2));
        EXPECT_TRUE(PuzzlesBonusData::create(again, 2)->isCompleted(4));
        EXPECT_EQ(MarathonMissions::create(again)->getCurrent(), 1);
        EXPECT_FALSE(Ledger::finishInterrupted(again)) << "no step left open";
    }
    EXPECT_EQ(DiamondStore::diamondCount(), 0);
    EXPECT_FALSE(BonusChapterProducts::isPurchased(2));
    EXPECT_EQ(MarathonMissions::create()->getCurrent(), 0);
    EXPECT_TRUE(folderBytes(dir.path()) == before) << "the current profile's folder is untouched";
}

}  // namespace
