#pragma once

#include <functional>
#include <memory>

#include "platform/AppRunner.h"
#include "platform/Platform.h"

namespace gv {

// Parses the launcher's options into out; false (with a message on stderr) for bad ones.
//   --headless               offscreen, virtual clock, no audio device
//   --size WxH               frame size in points (default 720x1280)
//   --screenshot FILE        write a PNG of the last frame
//   --after SECONDS          stop after this long (virtual time when headless)
//   --data-dir DIR           writable directory
//   --resources DIR          resource root
bool parseLauncherOptions(int argc, char** argv, RunOptions& out);

// The desktop entry: parses the options, makes the application and runs it. The game's
// application object plugs in through makeApp.
int launch(int argc, char** argv, const std::function<std::unique_ptr<Application>()>& makeApp);

}  // namespace gv
