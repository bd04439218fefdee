#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameStateTest.h"
#include "LedgerSteps.h"
#include "base/FileUtils.h"
#include "base/SettingsStore.h"
#include "records/Ledger.h"

namespace {

using gvtest::LedgerCase;

// What the step's files and settings hold on disk, as the next launch reads them.
struct Stores {
    std::vector<std::vector<uint8_t>> files;
    std::vector<int> settings;
    bool operator==(const Stores&) const = default;
};

Stores storesIn(const std::string& dir, const LedgerCase& c) {
    Stores s;
    for (const std::string& f : c.files)
        s.files.push_back(gv::FileUtils::readFile(dir + f).value_or(std::vector<uint8_t>{}));
    gv::SettingsStore settings(dir + "settings.plist");
    for (const std::string& key : c.keys) s.settings.push_back(settings.getIntegerForKey(key, 0));
    return s;
}

// The balance with what was bought counted at its price (the balance alone for a credit).
int worth(const std::string& dir, const LedgerCase& c) {
    gv::SettingsStore settings(dir + "settings.plist");
    int bought = 0;
    if (!c.boughtKey.empty()) bought = settings.getIntegerForKey(c.boughtKey, 0) > 0;
    if (!c.boughtFile.empty()) {
        std::vector<uint8_t> bytes =
            gv::FileUtils::readFile(dir + c.boughtFile).value_or(std::vector<uint8_t>{});
        bought = bytes.size() > c.boughtByte && bytes[c.boughtByte] != 0;
    }
    return settings.getIntegerForKey("gDiamondCount", 0) + bought * c.price;
}

std::string describe(const Stores& s, const LedgerCase& c) {
    std::string out;
    for (size_t i = 0; i < s.settings.size(); ++i)
        out += " " + c.keys[i] + "=" + std::to_string(s.settings[i]);
    return out;
}

class LedgerCrashTest : public gvtest::GameStateTest, public testing::WithParamInterface<std::string> {
  protected:
    // As at the next launch: the records are read again and an interrupted step is finished.
    void launch(const LedgerCase& c) {
        restart();
        Ledger::finishInterrupted(c.clearRecords);
    }

    void freshDirectory() {
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        restart();
    }

    // Runs the ledger writer on the fixture's directory, lets it make `writes` file writes and
    // kills it at the next one. False when it finished the step within those writes.
    bool killAtWrite(const LedgerCase& c, int writes) {
        return gvtest::killWriterAtWrite(GV_LEDGER_WRITER, {dir.path(), c.name}, writes);
    }
};

TEST_P(LedgerCrashTest, AKillAtAnyWriteOfTheStepLeavesItUndoneOrDoneOnce) {
    {
        const LedgerCase& c = *gvtest::ledgerCase(GetParam());
        // The stores before and after the whole step.
        freshDirectory();
        c.prepare();
        restart();
        const Stores before = storesIn(dir.path(), c);
        const int worthBefore = worth(dir.path(), c);
        ASSERT_TRUE(c.make());
        restart();
        const Stores after = storesIn(dir.path(), c);
        ASSERT_NE(before.settings, after.settings) << "the step moves diamonds";
        if (c.price > 0) {
            EXPECT_EQ(worth(dir.path(), c), worthBefore);
        }

        int kills = 0;
        for (int writes = 0;; ++writes) {
            SCOPED_TRACE(testing::Message() << "killed before write " << writes + 1);
            freshDirectory();
            c.prepare();
            restart();
            bool killed = killAtWrite(c, writes);

            launch(c);
            Stores found = storesIn(dir.path(), c);
            EXPECT_TRUE(found == before || found == after) << describe(found, c);
            if (c.price > 0) {
                EXPECT_EQ(worth(dir.path(), c), worthBefore) << "diamonds and what they bought add up";
            }
            launch(c);
            EXPECT_TRUE(storesIn(dir.path(), c) == found) << "a second launch changes nothing";
            if (found == before) {
                // Not made: making it again makes it once.
                EXPECT_TRUE(c.make());
                restart();
                EXPECT_TRUE(storesIn(dir.path(), c) == after) << describe(storesIn(dir.path(), c), c);
            }
            if (!killed || HasFailure()) break;
            ++kills;
        }
        EXPECT_GE(kills, 1);
        std::printf("%s: %d kills, one before each write of the step\n", c.name, kills);
    }
}

std::vector<std::string> caseNames() {
    std::vector<std::string> names;
    for (const LedgerCase& c : gvtest::ledgerCases()) names.push_back(c.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryStep, LedgerCrashTest, testing::ValuesIn(caseNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
