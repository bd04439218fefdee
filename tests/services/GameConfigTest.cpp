/*
 * Checks the screen metrics, localized image names and advertisement threshold that GameConfig
 * supplies. The metrics come from a single updateScreen call on a fresh shared object, after which
 * the instance and static getters are compared with worked values. Logged lines are checked along
 * with the results, so the wording of the log is part of what these tests hold fixed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "GameStateTest.h"
#include "services/GameConfig.h"
#include "text/LocalizedString.h"

namespace {

class GameConfigTest : public gvtest::GameStateTest {};

TEST_F(GameConfigTest, UpdateScreenWorkedValues) {
    // The rows fit a base width of 350: 480 / 350 gives 1.3714, and this factor times 10, 20 and
    // 12, cut to whole numbers, gives padding 13, font 27 and smallest font 16. The factor stops
    // at 2 with the smaller folder and at 4 with the larger. The folder changes between 801 and
    // 802, and the content scale is 700 or 1400 divided by the width, but not below 1.
    struct Case {
        float width;
        const char* folder;
        float scale, mf;
        int padding;
        float shadow, ratio;
        int font, minFont;
    } cases[] = {
        {480, "-ipad", 1.4583f, 1.3714f, 13, 4.8f, 1.5f, 27, 16},
        {700, "-ipad", 1.0f, 2.0f, 20, 7.0f, 1.4f, 40, 24},
        {720, "-ipad", 1.0f, 2.0f, 20, 7.0f, 1.4f, 40, 24},
        {801, "-ipad", 1.0f, 2.0f, 20, 7.0f, 1.4f, 40, 24},
        {802, "-ipad@2x", 1.7456f, 2.2914f, 22, 8.02f, 1.5f, 45, 27},
        {1080, "-ipad@2x", 1.2963f, 3.0857f, 30, 10.8f, 1.5f, 61, 37},
        {1400, "-ipad@2x", 1.0f, 4.0f, 40, 14.0f, 1.4f, 80, 48},
        {1536, "-ipad@2x", 1.0f, 4.0f, 40, 14.0f, 1.4f, 80, 48},
    };
    for (const Case& c : cases) {
        // Each row needs a new object, since updateScreen moves the device scale from 1 to 2 and
        // the check before it expects 1.
        GameConfig::purgeSharedConfig();
        GameConfig* config = GameConfig::sharedConfig();
        EXPECT_EQ(config->getDeviceScale(), 1);
        ScreenSetup setup = config->updateScreen(c.width, c.width * 1.5f);
        EXPECT_EQ(setup.resourceFolder, c.folder) << c.width;
        EXPECT_NEAR(setup.contentScaleFactor, c.scale, 1e-4) << c.width;
        EXPECT_NEAR(config->getScaleBasediPhone(), c.mf, 1e-4) << c.width;
        EXPECT_EQ(config->getPadding(), c.padding) << c.width;
        EXPECT_NEAR(config->getTopShadow(), c.shadow, 1e-3) << c.width;
        EXPECT_FLOAT_EQ(config->getMaxScreenRatio(), c.ratio) << c.width;
        EXPECT_EQ(GameConfig::fontSize(), c.font) << c.width;
        EXPECT_EQ(GameConfig::minFontSize(), c.minFont) << c.width;
        EXPECT_EQ(config->getDeviceScale(), 2);
        EXPECT_EQ(config->getRetinaScale(), c.width > 801 ? 2 : 1);
    }
    // The log is not cleared between rows, so the lines of the first row, width 480, can still be
    // found here.
    EXPECT_TRUE(logs.contains("size: (480, 720)"));
    EXPECT_TRUE(logs.contains("size: (480, 720), contentScale: 1.458333"));
    EXPECT_TRUE(logs.contains("mfScaleBasediPhone: 1.37142") && logs.contains(", -ipad"));
}

TEST_F(GameConfigTest, FontsAndTextLocalizedImages) {
    EXPECT_STREQ(GameConfig::fontName(), "Eurostile.ttf");
    EXPECT_STREQ(GameConfig::fontNameBold(), "Eurostile Bold.ttf");
    EXPECT_EQ(GameConfig::sharedConfig()->textLocalized("main_title"), "main_title_en.png");

    // With no dictionary the suffix lookup returns its own key, which is then appended to the name
    // as it stands. The purge makes the next call build a new config after the dictionary changed.
    setLocalizedDictionaryFile("language/missing.plist");
    GameConfig::purgeSharedConfig();
    EXPECT_EQ(GameConfig::sharedConfig()->textLocalized("main_title"), "main_titleTEXT_SURFIX");
}

TEST_F(GameConfigTest, AdsOnlyAfterTwentyMinutesOfClassicPlay) {
    struct Case {
        int playSeconds;
        bool shown;
    } cases[] = {{-1, false}, {0, false}, {1199, false}, {1200, true}, {INT_MAX, true}};
    // Twenty minutes is 1200 seconds, and that exact value already counts; 1199 does not. The
    // total is logged in either case, the second line only when the answer is yes.
    for (const Case& c : cases) {
        logs.clear();
        EXPECT_EQ(GameConfig::canShowAd(c.playSeconds), c.shown) << c.playSeconds;
        EXPECT_TRUE(logs.contains("total time: " + std::to_string(c.playSeconds))) << c.playSeconds;
        EXPECT_EQ(logs.contains("------------- canShowAd"), c.shown) << c.playSeconds;
    }
}

}  // namespace
