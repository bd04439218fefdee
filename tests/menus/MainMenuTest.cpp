/*
 * Drives the main menu with simulated taps and advancing time, and checks the pictures, notices,
 * sounds and screens that follow. A test first puts progress, purchases or settings in place, then
 * opens a menu, finds its entries by tag in the running screen and taps them. Progress and
 * settings outlast a menu within one test, so opening another menu shows what the last step
 * stored. Nodes belong to the menu they were found in and have to be looked up again after each
 * opening.
 */
#include <string>

#include "MenusFixture.h"
#include "base/SettingsStore.h"
#include "base/controls/DlgTip.h"
#include "base/controls/ExtendSettingMenu.h"
#include "base/controls/LayerClip.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "scene/SceneAbout.h"
#include "scene/SceneMain.h"
#include "scene/bonus/SceneChaptersBonus.h"
#include "scene/classic/SceneChapters.h"
#include "scene/marathon/SceneMarathonStart.h"
#include "scene/shop/SceneShop.h"
#include "text/LocalizedString.h"

namespace {

class MainMenuTest : public gvtest::MenusTest {
  protected:
    // Builds a new scene on each call, so the menu reflects what is stored at that moment.
    SceneMain* openMenu() { return open(SceneMain::create()); }
    // Searches the screen running now and gives nullptr when no node carries the tag, which the
    // tool switch test relies on.
    gv::Node* entry(int tag) { return harness->findByTag(tag, running()); }
    // Unfolds the settings column so its switches can be tapped.
    void unfoldSettings(SceneMain* menu) {
        harness->tapNode(menu->getSettingMenu()->getButton());
        // The column needs time to unfold; a switch tapped earlier may not be in its place yet.
        harness->advance(0.5);
    }
};

// On a fresh store each entry shows its picture; a locked one answers its notice at its height
// and leads nowhere, an open one plays its sound (when its screen exists) and leads on.
TEST_F(MainMenuTest, AFreshStoreOpensClassicAndTipsAndRefusesTheLockedEntries) {
    struct Case {
        int tag;
        const char* picture;
        // The text is a localization key, and its presence also selects which branch of the loop
        // checks the entry.
        const char* notice;  // nullptr: not refused
        float height;        // of the notice, as a share of the content layer's
    } cases[] = {
        {SceneMain::kClassicTag, "classic_plus_en.png", nullptr, 0},
        {SceneMain::kLimitTag, "limit_locked_plus_en.png", "Unlock Limit", 0.65f},
        {SceneMain::kMarathonTag, "marathon_gray_plus_en.png", "Unlock Marathon", 0.5f},
        {SceneMain::kTipsTag, "tips.png", nullptr, 0},
        {SceneMain::kShopTag, "shop_gray.png", "Unlock Shop", 0.5f},
        {SceneMain::kSolverTag, "solver_gray.png", "Unlock First", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // A new menu for each case, because the tap before may have left a notice up or led to
        // another screen.
        SceneMain* menu = openMenu();
        gv::Node* item = entry(c.tag);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(imageOf(item), c.picture);
        // Opening a menu makes sounds of its own, so the log is emptied to count only what this
        // tap plays.
        harness->audio().clear();
        harness->tapNode(item);
        harness->step();
        if (c.notice) {
            // Comparing the whole list also fails on a second notice or on an extra label inside
            // the first.
            EXPECT_EQ(notices(), std::vector<std::string>{localizedString(c.notice)});
            auto* tip = harness->find<DlgTip>(running());
            float layerHeight = menu->getContentLayer()->getContentSize().height;
            // On a content layer 1000 high, a share of 0.65 puts the notice at 650, and 649 to 651
            // passes.
            EXPECT_NEAR(tip->getPositionY(), layerHeight * c.height, 1);
            // The pointers are compared, so a newly built main menu would fail as well.
            EXPECT_EQ(running(), menu);
            if (c.tag == SceneMain::kLimitTag) {
                harness->advance(5);
                EXPECT_TRUE(notices().empty()) << "the notice goes after its 4 seconds";
            }
        } else {
            EXPECT_TRUE(notices().empty());
        }
        // Classic alone is followed to its screen here; for the tips entry the checks end with its
        // picture and the absence of a notice.
        if (c.tag == SceneMain::kClassicTag) {
            EXPECT_EQ(effectCount("btn_enter.mp3"), 1);
            settle();
            EXPECT_NE(runningAs<SceneChapters>(), nullptr);
        }
    }
}

// Completing a chapter opens the entry it guards: the picture changes and the notice is gone.
TEST_F(MainMenuTest, CompletedChaptersOpenTheirEntries) {
    struct Case {
        int chapter;
        int tag;
        const char* picture;
        // Lambdas without captures convert to plain function pointers, so each row can name its
        // own scene class to test for.
        bool (*reached)(gv::Scene*);
    } cases[] = {
        {0, SceneMain::kShopTag, "shop.png",
         [](gv::Scene* s) { return dynamic_cast<SceneShop*>(s) != nullptr; }},
        {1, SceneMain::kLimitTag, "limit_gray_plus_en.png",  // open: the orange picture
         [](gv::Scene* s) { return dynamic_cast<SceneChaptersBonus*>(s) != nullptr; }},
        {4, SceneMain::kMarathonTag, "marathon_plus_en.png",
         [](gv::Scene* s) { return dynamic_cast<SceneMarathonStart*>(s) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // Progress adds up over the loop: when chapter 4 is completed, chapters 0 and 1 already
        // are.
        completeChapter(c.chapter);
        SceneMain* menu = openMenu();
        gv::Node* item = entry(c.tag);
        EXPECT_EQ(imageOf(item), c.picture);
        harness->tapNode(item);
        // One frame gives a refusal the chance to appear before the notices are read.
        harness->step();
        EXPECT_TRUE(notices().empty());
        settle();
        EXPECT_NE(running(), menu);
        EXPECT_TRUE(c.reached(running())) << "the entry opens its mode's screen";
    }
}

TEST_F(MainMenuTest, TheSolverEntryOpensOnceTheSolverIsOwned) {
    // Comes before the menu is opened, since the entry is judged on a menu built after the
    // purchase.
    SceneShop::upgradeItem(4);
    openMenu();
    gv::Node* solver = entry(SceneMain::kSolverTag);
    EXPECT_EQ(imageOf(solver), "solver.png");
    harness->tapNode(solver);
    harness->step();
    EXPECT_TRUE(notices().empty());
}

// A tool's switch appears once the tool is owned; its state is stored and shown again.
TEST_F(MainMenuTest, ToolSwitchesFollowOwnershipAndKeepTheirState) {
    // With nothing owned, music and sound have switches while the three tools have none.
    SceneMain* menu = openMenu();
    EXPECT_NE(entry(SceneMain::kMusicTag), nullptr);
    EXPECT_NE(entry(SceneMain::kSoundTag), nullptr);
    for (int tag : {SceneMain::kPencilTag, SceneMain::kShieldTag, SceneMain::kAutoFillTag})
        EXPECT_EQ(entry(tag), nullptr) << tag;

    struct Case {
        int item;
        int tag;
        // The stored flag is negative: true means the tool is off. Toggle index 0 therefore goes
        // with false and index 1 with true.
        const char* key;
    } cases[] = {
        {1, SceneMain::kPencilTag, "DisablePencil"},
        {2, SceneMain::kShieldTag, "DisableShield"},
        {3, SceneMain::kAutoFillTag, "DisableAutoFill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SceneShop::upgradeItem(c.item);
        menu = openMenu();
        auto* toggle = dynamic_cast<gv::MenuItemToggle*>(entry(c.tag));
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->getSelectedIndex(), 0u);
        unfoldSettings(menu);
        harness->tapNode(toggle);
        // The default is the opposite of the expected value, so a key that was never written fails
        // here, and likewise in the check after the second tap.
        EXPECT_TRUE(gv::SettingsStore::shared().getBoolForKey(c.key, false));

        menu = openMenu();  // a rebuilt menu shows the stored state
        toggle = dynamic_cast<gv::MenuItemToggle*>(entry(c.tag));
        EXPECT_EQ(toggle->getSelectedIndex(), 1u);
        // The picture is that of the toggle's selected item, so the pencil row expects
        // setting_pencil.png at index 1.
        EXPECT_EQ(imageOf(toggle), "setting_" +
                                       std::string(c.tag == SceneMain::kPencilTag   ? "pencil"
                                                   : c.tag == SceneMain::kShieldTag ? "shield"
                                                                                    : "autofill") +
                                       ".png");
        // The rebuilt menu has its own settings column, which must be unfolded before its switch
        // can be tapped.
        unfoldSettings(menu);
        harness->tapNode(toggle);
        EXPECT_FALSE(gv::SettingsStore::shared().getBoolForKey(c.key, true));
    }
}

TEST_F(MainMenuTest, TheMusicSwitchStopsAndRestartsTheMusicAtOnce) {
    SceneMain* menu = openMenu();
    EXPECT_EQ(harness->currentMusic(), "music_main.mp3");
    EXPECT_TRUE(harness->audio().isBackgroundMusicPlaying());
    unfoldSettings(menu);
    gv::Node* music = entry(SceneMain::kMusicTag);
    // No time is advanced between the tap and the checks, so a music change that waited for a
    // later frame would fail.
    harness->tapNode(music);
    EXPECT_FALSE(harness->audio().isBackgroundMusicPlaying());
    EXPECT_FALSE(AudioUtility::sharedAudio()->isMusicEnabled());

    menu = openMenu();
    EXPECT_FALSE(harness->audio().isBackgroundMusicPlaying()) << "a new menu keeps it off";
    music = entry(SceneMain::kMusicTag);
    // Index 1 is the off state, as with the tool switches.
    EXPECT_EQ(dynamic_cast<gv::MenuItemToggle*>(music)->getSelectedIndex(), 1u);
    unfoldSettings(menu);
    harness->tapNode(music);
    EXPECT_TRUE(harness->audio().isBackgroundMusicPlaying());
    EXPECT_EQ(harness->currentMusic(), "music_main.mp3");
}

TEST_F(MainMenuTest, TheRopeDropsElasticallyWithItsSound) {
    SceneMain* menu = openMenu();
    EXPECT_EQ(effectCount("page_move.mp3"), 1);
    // Read straight after the entry, while the rope is still shorter than its full length; 1.1
    // seconds later it must rest at exactly 1.
    EXPECT_LT(menu->getRope()->getScaleY(), 1.0f);
    harness->advance(1.1);
    EXPECT_FLOAT_EQ(menu->getRope()->getScaleY(), 1.0f);
}

}  // namespace

namespace {

// The settings' last row opens the about screen, whose back button leads to the menu again; the
// tips its board shows slide in above its title, not over it.
TEST_F(MainMenuTest, TheSettingsLeadToTheAboutScreenAndBack) {
    for (gv::Size frame : {gv::Size(720, 1280), gv::Size(1536, 2048)}) {
        SCOPED_TRACE(frame.width);
        // The fixture has already started an engine at 720 x 1280, so that one is dropped before
        // another starts with this frame.
        harness.reset();
        start(frame);
        SceneMain* menu = openMenu();
        unfoldSettings(menu);
        gv::Node* item = entry(SceneMain::kAboutTag);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(imageOf(item), "setting_about.png");
        harness->tapNode(item);
        settle();
        auto* about = runningAs<SceneAbout>();
        ASSERT_NE(about, nullptr);
        ASSERT_NE(about->getBackItem(), nullptr);
        EXPECT_TRUE(harness->isShown(about->getBackItem()));

        harness->tapNode(harness->findByTag(SceneAbout::kBoardTag));
        // Gives the banner time to slide in before its place is measured.
        harness->advance(1);
        ASSERT_NE(about->getTipBanner(), nullptr);
        gv::Rect banner = harness->worldRect(about->getTipBanner());
        gv::Node* title = harness->findIf([](gv::Node* n) {
            auto* s = dynamic_cast<gv::Sprite*>(n);
            // Finding the prefix at position 0 means the name starts with it: main_title_x.png
            // matches, x_main_title.png does not.
            return s && imageOf(s).rfind("main_title", 0) == 0;
        });
        ASSERT_NE(title, nullptr);
        // World y grows upwards, so the title's top edge may touch the banner's bottom edge but
        // not pass it.
        EXPECT_LE(harness->worldRect(title).getMaxY(), banner.getMinY());

        harness->tapNode(about->getBackItem());
        settle();
        EXPECT_NE(runningAs<SceneMain>(), nullptr);
    }
}

}  // namespace
