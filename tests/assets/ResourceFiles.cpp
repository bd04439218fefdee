/*
 * Gives asset tests the resource folder, the pixel size of an image read from its header bytes,
 * and the conversions in a printf format. The size reader tells PNG from JPEG by leading bytes,
 * not by file extension, and decodes no pixels.
 */
#include "ResourceFiles.h"

#include <algorithm>
#include <cstdint>

#include "base/FileUtils.h"

namespace gvassets {

std::string resourceRoot() {
    return std::string(GV_TEST_RESOURCE_DIR) + "/";
}

// Big-endian read; the caller must ensure that i + 3 is within the buffer.
static uint32_t be32(const std::vector<uint8_t>& b, size_t i) {
    return (uint32_t(b[i]) << 24) | (uint32_t(b[i + 1]) << 16) | (uint32_t(b[i + 2]) << 8) | b[i + 3];
}

static uint16_t be16(const std::vector<uint8_t>& b, size_t i) {
    return uint16_t((b[i] << 8) | b[i + 1]);
}

std::optional<PixelSize> imageSize(const std::string& path) {
    auto bytes = gv::FileUtils::readFile(path);
    if (!bytes) return std::nullopt;
    const auto& b = *bytes;
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Width and height are the 4-byte values at offsets 16 and 20, hence the minimum of 24 bytes.
    if (b.size() >= 24 && std::equal(png, png + 8, b.begin())) {
        return PixelSize{int(be32(b, 16)), int(be32(b, 20))};
    }
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    // JPEG: walk the marker segments up to a start-of-frame header.
    size_t i = 2;
    while (i + 9 < b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        uint8_t marker = b[i + 1];
        uint16_t length = be16(b, i + 2);
        // C4, C8 and CC lie inside the range but are not frame headers.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return PixelSize{be16(b, i + 7), be16(b, i + 5)};
        // The length counts its own two bytes but not the marker's: length 16 at offset 2 leads to
        // offset 20.
        i += 2 + length;
    }
    return std::nullopt;
}

std::vector<std::string> conversions(const std::string& format) {
    std::vector<std::string> out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        size_t j = i + 1;
        if (j < format.size() && format[j] == '%') {
            i = j;
            continue;
        }
        // flags, width, precision
        while (j < format.size() && std::string("-+ #0123456789.*").find(format[j]) != std::string::npos) ++j;
        std::string length;
        while (j < format.size() && std::string("hlLqjzt").find(format[j]) != std::string::npos)
            length += format[j++];
        if (j >= format.size()) {
            out.push_back("<incomplete>");
            break;
        }
        // %i and %d take the same argument, so they compare equal.
        char c = format[j] == 'i' ? 'd' : format[j];
        out.push_back(length + c);
        i = j;
    }
    return out;
}

}  // namespace gvassets
