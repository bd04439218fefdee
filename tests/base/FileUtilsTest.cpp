/*
 * Runs the file functions against real files in a temporary folder per test: atomic writes and
 * reads, removal of leftovers from ended processes, the hook called after a write, and resource
 * lookup. File names are appended straight to dir.path(), which ends with a separator. The
 * writable path, hook, search suffix and resource root are set through static calls and outlast
 * the test that sets them, so the hook and lookup tests put theirs back at the end.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "TestSupport.h"
#include "base/FileUtils.h"

namespace {

namespace fs = std::filesystem;

TEST(FileUtils, WritablePathEndsWithSeparatorAndIsCreated) {
    gvtest::TempDataDir dir;
    // Two levels that do not exist yet and no closing separator, so the call has to create both
    // folders and add the "/".
    std::string nested = dir.path() + "a/b";
    gv::FileUtils::setWritablePath(nested);
    std::string path = gv::FileUtils::getWritablePath();
    EXPECT_EQ(path, nested + "/");
    EXPECT_TRUE(fs::is_directory(path));
}

TEST(FileUtils, WriteThenReadRoundTripsBytesAndLeavesNoTemporaryFiles) {
    gvtest::TempDataDir dir;
    // Zeros at the start and inside would cut the content short if it were handled as a C string.
    std::vector<uint8_t> bytes = {0, 1, 2, 255, 0, 7};
    std::string path = dir.path() + "KeyChapterData-0";
    ASSERT_TRUE(gv::FileUtils::writeFileAtomic(path, bytes));
    EXPECT_EQ(gv::FileUtils::readFile(path), bytes);
    // An empty file must read back as an empty vector, which differs from the missing file below,
    // where there is no value at all.
    ASSERT_TRUE(gv::FileUtils::writeFileAtomic(path, std::vector<uint8_t>{}));
    EXPECT_EQ(gv::FileUtils::readFile(path), std::vector<uint8_t>{});
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++entries;
    // Two writes to one path leave one entry: the second replaced the first, and neither left a
    // temporary file behind.
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(gv::FileUtils::readFile(dir.path() + "missing").has_value());
}

TEST(FileUtils, StaleTemporaryFilesOfEndedRunsAreRemovedAndNothingElse) {
    gvtest::TempDataDir dir;
    // Makes a process id that belongs to no running process: the child ends at once and waitpid
    // collects it. Without the wait it would stay as a zombie whose id still exists. _exit keeps
    // the child from running the exit handlers and flushing the output buffers it shares with the
    // test.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone), self = std::to_string(getpid()),
                      parent = std::to_string(getppid());
    struct Case {
        std::string name;
        bool removed;
    };
    // A file goes only if its name is a non-empty base, ".tmp.", the id of an ended process, a dot
    // and a number. Just the first two rows fit, which gives the count of 2 below.
    const Case cases[] = {
        {"settings.plist.tmp." + dead + ".0", true},
        {"KeyChapterData-3.tmp." + dead + ".17", true},
        {"settings.plist.tmp." + self + ".0", false},    // this run may be writing it
        {"settings.plist.tmp." + parent + ".0", false},  // a live run may be writing it
        {"settings.plist.tmp", false},
        {"notes.tmp." + dead, false},
        {"notes.tmp." + dead + ".x", false},
        {".tmp." + dead + ".0", false},
        {"settings.plist", false},
    };
    for (const Case& c : cases) std::ofstream(dir.path() + c.name) << "x";
    // The name fits the pattern but it is a folder, so it must stay and not be counted.
    fs::create_directory(dir.path() + "folder.tmp." + dead + ".0");
    EXPECT_EQ(gv::FileUtils::removeStaleTemporaryFiles(dir.path()), 2);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir.path() + c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(dir.path() + "folder.tmp." + dead + ".0"));
    EXPECT_EQ(gv::FileUtils::removeStaleTemporaryFiles(dir.path() + "missing/"), 0);
}

TEST(FileUtils, WriteIntoUnwritablePlaceReturnsFalse) {
    gvtest::TempDataDir dir;
    const std::string cases[] = {
        "/nonexistent-dir/file",
        dir.path(),                   // a directory, not a file
        dir.path() + "no/such/file",  // missing parent
    };
    for (const auto& path : cases) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(gv::FileUtils::writeFileAtomic(path, "x", 1));
    }
}

// The browser build copies the folder to lasting storage from this hook: it must follow every
// replaced file, with the file's new content already in place, and no write that failed.
TEST(FileUtils, WrittenHookFollowsEachReplacedFileOnly) {
    gvtest::TempDataDir dir;
    std::vector<std::pair<std::string, std::optional<std::vector<uint8_t>>>> seen;
    // The hook reads the file at the moment it is called, so seen records what was on disk then
    // and not what the test ends with. It captures seen by reference and must be removed before
    // the test returns.
    gv::FileUtils::setWrittenHook(
        [&](const std::string& path) { seen.emplace_back(path, gv::FileUtils::readFile(path)); });
    std::string path = dir.path() + "KeyDiamond";
    EXPECT_TRUE(gv::FileUtils::writeFileAtomic(path, "ab", 2));
    EXPECT_FALSE(gv::FileUtils::writeFileAtomic(dir.path() + "no/such/file", "x", 1));
    // While the path is marked, a write to it is refused; this is a second kind of failed write
    // for which the hook must stay silent.
    gv::FileUtils::keepUnreadable(path);
    EXPECT_FALSE(gv::FileUtils::writeFileAtomic(path, "cd", 2));
    gv::FileUtils::forgetUnreadable();
    gv::FileUtils::setWrittenHook(nullptr);
    // Succeeds with the hook removed, so of the four writes only "ab" is in seen.
    EXPECT_TRUE(gv::FileUtils::writeFileAtomic(path, "ef", 2));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, path);
    EXPECT_EQ(seen[0].second, (std::vector<uint8_t>{'a', 'b'}));
}

TEST(FileUtils, ConcurrentReaderNeverSeesAPartialFile) {
    gvtest::TempDataDir dir;
    std::string path = dir.path() + "record";
    // The two contents differ in both length and byte, so a shortened or mixed read equals neither
    // and counts as torn.
    const std::vector<uint8_t> small(4096, 'a');
    const std::vector<uint8_t> large(300000, 'b');
    ASSERT_TRUE(gv::FileUtils::writeFileAtomic(path, small));

    // Ends the reading loop once the writer has made its 200 writes, which begin with the large
    // content and alternate.
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; i < 200 && !stop; ++i) gv::FileUtils::writeFileAtomic(path, i % 2 ? small : large);
        stop = true;
    });
    int reads = 0, torn = 0;
    while (!stop) {
        auto got = gv::FileUtils::readFile(path);
        ASSERT_TRUE(got.has_value());
        ++reads;
        if (*got != small && *got != large) ++torn;
    }
    writer.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(torn, 0);
}

TEST(FileUtils, ResourcesAreLookedUpInTheSuffixFolderFirst) {
    gvtest::TempDataDir dir;
    std::string root = dir.path() + "res/";
    // The suffix is itself the folder's name, directly under the root.
    fs::create_directories(root + "-ipad");
    std::ofstream(root + "-ipad/grid.png") << "ipad";
    std::ofstream(root + "grid.png") << "top";
    std::ofstream(root + "button.mp3") << "sound";
    gv::FileUtils::setResourceRoot(root);
    gv::FileUtils::setSearchSuffix("-ipad");
    EXPECT_EQ(gv::FileUtils::fullPathForFilename("grid.png"), root + "-ipad/grid.png");
    EXPECT_EQ(gv::FileUtils::fullPathForFilename("button.mp3"), root + "button.mp3");
    EXPECT_EQ(gv::FileUtils::fullPathForFilename("missing.png"), "");
    // No folder has this suffix, so the lookup falls back to the root and not to the "-ipad"
    // folder.
    gv::FileUtils::setSearchSuffix("-ipad@2x");
    EXPECT_EQ(gv::FileUtils::fullPathForFilename("grid.png"), root + "grid.png");
    gv::FileUtils::setSearchSuffix("");
    gv::FileUtils::setResourceRoot("");
}

}  // namespace
