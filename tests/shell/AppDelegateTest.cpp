/*
 * Drives AppDelegate through launch, background, foreground and quit on a test harness instead of
 * a device, and checks what each stage leaves in the director, the settings store, the log and the
 * audio engine. TracingApp wraps the launch steps to record their order and the state around them,
 * and SavingScreen notes the state at the moment it is asked to save. Most tests prepare files,
 * settings or the clock first, launch, and step the harness before they look at the running scene.
 * The NativeEntry test goes the same way through the entry points a surface would call.
 */
#include <SDL_ttf.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
#include "nodes/Sprite.h"
#include "platform/HeadlessPlatform.h"
#include "records/PellinGameCenter.h"
#include "records/PuzzlesData.h"
#include "render/FontCache.h"
#include "render/Texture2D.h"
#include "scene/SceneMain.h"
#include "scene/gameplay/GameplayScene.h"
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
    // Each override notes its name and then calls the real step, so the launch does its full work
    // while it is traced.
    void seedRandom() override {
        steps.push_back("seed");
        AppDelegate::seedRandom();
        // Drawn right after seeding, before a later step can use up numbers, so it is the first of
        // the sequence and can be compared with a fresh srand48.
        firstRandom = lrand48();
    }
    void attachView() override {
        steps.push_back("view");
        AppDelegate::attachView();
    }
    void configureScreen() override {
        steps.push_back("screen");
        AppDelegate::configureScreen();
        // Read after the real step, so these are the values it left behind.
        suffix = gv::FileUtils::getSearchSuffix();
        contentScale = gv::Director::sharedDirector()->getContentScaleFactor();
    }
    void setFrameInterval() override {
        steps.push_back("interval");
        AppDelegate::setFrameInterval();
    }
    void loadStore() override {
        steps.push_back("store");
        // Read before the real step: it shows which interval was already in force when the store
        // began to load.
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
    // Starts at -1 so that a step that never ran is not taken for a store with no diamonds.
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
        // Saving has to come before the engine is stopped, so all three must hold: frames running,
        // director not paused, music playing.
        sawEngineRunning =
            d->isAnimating() && !d->isPaused() && gv::AudioEngine::shared().isBackgroundMusicPlaying();
        // The prefix fits the background, foreground and quit lines alike, so one such line from
        // an earlier stage would make this false. The quit part of the test therefore clears the
        // log first.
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
    // Unlike the 1/60 expected below, so that the value seen by the store step can only come from
    // the launch.
    h.director().setAnimationInterval(0.5);
    TracingApp app;
    app.setRandomSeed(42);
    app.setLanguage("en");
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(app.steps, (std::vector<std::string>{"seed", "view", "screen", "interval", "store", "scene"}));

    // Seeding the same generator again with 42 must give the number the launch drew first.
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

// A store that cannot be read is kept as it is; the player is told once that progress will not be
// saved, however many files are unreadable and however often the game tries to save.
TEST_F(AppDelegateTest, UnreadableStoreIsToldOnceAtLaunch) {
    // Named pipes stand where the files belong: they exist but are no regular files. Taking away
    // the read permission would not do, as root can read such a file anyway.
    ASSERT_EQ(::mkfifo((dir.path() + "settings.plist").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir.path() + "KeyChapterData-0").c_str(), 0600), 0);
    // The pipes are made before this restart, so the new profile meets them from its beginning.
    restartProfile();
    gv::Harness& h = start(Size(720, 1280));
    AppDelegate app;
    app.setLanguage("en");
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    h.step();
    // Going to the background and back gives the game further occasions to save; the box count
    // below must stay at one.
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Progress cannot be saved");
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path() + "settings.plist"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path() + "KeyChapterData-0"));
}

// A solve whose result a kill interrupted is finished at the next launch, its achievement
// progress with it.
TEST_F(AppDelegateTest, LaunchFinishesAnInterruptedResultWithItsAchievements) {
    auto& store = gv::SettingsStore::shared();
    // These keys describe the first level of chapter 0 solved with three stars and not completed
    // before. They are written before the launch, which has to find them.
    store.setIntegerForKey("mResultChapter", 0);
    store.setIntegerForKey("mResultLevel", 0);
    store.setIntegerForKey("mResultBlankCount", 50);
    store.setIntegerForKey("mResultStars", 3);
    store.setIntegerForKey("mResultTime", 400);
    store.setIntegerForKey("mResultPrize", 3);
    store.setIntegerForKey("mResultCompletedBefore", 0);
    store.setBoolForKey("mResultPending", true);
    gv::Harness& h = start(Size(720, 1280));
    AppDelegate app;
    app.setLanguage("en");
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    h.step();
    // One completed level gives 10 percent of the first achievement, and its three stars give 10
    // percent of the second.
    EXPECT_EQ(PuzzlesData::create(0)->getCompletedCount(0), 1);
    EXPECT_FLOAT_EQ(PellinGameCenter::sharedInstance()->achievementPercent(0), 10) << "a tenth of chapter 0";
    EXPECT_FLOAT_EQ(PellinGameCenter::sharedInstance()->achievementPercent(1), 10) << "a tenth of its stars";
}

// Temporary files of writes a killed run left behind are cleared at launch; other files stay.
TEST_F(AppDelegateTest, LaunchClearsStaleTemporaryFiles) {
    // The child serves only to get a process id that surely belonged to a process and no longer
    // does.
    pid_t gone = fork();
    // _exit leaves without running exit handlers or flushing the output buffers copied from the
    // test process.
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    // Until it is waited for, an ended child still holds its process id and could pass for a
    // living writer.
    waitpid(gone, nullptr, 0);
    // The name is the target file, then .tmp., the writer's process id and a number. The other
    // file ends in .tmp but names no process, so it must stay.
    const std::string stale = dir.path() + "KeyChapterData-0.tmp." + std::to_string(gone) + ".0";
    const std::string other = dir.path() + "notes.tmp";
    std::ofstream(stale) << "half";
    std::ofstream(other) << "mine";
    gv::Harness& h = start(Size(720, 1280));
    AppDelegate app;
    app.setLanguage("en");
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    h.step();
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(other));
}

TEST_F(AppDelegateTest, UnseededLaunchSeedsWithTheTime) {
    gv::Harness& h = start(Size(720, 1280));
    // No seed is set on this app, so it takes the clock's whole seconds: 1234567.25 gives 1234567.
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
    // Music has to be playing first, or its stop in the background and its return in the
    // foreground would prove nothing.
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
    // Coming back must not save again, so the count stays at 1 until the quit raises it to 2.
    EXPECT_EQ(screen->saves, 1);
    EXPECT_TRUE(logs.contains("--- applicationWillEnterForeground"));
    EXPECT_TRUE(h.director().isAnimating());
    EXPECT_FALSE(h.director().isPaused());
    EXPECT_TRUE(gv::AudioEngine::shared().isBackgroundMusicPlaying());

    // Without this, the lines of the background and foreground stages would still be there and
    // sawNoLogLine would be false at the quit.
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
    // At this point neither screen is asked: the old one is leaving and the new one has nothing to
    // save yet, so the call reports false.
    EXPECT_FALSE(AppDelegate::saveRunningScreen());
    h.advance(0.3);  // built while black
    // Now 0.5 seconds into the change, the new screen is built and saves once, while the old one
    // still must not.
    app.applicationDidEnterBackground();
    EXPECT_EQ(to->saves, 1);
    EXPECT_EQ(from->saves, 0);
}

TEST_F(AppDelegateTest, NativeEntryLaunchesOnceThenOnlyRestoresDrawing) {
    gv::Harness& h = start(Size(720, 1280));
    gv::Platform& platform = *h.director().getPlatform();
    // The entry makes its own application, so the factory is the place to set the language before
    // the launch.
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
    // The callback holds a reference to the local counter, so the observer is removed again as
    // soon as the second surface has been created.
    gv::NotificationCenter::sharedNotificationCenter().addObserver(
        &observer, [&posted](gv::Object*) { ++posted; }, "event_come_to_foreground");
    // A second surface with the application already there counts as a return: the event is posted
    // once, and the same application and scene stay.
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
    // The entry's application and factory are static and would outlast this test, so both are
    // cleared here.
    NativeEntry::shutdown();
    NativeEntry::setApplicationFactory(nullptr);
    EXPECT_EQ(NativeEntry::application(), nullptr);
    // The harness owns the platform the entry was given back.
    h.director().setPlatform(&platform);
}

TEST_F(AppDelegateTest, ADenseDisplayGetsPicturesOfTwiceThePixelsAtTheSameSize) {
    gv::Harness& h = start(Size(720, 1280));
    gv::Platform* own = h.director().getPlatform();
    // The larger pictures start at density 2: 1.5 still uses the plain ones, and 3 gets no more
    // than twice the pixels.
    struct Case {
        float density;
        const char* suffix;
        float contentScale;
    } cases[] = {{1, "-ipad", 1}, {1.5f, "-ipad", 1}, {2, "-ipad@2x", 2}, {3, "-ipad@2x", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.density);
        // Lives for one round of the loop only, so the director must be ended and given its own
        // platform back before the round closes.
        gv::HeadlessPlatform dense(Size(720, 1280), c.density);
        h.director().setPlatform(&dense);
        TracingApp app;
        app.setLanguage("en");
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_EQ(app.suffix, c.suffix);
        EXPECT_FLOAT_EQ(app.contentScale, c.contentScale);
        h.step();
        auto* screen = dynamic_cast<SceneAdSupport*>(h.director().getRunningScene());
        ASSERT_NE(screen, nullptr);
        gv::Texture2D* background = screen->getBackground()->getTexture();
        // At scale 2 the picture is 820 * 2 = 1640 pixels wide, yet its size in points stays 820
        // by 1824, so the layout does not change with the density.
        EXPECT_EQ(background->getPixelsWide(), static_cast<int>(820 * c.contentScale));
        EXPECT_EQ(background->getContentSize(), Size(820, 1824)) << "the same size in points";
        h.director().end();
        h.director().setPlatform(own);
    }
}

// Chinese texts meant to be bold are drawn emboldened: the Chinese face has no bold cut of its own.
TEST_F(AppDelegateTest, ChineseBoldTextsAreDrawnBold) {
    start(Size(720, 1280));
    TracingApp app;
    app.setLanguage("zh_CN");
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    gv::FontCache& fonts = gv::FontCache::shared();
    // Both names lead to the same file, so a difference between the two fonts can only come from
    // the style set on them.
    EXPECT_EQ(fonts.resolve("Eurostile Bold.ttf"), fonts.resolve("Eurostile.ttf"));
    TTF_Font* bold = fonts.font("Eurostile Bold.ttf", 32);
    TTF_Font* regular = fonts.font("Eurostile.ttf", 32);
    ASSERT_NE(bold, nullptr);
    ASSERT_NE(regular, nullptr);
    // The style is a set of bits; the mask leaves out the others.
    EXPECT_EQ(TTF_GetFontStyle(bold) & TTF_STYLE_BOLD, TTF_STYLE_BOLD);
    EXPECT_EQ(TTF_GetFontStyle(regular) & TTF_STYLE_BOLD, 0);
    int wb = 0, wr = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(bold, "游戏结束", &wb, &h), 0);
    ASSERT_EQ(TTF_SizeUTF8(regular, "游戏结束", &wr, &h), 0);
    // The flag alone would not show that it has an effect. Emboldened glyphs are wider, so the
    // same text must measure more in the bold font.
    EXPECT_GT(wb, wr);
}
