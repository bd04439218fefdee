#pragma once

#include <functional>
#include <memory>

#include "platform/Platform.h"

// What the Android host's side of the native entry needs from the platform code.
namespace NativeEntryJni {
using PlatformFactory = std::function<std::unique_ptr<gv::Platform>(gv::Size surface)>;
// Makes the drawing platform at the first nativeInit, for a surface of that size in pixels.
void setHostPlatformFactory(PlatformFactory factory);
// Lets the platform go (after NativeEntry::shutdown).
void releaseHostPlatform();
}  // namespace NativeEntryJni
