#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Launcher.h"
#include "TestSupport.h"
#include "base/FileUtils.h"
#include "core/Director.h"
#include "nodes/Scene.h"

using namespace gv;

namespace {
bool parse(std::vector<std::string> args, RunOptions& out) {
    args.insert(args.begin(), "gridvane");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseLauncherOptions(static_cast<int>(argv.size()), argv.data(), out);
}
}  // namespace

TEST(LauncherOptions, ParsesGoodOptionsAndRefusesBadOnes) {
    RunOptions o;
    ASSERT_TRUE(parse({"--headless", "--size", "768x1024", "--screenshot", "a.png", "--after", "2.5"}, o));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frame, Size(768, 1024));
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);

    RunOptions defaults;
    ASSERT_TRUE(parse({}, defaults));
    EXPECT_FALSE(defaults.headless);
    EXPECT_EQ(defaults.frame, Size(720, 1280));

    const std::vector<std::vector<std::string>> bad = {
        {"--size", "720"}, {"--size", "0x10"},  {"--size"},
        {"--after", "-1"}, {"--after", "soon"}, {"--bogus"},
    };
    for (const auto& args : bad) {
        RunOptions x;
        EXPECT_FALSE(parse(args, x)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    }
}

namespace {

class CountingScene : public Scene {
  public:
    static CountingScene* create(int* frames) { return createObject<CountingScene>(frames); }
    bool init(int* frames) {
        frames_ = frames;
        Scene::init();
        scheduleUpdate();
        return true;
    }
    void update(float) override { ++*frames_; }

  private:
    int* frames_ = nullptr;
};

class TestApp : public Application {
  public:
    explicit TestApp(bool succeed) : succeed_(succeed) {}
    bool applicationDidFinishLaunching() override {
        ++launches;
        size = Director::sharedDirector()->getWinSize();
        if (!succeed_) return false;
        Director::sharedDirector()->runWithScene(CountingScene::create(&frames));
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launches = 0, frames = 0;
    Size size;

  private:
    bool succeed_;
};

}  // namespace

TEST(AppRunner, RunsTheApplicationHeadlesslyForVirtualSeconds) {
    gvtest::TempDataDir dir;
    RunOptions o;
    o.headless = true;
    o.frame = Size(240, 320);
    o.seconds = 0.5;
    o.screenshot = dir.path() + "run.png";
    TestApp app(true);
    EXPECT_EQ(runApplication(app, o), 0);
    EXPECT_EQ(app.launches, 1);
    EXPECT_EQ(app.size, Size(240, 320));
    EXPECT_EQ(app.frames, 29);  // 30 frames; the first one enters the scene
    EXPECT_TRUE(FileUtils::isFileExist(o.screenshot));
    EXPECT_EQ(Director::sharedDirector()->getRunningScene(), nullptr);  // torn down

    TestApp failing(false);
    o.screenshot.clear();
    EXPECT_EQ(runApplication(failing, o), 1);
}
