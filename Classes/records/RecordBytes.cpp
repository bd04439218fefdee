/*
 * Converts record fields to and from a fixed little-endian layout and moves whole files between
 * disk and a byte buffer. Reading reports a missing or unreadable file in its result; writing
 * replaces the file in one atomic step and then informs the observer, if one is set.
 */
#include "records/RecordBytes.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/FileUtils.h"
#include "base/Log.h"

int32_t RecordBytes::getInt32(const uint8_t* p) {
    // Each byte is widened to unsigned first, so a top byte of 128 or more can be shifted by 24
    // without signed overflow.
    uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return static_cast<int32_t>(v);
}

void RecordBytes::putInt32(uint8_t* p, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    p[0] = uint8_t(u);
    p[1] = uint8_t(u >> 8);
    p[2] = uint8_t(u >> 16);
    p[3] = uint8_t(u >> 24);
}

float RecordBytes::getFloat(const uint8_t* p) {
    // Carries the bit pattern over without numeric conversion: 1.0f is the integer 0x3F800000.
    return std::bit_cast<float>(getInt32(p));
}

void RecordBytes::putFloat(uint8_t* p, float v) {
    putInt32(p, std::bit_cast<int32_t>(v));
}

std::string RecordBytes::pathOf(const std::string& name) {
    return gv::FileUtils::getWritablePath() + name;
}

RecordBytes::ReadResult RecordBytes::read(const std::string& path, std::vector<uint8_t>& into) {
    ReadResult result;
    // Never more than the format holds: a link to an endless device reads no further.
    gv::FileUtils::FileRead file = gv::FileUtils::readRegularFile(path, into.size());
    if (file.status == gv::FileUtils::FileRead::Status::unreadable) {
        // Never replaced: the player's progress may still be in it. Loaders start afresh in memory.
        gv::FileUtils::keepUnreadable(path);
        gv::log("%s: cannot read (%s); progress will not be saved", path.c_str(), file.reason.c_str());
        result.unreadable = true;
        return result;
    }
    if (!file.ok()) return result;
    result.exists = true;
    result.bytesRead = file.bytes.size();
    if (result.bytesRead > 0) std::memcpy(into.data(), file.bytes.data(), result.bytesRead);
    // The log says 1 when the reported size does not exceed the buffer, as the unsigned
    // subtraction would otherwise wrap.
    if (file.truncated)
        gv::log("%s: %llu bytes beyond the records ignored", path.c_str(),
                static_cast<unsigned long long>(file.size > into.size() ? file.size - into.size() : 1));
    return result;
}

namespace {
RecordBytes::WriteObserver& observer() {
    static RecordBytes::WriteObserver o;
    return o;
}
}  // namespace

bool RecordBytes::write(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!gv::FileUtils::writeFileAtomic(path, bytes)) return false;
    // An empty std::function tests as false, which is how nullptr switches the observer off.
    if (observer()) observer()(path, bytes);
    return true;
}

void RecordBytes::setWriteObserver(WriteObserver o) {
    observer() = std::move(o);
}
