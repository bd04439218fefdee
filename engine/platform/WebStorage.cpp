/*
 * Mirrors a folder of the in-memory file system to IndexedDB. Mounting starts an asynchronous load
 * whose result comes back through an exported C function to the stored callback; from then on each
 * flush asks the JavaScript state object for a copy. That object serialises the copies and refuses
 * them for good after a failed load.
 */
#include "platform/WebStorage.h"

#include <emscripten.h>

#include "base/FileUtils.h"
#include "base/Log.h"

namespace gv {

namespace {
std::function<void(bool)>& loadedCallback() {
    static std::function<void(bool)> done;
    return done;
}
bool failureLogged = false;
}  // namespace

}  // namespace gv

extern "C" {
EMSCRIPTEN_KEEPALIVE void gv_web_storage_loaded(int ok, const char* error) {
    if (!ok)
        gv::log(
            "storage: the saved files could not be read (%s); they are left as they are, and progress "
            "made now will not be kept",
            error);
    // The callback is taken out and the slot emptied before the call, so it runs at most once and
    // may itself set a new one.
    auto done = std::move(gv::loadedCallback());
    gv::loadedCallback() = nullptr;
    if (done) done(ok != 0);
}

EMSCRIPTEN_KEEPALIVE void gv_web_storage_failed(const char* error) {
    if (gv::failureLogged) return;
    gv::failureLogged = true;
    gv::log("storage: cannot write the browser's storage (%s); progress may not be kept", error);
}
}

// The copies run in JavaScript: FS.syncfs moves the whole folder in one IndexedDB transaction.
// clang-format off
EM_JS(void, gv_web_storage_mount, (const char* dir), {
    var path = UTF8ToString(dir);
    try { FS.mkdirTree(path); } catch (e) {}
    FS.mount(IDBFS, {}, path);
    var state = Module.gvStorage = {running: false, again: false, copies: 0, kept: false};
    state.copy = function() {
        if (state.kept) return;
        // Three requests during one copy set the same flag, so they cost one further copy, not
        // three.
        if (state.running) { state.again = true; return; }
        state.running = true;
        // False copies from memory to IndexedDB; the call with true below goes the other way.
        FS.syncfs(false, function(error) {
            state.running = false;
            state.copies++;
            if (error) {
                var sp = stackSave();
                _gv_web_storage_failed(allocateUTF8OnStack(String(error.message || error)));
                stackRestore(sp);
            }
            // Checked after a failed copy too, so a queued request still gets its try.
            if (state.again) { state.again = false; state.copy(); }
        });
    };
    FS.syncfs(true, function(error) {
        // Stored files that could not be read are never replaced by a copy of what the game has.
        if (error) state.kept = true;
        var sp = stackSave();
        _gv_web_storage_loaded(error ? 0 : 1, allocateUTF8OnStack(error ? String(error.message || error) : ""));
        stackRestore(sp);
    });
});

EM_JS(void, gv_web_storage_copy, (), {
    if (Module.gvStorage) Module.gvStorage.copy();
});
// clang-format on

namespace gv {

void WebStorage::mount(const std::string& dir, std::function<void(bool loaded)> done) {
    // Stored before mounting starts, because the load's answer looks for it there.
    loadedCallback() = std::move(done);
    gv_web_storage_mount(dir.c_str());
    // The hook ignores which file was written, as a copy covers the whole folder.
    FileUtils::setWrittenHook([](const std::string&) { flush(); });
}

void WebStorage::flush() {
    gv_web_storage_copy();
}

}  // namespace gv
