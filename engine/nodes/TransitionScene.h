#pragma once

#include "nodes/Scene.h"

namespace gv {

// Replaces the running scene with an incoming one over a duration. On start the outgoing scene
// is told its exit transition starts; by default the incoming scene enters at once and the
// change finishes after the duration. Subclasses override start() to choreograph, calling
// enterIncoming(), exitOutgoing() and finish() when they see fit. When the director then
// replaces the transition with the incoming scene, the outgoing scene exits (if it has not) and
// the incoming one is told its entry transition finished.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* in) { return createObject<TransitionScene>(duration, in); }
    bool init(float duration, Scene* in);
    ~TransitionScene() override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& r, const AffineTransform& parentTransform, uint8_t inheritedOpacity,
               const Color3B& inheritedColor) override;

    // Starts the change (called from onEnter).
    virtual void start();
    // Shows the incoming scene and hands the screen over to it (from the next frame).
    void finish();
    // Runs the incoming scene's onEnter (once).
    void enterIncoming();
    // Runs the outgoing scene's onExit (once).
    void exitOutgoing();

    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    bool isFinished() const { return finished_; }
    // Draw order of the two scenes.
    virtual bool isInSceneOnTop() const { return true; }

protected:
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    float duration_ = 0;
    bool inEntered_ = false;
    bool outExited_ = false;
    bool finished_ = false;
};

}  // namespace gv
