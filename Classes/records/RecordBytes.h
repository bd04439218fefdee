#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Little-endian fields of the record files, and reading and writing them whole.
class RecordBytes {
  public:
    static int32_t getInt32(const uint8_t* p);
    static void putInt32(uint8_t* p, int32_t v);
    static float getFloat(const uint8_t* p);
    static void putFloat(uint8_t* p, float v);

    // Full path of a record file in the writable directory.
    static std::string pathOf(const std::string& name);

    struct ReadResult {
        bool exists = false;      // the file could be read
        bool unreadable = false;  // the file is there but cannot be read (then exists is false)
        size_t bytesRead = 0;     // bytes copied into the buffer (at most its size)
    };
    // Fills `into` from the start of a regular file, reading no more than the buffer holds. Bytes
    // beyond it are ignored (and logged); a short file leaves the rest of the buffer as it was. A
    // file that is there but cannot be read (permissions, not a regular file) reads as missing
    // and is kept: write() never replaces it in this process.
    static ReadResult read(const std::string& path, std::vector<uint8_t>& into);
    // Replaces the file atomically; false when it cannot be written.
    static bool write(const std::string& path, const std::vector<uint8_t>& bytes);

    // Called after every successful write with the path and the bytes now in the file (tests that
    // follow every state a file goes through); nullptr removes it.
    using WriteObserver = std::function<void(const std::string& path, const std::vector<uint8_t>& bytes)>;
    static void setWriteObserver(WriteObserver observer);
};
