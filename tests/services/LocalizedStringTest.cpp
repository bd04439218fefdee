#include <gtest/gtest.h>

#include "RecordsFixture.h"
#include "services/LocalizedString.h"

namespace {

class LocalizedStringTest : public gvtest::GameStateTest {};

TEST_F(LocalizedStringTest, LooksUpOnceAndFallsBackToTheKey) {
    purgeLocalizedStrings();
    logs.clear();
    EXPECT_EQ(localizedString("Difficulty Rating"), "Difficulty");
    EXPECT_EQ(localizedString("EmptyText"), "EmptyText");  // empty text: the key
    EXPECT_EQ(localizedString("No Such Key"), "No Such Key");
    EXPECT_EQ(localizedString(""), "");
    ASSERT_EQ(logs.lines().size(), 1u);  // loaded on the first lookup only
    EXPECT_EQ(logs.lines()[0], "load dictionary: 13");
}

TEST_F(LocalizedStringTest, MissingOrBrokenDictionaryGivesKeys) {
    setLocalizedDictionaryFile("language/missing.plist");
    EXPECT_EQ(localizedString("Difficulty Rating"), "Difficulty Rating");
    EXPECT_TRUE(logs.contains("load dictionary: 0"));

    std::string broken = dir.path() + "broken.plist";
    writeBytes("broken.plist", {'<', 'p', 'l', 'i'});
    setLocalizedDictionaryFile(broken);
    logs.clear();
    EXPECT_EQ(localizedString("TEXT_SURFIX"), "TEXT_SURFIX");
    EXPECT_TRUE(logs.contains("cannot read dictionary"));
    EXPECT_TRUE(logs.contains("load dictionary: 0"));
}

}  // namespace
