/*
 * Drives the game through its exported JNI functions in the order a host would: init with a
 * surface size, one rendered frame, a touch down and up, then pause. Two factories stand between
 * the host side and the test, one making a headless platform and one an application fixed to
 * English. The launch screen is requested before init, so the about screen is the one running
 * after the first frame. The director is shared with the harness, which is how the test can look
 * into the started game.
 */
#include <jni.h>

#include "AppDelegate.h"
#include "NativeEntry.h"
#include "NativeEntryJni.h"
#include "ShellFixture.h"
#include "core/Director.h"
#include "platform/HeadlessPlatform.h"
#include "scene/SceneAbout.h"
#include "scene/ScreenRouter.h"

extern "C" {
JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeInit(JNIEnv*, jclass, jint, jint);
JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeRender(JNIEnv*, jclass, jfloat);
JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeOnPause(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint,
                                                                                     jfloat, jfloat);
JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint,
                                                                                   jfloat, jfloat);
}

class NativeEntryJniTest : public gvtest::ShellTest {};

TEST_F(NativeEntryJniTest, HostCallsStartTheGameOnItsSurface) {
    gv::Harness& h = start(gv::Size(720, 1280));
    // Kept so that the director can be handed back to the harness at the end, once the host's
    // platform is released.
    gv::Platform* harnessPlatform = h.director().getPlatform();
    gv::Size made;
    // The lambda holds a reference to the local made, so the factory has to be cleared before the
    // test returns.
    NativeEntryJni::setHostPlatformFactory([&made](gv::Size surface) {
        made = surface;
        return std::make_unique<gv::HeadlessPlatform>(surface);
    });
    NativeEntry::setApplicationFactory([] {
        auto app = std::make_unique<AppDelegate>();
        app->setLanguage("en");
        return app;
    });
    ASSERT_TRUE(ScreenRouter::requestAtLaunch("about", nullptr));
    Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeInit(nullptr, nullptr, 720, 1280);
    EXPECT_EQ(made, gv::Size(720, 1280));
    ASSERT_NE(NativeEntry::application(), nullptr);
    Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeRender(nullptr, nullptr, 1.0f / 60);
    auto* about = dynamic_cast<SceneAbout*>(h.director().getRunningScene());
    ASSERT_NE(about, nullptr);

    // Host touches come from the top-left: a tap on the board's centre, flipped, shows a tip.
    gv::Rect board = h.worldRect(h.findByTag(SceneAbout::kBoardTag));
    // Scene y grows upward and host y downward: a centre 500 above the bottom goes in as 1280 -
    // 500 = 780.
    float hostY = 1280 - board.getMidY();
    Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeTouchesBegin(nullptr, nullptr, 3, board.getMidX(),
                                                                  hostY);
    Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeTouchesEnd(nullptr, nullptr, 3, board.getMidX(), hostY);
    EXPECT_EQ(about->tipsShown(), 1);

    Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeOnPause(nullptr, nullptr);
    EXPECT_TRUE(logs.contains("--- applicationDidEnterBackground"));

    // The application is shut down while its platform still exists, and only then is the platform
    // released.
    NativeEntry::shutdown();
    NativeEntryJni::releaseHostPlatform();
    NativeEntryJni::setHostPlatformFactory(nullptr);
    NativeEntry::setApplicationFactory(nullptr);
    h.director().setPlatform(harnessPlatform);
}
