// Record files that exist but cannot be read: never replaced, never a hang, never a huge read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "GameStateTest.h"
#include "base/FileUtils.h"
#include "records/BonusChapterProducts.h"
#include "records/DiamondStore.h"
#include "records/MarathonMissions.h"
#include "records/PellinGameCenter.h"
#include "records/PuzzlesBonusData.h"
#include "records/PuzzlesData.h"

namespace {

class UnreadableRecordsTest : public gvtest::GameStateTest {};

// Each kind of unreadable file is tried with each of the four records, on a restarted game. The
// record must work from fresh values in memory while the file at its path stays exactly as it was.
TEST_F(UnreadableRecordsTest, RecordThatCannotBeReadIsNeverReplaced) {
    struct Record {
        const char* file;
        std::function<void()> loadAndWrite;  // loads the record and changes it (which saves)
    };
    const Record records[] = {
        {"KeyChapterData-1",
         [] {
             PuzzlesData* data = PuzzlesData::create(1);
             EXPECT_TRUE(data->isLocked()) << "fresh in memory";
             data->unlock();
             EXPECT_FALSE(data->isLocked());
             EXPECT_TRUE(data->validate());
         }},
        {"KeyChapterBonusData-1",
         [] {
             // The purchase is kept in another file, which can be written. Without it passPuzzle
             // would return 0 because the chapter is closed, and the unreadable record would not
             // be tested.
             BonusChapterProducts::setPurchased(1);
             PuzzlesBonusData* data = PuzzlesBonusData::create(1);
             EXPECT_EQ(data->getCompletedCount(), 0);
             // A solve the record cannot keep is not paid either.
             EXPECT_EQ(data->passPuzzle(0, 10), 0);
             EXPECT_FALSE(data->isCompleted(0));
             EXPECT_EQ(DiamondStore::diamondCount(), 0);
         }},
        {"MissionFlags",
         [] {
             MarathonMissions* missions = MarathonMissions::create();
             EXPECT_FALSE(missions->isCompleted(0));
             missions->completeTask(0);
         }},
        {"ACHIEVEMENT_DATA",
         [] {
             PellinGameCenter* center = PellinGameCenter::sharedInstance();
             EXPECT_EQ(center->achievementPercent(0), 0.0f);
             center->reportAchievement(0, 50.0f);
             EXPECT_TRUE(center->validate());
         }},
    };
    struct Kind {
        const char* name;
        std::function<void(const std::string&)> make;
        bool needsNonRoot;
    };
    // Each kind breaks a plain read differently: opening a fifo for reading waits until a writer
    // appears, and /dev/zero never reaches an end. Mode 0200 refuses reading but still lets the
    // owner write, so a plain save could overwrite the contents.
    const Kind kinds[] = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"symlink to /dev/zero",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, false},
        {"no read permission",
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary) << std::string(400, '\1');
             ::chmod(p.c_str(), 0200);
         },
         true},
    };
    for (const Kind& kind : kinds) {
        if (kind.needsNonRoot && ::geteuid() == 0) continue;  // root reads every file
        for (const Record& record : records) {
            SCOPED_TRACE(std::string(kind.name) + ": " + record.file);
            restart();
            // The same four paths come back for each kind, so what was noted about a path in an
            // earlier round must not carry over.
            gv::FileUtils::forgetUnreadable();
            std::string path = pathOf(record.file);
            // mkfifo and create_symlink both fail if the name is already taken.
            std::filesystem::remove(path);
            kind.make(path);
            struct stat before {};
            // lstat describes the link itself. stat would follow it to /dev/zero and miss a link
            // that had been replaced.
            ASSERT_EQ(::lstat(path.c_str(), &before), 0);
            int notices = 0;
            // The callback holds a reference to this round's counter, so it has to be removed
            // before the round ends.
            gv::FileUtils::setUnsavedNotice([&notices] { ++notices; });
            boxes.clear();

            record.loadAndWrite();

            EXPECT_EQ(notices, 1) << "the player is told once";
            EXPECT_TRUE(boxes.boxes().empty()) << boxes.boxes()[0].text;
            struct stat after {};
            ASSERT_EQ(::lstat(path.c_str(), &after), 0);
            // A new file renamed over the path would normally have another inode number, even with
            // the same name and mode.
            EXPECT_EQ(after.st_ino, before.st_ino) << "the file must not be replaced";
            EXPECT_EQ(after.st_mode, before.st_mode);
            gv::FileUtils::setUnsavedNotice(nullptr);
            std::filesystem::remove(path);
        }
    }
}

}  // namespace
