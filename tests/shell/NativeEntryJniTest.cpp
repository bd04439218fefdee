/*
 * Drives the exported JNI functions straight from C++, the way the Java renderer would, and checks
 * what the native side does with a surface, its folders, frames, touches and restarts. Starting on
 * a surface asks one factory for a platform and another for the application; both are replaced
 * here, so the game draws into memory and the test can read the pixels. Factories, application and
 * platform are state shared by the whole process, which is why the fixture sets them up and takes
 * them down in a fixed order.
 */
#include <SDL.h>
#include <jni.h>

#include <cmath>
#include <vector>

#include "AppDelegate.h"
#include "NativeEntry.h"
#include "NativeEntryJni.h"
#include "ShellFixture.h"
#include "base/FileUtils.h"
#include "core/Director.h"
#include "platform/HeadlessPlatform.h"
#include "scene/SceneAbout.h"
#include "scene/ScreenRouter.h"

extern "C" {
// These are declared by hand, so names and parameters must match the definitions exactly. The Java
// runtime finds a function by package, class and method name, and C linkage keeps that name
// unmangled.
JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeRender(JNIEnv*, jclass, jfloat);
JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeOnPause(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint,
                                                                                     jfloat, jfloat);
JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint,
                                                                                   jfloat, jfloat);
}

namespace {

// The host's side: every platform it was given, kept to look at the pictures drawn on it.
class NativeEntryJniTest : public gvtest::ShellTest {
  protected:
    // Starting the game gives the director another platform, so the harness's own is remembered
    // here and put back at the end.
    NativeEntryJniTest() {
        gv::Harness& h = start(gv::Size(720, 1280));
        harnessPlatform = h.director().getPlatform();
        NativeEntryJni::setHostPlatformFactory([this](gv::Size surface) {
            auto platform = std::make_unique<gv::HeadlessPlatform>(surface);
            // Ownership leaves with the returned pointer. The raw copy is valid only while the
            // host keeps that platform, so after a restart the tests read pixels from the newest
            // one.
            made.push_back(platform.get());
            return platform;
        });
        NativeEntry::setApplicationFactory([] {
            auto app = std::make_unique<AppDelegate>();
            app->setLanguage("en");
            return app;
        });
    }
    // The application goes first, while the platform it draws on still exists. The platform
    // factory holds this fixture's address, so it must be removed before the fixture is gone. The
    // director then gets the harness's platform back, because the harness is torn down later, in
    // the base class.
    ~NativeEntryJniTest() override {
        NativeEntry::shutdown();
        NativeEntryJni::releaseHostPlatform();
        NativeEntryJni::setHostPlatformFactory(nullptr);
        NativeEntry::setApplicationFactory(nullptr);
        harness->director().setPlatform(harnessPlatform);
    }

    // Describes a surface that init accepts; the failure cases below start from it and spoil one
    // field each.
    NativeEntryJni::Surface device(int width, int height) const {
        NativeEntryJni::Surface s;
        s.width = width;
        s.height = height;
        s.density = 2;
        s.filesDir = files.path();
        s.assetDir = GV_RESOURCES;
        return s;
    }
    // There is no Java machine here, so the environment and class are null. This works only as
    // long as the entry points called do not use them.
    void frame(float dt) { Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeRender(nullptr, nullptr, dt); }
    // The pixels of the last platform made.
    std::vector<uint8_t> picture() const {
        SDL_Surface* s = made.back()->surface();
        const auto* bytes = static_cast<const uint8_t*>(s->pixels);
        // The pitch is the length of a row in bytes, padding included, so pitch times height
        // covers the whole buffer. The bytes are copied because later frames draw into the same
        // surface.
        return std::vector<uint8_t>(bytes, bytes + static_cast<size_t>(s->pitch) * s->h);
    }

    gvtest::TempDataDir files;
    gv::Platform* harnessPlatform = nullptr;
    std::vector<gv::HeadlessPlatform*> made;
};

TEST_F(NativeEntryJniTest, HostCallsStartTheGameOnItsSurfaceAndFolders) {
    // The request has to come before init, as it picks the first screen the game opens.
    ASSERT_TRUE(ScreenRouter::requestAtLaunch("about", nullptr));
    ASSERT_TRUE(NativeEntryJni::init(device(720, 1280)));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getFrameSize(), gv::Size(720, 1280));
    EXPECT_EQ(gv::FileUtils::getWritablePath(), files.path());
    EXPECT_EQ(gv::FileUtils::getResourceRoot(), std::string(GV_RESOURCES));
    ASSERT_NE(NativeEntry::application(), nullptr);
    frame(1.0f / 60);
    auto* about = dynamic_cast<SceneAbout*>(harness->director().getRunningScene());
    ASSERT_NE(about, nullptr);

    // Host touches come from the top-left: a tap on the board's centre, flipped, shows a tip.
    gv::Rect board = harness->worldRect(harness->findByTag(SceneAbout::kBoardTag));
    // The host counts y down from the top and the game counts up from the bottom: a centre 700
    // above the bottom is sent as 1280 - 700 = 580.
    float hostY = 1280 - board.getMidY();
    // Begin and end carry the same touch id, 3, so they form one tap.
    Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeTouchesBegin(nullptr, nullptr, 3, board.getMidX(),
                                                                  hostY);
    Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeTouchesEnd(nullptr, nullptr, 3, board.getMidX(), hostY);
    EXPECT_EQ(about->tipsShown(), 1);

    Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeOnPause(nullptr, nullptr);
    EXPECT_TRUE(logs.contains("--- applicationDidEnterBackground"));
}

TEST_F(NativeEntryJniTest, NothingStartsWithoutWhatTheDeviceGives) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*spoil)(NativeEntryJni::Surface&);
        const char* log;
    };
    // Each row breaks a single value, so the logged reason can come from that value alone. NaN has
    // its own row because it is neither below nor equal to 0 and would slip past such a
    // comparison.
    const Case cases[] = {
        {"no width", [](NativeEntryJni::Surface& s) { s.width = 0; }, "nativeInit: no surface size"},
        {"negative height", [](NativeEntryJni::Surface& s) { s.height = -5; }, "nativeInit: no surface size"},
        {"no density", [](NativeEntryJni::Surface& s) { s.density = 0; }, "nativeInit: no density"},
        {"density NaN", [](NativeEntryJni::Surface& s) { s.density = std::nanf(""); },
         "nativeInit: no density"},
        {"no files folder", [](NativeEntryJni::Surface& s) { s.filesDir.clear(); },
         "nativeInit: no files folder"},
        {"no asset folder", [](NativeEntryJni::Surface& s) { s.assetDir.clear(); },
         "nativeInit: no asset folder"},
        {"asset folder missing", [](NativeEntryJni::Surface& s) { s.assetDir = "/nonexistent/assets/"; },
         "nativeInit: the asset folder is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NativeEntryJni::Surface s = device(720, 1280);
        c.spoil(s);
        // The log is emptied for each row; several rows expect the same message and could
        // otherwise pass on an earlier one.
        logs.clear();
        EXPECT_FALSE(NativeEntryJni::init(s));
        EXPECT_TRUE(logs.contains(c.log));
        // The refusal has to come before any platform or application is made, so a failed init
        // leaves nothing to undo.
        EXPECT_TRUE(made.empty());
        EXPECT_EQ(NativeEntry::application(), nullptr);
    }
}

TEST_F(NativeEntryJniTest, RestartOnANewContextDrawsTheSamePictureAgain) {
    ASSERT_TRUE(NativeEntryJni::init(device(720, 1280)));
    frame(1.0f / 60);
    // A frame of zero seconds draws without moving time on, so this picture can be compared with
    // the one drawn after the restart.
    frame(0);
    std::vector<uint8_t> before = picture();
    gv::Scene* running = harness->director().getRunningScene();

    // A second init while the application is alive moves the running game to a new platform: the
    // scene object stays the same, and its textures must be there again for the pixels to match.
    ASSERT_TRUE(NativeEntryJni::init(device(720, 1280)));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(harness->director().getPlatform(), made[1]);
    EXPECT_EQ(harness->director().getRunningScene(), running);
    frame(0);
    std::vector<uint8_t> after = picture();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before) << "the restarted surface shows another picture";
    EXPECT_FALSE(logs.contains("texture not restored"));
}

TEST_F(NativeEntryJniTest, RestartOnASurfaceOfAnotherSizeTakesThatSize) {
    ASSERT_TRUE(NativeEntryJni::init(device(720, 1280)));
    frame(1.0f / 60);
    // The game keeps running here too, but the director's window size and the stored surface
    // follow the new one.
    ASSERT_TRUE(NativeEntryJni::init(device(1080, 1920)));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(harness->director().getWinSize(), gv::Size(1080, 1920));
    EXPECT_EQ(NativeEntryJni::surface().height, 1920);
    frame(1.0f / 60);
    EXPECT_EQ(made[1]->surface()->w, 1080);
    EXPECT_GT(made[1]->presentedFrames(), 0u);
    // The folders of the first start stay.
    EXPECT_EQ(gv::FileUtils::getWritablePath(), files.path());
}

}  // namespace
