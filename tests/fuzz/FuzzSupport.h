#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace gvfuzz {

// A writable directory of this process's own (made on first use, the game's writable path from
// then on), with the log and message boxes silenced.
const std::string& dataDir();
// Replaces the file name in dataDir() with the bytes.
void writeInput(const std::string& name, const uint8_t* data, size_t size);
// Removes every file in dataDir(), so each input starts from an empty directory.
void clearDataDir();
// A finding: prints what broke and aborts.
[[noreturn]] void fail(const char* what);

}  // namespace gvfuzz

// The entry point every target defines (libFuzzer's, or ReplayMain's).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
