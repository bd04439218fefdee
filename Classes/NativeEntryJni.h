#pragma once

#include <jni.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/Platform.h"

// What the Android host's side of the native entry needs from the platform code.
namespace NativeEntryJni {
// What nativeInit was given: the surface in pixels, the display density (pixels per
// density-independent pixel), the app's files folder for saves and the folder of the assets.
struct Surface {
    int width = 0;
    int height = 0;
    float density = 1;
    std::string filesDir;
    std::string assetDir;
};

using PlatformFactory = std::function<std::unique_ptr<gv::Platform>(gv::Size surface)>;
// Makes the drawing platform for a surface of that size in pixels, at the first nativeInit and at
// every restart on a new context (default: an offscreen software surface).
void setHostPlatformFactory(PlatformFactory factory);
// Lets the platform go (after NativeEntry::shutdown) and forgets the surface; new textures no
// longer keep their pixels.
void releaseHostPlatform();

// Keeps the VM and installs the host that reaches the host class's static methods through it.
jint onLoad(JavaVM* vm);
// The VM kept by onLoad, or nullptr.
JavaVM* javaVM();
// Starts the game on the surface, or (a renderer restart) restores it on the new one: every
// texture made again (on the GL context it was made on, which kept them, the textures and shader
// as they are, no picture read) and a new size applied. False, logged, when a value is missing or
// invalid.
bool init(const Surface& surface);
// The activity is finishing: the running screen saves, then the game ends (every scene, texture
// and font goes). The process may live on; the next init starts the game again.
void destroy();
// The surface of the last successful init.
const Surface& surface();
}  // namespace NativeEntryJni
