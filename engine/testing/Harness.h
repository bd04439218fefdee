#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/AudioEngine.h"
#include "base/Clock.h"
#include "core/KeyPress.h"
#include "math/Geometry.h"

namespace gv {

class Clipboard;
class Director;
class HeadlessPlatform;
class Node;
class Scene;

// Runs the engine headlessly for tests and tools: an offscreen frame of a chosen size, a
// virtual clock that moves only with the frames, scripted touches, node look-ups, screenshots
// and the sounds and music played. One harness at a time; it tears the engine down when it goes.
class Harness {
  public:
    static constexpr double kFrame = 1.0 / 60;

    explicit Harness(Size frame = Size(768, 1024), float contentScaleFactor = 1);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Director& director();
    // Runs scene (replacing any running one) and steps one frame so it has entered.
    void run(Scene* scene);
    // Runs one frame of 1/60 s (the virtual clock moves with it).
    void step();
    // Runs whole frames for seconds of virtual time (rounded to the nearest frame).
    void advance(double seconds);
    // Virtual seconds run since the harness started.
    double elapsed() const { return elapsed_; }
    // The clock gv::Clock reads; it is set at every frame from the frames run.
    VirtualClock& clock() { return clock_; }
    // Moves the time of day on without running frames (as while the app sleeps).
    void skipClock(double seconds) {
        start_ += seconds;
        clock_.set(start_ + elapsed_);
    }

    // Touches, in world points; dispatched at once (between frames).
    void touchDown(const Point& p, int id = 1);
    void touchMove(const Point& p, int id = 1);
    void touchUp(const Point& p, int id = 1);
    void touchCancel(const Point& p, int id = 1);
    // Down and up at p with no frame between.
    void tap(const Point& p, int id = 1);
    // Taps the centre of a node's rectangle on screen.
    void tapNode(const Node* node);
    // Down at from, moves over `seconds` (one per frame, at least one), up at to.
    void drag(const Point& from, const Point& to, double seconds = 0.1, int id = 1);

    // A key press handed to the running scene; the clipboard is the harness's own in-memory one.
    void key(KeyCode code, int digit = 0);
    void key(const KeyPress& press);
    void typeDigit(int digit) { key(KeyCode::Digit, digit); }
    // The key a name stands for (keyPressNamed); "escape" and "back" give the back event. False
    // (and nothing pressed) for a name of no key.
    bool pressKey(const char* name);
    Clipboard& clipboard();

    // Look-ups in the running scene (or under root), depth first, in drawing order.
    Node* root() const;
    Node* findByTag(int tag, Node* under = nullptr) const;
    Node* findIf(const std::function<bool(Node*)>& pred, Node* under = nullptr) const;
    std::vector<Node*> findAllIf(const std::function<bool(Node*)>& pred, Node* under = nullptr) const;
    // The label (TTF or atlas) showing text.
    Node* findLabel(const std::string& text, Node* under = nullptr) const;
    template <class T>
    T* find(Node* under = nullptr) const {
        return dynamic_cast<T*>(findIf([](Node* n) { return dynamic_cast<T*>(n) != nullptr; }, under));
    }
    template <class T>
    std::vector<T*> findAll(Node* under = nullptr) const {
        std::vector<T*> out;
        for (Node* n : findAllIf([](Node* n) { return dynamic_cast<T*>(n) != nullptr; }, under))
            out.push_back(dynamic_cast<T*>(n));
        return out;
    }
    // True when the node and all its ancestors are visible and it belongs to the running scene.
    bool isShown(const Node* node) const;
    Point worldPosition(const Node* node) const;
    Rect worldRect(const Node* node) const;

    // Draws the current state and writes it as a PNG.
    bool screenshot(const std::string& path);
    // A picture of the current state (drawn afresh), read by world point.
    struct Image {
        int width = 0, height = 0;
        float scale = 1;  // pixels per point
        std::vector<uint32_t> argb;
        // The colour at a world point (transparent black outside).
        Color4B at(const Point& p) const;
    };
    Image capture();
    Color4B pixelAt(const Point& p) { return capture().at(p); }

    RecordingAudioEngine& audio() { return *audio_; }
    std::vector<std::string> effectsPlayed() const { return audio_->effectsPlayed(); }
    const std::string& currentMusic() const { return audio_->currentMusic(); }

  private:
    void collect(Node* n, const std::function<bool(Node*)>& pred, std::vector<Node*>& out,
                 bool firstOnly) const;

    std::unique_ptr<HeadlessPlatform> platform_;
    VirtualClock clock_;
    RecordingAudioEngine* audio_ = nullptr;
    double elapsed_ = 0;
    double start_ = 0;
    long frameCount_ = 0;
};

}  // namespace gv
