/*
 * Gives fuzz targets a temporary directory that also serves as the game's writable path. The first
 * call to dataDir() creates it and silences the log and message boxes; writing and clearing both
 * go through that call, so neither needs any setup.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/MessageBox.h"

namespace gvfuzz {

namespace {
// Made on first use, removed with what it holds when the program ends.
struct DataDir {
    // Ends in a slash, because file names are appended to it directly.
    std::string path;
    DataDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "gridvane-fuzz-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so it needs the string's own buffer.
        if (!::mkdtemp(tmpl.data())) fail("mkdtemp failed");
        path = tmpl + "/";
        gv::FileUtils::setWritablePath(path);
        gv::setLogSink([](const std::string&) {});
        gv::setMessageBoxPresenter([](const std::string&, const std::string&) {});
    }
    ~DataDir() {
        // Errors go here instead of being thrown out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

const std::string& dataDir() {
    static const DataDir dir;
    return dir.path;
}

void writeInput(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream out(dataDir() + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void clearDataDir() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    gv::FileUtils::forgetUnreadable();
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    // Ends the process without running static destructors, so the data directory stays on disk
    // after a finding.
    std::abort();
}

}  // namespace gvfuzz
