/*
 * Drives the game one frame at a time and routes input to the running scene and the touch
 * dispatcher. Scene changes are only recorded in next_ when asked for, and mainLoop() carries them
 * out between the updates and the drawing. It then compares a signature of the scene with what was
 * last drawn and skips, partly draws or fully draws the frame. The outcome, kept in
 * lastFrameChanged_, also sets how long the loop may wait. Scenes and active touches are held by
 * retained references.
 */
#include "core/Director.h"

#include <algorithm>

#include "base/AutoreleasePool.h"
#include "core/Touch.h"
#include "nodes/Scene.h"
#include "nodes/TransitionScene.h"
#include "platform/Platform.h"
#include "render/FontCache.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"

namespace gv {

Director* Director::sharedDirector() {
    // Never destroyed: nodes reach it from their destructors until the very end.
    static Director* director = new Director();
    return director;
}

// A new surface has shown nothing yet, so a redraw is forced. With nullptr the last window size
// stays in force.
void Director::setPlatform(Platform* platform) {
    platform_ = platform;
    if (platform_) winSize_ = platform_->getFrameSize();
    redrawNeeded_ = true;
}

Renderer* Director::getRenderer() const {
    return platform_ ? &platform_->renderer() : nullptr;
}

Size Director::getWinSizeInPixels() const {
    float s = platform_ ? platform_->renderer().getPixelScale() : 1;
    return winSize_ * s;
}

void Director::runWithScene(Scene* scene) {
    if (running_ || next_) {
        replaceScene(scene);
        return;
    }
    assignRetained(next_, scene);
}

// With several calls before the change takes place the last one wins; a scene it displaces is
// released without having entered.
void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    assignRetained(next_, scene);
}

void Director::setNextScene() {
    Scene* next = next_;
    next_ = nullptr;  // the reference moves to running_
    auto* runningTransition = dynamic_cast<TransitionScene*>(running_);
    // Worked out before running_ is overwritten, while the outgoing transition can still be asked
    // for its scene.
    bool broughtIn = runningTransition && runningTransition->getInScene() == next;
    bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
    // Cancelled before the exit calls, so that handlers hear of it while the old scene is still
    // the running one.
    cancelAllTouches();
    // When a transition comes in, the outgoing scene gets no exit calls here; only this class's
    // reference to it is dropped.
    if (running_ && !nextIsTransition) {
        running_->onExitTransitionDidStart();
        running_->onExit();
        running_->cleanup();
    }
    Scene* old = running_;
    running_ = next;
    // A scene brought in by a transition has entered already; the transition's onExit told
    // it that its entry finished.
    if (!broughtIn) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
    // Released last, so the old scene stays valid through its own exit and the new one's entry.
    if (old) old->release();
}

void Director::mainLoop(float dt) {
    dt_ = dt;
    if (platform_) platform_->pollEvents();
    if (!paused_) {
        scheduler_.update(dt);
        actions_.update(dt);
    }
    // Done after the updates and actions, so a scene isn't replaced in the middle of its own
    // update, and one requested there is already drawn in this frame.
    if (next_) setNextScene();
    // Where the output keeps no picture every frame is drawn whole, whatever a signature pass
    // would say: none is run.
    bool keeps = !platform_ || platform_->keepsPicture();
    // Read before frameChanged() clears the flag, or a forced redraw could be reduced to a region.
    bool whole = redrawNeeded_ || !keeps;
    if (keeps) {
        lastFrameChanged_ = frameChanged();
    } else {
        lastFrameChanged_ = true;
        redrawNeeded_ = false;
    }
    Renderer* r = getRenderer();
    if (lastFrameChanged_ && r && !whole && r->planRegion()) {
        // Only the pixels that change are drawn and shown.
        Renderer::PixelBox box = r->plannedRegion();
        r->beginRegionFrame(clear_);
        if (running_ && !box.empty())
            running_->visit(*r, AffineTransform::identity(), 255, Color3B(255, 255, 255));
        r->endRegionFrame();
        // An empty box means that no pixel differs despite the new signature: nothing is presented
        // and the frame counts as idle.
        lastFrameChanged_ = !box.empty();
        if (lastFrameChanged_) {
            if (platform_) platform_->presentRegion(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
            ++presentedFrames_;
        }
    } else if (lastFrameChanged_) {
        drawScene();
        if (platform_) platform_->present();
        ++presentedFrames_;
    }
    // Drained after drawing, so objects autoreleased during the frame last until its end.
    AutoreleasePool::frame().drain();
    ++frames_;
}

double Director::getWaitBeforeNextFrame(double spent) const {
    bool idle = !lastFrameChanged_ && !next_ && actions_.size() == 0;
    // At 1/60 s with 0.005 s spent, the wait is about 0.012 s while things move and 0.095 s when
    // idle. The max keeps an interval longer than the idle one from being shortened.
    double wait = (idle ? std::max(interval_, kIdleFrameInterval) : interval_) - spent;
    return wait > 0 ? wait : 0;
}

bool Director::frameChanged() {
    Renderer* r = getRenderer();
    if (!r) return true;
    r->beginSignature(clear_);
    // Visits with the same arguments as the drawing passes, so that the signature describes the
    // picture they would produce.
    if (running_) running_->visit(*r, AffineTransform::identity(), 255, Color3B(255, 255, 255));
    uint64_t signature = r->endSignature();
    bool changed = redrawNeeded_ || signature != r->drawnDigest();
    redrawNeeded_ = false;
    return changed;
}

void Director::drawScene() {
    Renderer* r = getRenderer();
    if (!r) return;
    r->beginFrame(clear_);
    if (running_) running_->visit(*r, AffineTransform::identity(), 255, Color3B(255, 255, 255));
    r->endFrame();
}

void Director::handleTouchBegan(int id, const Point& p) {
    auto it = activeTouches_.find(id);
    if (it != activeTouches_.end()) {  // a begin without an end: close the old one first
        touches_.touchCancelled(it->second);
        it->second->release();
        activeTouches_.erase(it);
    }
    Touch* t = Touch::create(id, p);
    t->retain();
    activeTouches_[id] = t;
    touches_.touchBegan(t);
}

void Director::handleTouchMoved(int id, const Point& p) {
    auto it = activeTouches_.find(id);
    // Ids without an active touch are ignored: after a scene change has cancelled a finger, its
    // later moves and end go nowhere until it begins again.
    if (it == activeTouches_.end()) return;
    it->second->moveTo(p);
    touches_.touchMoved(it->second);
}

void Director::handleTouchEnded(int id, const Point& p) {
    auto it = activeTouches_.find(id);
    if (it == activeTouches_.end()) return;
    Touch* t = it->second;
    // Taken out of the map before dispatch, so a handler that cancels all touches won't meet this
    // one again; the reference held in t keeps it alive until the release.
    activeTouches_.erase(it);
    t->moveTo(p);
    touches_.touchEnded(t);
    t->release();
}

void Director::handleTouchCancelled(int id, const Point& p) {
    auto it = activeTouches_.find(id);
    if (it == activeTouches_.end()) return;
    Touch* t = it->second;
    activeTouches_.erase(it);
    t->moveTo(p);
    touches_.touchCancelled(t);
    t->release();
}

void Director::cancelAllTouches() {
    // Starts from begin() each time, because the call erases the entry and handlers may change the
    // map too.
    while (!activeTouches_.empty()) {
        auto it = activeTouches_.begin();
        handleTouchCancelled(it->first, it->second->getLocation());
    }
}

void Director::handleBackKey() {
    if (running_ && !dynamic_cast<TransitionScene*>(running_)) running_->onBackKey();
}

void Director::handleKey(const KeyPress& key) {
    if (running_ && !dynamic_cast<TransitionScene*>(running_)) running_->onKey(key);
}

void Director::handleQuit() {
    Scene* s = running_;
    // During a transition the scene coming in is told, not the transition.
    if (auto* t = dynamic_cast<TransitionScene*>(s)) s = t->getInScene();
    if (s) s->onApplicationQuit();
}

// The running scene exits while the scheduler, actions and caches are still there for it. The
// second drain frees what clearing them put in the pool, and textures and fonts go after that. The
// platform, window size and frame interval stay set for the next run.
void Director::end() {
    cancelAllTouches();
    if (running_) {
        running_->onExitTransitionDidStart();
        running_->onExit();
        running_->cleanup();
    }
    releaseAndClear(running_);
    releaseAndClear(next_);
    AutoreleasePool::frame().drain();
    actions_.removeAllActions();
    scheduler_.unscheduleAll();
    touches_.removeAllDelegates();
    touches_.setDispatchEvents(true);
    AutoreleasePool::frame().drain();
    TextureCache::sharedTextureCache().removeAllTextures();
    FontCache::shared().clear();
    paused_ = false;
    animating_ = true;
    frames_ = 0;
}

}  // namespace gv
