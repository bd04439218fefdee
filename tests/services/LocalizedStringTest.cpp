/*
 * Tests text lookup and the choice of dictionary behind it. A dictionary is loaded lazily by the
 * first lookup after a purge or a change of file, and the load is logged with its entry count,
 * which the tests use to see when loading happens. A key without usable text comes back as itself.
 */
#include <gtest/gtest.h>

#include "GameStateTest.h"
#include "base/SettingsStore.h"
#include "text/LocalizedString.h"

namespace {

class LocalizedStringTest : public gvtest::GameStateTest {};

TEST_F(LocalizedStringTest, LooksUpOnceAndFallsBackToTheKey) {
    // Drops whatever is already loaded, so the load falls inside the part of the log checked
    // below.
    purgeLocalizedStrings();
    logs.clear();
    EXPECT_EQ(localizedString("Difficulty Rating"), "Difficulty");
    EXPECT_EQ(localizedString("EmptyText"), "EmptyText");  // empty text: the key
    EXPECT_EQ(localizedString("No Such Key"), "No Such Key");
    EXPECT_EQ(localizedString(""), "");
    ASSERT_EQ(logs.lines().size(), 1u);  // loaded on the first lookup only
    EXPECT_EQ(logs.lines()[0], "load dictionary: 14");
}

TEST_F(LocalizedStringTest, MissingOrBrokenDictionaryGivesKeys) {
    setLocalizedDictionaryFile("language/missing.plist");
    EXPECT_EQ(localizedString("Difficulty Rating"), "Difficulty Rating");
    EXPECT_TRUE(logs.contains("load dictionary: 0"));

    std::string broken = dir.path() + "broken.plist";
    writeBytes("broken.plist", {'<', 'p', 'l', 'i'});
    setLocalizedDictionaryFile(broken);
    // The missing file has already logged a count of 0; without this, the last check could pass on
    // that old line.
    logs.clear();
    EXPECT_EQ(localizedString("TEXT_SURFIX"), "TEXT_SURFIX");
    EXPECT_TRUE(logs.contains("cannot read dictionary"));
    EXPECT_TRUE(logs.contains("load dictionary: 0"));
}

}  // namespace

namespace {

class LanguageTest : public gvtest::GameStateTest {
  protected:
    // The chosen file outlives a single test, so it is put back for those that follow.
    void TearDown() override {
        setLocalizedDictionaryFile("language/zh_CN.plist");
        gvtest::GameStateTest::TearDown();
    }
};

TEST_F(LanguageTest, LocaleChoosesTheDictionaryAndTheSettingOverridesIt) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"zh_CN.UTF-8", "zh_CN"}, {"zh_TW", "zh_CN"}, {"en_US.UTF-8", "en"}, {"C", "en"}, {"", "en"}};
    for (const auto& c : cases) EXPECT_EQ(languageForLocale(c.locale), c.language) << c.locale;

    // Both languages are set in turn, so whichever one the machine's locale would choose, one of
    // the two checks proves that the setting wins.
    gv::SettingsStore::shared().setStringForKey("Language", "zh_CN");
    EXPECT_EQ(currentLanguage(), "zh_CN");
    gv::SettingsStore::shared().setStringForKey("Language", "en");
    EXPECT_EQ(currentLanguage(), "en");

    // With no explicit file the dictionary of the current language is the one loaded.
    setLocalizedDictionaryFile("");
    logs.clear();
    localizedString("anything");
    EXPECT_TRUE(logs.contains("load dictionary:"));
}

}  // namespace
