#pragma once

#include <functional>
#include <string>

namespace gv {

// The browser build's writable folder, kept in the browser's IndexedDB: loaded once before the
// game starts, then copied back after every atomic file write (FileUtils' written hook) and when
// the page is hidden or left, so a reload or a browser restart finds the same files. One copy runs
// at a time; writes made meanwhile are copied by one more run after it. A copy that fails is
// logged once, as a failed file write is on the desktop. Stored files that could not be loaded
// are never replaced: the game then plays on without copies, and says so once.
class WebStorage {
  public:
    // Mounts the lasting storage at dir (made when missing) and loads it; done(loaded) follows,
    // loaded false when the stored files could not be read (the folder then starts empty and is
    // never copied back).
    static void mount(const std::string& dir, std::function<void(bool loaded)> done);
    // Starts copying the folder to lasting storage (or queues one more copy behind the running one).
    static void flush();
};

}  // namespace gv
