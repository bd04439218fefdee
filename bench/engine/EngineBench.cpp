// Frame costs of a synthetic board-like scene: a background, 81 glyph sprites, 300 small
// labels, 81 covers fading in and out, and a running pie, at 768 x 1024.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionInterval.h"
#include "core/Director.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "platform/WindowPlatform.h"
#include "render/FontCache.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "testing/Harness.h"

using namespace gv;

namespace {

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
BENCHMARK(BM_BoardUpdateSubmitAccelerated)
    ->Arg(0)
    ->Arg(1)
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
