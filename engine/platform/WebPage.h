#pragma once

namespace gv {

class LifecycleListener;

// The page around the browser build's canvas: its life cycle, the browser's back action and full
// screen. Hiding the page (another tab, the phone's home screen) or leaving it reports the
// background to the listener at once, inside the browser's event, since no frame runs while a page
// is hidden; showing it again reports the foreground. The browser's back action (the Android back
// key) becomes the game's back key and keeps the player on the page.
class WebPage {
  public:
    // Starts reporting to listener (nullptr stops); back() is called for each back action.
    static void watch(LifecycleListener* listener, void (*back)());
    // Full screen through the Fullscreen API; the browser grants it only during an input event, so
    // a request made elsewhere waits for the next touch, click or key.
    static void toggleFullScreen();
    static bool isFullScreen();
};

}  // namespace gv
