// Costs of the library's GL view, at 720 x 1280 on an offscreen Mesa context (llvmpipe), on the main
// menu (arg 0) and on the first classic level (arg 1): a renderer restart on the GL context the
// host kept (its GL view called nativeInit again after the app came back), with the first frame
// after it drawn and finished; and the signature pass a frame would cost if one were run (the
// director runs none on a GL view, whose every frame is drawn whole), beside the whole frame.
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
#include "nodes/Scene.h"
#include "platform/GlesPlatform.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "scene/ScreenRouter.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

struct GlView {
    gvtest::TempDataDir files;
    EglOffscreen gl{kWidth, kHeight};
    NativeEntryJni::Surface surface;
    ~GlView() {
        NativeEntryJni::destroy();
        NativeEntry::setApplicationFactory(nullptr);
    }
    // The game started on the context with the screen of arg 0 or 1, past its entry with every
    // picture of it loaded; false (the benchmark skipped) when it cannot be.
    bool start(benchmark::State& state) {
        if (!gl.ok()) {
            state.SkipWithError("no offscreen OpenGL ES 2 context");
            return false;
        }
        NativeEntry::setApplicationFactory([] {
            auto app = std::make_unique<AppDelegate>();
            app->setLanguage("en");
            app->setRandomSeed(7);
            return app;
        });
        ScreenRouter::requestAtLaunch(state.range(0) ? "classic:0,1" : "main", nullptr);
        surface.width = kWidth;
        surface.height = kHeight;
        surface.filesDir = files.path();
        surface.assetDir = GV_RESOURCES;
        if (!NativeEntryJni::init(surface) ||
            !dynamic_cast<gv::GlesPlatform*>(gv::Director::sharedDirector()->getPlatform())) {
            state.SkipWithError("the game did not start on the GL context");
            return false;
        }
        for (int i = 0; i < 180; ++i) NativeEntry::onDrawFrame(1.0f / 60);
        glFinish();
        return true;
    }
};

void BM_RestartOnTheSameContext(benchmark::State& state) {
    GlView view;
    if (!view.start(state)) return;
    unsigned long read = gv::Texture2D::pictureFilesRead();
    for (auto _ : state) {
        NativeEntryJni::init(view.surface);
        NativeEntry::onDrawFrame(1.0f / 60);
        glFinish();
    }
    state.counters["textures"] = static_cast<double>(gv::Texture2D::livingTextures());
    state.counters["filesReadPerRestart"] = static_cast<double>(gv::Texture2D::pictureFilesRead() - read) /
                                            static_cast<double>(state.iterations());
}
BENCHMARK(BM_RestartOnTheSameContext)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// What the director ran before every frame of a GL view until it ran no signature pass there:
// one visit of the running scene feeding the renderer's digest, nothing drawn.
void BM_SignaturePassGles(benchmark::State& state) {
    GlView view;
    if (!view.start(state)) return;
    gv::Director* director = gv::Director::sharedDirector();
    gv::Renderer* r = director->getRenderer();
    for (auto _ : state) {
        r->beginSignature(gv::Color4B(0, 0, 0, 255));
        director->getRunningScene()->visit(*r, gv::AffineTransform::identity(), 255,
                                           gv::Color3B(255, 255, 255));
        benchmark::DoNotOptimize(r->endSignature());
    }
}
BENCHMARK(BM_SignaturePassGles)->Arg(0)->Arg(1)->Iterations(400)->Repetitions(5)->ReportAggregatesOnly(true);

// A whole frame of the same screen at rest (updates, actions, drawing, finished), as a GL view
// draws each one.
void BM_FrameGles(benchmark::State& state) {
    GlView view;
    if (!view.start(state)) return;
    for (auto _ : state) {
        NativeEntry::onDrawFrame(1.0f / 60);
        glFinish();
    }
}
BENCHMARK(BM_FrameGles)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
