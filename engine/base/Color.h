#pragma once

#include <cstdint>

namespace gv {

// An opaque colour, one byte per channel.
struct Color3B {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    friend constexpr bool operator==(const Color3B&, const Color3B&) = default;
};

}  // namespace gv
