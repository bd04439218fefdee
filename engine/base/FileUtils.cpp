/*
 * Finds the game's writable and resource directories, reads files and replaces them so that a
 * reader sees the old content or the new, not a mixture. Directory choices, unreadable paths and
 * write hooks live in function-local statics shared by the whole process. A path passed to
 * keepUnreadable is refused by writeFileAtomic until forgetUnreadable clears the record, so
 * content that could not be loaded is not overwritten. Writing goes through a temporary file
 * beside the target, and removeStaleTemporaryFiles collects those left by processes that have
 * ended.
 */
#include "FileUtils.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

namespace gv {

namespace fs = std::filesystem;

namespace {
// An empty writable or resources means not chosen yet: the getter works out the default on its
// next call and keeps it. An empty suffix turns the variant folder off.
struct Paths {
    std::string writable;
    std::string resources;
    std::string suffix;
};

Paths& paths() {
    static Paths p;
    return p;
}

// Files that exist but could not be read, and the notice owed for them.
struct Unreadable {
    // Guards the three members below.
    std::mutex mutex;
    std::set<std::string> paths;
    std::function<void()> notice;
    // Limits the notice to one call, however many paths are recorded, until forgetUnreadable
    // resets it.
    bool noticeGiven = false;
};

Unreadable& unreadable() {
    static Unreadable u;
    return u;
}

const char* const kTempInfix = ".tmp.";

// Makes plain concatenation with a file name work: "/data" becomes "/data/", "/data/" stays. An
// empty string stays empty, since adding a slash would turn it into the root directory.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

// The first variable that is set and not empty wins; an empty one counts as unset.
std::string defaultWritablePath() {
    if (const char* dir = std::getenv("GRIDVANE_DATA_DIR"); dir && *dir) return withSlash(dir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return withSlash(xdg) + "gridvane/";
    const char* home = std::getenv("HOME");
    return withSlash(home && *home ? home : "/tmp") + ".local/share/gridvane/";
}

std::string findResourceRoot() {
    if (const char* dir = std::getenv("GRIDVANE_RESOURCES"); dir && *dir) return withSlash(dir);
    std::error_code ec;
    fs::path dir = FileUtils::executableDir();
    // The executable's directory ends in a slash, so the first parent_path only strips it: from
    // "/opt/app/bin/" the five rounds try "/opt/app/bin" twice, then "/opt/app", "/opt" and "/".
    for (int up = 0; up <= 4 && !dir.empty(); ++up) {
        for (const char* name : {"resources", "share/gridvane/resources"}) {
            fs::path candidate = dir / name;
            if (fs::is_directory(candidate, ec)) return withSlash(candidate.string());
        }
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    // Nothing was found: the path is returned although it may not exist, and lookups under it then
    // give an empty result.
    return withSlash(FileUtils::executableDir() + "resources");
}
}  // namespace

std::string FileUtils::getWritablePath() {
    Paths& p = paths();
    if (p.writable.empty()) p.writable = defaultWritablePath();
    // Runs on each call, so a directory deleted meanwhile is made again.
    createDirectories(p.writable);
    return p.writable;
}

void FileUtils::setWritablePath(const std::string& dir) {
    paths().writable = withSlash(dir);
}

std::string FileUtils::getResourceRoot() {
    Paths& p = paths();
    if (p.resources.empty()) p.resources = findResourceRoot();
    return p.resources;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    paths().resources = withSlash(dir);
}

void FileUtils::setSearchSuffix(const std::string& suffix) {
    paths().suffix = suffix;
}

const std::string& FileUtils::getSearchSuffix() {
    return paths().suffix;
}

// An absolute name is only checked for existence. With suffix "hd", "a.png" is looked up as
// "hd/a.png" under the root, then as "a.png". Empty means not found.
std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty()) return std::string();
    if (name.front() == '/') return isFileExist(name) ? name : std::string();
    std::string root = getResourceRoot();
    const std::string& suffix = paths().suffix;
    if (!suffix.empty()) {
        std::string inSuffix = root + suffix + "/" + name;
        if (isFileExist(inSuffix)) return inSuffix;
    }
    std::string top = root + name;
    return isFileExist(top) ? top : std::string();
}

bool FileUtils::isFileExist(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<uint8_t>> FileUtils::readFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    // A read error discards the bytes already collected, so a caller never takes part of a file
    // for the whole.
    if (failed) return std::nullopt;
    return bytes;
}

FileUtils::FileRead FileUtils::readRegularFile(const std::string& path, size_t limit) {
    FileRead result;
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing file, or a missing folder on the way, is not reported as unreadable; other
        // failures to open are.
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.status = FileRead::Status::unreadable;
        result.reason = std::strerror(errno);
        return result;
    }
    struct stat st {};
    // Checks the opened descriptor rather than the path, so the file tested is the file read even
    // if the path is replaced in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = FileRead::Status::unreadable;
        result.reason = "not a regular file";
        return result;
    }
    result.status = FileRead::Status::ok;
    result.size = static_cast<uint64_t>(st.st_size);
    size_t expected = static_cast<size_t>(st.st_size);
    result.bytes.resize(std::min(expected, limit));
    size_t got = 0;
    while (true) {
        // The buffer is full but the end has not been seen. With 10 bytes and a limit of 100, it
        // grows to 100, the next read returns 0, and the resize after the loop trims it back to
        // 10.
        if (got == result.bytes.size()) {
            if (got >= limit) break;
            result.bytes.resize(std::min(limit, got + 4096));  // the file grew while being read
        }
        ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = FileRead::Status::unreadable;
            result.reason = std::strerror(errno);
            break;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    result.bytes.resize(got);
    // Reaching the limit does not tell whether more follows, so one further byte is tried: a file
    // of exactly limit bytes is not truncated.
    if (result.ok() && got == limit) {
        uint8_t extra;
        ssize_t n;
        do n = ::read(fd, &extra, 1);
        while (n < 0 && errno == EINTR);
        result.truncated = n > 0;
    }
    ::close(fd);
    if (!result.ok()) result.bytes.clear();
    return result;
}

void FileUtils::keepUnreadable(const std::string& path) {
    std::function<void()> notice;
    {
        Unreadable& u = unreadable();
        std::lock_guard<std::mutex> lock(u.mutex);
        u.paths.insert(path);
        if (u.noticeGiven || !u.notice) return;
        u.noticeGiven = true;
        notice = u.notice;
    }
    // Called on a copy after the lock is released, so the notice may itself use these functions
    // without deadlock.
    notice();
}

bool FileUtils::isKeptUnreadable(const std::string& path) {
    Unreadable& u = unreadable();
    std::lock_guard<std::mutex> lock(u.mutex);
    return u.paths.count(path) != 0;
}

void FileUtils::setUnsavedNotice(std::function<void()> notice) {
    {
        Unreadable& u = unreadable();
        std::lock_guard<std::mutex> lock(u.mutex);
        u.notice = std::move(notice);
        // Paths recorded before a notice was installed still owe one, which is given at once. The
        // parameter, moved from above, is reused for the copy called outside the lock.
        if (u.paths.empty() || u.noticeGiven || !u.notice) return;
        u.noticeGiven = true;
        notice = u.notice;
    }
    notice();
}

void FileUtils::forgetUnreadable() {
    Unreadable& u = unreadable();
    std::lock_guard<std::mutex> lock(u.mutex);
    u.paths.clear();
    u.noticeGiven = false;
}

int FileUtils::removeStaleTemporaryFiles(const std::string& dir) {
    // Names are "<file>.tmp.<pid>.<serial>", as writeFileAtomic makes them.
    auto staleOwner = [](const std::string& name) -> bool {
        // For "save.tmp.1234.7" the last infix is at 4, rest is "1234.7", the pid 1234 and the
        // serial 7. At most 9 pid digits are accepted, so the conversion cannot overflow.
        size_t at = name.rfind(kTempInfix);
        if (at == std::string::npos || at == 0) return false;
        std::string rest = name.substr(at + std::strlen(kTempInfix));
        size_t dot = rest.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size() || dot > 9) return false;
        std::string pid = rest.substr(0, dot), serial = rest.substr(dot + 1);
        auto digits = [](const std::string& s) {
            return s.find_first_not_of("0123456789") == std::string::npos;
        };
        if (!digits(pid) || !digits(serial) || serial.size() > 10) return false;
        pid_t owner = static_cast<pid_t>(std::stol(pid));
        // This process's own files may belong to a write still under way.
        if (owner <= 0 || owner == ::getpid()) return false;
        // Signal 0 delivers nothing and only tests for the process. Failing with EPERM means it
        // exists under another user, so only ESRCH marks the file as stale.
        return ::kill(owner, 0) != 0 && errno == ESRCH;
    };
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // is_regular_file follows links, hence the separate test that leaves symbolic links alone.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        if (!staleOwner(it->path().filename().string())) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

namespace {
std::function<void(const std::string&)>& writeHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}
std::function<void(const std::string&)>& writtenHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}
}  // namespace

void FileUtils::setWriteHook(std::function<void(const std::string& path)> hook) {
    writeHook() = std::move(hook);
}

void FileUtils::setWrittenHook(std::function<void(const std::string& path)> hook) {
    writtenHook() = std::move(hook);
}

bool FileUtils::writeFileAtomic(const std::string& path, const void* data, size_t size) {
    static std::atomic<unsigned> serial{0};
    // Runs before the refusal below, so the hook also hears of writes that are then turned down.
    if (writeHook()) writeHook()(path);
    if (isKeptUnreadable(path)) return false;
    // The pid separates processes and the serial separates writes within one. Staying in the
    // target's directory keeps the rename on one file system, which it needs to be atomic.
    std::string tmp = path + kTempInfix + std::to_string(::getpid()) + "." + std::to_string(serial++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const auto* p = static_cast<const uint8_t*>(data);
    size_t left = size;
    bool ok = true;
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        // A write may take fewer bytes than asked; the loop continues with the remainder.
        p += w;
        left -= static_cast<size_t>(w);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = fs::path(path).parent_path().string();
    // The new content is already in place, so failing to open the directory does not fail the
    // write.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (writtenHook()) writtenHook()(path);
    return true;
}

bool FileUtils::createDirectories(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Asks for the outcome, because create_directories also returns false when the directory
    // already exists.
    return fs::is_directory(dir, ec);
}

std::string FileUtils::executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "./";
    return withSlash(exe.parent_path().string());
}

}  // namespace gv
