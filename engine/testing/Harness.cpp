/*
 * Drives the engine without a window or real time: the constructor puts an offscreen platform, a
 * virtual clock and a recording audio engine in the engine's shared places, and the destructor
 * takes them out again. Frames are run by step, which sets the clock and then calls the director's
 * main loop; run, advance and drag build on it. Input goes straight to the director between
 * frames, look-ups walk the tree from root, and captures redraw the scene first.
 */
#include "testing/Harness.h"

#include <SDL.h>

#include <cmath>

#include "core/Director.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelTTF.h"
#include "nodes/Scene.h"
#include "nodes/TransitionScene.h"
#include "platform/Clipboard.h"
#include "platform/HeadlessPlatform.h"
#include "render/Renderer.h"

namespace gv {

Harness::Harness(Size frame, float contentScaleFactor) {
    // Set before the platform is made so that SDL finds them when it starts; the 0 keeps values
    // already in the environment.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform_ = std::make_unique<HeadlessPlatform>(frame);
    start_ = clock_.seconds();
    clock_.install();
    auto audio = std::make_unique<RecordingAudioEngine>();
    // Taken before the move, which hands the object over; audio_ only borrows it while it stays
    // installed.
    audio_ = audio.get();
    AudioEngine::install(std::move(audio));
    Director* d = Director::sharedDirector();
    d->end();
    d->setContentScaleFactor(contentScaleFactor);
    d->setPlatform(platform_.get());
    d->setAnimationInterval(kFrame);
    Clipboard::install(nullptr);
}

void Harness::key(KeyCode code, int digit) {
    director().handleKey(KeyPress{code, digit, 0});
}

void Harness::key(const KeyPress& press) {
    director().handleKey(press);
}

bool Harness::pressKey(const char* name) {
    std::string n = name ? name : "";
    if (n == "escape" || n == "back") {
        director().handleBackKey();
        return true;
    }
    KeyPress press;
    if (!keyPressNamed(name, press)) return false;
    director().handleKey(press);
    return true;
}

Clipboard& Harness::clipboard() {
    return Clipboard::shared();
}

Harness::~Harness() {
    Director* d = Director::sharedDirector();
    // The director ends while its platform still exists, and lets go of it before reset destroys
    // it.
    d->end();
    d->setPlatform(nullptr);
    d->setContentScaleFactor(1);
    platform_.reset();
    AudioEngine::install(nullptr);
    Clipboard::install(nullptr);
    VirtualClock::uninstall();
}

Director& Harness::director() {
    return *Director::sharedDirector();
}

void Harness::run(Scene* scene) {
    director().runWithScene(scene);
    step();
}

void Harness::step() {
    // Set from the frame count rather than summed, so long runs do not drift.
    ++frameCount_;
    elapsed_ = frameCount_ * kFrame;
    // Set before the frame so that code in it reads the new time. Time moves on even when the
    // director is not animating.
    clock_.set(start_ + elapsed_);
    Director* d = Director::sharedDirector();
    if (d->isAnimating()) d->mainLoop(static_cast<float>(kFrame));
}

void Harness::advance(double seconds) {
    long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) step();
}

void Harness::touchDown(const Point& p, int id) {
    director().handleTouchBegan(id, p);
}
void Harness::touchMove(const Point& p, int id) {
    director().handleTouchMoved(id, p);
}
void Harness::touchUp(const Point& p, int id) {
    director().handleTouchEnded(id, p);
}
void Harness::touchCancel(const Point& p, int id) {
    director().handleTouchCancelled(id, p);
}

void Harness::tap(const Point& p, int id) {
    touchDown(p, id);
    touchUp(p, id);
}

void Harness::tapNode(const Node* node) {
    Rect r = worldRect(node);
    tap(Point(r.getMidX(), r.getMidY()));
}

void Harness::drag(const Point& from, const Point& to, double seconds, int id) {
    touchDown(from, id);
    // The default 0.1 s gives 6 moves, at 1/6, 2/6 and so on of the way, each after its frame; no
    // frame runs between the last move and the release.
    long frames = std::max(1L, std::lround(seconds / kFrame));
    for (long i = 1; i <= frames; ++i) {
        step();
        float f = static_cast<float>(i) / frames;
        touchMove(from + (to - from) * f, id);
    }
    touchUp(to, id);
}

Node* Harness::root() const {
    Scene* s = Director::sharedDirector()->getRunningScene();
    // During a transition the running scene is the transition itself, so look-ups go to the scene
    // coming in.
    if (auto* t = dynamic_cast<TransitionScene*>(s)) return t->getInScene();
    return s;
}

void Harness::collect(Node* n, const std::function<bool(Node*)>& pred, std::vector<Node*>& out,
                      bool firstOnly) const {
    // Once firstOnly has its match, the second test stops the rest of the walk, so out must start
    // empty. A null n, as when no scene runs, finds nothing.
    if (!n || (firstOnly && !out.empty())) return;
    if (pred(n)) {
        out.push_back(n);
        if (firstOnly) return;
    }
    // When all matches are wanted, the children of a match are searched too.
    for (Node* c : n->getChildren()) collect(c, pred, out, firstOnly);
}

Node* Harness::findIf(const std::function<bool(Node*)>& pred, Node* under) const {
    std::vector<Node*> out;
    collect(under ? under : root(), pred, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<Node*> Harness::findAllIf(const std::function<bool(Node*)>& pred, Node* under) const {
    std::vector<Node*> out;
    collect(under ? under : root(), pred, out, false);
    return out;
}

Node* Harness::findByTag(int tag, Node* under) const {
    return findIf([tag](Node* n) { return n->getTag() == tag; }, under);
}

Node* Harness::findLabel(const std::string& text, Node* under) const {
    return findIf(
        [&text](Node* n) {
            if (auto* l = dynamic_cast<LabelTTF*>(n)) return l->getString() == text;
            if (auto* a = dynamic_cast<LabelAtlas*>(n)) return a->getString() == text;
            return false;
        },
        under);
}

bool Harness::isShown(const Node* node) const {
    const Node* top = node;
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        top = n;
    }
    // top is now the ancestor without a parent; a node that was never added, or was removed, ends
    // at another one.
    return top == root();
}

Point Harness::worldPosition(const Node* node) const {
    const Node* p = node->getParent();
    // A node's position is in its parent's space, so the parent converts it.
    return p ? p->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

Rect Harness::worldRect(const Node* node) const {
    return node->worldBoundingBox();
}

bool Harness::screenshot(const std::string& path) {
    director().drawScene();
    return platform_->renderer().saveScreenshot(path);
}

Harness::Image Harness::capture() {
    director().drawScene();
    Renderer& r = platform_->renderer();
    // Triangles still batched are not yet in the surface.
    r.flush();
    SDL_Surface* s = platform_->surface();
    Image img;
    img.width = s->w;
    img.height = s->h;
    img.scale = r.getPixelScale();
    img.argb.resize(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
        // pitch is in bytes and may exceed the row's pixels, so rows are copied one by one into
        // the tightly packed argb.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        std::copy(row, row + s->w, img.argb.begin() + static_cast<size_t>(y) * s->w);
    }
    return img;
}

Color4B Harness::Image::at(const Point& p) const {
    // floor, unlike a plain cast, sends -0.5 to -1, so a point just outside is not read as column
    // 0.
    int x = static_cast<int>(std::floor(p.x * scale));
    // World y runs up and rows run down: with height 1024 and scale 1, y 1023.5 gives row 0 and y
    // 0.5 gives row 1023.
    int y = static_cast<int>(std::floor(height - p.y * scale));
    if (x < 0 || y < 0 || x >= width || y >= height) return Color4B(0, 0, 0, 0);
    uint32_t v = argb[static_cast<size_t>(y) * width + x];
    return Color4B((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff, v >> 24);
}

}  // namespace gv
