/*
 * Passes the host's surface, frame, life-cycle and input calls on to the shared director and to
 * one application object kept in process-wide state. The first surface start makes and launches
 * that object; a later one only restores drawing. Life-cycle calls do nothing while there is no
 * application, whereas frames and input go straight to the director. Shutdown drops the
 * application but keeps the factory, so another surface start launches again.
 */
#include "NativeEntry.h"

#include "AppDelegate.h"
#include "base/Log.h"
#include "core/Director.h"
#include "core/NotificationCenter.h"
#include "records/Profile.h"

namespace {
struct EntryState {
    NativeEntry::AppFactory factory;
    std::unique_ptr<AppDelegate> app;
};

// Built at the first call, so a factory can be set early without depending on the order in which
// static objects are initialised.
EntryState& state() {
    static EntryState s;
    return s;
}
}  // namespace

void NativeEntry::setApplicationFactory(AppFactory factory) {
    state().factory = std::move(factory);
}

bool NativeEntry::onSurfaceCreated(gv::Platform& platform, int width, int height) {
    gv::Director* director = gv::Director::sharedDirector();
    EntryState& s = state();
    if (s.app) {
        // A recreated drawing context: the director draws to the new surface with default values.
        director->setPlatform(&platform);
        director->setClearColor(gv::Color4B(0, 0, 0, 255));
        gv::NotificationCenter::sharedNotificationCenter().postNotification("event_come_to_foreground");
        return true;
    }
    // Platform and frame size must be set before the launch handler runs: it reads both through
    // the director to pick the layout and the picture set.
    director->setPlatform(&platform);
    director->setFrameSize(gv::Size(static_cast<float>(width), static_cast<float>(height)));
    // A factory that returns null is not replaced by the default application; the launch counts as
    // failed.
    s.app = s.factory ? s.factory() : std::make_unique<AppDelegate>();
    if (!s.app || !s.app->applicationDidFinishLaunching()) {
        gv::log("launch failed");
        return false;
    }
    return true;
}

void NativeEntry::onDrawFrame(float dt) {
    gv::Director* director = gv::Director::sharedDirector();
    // Going to the background stops the animation, so frames the host still asks for are dropped
    // until the foreground handler starts it again.
    if (director->isAnimating()) director->mainLoop(dt);
}

void NativeEntry::onPause() {
    if (AppDelegate* app = application()) app->applicationDidEnterBackground();
}

void NativeEntry::onResume() {
    if (AppDelegate* app = application()) app->applicationWillEnterForeground();
}

void NativeEntry::onQuit() {
    if (AppDelegate* app = application()) app->applicationWillTerminate();
}

void NativeEntry::onBackKey() {
    gv::Director::sharedDirector()->handleBackKey();
}

void NativeEntry::onTouchBegan(int id, float x, float y) {
    gv::Director::sharedDirector()->handleTouchBegan(id, gv::Point(x, y));
}
void NativeEntry::onTouchMoved(int id, float x, float y) {
    gv::Director::sharedDirector()->handleTouchMoved(id, gv::Point(x, y));
}
void NativeEntry::onTouchEnded(int id, float x, float y) {
    gv::Director::sharedDirector()->handleTouchEnded(id, gv::Point(x, y));
}
void NativeEntry::onTouchCancelled(int id, float x, float y) {
    gv::Director::sharedDirector()->handleTouchCancelled(id, gv::Point(x, y));
}

AppDelegate* NativeEntry::application() {
    return state().app.get();
}

void NativeEntry::releaseStores() {
    // The launch's profile went with the application; what a use before it loaded goes now.
    Profile::current().forgetRecords();
}

void NativeEntry::shutdown() {
    gv::Director* director = gv::Director::sharedDirector();
    // The director ends while the platform is still attached and the application, which owns the
    // launch's profile, is still alive, so whatever the ending scenes use of them is there.
    director->end();
    director->setPlatform(nullptr);
    state().app.reset();
}
