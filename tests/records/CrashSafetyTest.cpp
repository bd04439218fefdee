#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "GameStateTest.h"
#include "WriterSteps.h"
#include "base/FileUtils.h"
#include "base/SettingsStore.h"
#include "records/MarathonMissions.h"
#include "records/PuzzlesBonusData.h"
#include "records/PuzzlesData.h"
#include "records/RecordBytes.h"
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

    // Starts the writer on dir; returns its process id. *progress receives the read end of the
    // pipe on which the writer reports each finished step (one byte each).
    pid_t spawnWriter(const std::string& dataDir, int steps, int* progress) {
        std::string stepsText = std::to_string(steps);
        char* argv[] = {const_cast<char*>(GV_RECORDS_WRITER), const_cast<char*>(dataDir.c_str()),
                        stepsText.data(), nullptr};
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, GV_RECORDS_WRITER, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        *progress = fds[0];
        return pid;
    }

    // Blocks until the writer has reported `steps` finished steps (or has gone).
    static void awaitSteps(int progress, int steps) {
        char buf[64];
        for (int seen = 0; seen < steps;) {
            ssize_t n = read(progress, buf, std::min<size_t>(sizeof buf, steps - seen));
            if (n <= 0) return;
            seen += static_cast<int>(n);
        }
    }
};

TEST_F(CrashSafetyTest, KilledWriterLeavesOldOrNewContents) {
    ValidStates valid = simulate();
    for (const std::string& file : gvtest::writerRecordFiles())
        ASSERT_GT(valid.files[file].size(), 1u) << file;

    // Time one full run, so a kill can fall anywhere inside a step.
    auto start = std::chrono::steady_clock::now();
    {
        gvtest::TempDataDir full;
        int status = 0, progress = -1;
        pid_t pid = spawnWriter(full.path(), kSteps, &progress);
        awaitSteps(progress, kSteps);
        close(progress);
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto fullRun =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    // Each kill waits for a random number of finished steps, then a random part of one step's time,
    // so the kills spread over the whole run however loaded the machine is.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> stepsBefore(0, kSteps - 1);
    std::uniform_int_distribution<long> delay(0, std::max<long>(1, fullRun.count() / kSteps));
    int killed = 0;
    for (int run = 0; run < kRuns; ++run) {
        gvtest::TempDataDir runDir;
        int progress = -1;
        pid_t pid = spawnWriter(runDir.path(), kSteps, &progress);
        ASSERT_GT(pid, 0);
        awaitSteps(progress, stepsBefore(random));
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(pid, SIGKILL);
        close(progress);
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
