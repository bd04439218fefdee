/*
 * Keeps two scenes alive and drawn while one replaces the other. init() retains both, onEnter()
 * blocks touches and calls start(), and finish() asks the director to switch to the incoming
 * scene. onExit() then restores touches and makes whatever enter or exit calls are still due.
 * Flags let the incoming onEnter(), the outgoing onExit() and finish() each run at most once.
 */
#include "nodes/TransitionScene.h"

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "core/Director.h"

namespace gv {

bool TransitionScene::init(float duration, Scene* in) {
    if (!Scene::init() || !in) return false;
    duration_ = duration;
    assignRetained(in_, in);
    Scene* running = Director::sharedDirector()->getRunningScene();
    // Chained transitions: the outgoing scene is what the running transition brings in.
    if (auto* t = dynamic_cast<TransitionScene*>(running)) running = t->getInScene();
    // Compared after unwrapping, so a scene that a running transition is already bringing in is
    // refused too.
    if (running == in) return false;
    assignRetained(out_, running);
    return true;
}

TransitionScene::~TransitionScene() {
    releaseAndClear(in_);
    releaseAndClear(out_);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::sharedDirector()->getTouchDispatcher()->setDispatchEvents(false);
    if (out_) out_->onExitTransitionDidStart();
    start();
}

void TransitionScene::start() {
    enterIncoming();
    runAction(Sequence::create(DelayTime::create(duration_), CallFunc::create([this] { finish(); })));
}

void TransitionScene::enterIncoming() {
    if (inEntered_) return;
    // Set before the call, so that an onEnter() leading back here does not enter the scene twice.
    inEntered_ = true;
    in_->onEnter();
}

void TransitionScene::exitOutgoing() {
    if (outExited_ || !out_) return;
    outExited_ = true;
    out_->onExit();
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    enterIncoming();
    in_->setVisible(true);
    if (out_) out_->setVisible(false);
    Director::sharedDirector()->replaceScene(in_);
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::sharedDirector()->getTouchDispatcher()->setDispatchEvents(true);
    exitOutgoing();
    enterIncoming();
    in_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // Only the outgoing scene is cleaned up with the transition; the incoming one lives on.
    if (out_) out_->cleanup();
}

void TransitionScene::visit(Renderer& r, const AffineTransform& parentTransform, uint8_t inheritedOpacity,
                            const Color3B& inheritedColor) {
    // The two scenes are drawn by hand, the lower one first, and the transition's own nodes go
    // over both. out_ is null when no scene was running.
    Scene* first = isInSceneOnTop() ? out_ : in_;
    Scene* second = isInSceneOnTop() ? in_ : out_;
    if (first) first->visit(r, parentTransform, inheritedOpacity, inheritedColor);
    if (second) second->visit(r, parentTransform, inheritedOpacity, inheritedColor);
    Scene::visit(r, parentTransform, inheritedOpacity, inheritedColor);
}

}  // namespace gv
