/*
 * Exercises the settings store against real files: defaults, typed values, number conversion,
 * batched flushes, and recovery from damaged or unreadable files. Most tests create a temporary
 * data directory, use the shared store, and reopen it when a value must come from the file and not
 * from memory. A file prepared by hand has to be in place before the shared store is first used
 * for that directory. Hooks set on FileUtils are global and capture locals of the test, so they
 * are cleared before those locals go away.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "TestSupport.h"
#include "base/FileUtils.h"
#include "base/SettingsStore.h"

namespace {

// A failed read gives an empty string, just as an empty file would. The callers compare with text
// that is not empty, so a failed read cannot pass for a match.
std::string readText(const std::string& path) {
    auto bytes = gv::FileUtils::readFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// caller goes on to open the store. Binary mode keeps bytes such as 0xff unchanged.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(SettingsStore, UnwrittenKeysReadAsZeroOrTheCallersDefault) {
    gvtest::TempDataDir dir;
    auto& store = gv::SettingsStore::shared();
    EXPECT_EQ(store.getIntegerForKey("gDiamondCount"), 0);
    // Reads the same key again with another default: had the read above stored its 0, this one
    // would return 0 and not -1.
    EXPECT_EQ(store.getIntegerForKey("gDiamondCount", -1), -1);
    EXPECT_FALSE(store.getBoolForKey("MusicIsDisabled"));
    EXPECT_TRUE(store.getBoolForKey("MusicIsDisabled", true));
    EXPECT_EQ(store.getDoubleForKey("mTimepast"), 0.0);
    EXPECT_EQ(store.getStringForKey("name"), "");
    EXPECT_FALSE(gv::FileUtils::isFileExist(store.path())) << "reading must not create the file";
}

TEST(SettingsStore, EveryTypeSurvivesFlushAndReopen) {
    gvtest::TempDataDir dir;
    {
        auto& store = gv::SettingsStore::shared();
        store.setIntegerForKey("gDiamondCount", 1234567);
        store.setIntegerForKey("negative", -5);
        store.setBoolForKey("OldGameKey", true);
        store.setBoolForKey("off", false);
        // In double arithmetic this sum is 0.30000000000000004, not 0.3. It comes back equal only
        // if the file keeps 17 significant digits, so it catches a writer that rounds.
        store.setDoubleForKey("mTimepast", 0.1 + 0.2);
        store.setFloatForKey("f", 3.25f);
        // The angle brackets, ampersand and quotes have meaning in XML and must come back as plain
        // characters; the last two characters cover multi-byte text.
        store.setStringForKey("text", "a <b> & \"c\" 中文");
        EXPECT_EQ(store.getIntegerForKey("gDiamondCount"), 1234567) << "writes are visible at once";
        ASSERT_TRUE(store.flush());
    }
    // From here on the values must come from the file. The block above ends the use of the old
    // store reference before the reopen.
    dir.reopenSettings();
    auto& store = gv::SettingsStore::shared();
    EXPECT_EQ(store.getIntegerForKey("gDiamondCount"), 1234567);
    EXPECT_EQ(store.getIntegerForKey("negative"), -5);
    EXPECT_TRUE(store.getBoolForKey("OldGameKey"));
    // The default is the opposite of the stored value, so a lost key would read as true and fail.
    EXPECT_FALSE(store.getBoolForKey("off", true));
    EXPECT_EQ(store.getDoubleForKey("mTimepast"), 0.1 + 0.2);
    EXPECT_EQ(store.getFloatForKey("f"), 3.25f);
    EXPECT_EQ(store.getStringForKey("text"), "a <b> & \"c\" 中文");
}

// Numbers stored out of an int's range are read clamped (NaN as the caller's default), never
// through an overflowing conversion.
TEST(SettingsStore, OutOfRangeNumbersReadAsIntegersClampOrFallBack) {
    struct Case {
        const char* value;
        int expected;
        bool logged;
    };
    // A real is cut towards zero before it is judged: 2147483647.5 becomes 2147483647, which still
    // fits and is not logged, and -12.9 becomes -12. 1e400 is beyond a double as well and counts
    // as too large. The integer and string forms follow the same clamping as the reals.
    const Case cases[] = {
        {"<real>1e10</real>", INT_MAX, true},
        {"<real>-1e10</real>", INT_MIN, true},
        {"<real>1e400</real>", INT_MAX, true},
        {"<real>nan</real>", -7, true},
        {"<real>2147483647.5</real>", INT_MAX, false},
        {"<real>-12.9</real>", -12, false},
        {"<integer>99999999999</integer>", INT_MAX, true},
        {"<integer>-99999999999999999999999</integer>", INT_MIN, true},
        {"<string>99999999999</string>", INT_MAX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        gvtest::TempDataDir dir;
        gvtest::LogRecorder logs;
        writeText(dir.path() + "settings.plist",
                  std::string("<plist><dict><key>gDiamondCount</key>") + c.value + "</dict></plist>");
        auto& store = gv::SettingsStore::shared();
        // The default of -7 differs from both limits, so the NaN case shows that the default was
        // used and not a clamped value.
        EXPECT_EQ(store.getIntegerForKey("gDiamondCount", -7), c.expected);
        EXPECT_EQ(logs.contains("gDiamondCount"), c.logged) << "out of range is logged";
    }
}

TEST(SettingsStore, UnflushedWritesAreNotDurable) {
    gvtest::TempDataDir dir;
    gv::SettingsStore::shared().setIntegerForKey("a", 1);
    gv::SettingsStore::shared().flush();
    // This second value is set but not flushed, so the reopened store must still give the 1 from
    // the flush above.
    gv::SettingsStore::shared().setIntegerForKey("a", 2);
    dir.reopenSettings();
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("a"), 1);
}

TEST(SettingsStore, ABatchWritesItsFlushesOnceAtItsEnd) {
    gvtest::TempDataDir dir;
    gv::SettingsStore& store = gv::SettingsStore::shared();
    int writes = 0;
    // The hook counts file writes, which tells one write from several that leave the same content.
    gv::FileUtils::setWriteHook([&](const std::string&) { ++writes; });
    {
        gv::SettingsStore::Batch batch(store);
        store.setIntegerForKey("a", 1);
        // Inside a batch, flush reports success although nothing has reached the disk yet; the
        // write is put off until the batch ends.
        EXPECT_TRUE(store.flush());
        {
            gv::SettingsStore::Batch inner(store);
            store.setIntegerForKey("b", 2);
            store.flush();
        }
        // Two flushes have been asked for and the inner batch has already ended, yet nothing is
        // written: only the end of the outermost batch writes.
        EXPECT_EQ(writes, 0);
        EXPECT_FALSE(gv::FileUtils::isFileExist(store.path()));
    }
    EXPECT_EQ(writes, 1);
    { gv::SettingsStore::Batch nothingAsked(store); }
    // A batch in which nobody called flush adds no write, so the count stays at 1.
    EXPECT_EQ(writes, 1);
    gv::FileUtils::setWriteHook(nullptr);
    dir.reopenSettings();
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("a"), 1);
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("b"), 2);
}

// A malformed store is moved aside whole; every key that still reads is kept, what was dropped is
// logged, and the next flush writes what was kept.
TEST(SettingsStore, MalformedStoreIsKeptAsideAndEveryKeyThatReadsIsKept) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> kept;     // keys read back, each holding the integer 1
        std::vector<std::string> dropped;  // keys named in the log
    };
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    const std::string tail = "</dict></plist>";
    // A bad value costs only its own key. 12abc is dropped whole and not read as 12, and in the
    // cut-short text the unfinished 12 of c is dropped while a and b, complete before it, stay. A
    // true element counts as readable and gives the integer 1, which is why b is kept in the first
    // case. The last two cases have no key to save but must still be moved aside.
    const Case cases[] = {
        {"values of unexpected types",
         head + "<key>a</key><integer>1</integer><key>list</key><array><integer>1</integer></array>" +
             "<key>inner</key><dict><key>x</key><integer>1</integer></dict><key>when</key>" +
             "<date>2020-01-01T00:00:00Z</date><key>blob</key><data>AAAA</data><key>b</key><true/>" + tail,
         {"a", "b"},
         {"list", "inner", "when", "blob"}},
        {"numbers that are not numbers",
         head +
             "<key>a</key><integer>12abc</integer><key>b</key><real>x</real><key>c</key><integer>1</"
             "integer>" +
             tail,
         {"c"},
         {"a", "b"}},
        {"cut short",
         head + "<key>a</key><integer>1</integer><key>b</key><integer>1</integer><key>c</key><integer>12",
         {"a", "b"},
         {"c"}},
        {"key without value", head + "<key>a</key><integer>1</integer><key>c</key>" + tail, {"a"}, {"c"}},
        {"garbage", std::string("\x01\x02\xff not xml at all", 18), {}, {}},
        {"wrong root", "<?xml version=\"1.0\"?><html><body/></html>", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gvtest::TempDataDir dir;
        gvtest::LogRecorder logs;
        std::string path = dir.path() + "settings.plist";
        writeText(path, c.text);

        auto& store = gv::SettingsStore::shared();
        // The default of -1 keeps a missing key apart from a kept one, which reads as 1.
        for (const std::string& key : c.kept) EXPECT_EQ(store.getIntegerForKey(key, -1), 1) << key;
        for (const std::string& key : c.dropped) {
            EXPECT_FALSE(store.hasKey(key)) << key;
            EXPECT_TRUE(logs.contains("settings: dropped " + key)) << key;
        }
        ASSERT_FALSE(store.keptAsidePath().empty());
        EXPECT_EQ(readText(store.keptAsidePath()), c.text) << "the player's file must be kept";
        EXPECT_TRUE(logs.contains("settings: cannot read"));

        // The next flush writes the kept keys without touching the kept copy.
        store.setIntegerForKey("gDiamondCount", 7);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(readText(store.keptAsidePath()), c.text);
        dir.reopenSettings();
        EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("gDiamondCount"), 7);
        for (const std::string& key : c.kept) EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey(key), 1);
        // The flush left a well-formed file, so this load had nothing to move aside and reports no
        // path.
        EXPECT_TRUE(gv::SettingsStore::shared().keptAsidePath().empty());
    }
}

TEST(SettingsStore, SecondCorruptionDoesNotOverwriteTheFirstKeptCopy) {
    gvtest::TempDataDir dir;
    gvtest::LogRecorder logs;
    std::string path = dir.path() + "settings.plist";
    writeText(path, "<plist><dict>first");
    // Held as a string of its own, because the reopen below replaces the store it was asked from.
    std::string first = gv::SettingsStore::shared().keptAsidePath();
    dir.reopenSettings();
    // The first file was moved away, so this puts a new damaged one at the original path. The two
    // texts differ in their last word, which shows whose content each kept copy holds.
    writeText(path, "<plist><dict>second");
    std::string second = gv::SettingsStore::shared().keptAsidePath();
    EXPECT_NE(first, second);
    EXPECT_EQ(readText(first), "<plist><dict>first");
    EXPECT_EQ(readText(second), "<plist><dict>second");
}

// A store that is there but cannot be read is never replaced: the game runs on defaults in memory
// and is told once that progress cannot be saved.
TEST(SettingsStore, StoreThatCannotBeReadIsNeverReplaced) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool needsNonRoot;
    };
    // Opening a fifo for reading normally blocks until a writer appears, so a store that simply
    // opened it would hang here. The other two files begin with a valid store holding 50, so the
    // default of -1 read below proves that no value was taken from them.
    const Case cases[] = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"larger than any store",
         [](const std::string& p) {
             writeText(p, "<plist><dict><key>gDiamondCount</key><integer>50</integer></dict></plist>");
             std::filesystem::resize_file(p, 64u << 20);  // sparse: costs no disk
         },
         false},
        {"no read permission",
         [](const std::string& p) {
             writeText(p, "<plist><dict><key>gDiamondCount</key><integer>50</integer></dict></plist>");
             ::chmod(p.c_str(), 0200);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // root reads every file
        gvtest::TempDataDir dir;
        gvtest::LogRecorder logs;
        std::string path = dir.path() + "settings.plist";
        c.make(path);
        // Keeps the file's identity for the comparison at the end: a new file renamed over the
        // path would change the inode, and a rewrite in place would show in the size.
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        int notices = 0;
        gv::FileUtils::setUnsavedNotice([&notices] { ++notices; });

        auto& store = gv::SettingsStore::shared();
        EXPECT_EQ(store.getIntegerForKey("gDiamondCount", -1), -1);
        store.setIntegerForKey("gDiamondCount", 7);
        EXPECT_EQ(store.getIntegerForKey("gDiamondCount"), 7) << "values live on in memory";
        EXPECT_FALSE(store.flush());
        // The second failure must not raise a second notice, so the count below is 1 after two
        // flushes.
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(notices, 1);
        EXPECT_TRUE(logs.contains("settings: cannot read"));
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file must not be replaced";
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_TRUE(store.keptAsidePath().empty()) << "nothing to move aside";
        // The notice refers to a counter local to this round of the loop, so it must not outlive
        // it.
        gv::FileUtils::setUnsavedNotice(nullptr);
    }
}

TEST(SettingsStore, FlushIntoAMissingDirectoryFailsAndKeepsValues) {
    gvtest::LogRecorder logs;
    // Built directly on a path, apart from the shared store, so no temporary directory is needed.
    // The parent directory must not exist, as its absence is what makes the flush fail.
    gv::SettingsStore store("/nonexistent-dir/gridvane/settings.plist");
    store.setIntegerForKey("k", 9);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getIntegerForKey("k"), 9);
    EXPECT_TRUE(logs.contains("settings: cannot write"));
}

}  // namespace
