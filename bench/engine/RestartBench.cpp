// The cost of a renderer restart on the GL context the host kept (its GL view called nativeInit
// again after the app came back): the library's own nativeInit, then the first frame drawn and
// finished, on the main menu and on a classic board, at 720 x 1280 on an offscreen Mesa context.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AppDelegate.h"
#include "EglOffscreen.h"
#include "NativeEntry.h"
#include "NativeEntryJni.h"
#include "TestSupport.h"
#include "core/Director.h"
#include "platform/GlesPlatform.h"
#include "render/Texture2D.h"
#include "scene/ScreenRouter.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// Arg 0: the main menu; arg 1: the first classic level.
void BM_RestartOnTheSameContext(benchmark::State& state) {
    const char* request = state.range(0) ? "classic:0,1" : "main";
    gvtest::TempDataDir files;
    EglOffscreen gl(kWidth, kHeight);
    if (!gl.ok()) {
        state.SkipWithError("no offscreen OpenGL ES 2 context");
        return;
    }
    NativeEntry::setApplicationFactory([] {
        auto app = std::make_unique<AppDelegate>();
        app->setLanguage("en");
        app->setRandomSeed(7);
        return app;
    });
    ScreenRouter::requestAtLaunch(request, nullptr);
    NativeEntryJni::Surface surface;
    surface.width = kWidth;
    surface.height = kHeight;
    surface.filesDir = files.path();
    surface.assetDir = GV_RESOURCES;
    if (!NativeEntryJni::init(surface) ||
        !dynamic_cast<gv::GlesPlatform*>(gv::Director::sharedDirector()->getPlatform())) {
        state.SkipWithError("the game did not start on the GL context");
        return;
    }
    // Past the screen's entry, with every picture of it loaded.
    for (int i = 0; i < 180; ++i) NativeEntry::onDrawFrame(1.0f / 60);
    glFinish();
    unsigned long read = gv::Texture2D::pictureFilesRead();
    for (auto _ : state) {
        NativeEntryJni::init(surface);
        NativeEntry::onDrawFrame(1.0f / 60);
        glFinish();
    }
    state.counters["textures"] = static_cast<double>(gv::Texture2D::livingTextures());
    state.counters["filesReadPerRestart"] = static_cast<double>(gv::Texture2D::pictureFilesRead() - read) /
                                            static_cast<double>(state.iterations());
    NativeEntryJni::destroy();
    NativeEntry::setApplicationFactory(nullptr);
}
BENCHMARK(BM_RestartOnTheSameContext)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
