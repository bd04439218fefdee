#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "RecordsFixture.h"
#include "WriterSteps.h"
#include "base/FileUtils.h"
#include "base/SettingsStore.h"
#include "data/PuzzlesBonusData.h"
#include "data/PuzzlesData.h"
#include "data/RecordBytes.h"
#include "scene/marathon/MarathonMissions.h"
#include "services/PellinGameCenter.h"

extern char** environ;

namespace {

constexpr int kSteps = 40;
constexpr int kRuns = 300;

const char* const kSettingKeys[] = {
    "gDiamondCount",   "gTotalCompleteCount",      "gTotalDiamondsAwarded",      "gTotalGameTime",
    "gMaxRating",      "gBonusTotalCompleteCount", "gBonusTotalDiamondsAwarded", "gBonusTotalGameTime",
    "gBonusMaxRating", "gCurrentMission",
};

// Every content each record file holds at some moment of the writer's run, and every value each
// settings key holds, taken from the same steps run here.
struct ValidStates {
    std::map<std::string, std::set<std::vector<uint8_t>>> files;
    std::map<std::string, std::set<int>> settings;
};

std::string baseName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

class CrashSafetyTest : public gvtest::GameStateTest {
  protected:
    ValidStates simulate() {
        ValidStates valid;
        auto noteSettings = [&valid] {
            for (const char* key : kSettingKeys)
                valid.settings[key].insert(gv::SettingsStore::shared().getIntegerForKey(key, 0));
        };
        noteSettings();
        RecordBytes::setWriteObserver([&](const std::string& path, const std::vector<uint8_t>& bytes) {
            valid.files[baseName(path)].insert(bytes);
            noteSettings();
        });
        for (int i = 0; i < kSteps; ++i) {
            gvtest::runWriterStep(i);
            noteSettings();
        }
        RecordBytes::setWriteObserver(nullptr);
        return valid;
    }

    // Starts the writer on dir; returns its process id.
    pid_t spawnWriter(const std::string& dataDir, int steps) {
        std::string stepsText = std::to_string(steps);
        char* argv[] = {const_cast<char*>(GV_RECORDS_WRITER), const_cast<char*>(dataDir.c_str()),
                        stepsText.data(), nullptr};
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, GV_RECORDS_WRITER, nullptr, nullptr, argv, environ), 0);
        return pid;
    }
};

TEST_F(CrashSafetyTest, KilledWriterLeavesOldOrNewContents) {
    ValidStates valid = simulate();
    for (const std::string& file : gvtest::writerRecordFiles())
        ASSERT_GT(valid.files[file].size(), 1u) << file;

    // Time one full run, so the kills fall anywhere in it.
    auto start = std::chrono::steady_clock::now();
    {
        gvtest::TempDataDir full;
        int status = 0;
        waitpid(spawnWriter(full.path(), kSteps), &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto fullRun =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    std::mt19937 random(20240611);
    std::uniform_int_distribution<long> delay(0, fullRun.count() * 11 / 10);
    int killed = 0;
    for (int run = 0; run < kRuns; ++run) {
        gvtest::TempDataDir runDir;
        pid_t pid = spawnWriter(runDir.path(), kSteps);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status))
            ++killed;
        else
            ASSERT_EQ(WEXITSTATUS(status), 0) << "run " << run;

        for (const std::string& file : gvtest::writerRecordFiles()) {
            auto bytes = gv::FileUtils::readFile(runDir.path() + file);
            if (!bytes) continue;  // killed before its first write
            EXPECT_TRUE(valid.files[file].count(*bytes))
                << "run " << run << ": " << file << " holds " << bytes->size() << " bytes no run ever wrote";
        }
        std::string settingsPath = runDir.path() + "settings.plist";
        if (gv::FileUtils::isFileExist(settingsPath)) {
            gv::SettingsStore settings(settingsPath);
            EXPECT_EQ(settings.keptAsidePath(), "") << "run " << run << ": settings unreadable";
            for (const char* key : kSettingKeys)
                EXPECT_TRUE(valid.settings[key].count(settings.getIntegerForKey(key, 0)))
                    << "run " << run << ": " << key;
        }

        // Reopened as at the next launch, every record loads whole.
        gvtest::resetGameState();
        boxes.clear();
        EXPECT_TRUE(PuzzlesData::create(0)->validate());
        EXPECT_TRUE(PuzzlesBonusData::create(1)->validate());
        EXPECT_LE(MarathonMissions::create()->getCurrent(), 8);
        EXPECT_TRUE(PellinGameCenter::sharedInstance()->validate());
        EXPECT_TRUE(boxes.boxes().empty()) << "run " << run << ": " << boxes.boxes()[0].text;
        if (HasFailure()) break;
    }
    EXPECT_GT(killed, kRuns / 2);
    std::printf("full run %lld us, %d of %d runs killed mid-way\n", static_cast<long long>(fullRun.count()),
                killed, kRuns);
}

}  // namespace
