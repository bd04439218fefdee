#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "NativeEntry.h"
#include "ShellFixture.h"
#include "base/AudioEngine.h"
#include "base/FileUtils.h"
#include "base/SettingsStore.h"
#include "base/controls/TransitionFadeDelayEnter.h"
#include "core/Director.h"
#include "core/NotificationCenter.h"
#include "render/FontCache.h"
#include "scene/SceneMain.h"
#include "scene/shop/SceneShop.h"
#include "services/AudioUtility.h"
#include "services/GameConfig.h"

using gv::Size;

namespace {

// Records the launch steps, with what each found already done.
class TracingApp : public AppDelegate {
  public:
    std::vector<std::string> steps;

  protected:
    void seedRandom() override {
        steps.push_back("seed");
        AppDelegate::seedRandom();
        firstRandom = lrand48();
    }
    void attachView() override {
        steps.push_back("view");
        AppDelegate::attachView();
    }
    void configureScreen() override {
        steps.push_back("screen");
        AppDelegate::configureScreen();
        suffix = gv::FileUtils::getSearchSuffix();
        contentScale = gv::Director::sharedDirector()->getContentScaleFactor();
    }
    void setFrameInterval() override {
        steps.push_back("interval");
        AppDelegate::setFrameInterval();
    }
    void loadStore() override {
        steps.push_back("store");
        intervalBeforeStore = gv::Director::sharedDirector()->getAnimationInterval();
        AppDelegate::loadStore();
        diamonds = SceneShop::diamondCount();
    }
    bool runFirstScene() override {
        steps.push_back("scene");
        return AppDelegate::runFirstScene();
    }

  public:
    long firstRandom = 0;
    std::string suffix;
    float contentScale = 0;
    double intervalBeforeStore = 0;
    int diamonds = -1;
};

// A screen with a game to save; it notes what had happened when it was asked.
class SavingScreen : public SceneAdSupport {
  public:
    static SavingScreen* create(gvtest::LogRecorder* logs) { return gv::createObject<SavingScreen>(logs); }
    bool init(gvtest::LogRecorder* logs) {
        logs_ = logs;
        return SceneAdSupport::init();
    }
    void buildUI() override {}
    void onSaveBeforeSleep() override {
        ++saves;
        gv::Director* d = gv::Director::sharedDirector();
        sawEngineRunning =
            d->isAnimating() && !d->isPaused() && gv::AudioEngine::shared().isBackgroundMusicPlaying();
        sawNoLogLine = !logs_->contains("--- application");
    }
    int saves = 0;
    bool sawEngineRunning = false;
    bool sawNoLogLine = false;

  private:
    gvtest::LogRecorder* logs_ = nullptr;
};

}  // namespace

class AppDelegateTest : public gvtest::ShellTest {};

TEST_F(AppDelegateTest, LaunchRunsItsStepsInOrder) {
    gv::Harness& h = start(Size(480, 800));
    gv::SettingsStore::shared().setIntegerForKey("gDiamondCount", 7);
    h.director().setAnimationInterval(0.5);
    TracingApp app;
    app.setRandomSeed(42);
    app.setLanguage("en");
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(app.steps, (std::vector<std::string>{"seed", "view", "screen", "interval", "store", "scene"}));

    srand48(42);
    EXPECT_EQ(app.firstRandom, lrand48());
    EXPECT_EQ(app.suffix, "-ipad");
    EXPECT_NEAR(app.contentScale, 700.0f / 480, 1e-4);
    EXPECT_DOUBLE_EQ(app.intervalBeforeStore, 1.0 / 60);
    EXPECT_EQ(app.diamonds, 7);
    EXPECT_TRUE(logs.contains("size: (480, 800)"));
    // The game's font names reach the shipped files.
    EXPECT_NE(gv::FontCache::shared().resolve("Eurostile Bold.ttf").find("gridvane-sans-bold.ttf"),
              std::string::npos);

    h.step();
    // A plain launch opens the main menu.
    EXPECT_NE(dynamic_cast<SceneMain*>(h.director().getRunningScene()), nullptr);
}

TEST_F(AppDelegateTest, UnseededLaunchSeedsWithTheTime) {
    gv::Harness& h = start(Size(720, 1280));
    h.clock().set(1234567.25);
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_TRUE(logs.contains("random seed: 1234567"));
}

TEST_F(AppDelegateTest, BackgroundAndQuitSaveTheRunningScreenFirstAndOnce) {
    gv::Harness& h = start(Size(720, 1280));
    AppDelegate app;
    auto* screen = SavingScreen::create(&logs);
    h.run(screen);
    AudioUtility::sharedAudio()->playMusic(MUSIC_MAIN);

    app.applicationDidEnterBackground();
    EXPECT_EQ(screen->saves, 1);
    EXPECT_TRUE(screen->sawEngineRunning);
    EXPECT_TRUE(screen->sawNoLogLine);
    EXPECT_TRUE(logs.contains("--- applicationDidEnterBackground"));
    EXPECT_FALSE(h.director().isAnimating());
    EXPECT_TRUE(h.director().isPaused());
    EXPECT_FALSE(gv::AudioEngine::shared().isBackgroundMusicPlaying());

    app.applicationWillEnterForeground();
    EXPECT_EQ(screen->saves, 1);
    EXPECT_TRUE(logs.contains("--- applicationWillEnterForeground"));
    EXPECT_TRUE(h.director().isAnimating());
    EXPECT_FALSE(h.director().isPaused());
    EXPECT_TRUE(gv::AudioEngine::shared().isBackgroundMusicPlaying());

    logs.clear();
    app.applicationWillTerminate();
    EXPECT_EQ(screen->saves, 2);
    EXPECT_TRUE(screen->sawNoLogLine);
    EXPECT_TRUE(logs.contains("--- applicationWillTerminate"));
}

TEST_F(AppDelegateTest, DuringAScreenChangeOnlyABuiltIncomingScreenSaves) {
    gv::Harness& h = start(Size(720, 1280));
    AppDelegate app;
    auto* from = SavingScreen::create(&logs);
    h.run(from);
    auto* to = SavingScreen::create(&logs);
    replaceSceneWithFade(to);
    h.advance(0.2);  // still fading out: the new screen is not built
    EXPECT_FALSE(AppDelegate::saveRunningScreen());
    h.advance(0.3);  // built while black
    app.applicationDidEnterBackground();
    EXPECT_EQ(to->saves, 1);
    EXPECT_EQ(from->saves, 0);
}

TEST_F(AppDelegateTest, NativeEntryLaunchesOnceThenOnlyRestoresDrawing) {
    gv::Harness& h = start(Size(720, 1280));
    gv::Platform& platform = *h.director().getPlatform();
    NativeEntry::setApplicationFactory([] {
        auto app = std::make_unique<AppDelegate>();
        app->setLanguage("en");
        return app;
    });
    ASSERT_TRUE(NativeEntry::onSurfaceCreated(platform, 720, 1280));
    AppDelegate* app = NativeEntry::application();
    ASSERT_NE(app, nullptr);
    NativeEntry::onDrawFrame(1.0f / 60);
    gv::Scene* first = h.director().getRunningScene();
    ASSERT_NE(dynamic_cast<SceneMain*>(first), nullptr);

    int posted = 0;
    gv::Object observer;
    gv::NotificationCenter::sharedNotificationCenter().addObserver(
        &observer, [&posted](gv::Object*) { ++posted; }, "event_come_to_foreground");
    EXPECT_TRUE(NativeEntry::onSurfaceCreated(platform, 720, 1280));
    gv::NotificationCenter::sharedNotificationCenter().removeAllObservers(&observer);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(NativeEntry::application(), app);
    NativeEntry::onDrawFrame(1.0f / 60);
    EXPECT_EQ(h.director().getRunningScene(), first);

    NativeEntry::onPause();
    EXPECT_FALSE(h.director().isAnimating());
    NativeEntry::onResume();
    EXPECT_TRUE(h.director().isAnimating());
    NativeEntry::shutdown();
    NativeEntry::setApplicationFactory(nullptr);
    EXPECT_EQ(NativeEntry::application(), nullptr);
    // The harness owns the platform the entry was given back.
    h.director().setPlatform(&platform);
}
