/*
 * Turns browser page events into life-cycle and back-key calls, and switches full screen.
 * JavaScript handlers are installed once per page and call exported C functions, which forward to
 * the listener and back action held in file-level state. Replacing these two is enough to redirect
 * or silence the events, as the handlers stay installed.
 */
#include "platform/WebPage.h"

#include <emscripten.h>

#include "platform/Platform.h"

namespace {
gv::LifecycleListener* listener = nullptr;
void (*backAction)() = nullptr;
bool hidden = false;
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void gv_web_page_hidden(int nowHidden) {
    // Leaving a page can fire both visibilitychange and pagehide; comparing with the last state
    // reports the background once.
    if (!listener || hidden == (nowHidden != 0)) return;
    hidden = nowHidden != 0;
    if (hidden)
        listener->onEnterBackground();
    else
        listener->onEnterForeground();
}

EMSCRIPTEN_KEEPALIVE void gv_web_page_back() {
    if (backAction) backAction();
}
}

// clang-format off
EM_JS(void, gv_web_page_watch, (), {
    if (Module.gvPageWatched) return;
    Module.gvPageWatched = true;
    document.addEventListener("visibilitychange", function() {
        _gv_web_page_hidden(document.visibilityState === "hidden" ? 1 : 0);
    });
    window.addEventListener("pagehide", function() { _gv_web_page_hidden(1); });
    window.addEventListener("pageshow", function(event) { if (event.persisted) _gv_web_page_hidden(0); });
    // One entry of our own in the history: the back action comes back as popstate.
    history.pushState({gridvane: true}, "");
    window.addEventListener("popstate", function() {
        // Going back has used up the extra history entry, so another is pushed before the game is
        // told. Without it the next back action would leave the page.
        history.pushState({gridvane: true}, "");
        _gv_web_page_back();
    });
});

EM_JS(void, gv_web_page_toggle_full_screen, (), {
    var toggle = function() {
        if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
        else if (document.documentElement.requestFullscreen)
            document.documentElement.requestFullscreen().catch(function(error) {
                console.log("full screen: " + error);
            });
    };
    if (navigator.userActivation && !navigator.userActivation.isActive) {
        // Outside an input event: done at the next one.
        var once = function() {
            // One tap can fire both pointerup and touchend. Dropping all three handlers before
            // toggling keeps the second event from undoing the first.
            ["pointerup", "keyup", "touchend"].forEach(function(type) {
                window.removeEventListener(type, once, true);
            });
            toggle();
        };
        ["pointerup", "keyup", "touchend"].forEach(function(type) { window.addEventListener(type, once, true); });
    } else {
        // Also reached in browsers that lack navigator.userActivation, where the request is simply
        // tried.
        toggle();
    }
});

EM_JS(int, gv_web_page_is_full_screen, (), {
    return document.fullscreenElement ? 1 : 0;
});
// clang-format on

namespace gv {

void WebPage::watch(LifecycleListener* l, void (*back)()) {
    // Both are set before the handlers are installed, so the first event already finds its
    // receivers.
    listener = l;
    backAction = back;
    if (l) gv_web_page_watch();
}

void WebPage::toggleFullScreen() {
    gv_web_page_toggle_full_screen();
}

bool WebPage::isFullScreen() {
    return gv_web_page_is_full_screen() != 0;
}

}  // namespace gv
