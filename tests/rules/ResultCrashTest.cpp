#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameStateTest.h"
#include "ResultSteps.h"
#include "base/FileUtils.h"
#include "base/SettingsStore.h"
#include "rules/ClassicResult.h"

namespace {

// What the stores hold on disk, as the next launch reads them.
struct Stores {
    std::vector<uint8_t> chapter;
    std::vector<int> settings;
    bool savedGame = false;
    bool operator==(const Stores&) const = default;
};

const char* const kSettingKeys[] = {"gDiamondCount", "gTotalCompleteCount", "gTotalDiamondsAwarded",
                                    "gTotalGameTime", "gMaxRating"};

Stores storesIn(const std::string& dir) {
    Stores s;
    s.chapter = gv::FileUtils::readFile(dir + "KeyChapterData-1").value_or(std::vector<uint8_t>{});
    gv::SettingsStore settings(dir + "settings.plist");
    for (const char* key : kSettingKeys) s.settings.push_back(settings.getIntegerForKey(key, 0));
    s.savedGame = settings.getBoolForKey("OldGameKey", false);
    return s;
}

std::string describe(const Stores& s) {
    std::string out = s.savedGame ? "saved game;" : "no saved game;";
    for (size_t i = 0; i < s.settings.size(); ++i)
        out += std::string(" ") + kSettingKeys[i] + "=" + std::to_string(s.settings[i]);
    return out;
}

class ResultCrashTest : public gvtest::GameStateTest {
  protected:
    // As at the next launch: the records are read again and an interrupted result is finished.
    void launch() {
        restart();
        ClassicResult::finishInterrupted(*profile);
    }

    // Runs the result writer on the fixture's directory, lets it make `writes` file writes and
    // kills it at the next one. False when it finished the result within those writes.
    bool killAtWrite(int writes) { return gvtest::killWriterAtWrite(GV_RESULT_WRITER, {dir.path()}, writes); }
};

TEST_F(ResultCrashTest, AKillAtAnyWriteOfTheResultLeavesItUndoneOrDoneOnce) {
    // The stores before and after a whole result, on the same steps.
    gvtest::prepareBeforeResult(*profile);
    const Stores before = storesIn(dir.path());
    ASSERT_TRUE(before.savedGame);
    EXPECT_EQ(gvtest::finishResult(*profile).prize, 2);
    restart();
    const Stores after = storesIn(dir.path());
    ASSERT_FALSE(after.savedGame) << "the solved game is no longer saved";
    ASSERT_NE(before.chapter, after.chapter);
    ASSERT_NE(before.settings, after.settings);

    int kills = 0;
    for (int writes = 0;; ++writes) {
        SCOPED_TRACE(testing::Message() << "killed before write " << writes + 1);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        restart();
        gvtest::prepareBeforeResult(*profile);
        restart();
        bool killed = killAtWrite(writes);

        launch();
        Stores found = storesIn(dir.path());
        EXPECT_TRUE(found == before || found == after) << describe(found);
        launch();
        EXPECT_TRUE(storesIn(dir.path()) == found) << "a second launch changes nothing";
        if (found == before) {
            // The game comes back unsolved; solving it again records and pays it once.
            gvtest::finishResult(*profile);
            restart();
            EXPECT_TRUE(storesIn(dir.path()) == after) << describe(storesIn(dir.path()));
        }
        if (!killed || HasFailure()) break;
        ++kills;
    }
    EXPECT_GE(kills, 3) << "the record, the payout and the saved game each take a write";
    std::printf("%d kills, one before each write of the result\n", kills);
}

}  // namespace
