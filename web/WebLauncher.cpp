// The browser build's entry: loads the saved files from the browser's storage, fetches the
// Chinese font when the game speaks Chinese, opens the page's canvas as the game's window and runs
// one frame per browser animation frame.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "AppDelegate.h"
#include "NativeEntry.h"
#include "NodeDump.h"
#include "NodeSelector.h"
#include "base/AudioEngine.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "core/Director.h"
#include "nodes/Scene.h"
#include "platform/SdlAudioEngine.h"
#include "platform/WebStorage.h"
#include "platform/WindowPlatform.h"
#include "scene/ScreenRouter.h"
#include "text/LocalizedString.h"

namespace {

// Where the page's files live in the program's file system: the packed resources, and the
// player's files on the browser's storage.
constexpr const char* kResources = "/resources/";
constexpr const char* kData = "/data/";
// Fetched beside the page only for Chinese, the one language whose glyphs it holds.
constexpr const char* kChineseFont = "fonts/gridvane-cjk.ttc";
const gv::Size kFrame{720, 1280};

class Lifecycle : public gv::LifecycleListener {
  public:
    void onEnterBackground() override {
        NativeEntry::onPause();
        gv::WebStorage::flush();
    }
    void onEnterForeground() override { NativeEntry::onResume(); }
    void onQuitRequested() override {}
};

// A browser may end a page without a word, and the copy to lasting storage is asynchronous, so
// the page does not wait for the background to save: the running screen (the game in play) is
// saved within this long after the player's last touch, click or key.
constexpr double kSaveAfterInput = 1.0;

struct Game {
    Lifecycle lifecycle;
    std::unique_ptr<gv::WindowPlatform> platform;
    std::string language;
    double last = 0;
    double inputAt = -1;  // when input came that is not saved yet; < 0: none
};
Game* game = nullptr;

void frame() {
    double now = emscripten_get_now() / 1000;
    double dt = std::min(now - game->last, 0.25);  // a stall (a hidden tab) is one frame
    game->last = now;
    if (game->inputAt >= 0 && now - game->inputAt >= kSaveAfterInput) {
        game->inputAt = -1;
        AppDelegate::saveRunningScreen();
    }
    if (gv::Director::sharedDirector()->isAnimating())
        NativeEntry::onDrawFrame(static_cast<float>(dt));
    else
        game->platform->pollEvents();
}

extern "C" void gv_web_input_seen();

// clang-format off
EM_JS(void, gv_web_watch_input, (), {
    var seen = function() { _gv_web_input_seen(); };
    window.addEventListener("pointerup", seen, true);
    window.addEventListener("touchend", seen, true);
    window.addEventListener("keyup", seen, true);
});
// clang-format on

void start() {
    game->platform = std::make_unique<gv::WindowPlatform>(kFrame, "Gridvane", &game->lifecycle);
    if (!game->platform->ok()) {
        gv::log("the page's canvas could not be opened");
        return;
    }
    // Margins around the frame take the colour of the background picture's edge (the page's too).
    game->platform->setLetterboxColor(gv::Color4B(0xe4, 0xc6, 0xa2, 255));
    // The canvas reports its pixel ratio with its first events.
    game->platform->pollEvents();
    gv::AudioEngine::install(std::make_unique<gv::SdlAudioEngine>());
    NativeEntry::setApplicationFactory([] {
        auto app = std::make_unique<AppDelegate>();
        app->setLanguage(game->language);
        return app;
    });
    if (!NativeEntry::onSurfaceCreated(*game->platform, static_cast<int>(kFrame.width),
                                       static_cast<int>(kFrame.height))) {
        gv::log("launch failed");
        return;
    }
    game->last = emscripten_get_now() / 1000;
    gv_web_watch_input();
    EM_ASM({
        if (Module.gvStarted) Module.gvStarted();
    });
    emscripten_set_main_loop(frame, 0, false);
}

void fontFetched(const char*) {
    start();
}

void fontFailed(const char* file) {
    gv::log("cannot fetch %s: Chinese text is drawn without its glyphs", file);
    start();
}

// The screen the page's address asks for ("?screen=solver", as the desktop's --screen), or "".
// clang-format off
EM_JS(char*, gv_web_requested_screen, (), {
    var screen = new URLSearchParams(location.search).get("screen") || "";
    return allocateUTF8(screen);
});
// clang-format on

void storageLoaded(bool) {
    if (char* request = gv_web_requested_screen()) {
        std::string why;
        if (*request && !ScreenRouter::requestAtLaunch(request, &why))
            gv::log("the address asks for no screen: %s", why.c_str());
        free(request);
    }
    game->language = currentLanguage();
    std::string font = std::string(kResources) + kChineseFont;
    if (game->language == "zh_CN" && !gv::FileUtils::isFileExist(font)) {
        emscripten_async_wget(kChineseFont, font.c_str(), fontFetched, fontFailed);
        return;
    }
    start();
}

}  // namespace

extern "C" {
// The page saw a touch, click or key end.
EMSCRIPTEN_KEEPALIVE void gv_web_input_seen() {
    if (game) game->inputAt = emscripten_get_now() / 1000;
}

// The middle of the first shown node the selector names, in the canvas's CSS pixels from its
// top-left corner, and whether it takes touches now, as "x y 1" or "x y 0"; "" when none is shown
// (the page's tests tap it).
EMSCRIPTEN_KEEPALIVE const char* gv_web_locate(const char* selector) {
    static std::string answer;
    answer.clear();
    std::optional<NodeSelector> parsed = NodeSelector::parse(selector, nullptr);
    const gv::Node* node = parsed && game && game->platform
                               ? parsed->find(gv::Director::sharedDirector()->getRunningScene())
                               : nullptr;
    if (node) {
        gv::Rect box = nodeBox(node);
        gv::Point p = game->platform->toWindow(gv::Point(box.getMidX(), box.getMidY()));
        answer = gv::format("%.1f %.1f %d", p.x, p.y, nodeTouchable(node) ? 1 : 0);
    }
    return answer.c_str();
}

// A frame point (from the bottom-left) in the canvas's CSS pixels, as "x y".
EMSCRIPTEN_KEEPALIVE const char* gv_web_page_point(float x, float y) {
    static std::string answer;
    answer.clear();
    if (game && game->platform) {
        gv::Point p = game->platform->toWindow(gv::Point(x, y));
        answer = gv::format("%.1f %.1f", p.x, p.y);
    }
    return answer.c_str();
}

// The running scene's node tree as JSON.
EMSCRIPTEN_KEEPALIVE const char* gv_web_dump() {
    static std::string answer;
    answer = dumpNodeTree(gv::Director::sharedDirector()->getRunningScene(), true);
    return answer.c_str();
}
}

int main() {
    game = new Game;
    gv::FileUtils::setResourceRoot(kResources);
    gv::FileUtils::setWritablePath(kData);
    gv::WebStorage::mount(kData, storageLoaded);
    return 0;
}
