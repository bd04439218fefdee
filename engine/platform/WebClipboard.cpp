/*
 * Bridges the browser's promise-based clipboard to a kept string. A paste request goes out to
 * JavaScript, whose answer returns through an exported C function to the current instance, which
 * updates the string and then runs the paste callback. A copy updates the string first and is then
 * sent to the browser.
 */
#include "platform/WebClipboard.h"

#include <emscripten.h>

#include "base/Log.h"

namespace {
gv::WebClipboard* current = nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE void gv_web_clipboard_read(int ok, const char* text) {
    // An answer may arrive after the clipboard is destroyed; it is then dropped.
    if (current) current->onRead(ok != 0, text ? text : "");
}

// clang-format off
EM_JS(void, gv_web_clipboard_request, (), {
    function answer(ok, text) {
        // The text lives on the WebAssembly stack only for this call, so the receiver has to copy
        // it.
        var sp = stackSave();
        _gv_web_clipboard_read(ok, allocateUTF8OnStack(text));
        stackRestore(sp);
    }
    if (!navigator.clipboard || !navigator.clipboard.readText) { answer(0, ""); return; }
    navigator.clipboard.readText().then(function(text) { answer(1, text); },
                                        function(error) { answer(0, String(error)); });
});

EM_JS(void, gv_web_clipboard_write, (const char* text), {
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(UTF8ToString(text)).catch(function(error) {
            console.log("clipboard: " + error);
        });
});
// clang-format on

namespace gv {

WebClipboard::WebClipboard(std::function<void()> pasted) : pasted_(std::move(pasted)) {
    current = this;
}

WebClipboard::~WebClipboard() {
    // A newer instance may have taken over already, and it must stay registered.
    if (current == this) current = nullptr;
}

void WebClipboard::setText(const std::string& text) {
    text_ = text;
    gv_web_clipboard_write(text.c_str());
}

void WebClipboard::requestPaste() {
    gv_web_clipboard_request();
}

void WebClipboard::onRead(bool ok, const std::string& text) {
    if (ok)
        text_ = text;
    else
        log("clipboard: the browser did not give its text (%s); pasting the last copy", text.c_str());
    // Runs after a refusal too, with text_ unchanged.
    if (pasted_) pasted_();
}

}  // namespace gv
