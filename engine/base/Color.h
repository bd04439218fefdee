#pragma once

#include <cstdint>

namespace gv {

// An opaque colour, one byte per channel; white unless told otherwise (the tint that leaves a
// picture as it is).
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
};

}  // namespace gv
