/*
 * Holds the program's current clipboard, which a platform can swap, and connects it to the desktop
 * through SDL.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

#include "base/Log.h"

namespace gv {

namespace {
std::unique_ptr<Clipboard>& installed() {
    static std::unique_ptr<Clipboard> clipboard = std::make_unique<MemoryClipboard>();
    return clipboard;
}
}  // namespace

Clipboard& Clipboard::shared() {
    return *installed();
}

void Clipboard::install(std::unique_ptr<Clipboard> clipboard) {
    // The former clipboard is destroyed here, so a reference from shared() is good only until the
    // next install.
    installed() = clipboard ? std::move(clipboard) : std::make_unique<MemoryClipboard>();
}

std::string SdlClipboard::getText() const {
    if (!SDL_HasClipboardText()) return std::string();
    char* text = SDL_GetClipboardText();
    if (!text) return std::string();
    // The text belongs to SDL: it is copied first, then freed with SDL's own function.
    std::string out(text);
    SDL_free(text);
    return out;
}

void SdlClipboard::setText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) log("clipboard: %s", SDL_GetError());
}

}  // namespace gv
