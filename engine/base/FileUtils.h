#pragma once

#include <cstdint>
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
    // Replaces path with bytes atomically (temporary file, flush, fsync, rename): a reader sees
    // the old or the new content, never a mix. False when the file cannot be written.
    static bool writeFileAtomic(const std::string& path, const void* data, size_t size);
    static bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
        return writeFileAtomic(path, bytes.data(), bytes.size());
    }
    // Creates dir and its parents; true when it exists afterwards.
    static bool createDirectories(const std::string& dir);
    // Directory of the running executable, ending with '/'.
    static std::string executableDir();
};

}  // namespace gv
