// The JNI exports the Android host's renderer and activity call, and JNI_OnLoad, which keeps the VM
// and installs the host bridge's JNI host when the activity loads the library.
#include "NativeEntryJni.h"

#include <cmath>
#include <filesystem>

#include "NativeEntry.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "core/Director.h"
#include "platform/HeadlessPlatform.h"
#include "render/Texture2D.h"
#include "services/HostBridge.h"
#include "services/jni/JniHost.h"

#ifdef GV_NATIVE_GLES
#include <EGL/egl.h>

#include "platform/GlesPlatform.h"
#endif

namespace {
struct HostSurface {
    NativeEntryJni::PlatformFactory factory;
    std::unique_ptr<gv::Platform> platform;
    NativeEntryJni::Surface surface;
    JavaVM* vm = nullptr;
};

HostSurface& host() {
    static HostSurface h;
    return h;
}

std::unique_ptr<gv::Platform> makePlatform(const NativeEntryJni::Surface& s) {
    gv::Size size(static_cast<float>(s.width), static_cast<float>(s.height));
    HostSurface& h = host();
    if (h.factory) return h.factory(size);
#ifdef GV_NATIVE_GLES
    // The host's GL view made its context current on this thread: the frames are drawn there.
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        auto platform = std::make_unique<gv::GlesPlatform>(size);
        if (platform->ok()) return platform;
        gv::log("nativeInit: the GL context cannot draw frames, drawing offscreen");
    } else {
        gv::log("nativeInit: no GL context current, drawing offscreen");
    }
#endif
    auto platform = std::make_unique<gv::HeadlessPlatform>(size);
    if (!platform->ok()) return nullptr;
    return platform;
}

// What is missing or wrong in what the host passed; nullptr when it is all there.
const char* invalid(const NativeEntryJni::Surface& s) {
    std::error_code ec;
    if (s.width <= 0 || s.height <= 0) return "no surface size";
    if (!std::isfinite(s.density) || s.density <= 0) return "no density";
    if (s.filesDir.empty()) return "no files folder";
    if (s.assetDir.empty()) return "no asset folder";
    if (!std::filesystem::is_directory(s.assetDir, ec)) return "the asset folder is not a folder";
    return nullptr;
}

// A Java string as UTF-8 (empty for null).
std::string utf8(JNIEnv* env, jstring text) {
    if (!env || !text) return std::string();
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return std::string();
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

// The host reports pixels from the top-left; the game works from the bottom-left.
float flipY(jfloat y) {
    return static_cast<float>(host().surface.height) - y;
}
}  // namespace

void NativeEntryJni::setHostPlatformFactory(PlatformFactory factory) {
    host().factory = std::move(factory);
}

void NativeEntryJni::releaseHostPlatform() {
    host().platform.reset();
    host().surface = Surface();
    gv::Texture2D::setKeepPixels(false);
}

jint NativeEntryJni::onLoad(JavaVM* vm) {
    host().vm = vm;
    // The host class is looked up here, on the thread loading the library, and kept.
    Host::install(std::make_unique<JniHost>(vm, kHostClass));
    return JNI_VERSION_1_6;
}

JavaVM* NativeEntryJni::javaVM() {
    return host().vm;
}

const NativeEntryJni::Surface& NativeEntryJni::surface() {
    return host().surface;
}

bool NativeEntryJni::init(const Surface& s) {
    if (const char* why = invalid(s)) {
        gv::log("nativeInit: %s", why);
        return false;
    }
    HostSurface& h = host();
    gv::log("nativeInit: %dx%d pixels, density %.2f", s.width, s.height, s.density);
    if (!h.platform) {
        // Saves go to the app's own files folder and pictures come from where the host put them.
        gv::FileUtils::setWritablePath(s.filesDir);
        gv::FileUtils::setResourceRoot(s.assetDir);
        // The host's drawing context can be lost: every texture must be able to come back.
        gv::Texture2D::setKeepPixels(true);
        h.platform = makePlatform(s);
        if (!h.platform) {
            gv::log("nativeInit: the host platform could not be made");
            return false;
        }
        h.surface = s;
        return NativeEntry::onSurfaceCreated(*h.platform, s.width, s.height);
    }
    if (s.filesDir != h.surface.filesDir || s.assetDir != h.surface.assetDir)
        gv::log("nativeInit: folders changed while running, the first ones are kept");
        // A renderer restart: the game's state is kept.
#ifdef GV_NATIVE_GLES
    if (auto* gles = dynamic_cast<gv::GlesPlatform*>(h.platform.get())) {
        if (gles->canDrawOn()) {
            // The context kept while the app was away still holds the shader and every texture:
            // the platform draws on with them at the surface's size, and no picture is read.
            gles->resize(gv::Size(static_cast<float>(s.width), static_cast<float>(s.height)));
            h.surface.width = s.width;
            h.surface.height = s.height;
            h.surface.density = s.density;
            return NativeEntry::onSurfaceCreated(*h.platform, h.surface.width, h.surface.height);
        }
        // Every texture is made again for a new platform. A new context holds none of the old
        // one's objects, which are not freed there; a context that no longer holds them all frees
        // what is left. Either way the old platform goes before the new one makes its own, so none
        // of those can be freed by the old one.
        if (!gles->isOnCurrentContext()) gles->contextLost();
        gv::Texture2D::releaseAllUploads();
        gv::Director::sharedDirector()->setPlatform(nullptr);
        h.platform.reset();
    }
#endif
    gv::Texture2D::releaseAllUploads();
    std::unique_ptr<gv::Platform> fresh = makePlatform(s);
    if (fresh) {
        gv::Director::sharedDirector()->setPlatform(fresh.get());
        h.platform = std::move(fresh);
        h.surface.width = s.width;
        h.surface.height = s.height;
        h.surface.density = s.density;
    } else if (h.platform) {
        gv::log("nativeInit: the host platform could not be made, the old surface is kept");
    } else {
        gv::log("nativeInit: the host platform could not be made");
        return false;
    }
    if (int lost = gv::Texture2D::reloadAll()) gv::log("nativeInit: %d textures not restored", lost);
    return NativeEntry::onSurfaceCreated(*h.platform, h.surface.width, h.surface.height);
}

void NativeEntryJni::destroy() {
    if (!host().platform) return;
    NativeEntry::onQuit();
    NativeEntry::shutdown();
    NativeEntry::releaseStores();
    releaseHostPlatform();
}

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    return NativeEntryJni::onLoad(vm);
}

JNIEXPORT void JNICALL Java_com_wexmoor_Gridvane_GridvaneRenderer_nativeInit(JNIEnv* env, jclass, jint width,
                                                                             jint height, jfloat density,
                                                                             jstring filesDir,
                                                                             jstring assetDir) {
    NativeEntryJni::Surface s;
    s.width = width;
    s.height = height;
    s.density = density;
    s.filesDir = utf8(env, filesDir);
    s.assetDir = utf8(env, assetDir);
    NativeEntryJni::init(s);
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
    NativeEntryJni::destroy();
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
