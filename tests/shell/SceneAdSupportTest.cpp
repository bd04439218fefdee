/*
 * Checks the layout, notice banners, achievement reports and back button that a base screen gives
 * to the screens built on it, then one real screen on top of it. Most tests run a subclass that
 * builds nothing, so the nodes they find come from the base class. Time moves only when the
 * harness is stepped or advanced, which lets banner timing be checked to within a few frames. A
 * test that loops over cases starts a new harness per case and drops it at the end, so nodes from
 * one case must not be used in the next.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "ShellFixture.h"
#include "actions/ActionInterval.h"
#include "base/controls/LayerClip.h"
#include "core/Director.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "records/PellinGameCenter.h"
#include "scene/SceneAbout.h"
#include "scene/SceneAdSupport.h"
#include "scene/SceneMain.h"
#include "services/GameConfig.h"
#include "text/LocalizedString.h"

using gv::Point;
using gv::Size;

namespace {

// A screen that counts its builds and saves.
class CountingScreen : public SceneAdSupport {
  public:
    static CountingScreen* create() { return gv::createObject<CountingScreen>(); }
    // Counts instead of building, which shows how often the base class asks for its content.
    void buildUI() override { ++builds; }
    int builds = 0;
};

// A resource folder holding only a background picture of the given size.
std::string backgroundFolder(const std::string& root, int w, int h) {
    // The root must end with a slash, because the file name is appended to it directly.
    std::filesystem::create_directories(root);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 180, 150, 255));
    IMG_SavePNG(s, (root + "main_bg.jpg").c_str());  // the loader goes by content, not name
    SDL_FreeSurface(s);
    return root;
}

}  // namespace

class SceneAdSupportTest : public gvtest::ShellTest {};

TEST_F(SceneAdSupportTest, ContentLayerKeepsTheRatioAndIsBuiltOnce) {
    // The layer is as wide as the narrower of background and screen, and as high as 1.4 times that
    // width or the screen, whichever is less, then centred. First row: 640 * 1.4 = 896, with the
    // corner at (720 - 640) / 2 = 40 and (1280 - 896) / 2 = 192. Third row: the width is cut to
    // 720, the height is 720 * 1.4 = 1008, and y is (1280 - 1008) / 2 = 136.
    struct Case {
        Size screen;
        Size background;
        Size layer;
        Point origin;
    } cases[] = {
        {{720, 1280}, {640, 1136}, {640, 896}, {40, 192}},  // capped at 1.4
        {{720, 800}, {640, 1136}, {640, 800}, {40, 0}},     // the screen is lower than the cap
        {{720, 1280}, {820, 1824}, {720, 1008}, {0, 136}},  // a background larger than the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.background.width << "x" << c.background.height << " on "
                                        << c.screen.width << "x" << c.screen.height);
        // The folder is named after the background's width, so the first two rows share one with
        // the same picture and the third gets its own.
        std::string root =
            backgroundFolder(dir.path() + "res" + std::to_string(int(c.background.width)) + "/",
                             int(c.background.width), int(c.background.height));
        gv::Harness& h = start(c.screen, root);
        auto* screen = CountingScreen::create();
        h.run(screen);
        ASSERT_TRUE(screen->isBuilt());
        LayerClip* layer = screen->getContentLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getContentSize(), c.layer);
        EXPECT_EQ(layer->getPosition(), c.origin);
        // The cover is not held to the 1.4 ratio; each side is just the smaller of background and
        // screen, 640x1136 in the first row.
        EXPECT_EQ(screen->getCoverSize(), Size(std::min(c.background.width, c.screen.width),
                                               std::min(c.background.height, c.screen.height)));
        EXPECT_EQ(screen->getBackground()->getZOrder(), SceneAdSupport::kBackgroundDepth);
        EXPECT_EQ(h.worldPosition(screen->getBackground()), Point(c.screen.width / 2, c.screen.height / 2));
        EXPECT_TRUE(screen->validate());

        // Entering again (a screen kept while another ran) builds nothing more.
        screen->onExit();
        screen->onEnter();
        EXPECT_EQ(screen->builds, 1);

        // A cover layer takes the cover size, centred, whether it is placed by corner or anchor.
        auto* cover = gv::LayerColor::create(gv::Color4B(0, 0, 0, 128));
        // A colour layer is placed by its lower left corner and a sprite by its anchor, so the
        // same position would put them in different places; comparing bounding boxes checks both
        // alike. In the first row the corner is (40, 72). In the third the picture is 820 wide,
        // and centred at full size it would start at -50 instead of 0, so its resizing is checked
        // as well.
        screen->setColverSizeAndPosition(cover);
        auto* panel = gv::Sprite::create("main_bg.jpg");
        screen->setColverSizeAndPosition(panel);
        Size cs = screen->getCoverSize();
        Point corner((c.screen.width - cs.width) / 2, (c.screen.height - cs.height) / 2);
        EXPECT_EQ(cover->getContentSize(), cs);
        EXPECT_EQ(cover->boundingBox().origin, corner);
        EXPECT_EQ(panel->boundingBox().origin, corner);
        // The next round starts another harness; h and the nodes taken from it are dead after
        // this.
        harness.reset();
    }
}

TEST_F(SceneAdSupportTest, BannerWaitsForTheOneSliding) {
    // A second banner asked 0.5 s after the first waits 1.5 s, plus 2 s per further action running
    // on the first banner.
    struct Case {
        int extraActions;
        double wait;
    } cases[] = {{0, 1.5}, {1, 3.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extraActions);
        gv::Harness& h = start(Size(360, 640));
        auto* screen = CountingScreen::create();
        h.run(screen);
        screen->showInfo("first");
        gv::Node* first = screen->getTipBanner();
        ASSERT_NE(first, nullptr);
        // These delays do nothing but count as running actions, and at 30 s they outlast the test.
        for (int i = 0; i < c.extraActions; ++i) first->runAction(gv::DelayTime::create(30));
        // A banner's sequence starts on the first frame after the request, so the sound and the
        // visibility appear here and not within showInfo.
        h.step();  // the first banner's sequence starts: its sound, shown
        EXPECT_EQ(effectCount("achievement.mp3"), 1);
        EXPECT_TRUE(first->isVisible());

        // The step above already used one frame, so the second banner is requested 0.5 s after the
        // first.
        h.advance(0.5 - gv::Harness::kFrame);
        screen->showInfo("second");
        gv::Node* second = screen->getTipBanner();
        // The getter returns the latest banner, even while that one is still waiting its turn.
        ASSERT_NE(second, first);
        // Stops two frames before the wait ends, then goes three frames on, to one frame past it.
        // The banner has to appear within that window.
        h.advance(c.wait - 2 * gv::Harness::kFrame);
        EXPECT_FALSE(second->isVisible());
        EXPECT_EQ(effectCount("achievement.mp3"), 1);
        h.advance(3 * gv::Harness::kFrame);
        EXPECT_TRUE(second->isVisible());
        EXPECT_EQ(effectCount("achievement.mp3"), 2);
        harness.reset();
    }
}

TEST_F(SceneAdSupportTest, BannerSlidesUnderTheContentTopAndGoes) {
    gv::Harness& h = start(Size(720, 1280));
    auto* screen = CountingScreen::create();
    h.run(screen);
    screen->showTextTip("A notice of some length", gv::Color3B(1, 2, 3), 2, 0, "achievement_icon.png");
    gv::Node* banner = screen->getTipBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getZOrder(), SceneAdSupport::kTipDepth);
    float bh = banner->getContentSize().height;
    // The banner starts just above the screen, its centre half its height over the top edge.
    EXPECT_FLOAT_EQ(banner->getPositionY(), 1280 + bh / 2);
    EXPECT_FALSE(banner->isVisible());

    h.advance(0.6);
    LayerClip* layer = screen->getContentLayer();
    float top = layer->getPositionY() + layer->getContentSize().height;
    // After 0.6 s the slide of 0.5 s is over and the banner's upper edge touches the top of the
    // content layer, which may lie below the top of the screen.
    EXPECT_NEAR(banner->getPositionY(), top - bh / 2, 0.01);
    EXPECT_FLOAT_EQ(banner->getPositionX(), 360);
    auto* label = dynamic_cast<gv::LabelTTF*>(h.findLabel("A notice of some length", banner));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getColor(), gv::Color3B(1, 2, 3));
    EXPECT_EQ(label->getFontSize(), GameConfig::fontSize() * 2 / 3);
    // The icon sits left of the text, the text moved right by half the icon.
    ASSERT_EQ(banner->getChildrenCount(), 2u);
    gv::Node* icon = banner->getChildren()[1];
    EXPECT_LT(icon->getPositionX(), label->getPositionX());
    // Moving the text right by half the icon's width makes room for the icon on its left.
    EXPECT_FLOAT_EQ(label->getPositionX(),
                    banner->getContentSize().width / 2 + icon->getContentSize().width / 2);

    h.advance(2.5);  // 0.5 in, 2 shown, 0.5 out
    // 3.1 s have passed and the banner's whole run takes 3 s, so the screen must have dropped its
    // pointer to it.
    EXPECT_EQ(screen->getTipBanner(), nullptr);
    // The banner is gone from the screen (and freed).
    for (gv::Node* child : screen->getChildren()) EXPECT_NE(child->getZOrder(), SceneAdSupport::kTipDepth);
}

TEST_F(SceneAdSupportTest, LongBannerTextIsSqueezedToTheBanner) {
    gv::Harness& h = start(Size(720, 1280));
    auto* screen = CountingScreen::create();
    h.run(screen);
    std::string text(120, 'W');
    screen->showInfo(text);
    gv::Node* banner = screen->getTipBanner();
    auto* label = h.findLabel(text, banner);
    ASSERT_NE(label, nullptr);
    GameConfig* config = GameConfig::sharedConfig();
    // The room is the banner's width less a margin on both sides. With a padding of 10 and a
    // device scale of 2, for example, that margin is 10 * 3 = 30 a side, 60 in total.
    float room =
        banner->getContentSize().width - 2.0f * config->getPadding() * (config->getDeviceScale() + 1);
    // The content size leaves out the node's own scale, so it is multiplied in to get the width on
    // the banner. The height keeps its scale of 1, so the letters get narrower but not smaller.
    EXPECT_NEAR(label->getContentSize().width * label->getScaleX(), room, 0.01);
    EXPECT_FLOAT_EQ(label->getScaleY(), 1);
}

TEST_F(SceneAdSupportTest, RecordAchievementShowsTheBannerOnceAndChecksThePercent) {
    gv::Harness& h = start(Size(360, 640));
    auto* screen = CountingScreen::create();
    h.run(screen);
    PellinGameCenter* center = PellinGameCenter::sharedInstance();

    // A partial percentage is stored without a banner; reaching 100 brings it up.
    screen->recordAchievement(3, 50);
    EXPECT_EQ(screen->getTipBanner(), nullptr);
    EXPECT_FLOAT_EQ(center->achievementPercent(3), 50);

    screen->recordAchievement(3, 100);
    ASSERT_NE(screen->getTipBanner(), nullptr);
    EXPECT_NE(h.findLabel(PellinGameCenter::achievementTitle(3), screen->getTipBanner()), nullptr);
    EXPECT_TRUE(center->achievementIsCompleted(3));
    EXPECT_TRUE(logs.contains("flurry event: Achievement  3"));
    EXPECT_TRUE(boxes.boxes().empty());

    // Six seconds give the first banner time to leave, so a banner found after the next call could
    // only be a new one.
    h.advance(6);
    screen->recordAchievement(3, 100);  // already completed: no second banner
    EXPECT_EQ(screen->getTipBanner(), nullptr);

    // Over 100 is an internal error; the report still goes through.
    screen->recordAchievement(4, 150);
    // The box comes from the 150 alone, as the list was empty after the valid reports.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Assert error");
    // The text is compared in full, with its function name and line number, so changing what
    // recordAchievement reports means changing it here too.
    EXPECT_EQ(boxes.boxes()[0].text,
              "jni/../../Classes/scene/SceneAdSupport function:recordAchievement line:217");
    EXPECT_NE(screen->getTipBanner(), nullptr);
    EXPECT_TRUE(center->achievementIsCompleted(4));
}

TEST_F(SceneAdSupportTest, BackButtonSitsInTheCornerAndFadesToTheMainMenu) {
    gv::Harness& h = start(Size(720, 1280));
    auto* screen = CountingScreen::create();
    h.run(screen);
    gv::Menu* menu = screen->buildBackItem(-1);
    ASSERT_NE(menu, nullptr);
    GameConfig* config = GameConfig::sharedConfig();
    LayerClip* layer = screen->getContentLayer();
    gv::Rect r = h.worldRect(screen->getBackItem());
    // The left gap is three quarters of the padding times the device scale, while the top gap is
    // the plain padding. Both are measured from the content layer, not from the screen.
    EXPECT_FLOAT_EQ(r.getMinX(),
                    layer->getPositionX() + config->getPadding() * 0.75f * config->getDeviceScale());
    EXPECT_FLOAT_EQ(r.getMaxY(),
                    layer->getPositionY() + layer->getContentSize().height - config->getPadding());

    h.tapNode(screen->getBackItem());
    EXPECT_EQ(effectCount("back.mp3"), 1);
    // The sound plays at the tap, but the main menu becomes the running scene only after the fade,
    // which this second covers.
    h.advance(1);
    EXPECT_NE(dynamic_cast<SceneMain*>(h.director().getRunningScene()), nullptr);
    EXPECT_EQ(h.currentMusic(), "music_main.mp3");
}

TEST_F(SceneAdSupportTest, FirstScreenShowsTheBoardAndItsTips) {
    gv::Harness& h = start(Size(720, 1280));
    auto* about = SceneAbout::create();
    h.run(about);
    gv::Node* board = h.findByTag(SceneAbout::kBoardTag);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(about->validate());
    EXPECT_NE(h.findLabel(localizedString("HelpTipTitle")), nullptr);
    EXPECT_NE(h.findLabel("0"), nullptr);  // the diamond balance
    // The board stays inside the content layer, centred across it.
    gv::Rect layer = h.worldRect(about->getContentLayer());
    gv::Rect b = h.worldRect(board);
    EXPECT_NEAR(b.getMidX(), layer.getMidX(), 0.5);
    EXPECT_GE(b.getMinY(), layer.getMinY());
    EXPECT_LE(b.getMaxY(), layer.getMaxY());

    // No time is advanced between the two taps, so the first banner may still be there. The search
    // is limited to the latest banner, which must show the second tip.
    h.tapNode(board);
    EXPECT_NE(h.findLabel(localizedString("HelpTip1"), about->getTipBanner()), nullptr);
    h.tapNode(board);
    EXPECT_NE(h.findLabel(localizedString("HelpTip2"), about->getTipBanner()), nullptr);
    EXPECT_EQ(about->tipsShown(), 2);
}
