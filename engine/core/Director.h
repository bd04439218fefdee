#pragma once

#include <map>
#include <memory>

#include "actions/ActionManager.h"
#include "core/KeyPress.h"
#include "core/Scheduler.h"
#include "core/TouchDispatcher.h"
#include "math/Geometry.h"

namespace gv {

class Platform;
class Renderer;
class Scene;
class Touch;

// The screen: the window's size in points, the content scale factor, the running scene and
// the frame loop. One frame: input events, scheduled updates, actions, scene change, drawing,
// presenting, then the frame's autorelease pool is drained.
class Director {
  public:
    static Director* sharedDirector();

    // The window or offscreen surface frames are drawn to and input comes from (not owned).
    void setPlatform(Platform* platform);
    Platform* getPlatform() const { return platform_; }
    Renderer* getRenderer() const;

    // Window size in points.
    void setFrameSize(const Size& points) { winSize_ = points; }
    Size getWinSize() const { return winSize_; }
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const { return winSize_; }
    // World points (origin bottom-left, y up) to screen points (origin top-left, y down), and back.
    Point convertToUI(const Point& world) const { return Point(world.x, winSize_.height - world.y); }
    Point convertToGL(const Point& screen) const { return Point(screen.x, winSize_.height - screen.y); }
    Point getVisibleOrigin() const { return Point(); }
    // Pixels per point of images: an image's size in points is its pixel size over this.
    float getContentScaleFactor() const { return contentScale_; }
    void setContentScaleFactor(float s) { contentScale_ = s > 0 ? s : 1; }

    // Runs the first scene (entered at the next frame).
    void runWithScene(Scene* scene);
    // Replaces the running scene at the next frame; a TransitionScene hands it over itself.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    Scene* getNextScene() const { return next_; }

    // Pausing stops updates and actions; frames are still drawn.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Stopping the animation stops the frame loop altogether (the runner calls no frames).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // Runs one frame of dt seconds: input, updates, actions, scene change; then the scene is drawn
    // and presented only when its picture differs from the one last presented (or a redraw was
    // asked for), so an idle screen costs no drawing. On the software renderer only the changed
    // region is drawn and presented. On a platform that keeps no picture between frames every
    // frame is drawn and presented whole, with no signature pass before it.
    void mainLoop(float dt);
    // The next frame draws and presents even when nothing changed (the window's contents were
    // lost: exposed, resized, restored).
    void setNeedsRedraw() { redrawNeeded_ = true; }
    // Frames drawn and presented by mainLoop.
    unsigned getPresentedFrames() const { return presentedFrames_; }
    // While nothing moves (the last frame changed no pixel, no action is queued, no scene waits to
    // come in), frames come this often; input wakes the loop at once.
    static constexpr double kIdleFrameInterval = 0.1;
    // Seconds a frame loop waits before the next frame when this one took spent seconds: the rest
    // of the frame interval, or of the idle interval while nothing moves; 0 when already late.
    double getWaitBeforeNextFrame(double spent) const;
    // Draws the running scene into the renderer (no present).
    void drawScene();
    unsigned getTotalFrames() const { return frames_; }
    float getDeltaTime() const { return dt_; }
    void setClearColor(Color4B c) { clear_ = c; }

    // Input, in world points. Touch ids are the platform's.
    void handleTouchBegan(int id, const Point& p);
    void handleTouchMoved(int id, const Point& p);
    void handleTouchEnded(int id, const Point& p);
    void handleTouchCancelled(int id, const Point& p);
    void cancelAllTouches();
    // The back key: handed to the running scene.
    void handleBackKey();
    // Any other key: handed to the running scene (not during a screen change).
    void handleKey(const KeyPress& key);
    // The window is closing: the running scene gets its last word.
    void handleQuit();

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actions_; }
    TouchDispatcher* getTouchDispatcher() { return &touches_; }

    // Ends the running scene and releases every scene, action, schedule, touch handler,
    // texture and font; the director can be set up again afterwards.
    void end();

  private:
    Director() = default;
    void setNextScene();
    // Digest of the picture the running scene would draw now; true when it differs from the one
    // last presented, or a redraw was asked for.
    bool frameChanged();

    Platform* platform_ = nullptr;
    Size winSize_{720, 1280};
    float contentScale_ = 1;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool paused_ = false;
    bool animating_ = true;
    double interval_ = 1.0 / 60;
    unsigned frames_ = 0;
    unsigned presentedFrames_ = 0;
    bool redrawNeeded_ = true;
    bool lastFrameChanged_ = true;
    float dt_ = 0;
    Color4B clear_{0, 0, 0, 255};
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    std::map<int, Touch*> activeTouches_;
};

}  // namespace gv
