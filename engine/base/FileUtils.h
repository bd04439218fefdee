#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gv {

// Where the game's files live: the per-user writable directory and the read-only resources.
class FileUtils {
  public:
    // The writable directory, ending with '/'; created on first use. $GRIDVANE_DATA_DIR
    // overrides it, otherwise $XDG_DATA_HOME/gridvane/ or ~/.local/share/gridvane/.
    static std::string getWritablePath();
    // Points the writable directory elsewhere (the launcher's --data-dir, tests).
    static void setWritablePath(const std::string& dir);

    // The resource root, ending with '/': $GRIDVANE_RESOURCES, or the first "resources" folder
    // found beside the executable or up to four folders above it (installed or build tree).
    static std::string getResourceRoot();
    static void setResourceRoot(const std::string& dir);
    // The folder suffix images are looked up in first, such as "-ipad" or "-ipad@2x".
    static void setSearchSuffix(const std::string& suffix);
    static const std::string& getSearchSuffix();
    // Full path of a resource: root/suffix/name when present, else root/name when present,
    // else the empty string. Absolute paths are returned as they are when the file exists.
    static std::string fullPathForFilename(const std::string& name);

    static bool isFileExist(const std::string& path);
    // The whole file, or nothing when it cannot be opened.
    static std::optional<std::vector<uint8_t>> readFile(const std::string& path);
    // What readRegularFile found.
    struct FileRead {
        enum class Status { ok, missing, unreadable };
        Status status = Status::missing;
        std::vector<uint8_t> bytes;  // the file's first bytes, at most the limit asked for
        bool truncated = false;      // the file holds more than the limit
        uint64_t size = 0;           // the file's size when opened
        std::string reason;          // why it is unreadable
        bool ok() const { return status == Status::ok; }
    };
    // Reads at most limit bytes of a regular file. A FIFO, device, directory or socket is
    // unreadable (and never blocks the caller), as is a file that cannot be opened for another
    // reason than being absent.
    static FileRead readRegularFile(const std::string& path, size_t limit);

    // Marks a store that exists but cannot be read: writeFileAtomic never replaces it in this
    // process, and the unsaved-progress notice is given (once per process).
    static void keepUnreadable(const std::string& path);
    static bool isKeptUnreadable(const std::string& path);
    // The notice given the first time a file is kept unreadable; called at once when one already
    // is. nullptr removes it.
    static void setUnsavedNotice(std::function<void()> notice);
    // Forgets every kept file and that the notice was given (tests, --data-dir).
    static void forgetUnreadable();

    // Removes the temporary files that interrupted writeFileAtomic calls of this program left in
    // dir (those of processes no longer running); returns how many.
    static int removeStaleTemporaryFiles(const std::string& dir);

    // Replaces path with bytes atomically (temporary file, flush, fsync, rename): a reader sees
    // the old or the new content, never a mix. False when the file cannot be written or is
    // kept unreadable.
    static bool writeFileAtomic(const std::string& path, const void* data, size_t size);
    // Called with the path at the start of every writeFileAtomic (crash tests stop a writer
    // there); nullptr removes it.
    static void setWriteHook(std::function<void(const std::string& path)> hook);
    // Called with the path after every writeFileAtomic that replaced its file (the browser build
    // copies the folder to lasting storage then); nullptr removes it.
    static void setWrittenHook(std::function<void(const std::string& path)> hook);
    static bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
        return writeFileAtomic(path, bytes.data(), bytes.size());
    }
    // Creates dir and its parents; true when it exists afterwards.
    static bool createDirectories(const std::string& dir);
    // Directory of the running executable, ending with '/'.
    static std::string executableDir();
};

}  // namespace gv
