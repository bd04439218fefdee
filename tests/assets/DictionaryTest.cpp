// Every text key the game asks for must be in both shipped dictionaries, with the conversions
// the code fills in. Keys come from two places: the literal localizedString("...") calls found in
// the game sources (so new screens are covered as they land), and the table below of keys that are
// formed at run time or listed in data tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ResourceFiles.h"
#include "base/AutoreleasePool.h"
#include "base/Dictionary.h"
#include "base/Plist.h"

using gvassets::conversions;

namespace {

// One required key and the conversions its text must hold, written in the form joined() returns:
// conversion letters in order, one space between them. An empty conversions string is a demand
// too: the text must then hold no conversion, so a stray %d in a plain text fails.
struct KeyFormat {
    std::string key;
    std::string conversions;  // e.g. "d d" for two integers, "" for plain text
};

// Builds the table in three stages: the literal rows, the numbered families, then the achievement
// ids with their descriptions. A key the game forms at run time cannot be read out of the sources
// by scanCalls, so it needs a row here to have its presence and format checked.
// HoldEveryKeyTheSourcesAskFor also looks up formats here for the keys it finds.
std::vector<KeyFormat> knownKeys() {
    // The order inside conversions counts, because printf takes its arguments by position. "Paste
    // Bad Character" needs "s d", so a translation that puts the number before the character gives
    // "d s" and fails.
    std::vector<KeyFormat> keys = {
        {"TEXT_SURFIX", ""},
        {"OK", ""},
        {"Cancel", ""},
        {"Loading...", ""},
        {"Time", ""},
        {"Prize", ""},
        {"New Record", ""},
        {"Game Over", ""},
        {"Miss", ""},
        {"Miss Count", "d d"},
        {"Over Misses", "d d"},
        {"Over Misses One", "d d"},
        {"Over Time Up", ""},
        {"Label Colon", "s"},
        {"Label Value", "s s"},
        // Why the solver's board is not played (SolverRules::playRefusal).
        {"Play Repeated Digit", ""},
        {"Play Board Full", ""},
        {"Play No Solution", ""},
        // The key list's rows (DlgKeyHelp::rows).
        {"Key Arrows", ""},
        {"Key Arrows Does", ""},
        {"Key Digits", ""},
        {"Key Digits Does", ""},
        {"Key Clear", ""},
        {"Key Clear Does", ""},
        {"Key Switch", ""},
        {"Key Switch Does", ""},
        {"Key Blank", ""},
        {"Key Blank Does", ""},
        {"Key Find", ""},
        {"Key Find Does", ""},
        {"Key Escape", ""},
        {"Key Escape Does", ""},
        {"Key Enter", ""},
        {"Key Enter Does", ""},
        {"Key Scroll", ""},
        {"Key Scroll Does", ""},
        {"Key Copy Paste", ""},
        {"Key Copy Paste Does", ""},
        {"Key Full Screen", ""},
        {"Key Full Screen Does", ""},
        {"Key Help", ""},
        {"Key Help Does", ""},
        {"Diamonds", ""},
        {"Difficulty Rating", ""},
        {"Unlock Shop", ""},
        {"Unlock Limit", ""},
        {"Unlock Marathon", ""},
        {"Unlock First", ""},
        {"Unlock Tip", ""},
        {"Reset Games", ""},
        {"Reset Games Tip", ""},
        {"Statistics", ""},
        {"Achievements", ""},
        {"NO.", ""},
        {"Total", ""},
        {"Completed Count", ""},
        {"Diamonds Awarded", ""},
        {"Total Time", ""},
        {"Level", ""},
        {"Best Record", ""},
        {"Shop", ""},
        {"Free Diamonds", ""},
        {"Got Free Diamonds", "d"},
        {"Puzzle Copied", ""},
        {"Paste Empty", ""},
        {"Paste Wrong Count", "d"},
        {"Paste Bad Character", "s d"},
        // The singular entries localizedCountString takes for a count of one.
        {"Paste Wrong Count One", "d"},
        {"Paste Bad Character One", "s d"},
        {"Task Time Overflow One", ""},
        {"Not Enough Diamond", ""},
        {"Item Level", ""},
        {"Inactive", ""},
        {"Max Item Level", ""},
        {"Next Item Level", ""},
        {"SudokuSolutionTips", ""},
        {"SudokuTipsTips", ""},
        {"SudokuDiamondTips", ""},
        {"HelpTipTitle", ""},
        {"HelpTip1", ""},
        {"HelpTip2", ""},
        {"HelpTip3", ""},
        {"HelpEndTip", ""},
        {"Holy Canon", ""},
        {"Suppose", ""},
        {"Confict", ""},
        {"Score", ""},
        {"Streak", ""},
        {"Total Fill", ""},
        {"Super Fill", ""},
        {"Mission", ""},
        {"Mission Completed", ""},
        {"All Completed", ""},
        {"To Be Continued...", ""},
        {"Award Time", "d d"},
        {"Puzzle Solver", ""},
        {"The Master Start Show", ""},
        {"Valid Puzzle", ""},
        {"No Solution", ""},
        {"Multi Solutions", ""},
        {"Timeout", ""},
        {"Unknow Error", ""},
        {"Rating Error", ""},
        {"Rating...", ""},
        {"Processing...", ""},
        {"Custom Success", ""},
        {"Custom Failed", ""},
        {"Weibo Default", ""},
        {"Weibo For Game", "d d d"},
        {"Weibo Solver Default", ""},
        {"Weibo For Solver", ""},
        // shop items: titles, descriptions and level texts
        {"Tips Item", ""},
        {"Pencil Item", ""},
        {"Shield Item", ""},
        {"Autofill Item", ""},
        {"Solver Item", ""},
        {"TipsDesc", ""},
        {"PencilDesc", ""},
        {"ShieldDesc", ""},
        {"AutoFillDesc", ""},
        {"TheMasterDesc", ""},
        // marathon tasks: every kind but "Task Enter Super" fills in its target
        {"Task Total Fill", "d"},
        {"Task Total Fill Without Error", "d"},
        {"Task Enter Streak", "d"},
        {"Task Enter Streak Without Error", "d"},
        {"Task Enter Streak Without Pencil", "d"},
        {"Task Enter Streak Without Tool", "d"},
        {"Task Enter Super", ""},
        {"Task Super Fill", "d"},
        {"Task Super Total", "d"},
        {"Task Super Enter", "d"},
        {"Task Super Through", "d"},
        {"Task Time Overflow", "d"},
        {"Task Enter Streak Without Tool Suffix", ""},
    };
    // Adds the plain-text keys prefix1 to prefixN, counting from 1: numbered("PencilLevel", 3)
    // adds PencilLevel1, PencilLevel2 and PencilLevel3. It captures keys by reference and appends
    // to the same table.
    auto numbered = [&](const std::string& prefix, int count) {
        for (int i = 1; i <= count; ++i) keys.push_back({prefix + std::to_string(i), ""});
    };
    // These counts have to grow with the game's data. The source scan accepts a formed key such as
    // "Chapter%d" as soon as one entry matches, so a missing Chapter8 would go unnoticed until the
    // count here is 8.
    numbered("Chapter", 7);
    numbered("TipsNameLevel", 7);
    numbered("TipsLevel", 7);
    numbered("PencilLevel", 3);
    numbered("ShieldLevel", 3);
    numbered("AutoFillLevel", 4);
    numbered("TheMasterLevel", 2);
    // Each id stands for two keys, the title under the id itself and the description under the id
    // with "-Desc" added, so a new achievement needs one line here and two entries in each
    // dictionary.
    const char* achievements[] = {"achievement_chapter_1",
                                  "achievement_chapter_1_fullstar",
                                  "achievement_chapter_2",
                                  "achievement_chapter_2_fullstar",
                                  "achievement_twice_fullstar",
                                  "achievement_twice_newrecord_award",
                                  "achievement_chapter_3",
                                  "achievement_chapter_3_fullstar",
                                  "achievement_chapter_3_diamonds_50",
                                  "achievement_chapter_4",
                                  "achievement_chapter_4_fullstar",
                                  "achievement_fullstar_without_pencil",
                                  "achievement_chapter_5",
                                  "achievement_chapter_5_fullstar",
                                  "achievement_chapter_6",
                                  "achievement_chapter_6_fullstar",
                                  "achievement_full_items",
                                  "achievement_chapter_7",
                                  "achievement_chapter_7_fullstar"};
    for (const char* id : achievements) {
        keys.push_back({id, ""});
        keys.push_back({std::string(id) + "-Desc", ""});
    }
    return keys;
}

// Puts one space between the parts and none at the ends, so {"d", "d"} becomes "d d" and an empty
// list becomes "". That makes a text without conversions comparable with the "" of the table.
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : " ") + p;
    return out;
}

// The literal keys of every localizedString("...") call in text, with C escapes undone.
std::vector<std::string> scanCalls(const std::string& text) {
    // The group takes either a character that is neither quote nor backslash, or a backslash with
    // the character after it, so an escaped quote does not end the literal. The word boundary
    // keeps out longer names ending in localizedString, and the closing parenthesis must follow
    // the literal, so a call with a variable or a second argument is passed over. Being static,
    // the expression is compiled once for all files scanned.
    static const std::regex call(R"re(\blocalizedString\s*\(\s*"((?:[^"\\]|\\.)*)"\s*\))re");
    std::vector<std::string> keys;
    // The default-constructed iterator named end marks the end of the matches. The iterator refers
    // to text and call without copying them, so both must outlive the loop.
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
        std::string raw = (*it)[1], key;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size()) {
                char c = raw[++i];
                key += c == 'n' ? '\n' : c == 't' ? '\t' : c;
            } else {
                key += raw[i];
            }
        }
        keys.push_back(key);
    }
    return keys;
}

// Keys used by the game sources, with the file that first uses each.
std::map<std::string, std::string> scanSources(const std::filesystem::path& dir) {
    std::map<std::string, std::string> keys;
    // Without this check the directory iterator would throw for a missing folder; here the result
    // is an empty map.
    if (!std::filesystem::exists(dir)) return keys;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        // The regular-file test also drops a folder whose name happens to end in one of these
        // extensions.
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc"))
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // emplace leaves a key that is already present untouched, so the first file met stays with
        // it. Directory order is unspecified, so which of several files a failure names can vary
        // between machines.
        for (const auto& key : scanCalls(text.str())) keys.emplace(key, entry.path().string());
    }
    return keys;
}

// A key holding a conversion (such as "Chapter%d") is formed at run time: some entry must match it.
std::regex keyPattern(const std::string& key) {
    // Collects the expression piece by piece: "Chapter%d" becomes "Chapter-?[0-9]+". The result
    // has no anchors, so callers must use regex_match, which covers the whole key; regex_search
    // would also accept a key that merely contains such a part.
    std::string re;
    for (size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        if (c == '%' && i + 1 < key.size() && (key[i + 1] == 'd' || key[i + 1] == 's')) {
            // The ++i inside the index steps from the percent sign to its letter, and the loop's
            // own ++i then passes the letter. Both patterns need at least one character, so a key
            // formed from an empty string or no number does not match.
            re += key[++i] == 'd' ? "-?[0-9]+" : ".+";
        } else if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
            // Characters with a meaning in regular expressions are escaped to match themselves;
            // otherwise each dot in a key like "Loading..." would accept any character.
            re += std::string("\\") + c;
        } else {
            re += c;
        }
    }
    return std::regex(re);
}

// Gives each test both dictionaries, freshly read. The fixture holds one reference to each from
// SetUp to TearDown, so a test may use the pointers in dicts_ without retaining them.
class Dictionaries : public ::testing::Test {
  protected:
    void SetUp() override {
        // The order matters: English becomes dicts_[0], the one the others are compared with, and
        // Chinese dicts_[1].
        for (const char* file : {"language/en.plist", "language/zh_CN.plist"}) {
            std::string error;
            gv::Dictionary* d = gv::Plist::readDictionary(gvassets::resourceRoot() + file, &error);
            // A fatal failure in SetUp makes the test framework skip the test body but still run
            // TearDown, which then releases just the dictionaries stored so far. The tests can
            // therefore index dicts_[0] and dicts_[1] without checking its size.
            ASSERT_NE(d, nullptr) << file << ": " << error;
            // dicts_ holds plain pointers, so this reference is what keeps the dictionary alive if
            // a pool is drained; TearDown gives it back.
            d->retain();
            dicts_.emplace_back(file, d);
        }
    }
    void TearDown() override {
        // The fixture's own references go first; the drain then drops what the frame pool still
        // holds, so nothing is carried into the next test.
        for (auto& [name, d] : dicts_) d->release();
        gv::AutoreleasePool::frame().drain();
    }
    // Checks one key in every dictionary; expected conversions are compared when given.
    void checkKey(const std::string& key, const std::string* expected, const std::string& where) {
        std::string reference;
        for (size_t i = 0; i < dicts_.size(); ++i) {
            const auto& [name, d] = dicts_[i];
            std::string text = d->stringForKey(key);
            // An empty text counts as a missing key. The failure is not fatal and the loop goes
            // on, so one run reports each dictionary that lacks the key.
            if (text.empty()) {
                ADD_FAILURE() << name << " lacks \"" << key << "\" (" << where << ")";
                continue;
            }
            std::string conv = joined(conversions(text));
            // expected is null for a scanned key that the table does not list. Its format is then
            // unknown, and the comparison with the first dictionary below is the only check on its
            // conversions.
            if (expected) {
                EXPECT_EQ(conv, *expected) << name << " \"" << key << "\" = \"" << text << "\"";
            }
            // Set before the comparison, so the first dictionary agrees with itself and later ones
            // are measured against it.
            if (i == 0) reference = conv;
            EXPECT_EQ(conv, reference) << name << " \"" << key << "\" differs from " << dicts_[0].first;
        }
    }
    // File name and retained dictionary, in the order SetUp loads them; the name serves only the
    // failure messages.
    std::vector<std::pair<std::string, gv::Dictionary*>> dicts_;
};

// Hands over the table's format, so the languages must match what the code fills in and not just
// each other: if both had "%d" alone for "Award Time", they would agree but still fail against "d
// d".
TEST_F(Dictionaries, HoldEveryKnownKeyWithItsFormat) {
    for (const auto& k : knownKeys()) checkKey(k.key, &k.conversions, "known key");
}

// Splits the scanned keys in two. A key that itself holds a conversion is a pattern and needs a
// matching entry in each dictionary; a plain key goes through checkKey, with the table's format
// when there is one.
TEST_F(Dictionaries, HoldEveryKeyTheSourcesAskFor) {
    const auto known = knownKeys();
    for (const auto& [key, file] : scanSources(std::filesystem::path(GV_TEST_SOURCE_DIR) / "Classes")) {
        if (!conversions(key).empty()) {
            // A formed key ("Chapter%d"): at least one entry of every dictionary matches it.
            const std::regex re = keyPattern(key);
            for (const auto& [name, d] : dicts_) {
                bool found = false;
                // Once found is true, the || skips the costly match for the remaining keys.
                for (const auto& k : d->allKeys()) found = found || std::regex_match(k, re);
                EXPECT_TRUE(found) << name << " has no key formed by \"" << key << "\" (" << file << ")";
            }
            continue;
        }
        // Points into known, which outlives the loop, and stays null when the table has no row for
        // the key.
        const std::string* expected = nullptr;
        for (const auto& k : known) {
            if (k.key == key) expected = &k.conversions;
        }
        checkKey(key, expected, file);
    }
}

// Works from the dictionaries alone, so it also covers entries that neither the table nor the
// source scan mentions, such as one added to a single language.
TEST_F(Dictionaries, AgreeOnKeysAndFormatsAndLeaveNoTextEmpty) {
    const auto& [firstName, first] = dicts_[0];
    const auto firstKeys = first->allKeys();
    // Sets make the comparison independent of the order in which allKeys lists the keys.
    const std::set<std::string> a(firstKeys.begin(), firstKeys.end());
    for (const auto& [name, d] : dicts_) {
        auto keys = d->allKeys();
        std::set<std::string> b(keys.begin(), keys.end());
        EXPECT_EQ(a, b) << name << " and " << firstName << " hold different keys";
        for (const auto& k : keys) {
            std::string text = d->stringForKey(k);
            EXPECT_FALSE(text.empty()) << name << " \"" << k << "\" is empty";
            // Holds each text to the conversions of the first dictionary's text under the same
            // key, since the game passes the same arguments in either language.
            EXPECT_EQ(joined(conversions(text)), joined(conversions(first->stringForKey(k))))
                << name << " \"" << k << "\"";
        }
    }
    // The one key whose texts must differ: equal values would make both languages use the same
    // pictures.
    EXPECT_NE(first->stringForKey("TEXT_SURFIX"), dicts_[1].second->stringForKey("TEXT_SURFIX"))
        << "each language names its own text pictures";
}

TEST(DictionaryScan, FindsLiteralKeysOnly) {
    // The raw literal leaves backslashes as they are, so the scanner meets \" and \n as two
    // characters each, just as in a source file. The second expected key shows them turned into
    // one character.
    const std::string source = R"src(
        auto a = localizedString("Game Over");
        label->setString(localizedString( "Say \"hi\"\n" ).c_str());
        std::string b = gv::format(localizedString("Chapter%d").c_str(), 3);
        localizedString(key);               // a variable: checked through the known-key table
        notlocalizedString("Ignored");
    )src";
    const std::vector<std::string> expected = {"Game Over", "Say \"hi\"\n", "Chapter%d"};
    // Vectors compare in order, so this also checks that keys come out in the order of the calls.
    EXPECT_EQ(scanCalls(source), expected);
}

// Flags, width and precision are dropped while a length modifier stays, so "%5.1f%ld" gives "f
// ld". %i is reported as d because both take an int, and a percent sign at the very end gives
// "<incomplete>", which matches no format in the table.
TEST(DictionaryScan, ReadsPrintfConversions) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", ""},           {"%d of %d", "d d"},
        {"100%% sure: %s", "s"}, {"%5.1f%ld%i", "f ld d"},
        {"%-3d|%03u", "d u"},    {"dangling %", "<incomplete>"},
    };
    for (const auto& [format, expected] : cases) {
        EXPECT_EQ(joined(conversions(format)), expected) << format;
    }
    // "Chapter" alone must fail, since the number pattern asks for at least one digit.
    EXPECT_TRUE(std::regex_match("Chapter12", keyPattern("Chapter%d")));
    EXPECT_FALSE(std::regex_match("Chapter", keyPattern("Chapter%d")));
    EXPECT_TRUE(std::regex_match("achievement_x-Desc", keyPattern("%s-Desc")));
}

}  // namespace
