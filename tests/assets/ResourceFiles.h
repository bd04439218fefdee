#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gvassets {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The shipped resource root (the build's "resources" folder), ending with '/'.
std::string resourceRoot();
// Pixel size of a PNG or baseline/progressive JPEG file, or nothing when unreadable.
std::optional<PixelSize> imageSize(const std::string& path);
// The printf conversions of a format, in order ("d", "s", "ld", ...); "%%" is not one.
std::vector<std::string> conversions(const std::string& format);

}  // namespace gvassets
