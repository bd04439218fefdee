#include "platform/WindowPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>

#include "base/Log.h"
#include "base/MessageBox.h"
#include "core/Director.h"
#include "platform/Clipboard.h"
#include "render/Renderer.h"

namespace gv {

namespace {
constexpr int kMouseTouchId = 0;

// The keys a scene can take: digits (row and keypad), arrows, deletion, and Ctrl (or Cmd) + V / C.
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
        key = {KeyCode::Digit, static_cast<int>(sym - SDLK_0)};
        return true;
    }
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        key = {KeyCode::Digit, static_cast<int>(sym - SDLK_KP_1) + 1};
        return true;
    }
    switch (sym) {
        case SDLK_KP_0:
            key = {KeyCode::Digit, 0};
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
        log("no display: video driver %s", driver ? driver : "none");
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
    Uint32 flags = hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        log("window failed: %s", SDL_GetError());
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // the window is scaled to fit the desktop
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    accelerated_ = sdl_ != nullptr;
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        log("renderer failed: %s", SDL_GetError());
        return;
    }
    int ow = w, oh = h;
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    renderer_ = std::make_unique<Renderer>(sdl_, frame, ow / frame.width);
    // Boxes wait for the end of the frame, so the code that raised one goes on at once.
    setMessageBoxPresenter([this](const std::string& title, const std::string& text) {
        log("%s: %s", title.c_str(), text.c_str());
        boxes_.emplace_back(title, text);
    });
    Clipboard::install(std::make_unique<SdlClipboard>());
}

WindowPlatform::~WindowPlatform() {
    setMessageBoxPresenter(nullptr);
    if (renderer_) Clipboard::install(nullptr);
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Point WindowPlatform::toWorld(float x, float y) const {
    return Point(x / windowScale_, frame_.height - y / windowScale_);
}

void WindowPlatform::pollEvents() {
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
                Point p(e.tfinger.x * frame_.width, frame_.height - e.tfinger.y * frame_.height);
                if (e.type == SDL_FINGERDOWN) d->handleTouchBegan(id, p);
                if (e.type == SDL_FINGERMOTION) d->handleTouchMoved(id, p);
                if (e.type == SDL_FINGERUP) d->handleTouchEnded(id, p);
                break;
            }
            case SDL_KEYDOWN: {
                KeyPress key;
                if (keyPressOf(e.key.keysym.sym, e.key.keysym.mod, key)) d->handleKey(key);
                break;
            }
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) d->handleBackKey();
                break;
            case SDL_APP_DIDENTERBACKGROUND:
                if (!inBackground_ && listener_) listener_->onEnterBackground();
                inBackground_ = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (inBackground_ && listener_) listener_->onEnterForeground();
                inBackground_ = false;
                break;
            case SDL_WINDOWEVENT:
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
    auto boxes = std::move(boxes_);
    boxes_.clear();
    for (auto& [title, text] : boxes)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window_);
}

}  // namespace gv
