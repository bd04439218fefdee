// Frame costs of the real classic board (the game's own GameplayScene on a fixed puzzle with
// digits in flight, pencil marks and the running clock, at 720 x 1280) and of a synthetic
// board-like scene (a background, 81 glyph sprites, 300 small labels, 81 covers fading in and
// out, and a running pie, at 768 x 1024), on the software surface and the accelerated renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "actions/ActionInterval.h"
#include "base/FileUtils.h"
#include "base/controls/TransitionFadeDelayEnter.h"
#include "core/Director.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "platform/WindowPlatform.h"
#include "records/PellinGameCenter.h"
#include "records/PuzzlesData.h"
#include "render/FontCache.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "scene/gameplay/GameplayScene.h"
#include "scene/panels/GridPanel.h"
#include "scene/shop/SceneShop.h"
#include "services/AudioUtility.h"
#include "services/GameConfig.h"
#include "testing/Harness.h"
#include "text/LocalizedString.h"

#ifdef GV_BENCH_GLES
#include <GLES2/gl2.h>

#include "EglOffscreen.h"
#include "platform/GlesPlatform.h"
#endif

using namespace gv;

namespace {

// --- the real classic board ---

const Size kPhone(720, 1280);
const char* const kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
constexpr int kBlanks = 55;  // cells (37 k mod 81) for k < 55, a scattered set
constexpr int kPlaced = 40;  // of those, the first 40 are played during the run
constexpr int kFramesPerDigit = 10;
constexpr int kBoardFrames = kPlaced * kFramesPerDigit;

int blankCell(int k) {
    return 37 * k % 81;
}

// The classic screen on a fixed puzzle: the solved grid less the blank cells.
class FixedClassic : public GameplayScene {
  public:
    SudokuData* takePuzzle(int, int, SudokuData** answer) override {
        int flat[81], solved[81];
        for (int i = 0; i < 81; ++i) flat[i] = solved[i] = kSolved[i] - '0';
        for (int k = 0; k < kBlanks; ++k) flat[blankCell(k)] = 0;
        *answer = DataUtils::convertData(solved);
        return DataUtils::convertData(flat);
    }
};

// The game's services as at launch, on the shipped resources and a fresh data folder, with the
// screen configured for the phone frame; returns the content scale factor to use.
float setUpGame(Size frame) {
    FileUtils::setResourceRoot(GV_RESOURCES);
    FileUtils::setSearchSuffix("");
    setLocalizedDictionaryFile("language/en.plist");
    PellinGameCenter::purgeSharedInstance();
    AudioUtility::purgeSharedAudio();
    GameConfig::purgeSharedConfig();
    PuzzlesData::purgeAll();
    SceneShop::load();
    ScreenSetup setup = GameConfig::sharedConfig()->updateScreen(frame.width, frame.height);
    FileUtils::setSearchSuffix(setup.resourceFolder);
    return setup.contentScaleFactor;
}

FixedClassic* buildClassic() {
    auto* scene = createObject<FixedClassic>();
    scene->reset(0, 0);
    return scene;
}

// Once play has begun: pencil marks (three each) in the blanks that stay open.
void addPencilMarks(FixedClassic* scene) {
    for (int k = kPlaced; k < kBlanks; ++k) {
        int i = blankCell(k), answer = kSolved[i] - '0';
        for (int m = 1; m <= 3; ++m)
            scene->getGridPanel()->addOrRemoveAlternative((answer + 2 * m) % 9 + 1, i / 9, i % 9, false);
    }
}

// Every kFramesPerDigit frames another right digit starts its flight from the picker, so that
// two or three are in the air at any time.
// The classic board run on h until play begins, with pencil marks, settled for seconds; nullptr
// when play did not begin.
FixedClassic* playingClassic(Harness& h, float seconds) {
    FixedClassic* scene = buildClassic();
    h.run(scene);
    for (int i = 0; i < 600 && scene->isPaused(); ++i) h.step();
    if (scene->isPaused()) return nullptr;
    addPencilMarks(scene);
    h.advance(seconds);
    return scene;
}

int playStep(FixedClassic* scene, int frame) {
    if (frame % kFramesPerDigit != 0 || frame / kFramesPerDigit >= kPlaced) return 0;
    int i = blankCell(frame / kFramesPerDigit);
    return scene->addDigital(kSolved[i] - '0', i / 9, i % 9) ? 1 : 0;
}

const Size kFrame(768, 1024);

Texture2D* solidTexture(int w, int h, Color4B c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    Texture2D* t = Texture2D::createWithSurface(s, 1);
    SDL_FreeSurface(s);
    return t;
}

class Pie : public Node {
  public:
    static Pie* create(Texture2D* tex) { return createObject<Pie>(tex); }
    bool init(Texture2D* tex) {
        tex_ = tex;
        tex_->retain();
        scheduleUpdate();
        return true;
    }
    ~Pie() override { tex_->release(); }
    void update(float dt) override { t_ = std::fmod(t_ + dt, 10.0f); }
    void draw(Renderer& r) override {
        float percent = t_ / 10;
        int n = static_cast<int>(percent * 12 + 0.99f);
        std::vector<Vertex> v{{{0, 0}, {0.5f, 0.5f}, {255, 255, 255, 255}}};
        for (int i = 0; i <= n; ++i) {
            float a = 1.5708f - std::min(i * 0.5236f, percent * 6.2832f);
            v.push_back({{60 * std::cos(a), 60 * std::sin(a)},
                         {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)},
                         {255, 255, 255, 255}});
        }
        r.drawTriangleFan(tex_, v.data(), static_cast<int>(v.size()));
    }

  private:
    Texture2D* tex_;
    float t_ = 0;
};

Scene* buildBoard() {
    Scene* scene = Scene::create();
    Sprite* bg = Sprite::createWithTexture(solidTexture(768, 1024, {200, 190, 170, 255}));
    bg->setPosition(Point(384, 512));
    scene->addChild(bg, -1);
    Texture2D* glyphs = solidTexture(9 * 48, 48, {60, 30, 30, 255});
    Texture2D* cover = solidTexture(72, 72, {255, 255, 255, 255});
    const std::string font = FontCache::shared().getFallbackFont();
    for (int i = 0; i < 81; ++i) {
        float x = 60 + (i % 9) * 72, y = 200 + (i / 9) * 72;
        Sprite* g = Sprite::createWithTexture(glyphs, Rect((i % 9) * 48, 0, 48, 48));
        g->setPosition(Point(x, y));
        scene->addChild(g);
        Sprite* c = Sprite::createWithTexture(cover);
        c->setPosition(Point(x, y));
        c->setOpacity(static_cast<uint8_t>(i * 3));
        c->runAction(RepeatForever::create(
            Sequence::create(FadeTo::create(0.5f + i * 0.01f, 0), FadeTo::create(0.5f, 160))));
        scene->addChild(c, 1);
    }
    for (int i = 0; i < 300; ++i) {
        LabelTTF* l = LabelTTF::create(std::to_string(1 + i % 9), font, 12);
        l->setPosition(Point(40 + (i % 27) * 26, 180 + (i / 27) * 60));
        scene->addChild(l, 2);
    }
    Pie* pie = Pie::create(solidTexture(64, 64, {240, 94, 0, 255}));
    pie->setPosition(Point(384, 100));
    scene->addChild(pie, 3);
    return scene;
}

// Registered first: the headless harness of the other cases selects the dummy video driver.
// CPU time of updates, actions and submission on an accelerated renderer (no present, so the
// GPU's own work and vsync are left out).
void BM_BoardUpdateSubmitAccelerated(benchmark::State& state) {
    WindowPlatform window(kFrame, "bench", nullptr, true);
    if (!window.ok() || !window.isAccelerated()) {
        state.SkipWithError("no accelerated renderer (run under a display, e.g. xvfb-run)");
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(window.renderer().sdl(), &info);
    state.SetLabel(info.name);
    Director* d = Director::sharedDirector();
    d->setPlatform(&window);
    d->runWithScene(buildBoard());
    d->mainLoop(1.0f / 60);
    for (auto _ : state) {
        d->getScheduler()->update(1.0f / 60);
        d->getActionManager()->update(1.0f / 60);
        d->drawScene();
        // With arg 1, also hand the queued commands to the driver (on a software GL driver this
        // is the driver's rasterising, not the engine's work).
        if (state.range(0)) SDL_RenderFlush(window.renderer().sdl());
        state.PauseTiming();
        SDL_RenderPresent(window.renderer().sdl());
        state.ResumeTiming();
    }
    d->end();
    d->setPlatform(nullptr);
}
// A fixed iteration count: Google Benchmark's statistics over repetitions require every
// repetition to have run as many iterations, which its own estimate does not ensure when the
// driver's speed varies from one repetition to the next.
BENCHMARK(BM_BoardUpdateSubmitAccelerated)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Whole frame on the software surface: updates, actions, drawing, present, pool drain.
void BM_BoardFrameSoftware(benchmark::State& state) {
    Harness h(kFrame);
    h.run(buildBoard());
    h.advance(0.5);
    for (auto _ : state) h.step();
    state.counters["drawCalls"] = h.director().getRenderer()->getDrawCalls();
}
BENCHMARK(BM_BoardFrameSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The real classic board on the software surface: whole frames (updates, actions, the flights,
// the clock, drawing, present, pool drain).
void BM_ClassicBoardFrameSoftware(benchmark::State& state) {
    gvtest::TempDataDir data;
    float scale = setUpGame(kPhone);
    {
        Harness h(kPhone, scale);
        FixedClassic* scene = playingClassic(h, 0.5f);
        if (!scene) {
            state.SkipWithError("play did not begin");
            return;
        }
        int frame = 0, placed = 0;
        for (auto _ : state) {
            state.PauseTiming();
            placed += playStep(scene, frame++);
            state.ResumeTiming();
            h.step();
        }
        state.counters["drawCalls"] = h.director().getRenderer()->getDrawCalls();
        state.counters["digitsPlayed"] = placed;
    }
    PuzzlesData::purgeAll();
}
BENCHMARK(BM_ClassicBoardFrameSoftware)
    ->Iterations(kBoardFrames)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

#ifdef GV_BENCH_GLES
// The same board and play drawn with the GLES renderer into an offscreen context on Mesa's
// llvmpipe (no GPU here): every frame whole, as on a host's GL view, and finished (glFinish) so
// that the driver's rasterising is in the time.
void BM_ClassicBoardFrameGles(benchmark::State& state) {
    gvtest::TempDataDir data;
    float scale = setUpGame(kPhone);
    Texture2D::setKeepPixels(true);  // the labels drawn on the harness first come again here
    {
        Harness h(kPhone, scale);
        EglOffscreen gl(static_cast<int>(kPhone.width), static_cast<int>(kPhone.height));
        GlesPlatform gles(kPhone);
        if (!gl.ok() || !gles.ok()) {
            state.SkipWithError("no offscreen OpenGL ES 2 context");
            return;
        }
        Platform* software = h.director().getPlatform();
        h.director().setPlatform(&gles);
        FixedClassic* scene = playingClassic(h, 0.5f);
        if (!scene) {
            state.SkipWithError("play did not begin");
            return;
        }
        int frame = 0, placed = 0;
        for (auto _ : state) {
            state.PauseTiming();
            placed += playStep(scene, frame++);
            state.ResumeTiming();
            h.step();
            glFinish();
        }
        state.counters["drawCalls"] = gles.renderer().getDrawCalls();
        state.counters["digitsPlayed"] = placed;
        h.director().setPlatform(software);
    }
    Texture2D::setKeepPixels(false);
    PuzzlesData::purgeAll();
}
BENCHMARK(BM_ClassicBoardFrameGles)
    ->Iterations(kBoardFrames)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
#endif

// The frame of a window on the 1280 x 1400 virtual screen the idle measurements use: the phone
// frame letterboxed at 0.9845 pixels per point, so every picture goes through SDL's scaled copy.
void useWindowLayout(Harness& h) {
    h.director().getRenderer()->setViewport(5, 10, 709, 1260, 1260.0f / 1280, Color4B(0, 0, 0, 255));
    h.director().setNeedsRedraw();
}

// The classic board once play has begun, on the software surface (arg 1: in the window's
// layout); nullptr when play did not begin.
FixedClassic* startClassic(Harness& h, const benchmark::State& state) {
    if (state.range(0)) useWindowLayout(h);
    return playingClassic(h, 3);
}

// One digit's flight from the picker into its cell and the 2.5 s it takes, frame by frame on the
// software surface (updates, actions, drawing, present); the time per iteration over 2.5 s is the
// share of a core the flight costs.
void BM_ClassicFlightSoftware(benchmark::State& state) {
    gvtest::TempDataDir data;
    float scale = setUpGame(kPhone);
    {
        Harness h(kPhone, scale);
        FixedClassic* scene = startClassic(h, state);
        if (!scene) {
            state.SkipWithError("play did not begin");
            return;
        }
        int digit = 0;
        unsigned presented = h.director().getPresentedFrames();
        for (auto _ : state) {
            state.PauseTiming();
            playStep(scene, kFramesPerDigit * digit++);
            state.ResumeTiming();
            for (int f = 0; f < 150; ++f) h.step();
        }
        state.counters["presentedPerFlight"] =
            static_cast<double>(h.director().getPresentedFrames() - presented) / std::max(1, digit);
    }
    PuzzlesData::purgeAll();
}
BENCHMARK(BM_ClassicFlightSoftware)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// One screen change through the fade (the classic board to a new classic board) and the 2.2 s
// until the new board has settled, frame by frame on the software surface (arg 1: in the window's
// layout); building the new screen is included, as in the game.
void BM_ScreenChangeSoftware(benchmark::State& state) {
    gvtest::TempDataDir data;
    float scale = setUpGame(kPhone);
    {
        Harness h(kPhone, scale);
        if (!startClassic(h, state)) {
            state.SkipWithError("play did not begin");
            return;
        }
        unsigned presented = h.director().getPresentedFrames();
        int changes = 0;
        for (auto _ : state) {
            replaceSceneWithFade(buildClassic());
            for (int f = 0; f < 132; ++f) h.step();
            ++changes;
        }
        state.counters["presentedPerChange"] =
            static_cast<double>(h.director().getPresentedFrames() - presented) / std::max(1, changes);
    }
    PuzzlesData::purgeAll();
}
BENCHMARK(BM_ScreenChangeSoftware)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The real classic board on the accelerated renderer: CPU time of updates, actions and
// submitting the frame (arg 1: also flushing SDL's queue into the driver).
void BM_ClassicBoardUpdateSubmitAccelerated(benchmark::State& state) {
    gvtest::TempDataDir data;
    float scale = setUpGame(kPhone);
    {
        WindowPlatform window(kPhone, "bench", nullptr, true);
        if (!window.ok() || !window.isAccelerated()) {
            state.SkipWithError("no accelerated renderer (run under a display, e.g. xvfb-run)");
            return;
        }
        Director* d = Director::sharedDirector();
        d->setContentScaleFactor(scale);
        d->setPlatform(&window);
        FixedClassic* scene = buildClassic();
        d->runWithScene(scene);
        for (int i = 0; i < 600 && scene->isPaused(); ++i) d->mainLoop(1.0f / 60);
        addPencilMarks(scene);
        for (int i = 0; i < 30; ++i) d->mainLoop(1.0f / 60);
        int frame = 0, placed = 0;
        for (auto _ : state) {
            state.PauseTiming();
            placed += playStep(scene, frame++);
            state.ResumeTiming();
            d->getScheduler()->update(1.0f / 60);
            d->getActionManager()->update(1.0f / 60);
            d->drawScene();
            if (state.range(0)) SDL_RenderFlush(window.renderer().sdl());
            state.PauseTiming();
            SDL_RenderPresent(window.renderer().sdl());
            state.ResumeTiming();
        }
        state.counters["digitsPlayed"] = placed;
        d->end();
        d->mainLoop(1.0f / 60);
        d->setPlatform(nullptr);
        d->setContentScaleFactor(1);
    }
    PuzzlesData::purgeAll();
}
BENCHMARK(BM_ClassicBoardUpdateSubmitAccelerated)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kBoardFrames)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One action step for N nodes each running a move.
void BM_ActionsStep(benchmark::State& state) {
    Harness h(Size(100, 100));
    Scene* scene = Scene::create();
    for (int i = 0; i < state.range(0); ++i) {
        Node* n = Node::create();
        n->runAction(RepeatForever::create(MoveBy::create(1, Point(1, 1))));
        scene->addChild(n);
    }
    h.run(scene);
    ActionManager* am = h.director().getActionManager();
    for (auto _ : state) am->update(1.0f / 60);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ActionsStep)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

// One scheduler frame for N nodes with a per-frame update and an interval call each.
class Counter : public Node {
  public:
    static Counter* create() { return createObject<Counter>(); }
    void update(float dt) override { sum += dt; }
    float sum = 0;
};

void BM_SchedulerUpdate(benchmark::State& state) {
    Harness h(Size(100, 100));
    Scene* scene = Scene::create();
    for (int i = 0; i < state.range(0); ++i) {
        Counter* n = Counter::create();
        n->scheduleUpdate();
        n->schedule([n](float dt) { n->sum -= dt; }, "tick", 0.1f);
        scene->addChild(n);
    }
    h.run(scene);
    Scheduler* s = h.director().getScheduler();
    for (auto _ : state) s->update(1.0f / 60);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SchedulerUpdate)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
