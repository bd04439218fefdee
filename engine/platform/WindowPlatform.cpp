#include "platform/WindowPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/SettingsStore.h"
#include "core/Director.h"
#include "platform/Clipboard.h"
#include "platform/WindowManagerProbe.h"
#include "render/SdlRenderer.h"

#ifdef __EMSCRIPTEN__
#include "platform/WebClipboard.h"
#include "platform/WebPage.h"
#endif

namespace gv {

namespace {
// The mouse acts as touch 0; finger ids are shifted to start at 1.
constexpr int kMouseTouchId = 0;
// The window's place, kept in the settings store between runs.
constexpr const char* kWindowX = "WindowX";
constexpr const char* kWindowY = "WindowY";
constexpr const char* kWindowWidth = "WindowWidth";
constexpr const char* kWindowHeight = "WindowHeight";
constexpr const char* kWindowFullScreen = "WindowFullScreen";

// The keys a scene can take: digits and '.' (row and keypad), letters, arrows, Page Up and Down,
// deletion, Space, Enter, F1 and '?' (help), and Ctrl (or Cmd) + V / C.
bool keyPressOf(SDL_Keycode sym, Uint16 mod, KeyPress& key) {
    bool command = (mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    if (command) {
        if (sym == SDLK_v)
            key.code = KeyCode::Paste;
        else if (sym == SDLK_c)
            key.code = KeyCode::Copy;
        else
            return false;
        return true;
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        key = {KeyCode::Digit, static_cast<int>(sym - SDLK_0), 0};
        return true;
    }
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        key = {KeyCode::Digit, static_cast<int>(sym - SDLK_KP_1) + 1, 0};
        return true;
    }
    if (sym == SDLK_QUESTION || (sym == SDLK_SLASH && (mod & KMOD_SHIFT))) {
        key.code = KeyCode::Help;
        return true;
    }
    if (sym >= SDLK_a && sym <= SDLK_z) {
        key = {KeyCode::Letter, 0, static_cast<char>('a' + (sym - SDLK_a))};
        return true;
    }
    switch (sym) {
        case SDLK_SPACE:
            key.code = KeyCode::Space;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key.code = KeyCode::Enter;
            return true;
        case SDLK_F1:
            key.code = KeyCode::Help;
            return true;
        case SDLK_KP_0:
            key = {KeyCode::Digit, 0, 0};
            return true;
        case SDLK_PERIOD:
        case SDLK_KP_PERIOD:
            key.code = KeyCode::Period;
            return true;
        case SDLK_PAGEUP:
            key.code = KeyCode::PageUp;
            return true;
        case SDLK_PAGEDOWN:
            key.code = KeyCode::PageDown;
            return true;
        case SDLK_LEFT:
            key.code = KeyCode::Left;
            return true;
        case SDLK_RIGHT:
            key.code = KeyCode::Right;
            return true;
        case SDLK_UP:
            key.code = KeyCode::Up;
            return true;
        case SDLK_DOWN:
            key.code = KeyCode::Down;
            return true;
        case SDLK_BACKSPACE:
            key.code = KeyCode::Backspace;
            return true;
        case SDLK_DELETE:
            key.code = KeyCode::Delete;
            return true;
        default:
            return false;
    }
}
}  // namespace

WindowPlatform::WindowPlatform(Size frame, const std::string& title, LifecycleListener* listener, bool hidden)
    : frame_(frame), listener_(listener) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("no display: %s", SDL_GetError());
        return;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) == "offscreen" || std::string(driver) == "dummy") {
        detail("no display: video driver %s", driver ? driver : "none");
        return;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (!TTF_WasInit()) TTF_Init();
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Fit the frame on the desktop, leaving room for the title bar.
        float sx = usable.w * 0.95f / frame.width, sy = usable.h * 0.9f / frame.height;
        windowScale_ = std::min(1.0f, std::min(sx, sy));
    }
    int w = static_cast<int>(std::lround(frame.width * windowScale_));
    int h = static_cast<int>(std::lround(frame.height * windowScale_));
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    bool fullScreen = false;
#ifndef __EMSCRIPTEN__
    // A page takes the size its canvas has; the browser keeps its own place.
    restorePlacement(x, y, w, h, fullScreen);
#endif
    Uint32 flags =
        (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
    if (!window_) {
        log("window failed: %s", SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, 160, 160);
    if (fullScreen) setFullScreen(true);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // the window is scaled to fit the desktop
#ifdef __EMSCRIPTEN__
    // The page always draws through WebGL (in software too, the browser's own rasterizer is the
    // faster one), and a hidden probe window would be a second canvas.
    constexpr bool kProbeOpenGl = false;
#else
    constexpr bool kProbeOpenGl = true;
#endif
    if (kProbeOpenGl && !SDL_getenv("SDL_RENDER_DRIVER") && openGlRasterizesOnTheCpu()) {
        // OpenGL in software (no GPU, as under Xvfb) costs several times SDL's own software
        // renderer per frame and a hundred megabytes of driver memory: use SDL's instead, blitting
        // straight to the window.
        log("OpenGL draws in software here: using the software renderer");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    accelerated_ = sdl_ != nullptr;
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        log("renderer failed: %s", SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_, frame, 1);
    layout();
    // Boxes wait for the end of the frame, so the code that raised one goes on at once.
    setMessageBoxPresenter([this](const std::string& title, const std::string& text) {
        log("%s: %s", title.c_str(), text.c_str());
        boxes_.emplace_back(title, text);
    });
#ifdef __EMSCRIPTEN__
    auto clipboard = std::make_unique<WebClipboard>([] {
        Director::sharedDirector()->handleKey(KeyPress{KeyCode::Paste, 0, 0});
    });
    webClipboard_ = clipboard.get();
    Clipboard::install(std::move(clipboard));
    WebPage::watch(listener_, [] { Director::sharedDirector()->handleBackKey(); });
#else
    Clipboard::install(std::make_unique<SdlClipboard>());
#endif
}

// Tells whether OpenGL would draw on the CPU. On Linux the absence of a GPU device node settles it
// without loading a driver; otherwise a temporary context is created and the driver's renderer
// name is compared with known software ones. If the library, window, context or name cannot be
// had, the answer is false and the caller tries the accelerated renderer.
bool WindowPlatform::openGlRasterizesOnTheCpu() {
#ifdef __linux__
    // Without a GPU device node OpenGL can only rasterize on the CPU; asking the driver would load
    // it, and a software driver keeps tens of megabytes resident once loaded.
    bool gpu = std::filesystem::exists("/dev/nvidia0");
    // With an error code, a missing /dev/dri gives an empty iteration instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) gpu = true;
    if (!gpu) return true;
#endif
    // A hidden window of its own asks the driver its name.
    if (SDL_GL_LoadLibrary(nullptr) != 0) return false;
    bool software = false;
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = probe ? SDL_GL_CreateContext(probe) : nullptr;
    if (context) {
        using GetString = const unsigned char* (*)(unsigned);
        // The function is looked up at run time, so the program needs no link to an OpenGL
        // library. It works only while the probe's context is current, which creating that context
        // has made it.
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned kGlRenderer = 0x1F01;
        const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
        for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
            if (name && std::strstr(name, soft)) software = true;
        SDL_GL_DeleteContext(context);
    }
    if (probe) SDL_DestroyWindow(probe);
    SDL_GL_UnloadLibrary();
    return software;
}

WindowPlatform::~WindowPlatform() {
#ifdef __EMSCRIPTEN__
    WebPage::watch(nullptr, nullptr);
#else
    savePlacement();
#endif
    setMessageBoxPresenter(nullptr);
    if (renderer_) Clipboard::install(nullptr);
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowPlatform::layout() {
    if (!renderer_) return;
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ow <= 0 || oh <= 0 || ww <= 0 || wh <= 0) return;
    // The frame keeps its aspect: as large as the window allows, centred, the rest margin.
    float scale = std::min(ow / frame_.width, oh / frame_.height);
    int vw = static_cast<int>(std::lround(frame_.width * scale));
    int vh = static_cast<int>(std::lround(frame_.height * scale));
    viewport_ = SDL_Rect{(ow - vw) / 2, (oh - vh) / 2, vw, vh};
    pixelsPerWindowPoint_ = static_cast<float>(ow) / ww;
    renderer_->setViewport(viewport_.x, viewport_.y, viewport_.w, viewport_.h, scale, letterbox_);
    if (!isFullScreen()) {
        windowedSize_[0] = ww;
        windowedSize_[1] = wh;
    }
    Director::sharedDirector()->setNeedsRedraw();
}

void WindowPlatform::setLetterboxColor(Color4B colour) {
    letterbox_ = colour;
    // Before the renderer exists the colour is only stored; the constructor's layout() passes it
    // on.
    if (renderer_) layout();
}

void WindowPlatform::toggleFullScreen() {
#ifdef __EMSCRIPTEN__
    // The page goes full screen, and its canvas with it; the resize that follows lays out anew.
    WebPage::toggleFullScreen();
    return;
#endif
    setFullScreen(!isFullScreen());
}

void WindowPlatform::setFullScreen(bool on) {
    if (!window_ || on == isFullScreen()) return;
    if (on && !WindowManagerProbe::running(window_)) {
        // Nothing would answer the request: the window keeps its size while the frame is laid out
        // for the whole display. The window itself takes the display's bounds, without borders.
        int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) != 0) return;
        SDL_GetWindowPosition(window_, &windowedPlace_[0], &windowedPlace_[1]);
        if (windowedSize_[0] <= 0 || windowedSize_[1] <= 0)
            SDL_GetWindowSize(window_, &windowedSize_[0], &windowedSize_[1]);
        fillsDisplay_ = true;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else if (!on && fillsDisplay_) {
        fillsDisplay_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        if (windowedSize_[0] > 0 && windowedSize_[1] > 0)
            SDL_SetWindowSize(window_, windowedSize_[0], windowedSize_[1]);
        SDL_SetWindowPosition(window_, windowedPlace_[0], windowedPlace_[1]);
    } else {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    layout();
}

bool WindowPlatform::isFullScreen() const {
#ifdef __EMSCRIPTEN__
    return WebPage::isFullScreen();
#endif
    return window_ && (fillsDisplay_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP));
}

// Replaces the default placement with the saved one where it still makes sense. Without a saved
// size nothing changes. If the display's usable area cannot be read, only the full-screen flag is
// taken over.
void WindowPlatform::restorePlacement(int& x, int& y, int& w, int& h, bool& fullScreen) const {
    SettingsStore& store = SettingsStore::shared();
    if (!store.hasKey(kWindowWidth) || !store.hasKey(kWindowHeight)) return;
    int sw = store.getIntegerForKey(kWindowWidth, w), sh = store.getIntegerForKey(kWindowHeight, h);
    int sx = store.getIntegerForKey(kWindowX, 0), sy = store.getIntegerForKey(kWindowY, 0);
    fullScreen = store.getBoolForKey(kWindowFullScreen, false);
    // The desktops may have changed since: the window comes back on the display under its centre
    // (the first one when none is), no larger than that display leaves room for.
    int displays = SDL_GetNumVideoDisplays(), chosen = -1;
    for (int i = 0; i < displays && chosen < 0; ++i) {
        SDL_Rect bounds;
        SDL_Point centre{sx + sw / 2, sy + sh / 2};
        // Sizes and positions span all displays. A window of 1000 x 800 saved at (1900, 100) has
        // its centre at (2400, 500), so it belongs to a second display that starts at x = 1920.
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&centre, &bounds)) chosen = i;
    }
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(chosen < 0 ? 0 : chosen, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    w = std::clamp(sw, 160, usable.w);
    h = std::clamp(sh, 160, usable.h);
    // The whole window is moved inside the usable area: in the example above x = 1900 becomes
    // 1920. When no display holds the centre, x and y keep their centred defaults.
    if (chosen >= 0) {
        x = std::clamp(sx, usable.x, usable.x + usable.w - w);
        y = std::clamp(sy, usable.y, usable.y + usable.h - h);
    }
}

void WindowPlatform::savePlacement() const {
    // When no window was opened, the placement saved by an earlier run is left alone.
    if (!window_) return;
    SettingsStore& store = SettingsStore::shared();
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    bool full = isFullScreen();
    // In full screen the position is that of the display, so the last windowed position stays in
    // the store.
    if (!full) {
        store.setIntegerForKey(kWindowX, x);
        store.setIntegerForKey(kWindowY, y);
    }
    if (windowedSize_[0] > 0 && windowedSize_[1] > 0) {
        store.setIntegerForKey(kWindowWidth, windowedSize_[0]);
        store.setIntegerForKey(kWindowHeight, windowedSize_[1]);
    }
    store.setBoolForKey(kWindowFullScreen, full);
    store.flush();
}

// Maps a mouse position, in window points from the top-left corner, to frame points from the
// bottom-left. With 2 pixels per point, a left margin of 280 and scale 2, (500, 320) gives x =
// (1000 - 280) / 2 = 360 and y = 1280 - 640 / 2 = 960. A click on the margin gives a point outside
// the frame.
Point WindowPlatform::toWorld(float x, float y) const {
    float scale = renderer_->getPixelScale();
    float px = x * pixelsPerWindowPoint_ - viewport_.x, py = y * pixelsPerWindowPoint_ - viewport_.y;
    return Point(px / scale, frame_.height - py / scale);
}

Point WindowPlatform::toWindow(const Point& world) const {
    float scale = renderer_->getPixelScale();
    float px = world.x * scale + viewport_.x, py = (frame_.height - world.y) * scale + viewport_.y;
    return Point(px / pixelsPerWindowPoint_, py / pixelsPerWindowPoint_);
}

void WindowPlatform::pollEvents() {
    // Boxes asked for during a frame that drew nothing new are shown now rather than wait for one.
    showMessageBoxes();
    Director* d = Director::sharedDirector();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                if (listener_) listener_->onQuitRequested();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = true;
                d->handleTouchBegan(kMouseTouchId, toWorld(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                d->handleTouchMoved(kMouseTouchId, toWorld(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = false;
                d->handleTouchEnded(kMouseTouchId, toWorld(e.button.x, e.button.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int id = static_cast<int>(e.tfinger.fingerId % 1000000) + 1;
                // SDL's renderer gives finger places as fractions of its viewport: the frame.
                Point p(e.tfinger.x * frame_.width, frame_.height - e.tfinger.y * frame_.height);
                if (e.type == SDL_FINGERDOWN) d->handleTouchBegan(id, p);
                if (e.type == SDL_FINGERMOTION) d->handleTouchMoved(id, p);
                if (e.type == SDL_FINGERUP) d->handleTouchEnded(id, p);
                break;
            }
            case SDL_KEYDOWN: {
                if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN &&
                                                                           (e.key.keysym.mod & KMOD_ALT)))) {
                    toggleFullScreen();
                    break;
                }
                KeyPress key;
                if (!keyPressOf(e.key.keysym.sym, e.key.keysym.mod, key)) break;
#ifdef __EMSCRIPTEN__
                // The browser gives its clipboard's text later; the paste comes with it.
                if (key.code == KeyCode::Paste && webClipboard_) {
                    webClipboard_->requestPaste();
                    break;
                }
#endif
                d->handleKey(key);
                break;
            }
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) d->handleBackKey();
                break;
            case SDL_MOUSEWHEEL: {
                // Each notch is a key of its own, away from the player or towards.
                int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                KeyPress wheel;
                wheel.code = notches > 0 ? KeyCode::WheelUp : KeyCode::WheelDown;
                for (int i = 0; i < std::abs(notches); ++i) d->handleKey(wheel);
                break;
            }
            case SDL_APP_DIDENTERBACKGROUND:
                if (!inBackground_ && listener_) listener_->onEnterBackground();
                inBackground_ = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (inBackground_ && listener_) listener_->onEnterForeground();
                inBackground_ = false;
                break;
            case SDL_WINDOWEVENT:
                // A new size fits the frame anew; a picture lost or stale is drawn again.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) layout();
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN)
                    d->setNeedsRedraw();
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    if (!inBackground_ && listener_) listener_->onEnterBackground();
                    inBackground_ = true;
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    if (inBackground_ && listener_) listener_->onEnterForeground();
                    inBackground_ = false;
                }
                break;
            default:
                break;
        }
    }
}

void WindowPlatform::present() {
    SDL_RenderPresent(sdl_);
    // Boxes come after the new frame is on screen, because each one blocks until it is dismissed.
    showMessageBoxes();
}

void WindowPlatform::presentRegion(int x, int y, int width, int height) {
    if (accelerated_) {
        present();
        return;
    }
    // The software renderer draws into the window's surface: only the changed part goes out.
    SDL_RenderFlush(sdl_);
    SDL_Rect rect{x, y, width, height};
    if (SDL_UpdateWindowSurfaceRects(window_, &rect, 1) != 0) SDL_RenderPresent(sdl_);
    showMessageBoxes();
}

void WindowPlatform::waitForInput(double seconds) {
    // Cut down to whole milliseconds: 0.0166 s waits 16 ms, and anything under 1 ms, or negative,
    // returns at once.
    int ms = static_cast<int>(seconds * 1000);
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void WindowPlatform::showMessageBoxes() {
    if (boxes_.empty()) return;
    // The queue is emptied into a local list first, so a box raised while another is open joins
    // boxes_ for the next call instead of changing the list being walked.
    auto boxes = std::move(boxes_);
    boxes_.clear();
    for (auto& [title, text] : boxes)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window_);
}

}  // namespace gv
