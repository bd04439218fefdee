#pragma once

#include <functional>
#include <memory>

#include "platform/Platform.h"

class AppDelegate;

// The native side of the host's renderer and activity: surface start, frames, life-cycle events
// and input. The Android host reaches it over JNI (NativeEntryJni.cpp); the desktop launcher calls
// it directly with its window or offscreen platform, so both start the game the same way.
class NativeEntry {
  public:
    using AppFactory = std::function<std::unique_ptr<AppDelegate>()>;

    // Makes the application object at the first surface start (default: a plain AppDelegate).
    static void setApplicationFactory(AppFactory factory);

    // The host's renderer started on platform with a surface of width x height points. The first
    // time: sets the frame size, creates the application object and runs its launch handler (false
    // when the launch fails). Later (the drawing context was recreated): only restores the drawing
    // state and posts "event_come_to_foreground"; the game's state is untouched.
    static bool onSurfaceCreated(gv::Platform& platform, int width, int height);
    // One frame of dt seconds (nothing while the frame loop is stopped).
    static void onDrawFrame(float dt);
    static void onPause();
    static void onResume();
    // The process is about to end: the running screen saves, then the application's quit handler.
    static void onQuit();
    static void onBackKey();
    // Touches in points from the bottom-left corner.
    static void onTouchBegan(int id, float x, float y);
    static void onTouchMoved(int id, float x, float y);
    static void onTouchEnded(int id, float x, float y);
    static void onTouchCancelled(int id, float x, float y);

    // The application object, or nullptr before the first start.
    static AppDelegate* application();
    // Ends the run: every scene, texture and schedule goes, then the application object.
    static void shutdown();
    // After the run: the progress records, missions and achievements it loaded are let go (each
    // change was saved as it came), so a later start reads them again from the files.
    static void releaseStores();
};
