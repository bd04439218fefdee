#pragma once

#include "platform/Platform.h"

namespace gv {

// Runs the engine's demo scene until the game's own application object takes its place.
class DemoApplication : public Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace gv
