#pragma once

// Everything of the base layer in one include.
#include "base/Array.h"
#include "base/AudioEngine.h"
#include "base/AutoreleasePool.h"
#include "base/Clock.h"
#include "base/Dictionary.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/Object.h"
#include "base/Plist.h"
#include "base/SettingsStore.h"
#include "base/Value.h"
