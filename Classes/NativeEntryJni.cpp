// The JNI exports the Android host's renderer and activity call. The host supplies the platform
// (its drawing surface) through setHostPlatformFactory before the first surface start.
#include "NativeEntryJni.h"

#include <jni.h>

#include "NativeEntry.h"
#include "base/Log.h"

namespace {
// The platform is owned here and is kept when the surface is recreated; the director holds only a
// plain pointer to it. height belongs to the latest nativeInit and is 0 before the first.
struct HostSurface {
    NativeEntryJni::PlatformFactory factory;
    std::unique_ptr<gv::Platform> platform;
    int height = 0;
};

HostSurface& host() {
    static HostSurface h;
    return h;
}

// The host reports pixels from the top-left; the game works from the bottom-left.
float flipY(jfloat y) {
    // On a surface 1920 high, a touch 100 below the top becomes 1820 above the bottom. x runs the
    // same way on both sides and is passed on unchanged.
    return static_cast<float>(host().height) - y;
}
}  // namespace

void NativeEntryJni::setHostPlatformFactory(PlatformFactory factory) {
    host().factory = std::move(factory);
}

void NativeEntryJni::releaseHostPlatform() {
    // The order matters: NativeEntry::shutdown clears the director's pointer to this platform,
    // which would otherwise dangle. The factory stays, so a later nativeInit can make a new
    // platform.
    host().platform.reset();
}

extern "C" {

// The Java runtime finds these exports by name, built from the package, class and method, so
// renaming any of those on the Java side means renaming the function here too.
JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                             jint height) {
    HostSurface& h = host();
    if (!h.factory) {
        gv::log("nativeInit: no host platform");
        return;
    }
    // Stored on every call, not only when the platform is made, so that flipY follows a surface
    // whose height has changed.
    h.height = height;
    // Made once, with the size of the surface at that moment, and reused for later surfaces. If
    // the factory returns null the field stays empty, so the next nativeInit tries again.
    if (!h.platform) {
        h.platform = h.factory(gv::Size(static_cast<float>(width), static_cast<float>(height)));
        if (!h.platform) {
            gv::log("nativeInit: the host platform could not be made");
            return;
        }
    }
    NativeEntry::onSurfaceCreated(*h.platform, width, height);
}

JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeRender(JNIEnv*, jclass, jfloat dt) {
    NativeEntry::onDrawFrame(dt);
}

JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeOnPause(JNIEnv*, jclass) {
    NativeEntry::onPause();
}

JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeOnResume(JNIEnv*, jclass) {
    NativeEntry::onResume();
}

JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeOnDestroy(JNIEnv*, jclass) {
    // Runs the quit handler only; the application object and the platform stay until shutdown and
    // releaseHostPlatform are called.
    NativeEntry::onQuit();
}

JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeKeyBack(JNIEnv*, jclass) {
    NativeEntry::onBackKey();
}

JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id,
                                                                                     jfloat x, jfloat y) {
    NativeEntry::onTouchBegan(id, x, flipY(y));
}

JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id,
                                                                                    jfloat x, jfloat y) {
    NativeEntry::onTouchMoved(id, x, flipY(y));
}

JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                                   jfloat x, jfloat y) {
    NativeEntry::onTouchEnded(id, x, flipY(y));
}

JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeTouchesCancel(JNIEnv*, jclass,
                                                                                      jint id, jfloat x,
                                                                                      jfloat y) {
    NativeEntry::onTouchCancelled(id, x, flipY(y));
}

}  // extern "C"
