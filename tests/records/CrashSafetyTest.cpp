#include <gtest/gtest.h>
#include <signal.h>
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
#include "records/PellinGameCenter.h"
#include "records/PuzzlesBonusData.h"
#include "records/PuzzlesData.h"
#include "records/RecordBytes.h"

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

    // Starts the writer on dir; returns its process id. *go receives the write end of the pipe on
    // which the writer takes one go-ahead byte per step, *progress the read end of the pipe on
    // which it reports each finished step (one byte each).
    pid_t spawnWriter(const std::string& dataDir, int steps, int* go, int* progress) {
        gvtest::PipedChild child = gvtest::spawnPiped(GV_RECORDS_WRITER, {dataDir, std::to_string(steps)});
        EXPECT_NE(child.pid, -1);
        *go = child.input;
        *progress = child.output;
        pid_t pid = child.pid;
        return pid;
    }

    // Lets the writer start `steps` more steps.
    static void allowSteps(int go, int steps) {
        std::string bytes(static_cast<size_t>(steps), '.');
        for (size_t sent = 0; sent < bytes.size();) {
            ssize_t n = write(go, bytes.data() + sent, bytes.size() - sent);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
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
        int status = 0, go = -1, progress = -1;
        pid_t pid = spawnWriter(full.path(), kSteps, &go, &progress);
        allowSteps(go, kSteps);
        awaitSteps(progress, kSteps);
        close(go);
        close(progress);
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto fullRun =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    // Each kill lets the writer finish a random number of steps, start one more, then waits a random
    // part of one step's time. The writer never starts a step or ends without its go-ahead, so
    // every kill lands before it ends, however fast or loaded the machine is.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> stepsBefore(0, kSteps - 1);
    std::uniform_int_distribution<long> delay(0, std::max<long>(1, fullRun.count() / kSteps));
    for (int run = 0; run < kRuns; ++run) {
        gvtest::TempDataDir runDir;
        int go = -1, progress = -1;
        pid_t pid = spawnWriter(runDir.path(), kSteps, &go, &progress);
        ASSERT_GT(pid, 0);
        int before = stepsBefore(random);
        allowSteps(go, before);
        awaitSteps(progress, before);
        allowSteps(go, 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(pid, SIGKILL);
        close(go);
        close(progress);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << ": the writer ended on its own";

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
    std::printf("full run %lld us, %d runs killed\n", static_cast<long long>(fullRun.count()), kRuns);
}

}  // namespace
