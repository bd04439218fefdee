#pragma once

#include <cstddef>
#include <cstdint>

namespace gv {

// FNV-1a digests of what a frame draws, so that two frames can be told apart without their pixels.
constexpr uint64_t kFnvBasis = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// h with bytes more folded in.
inline uint64_t fnv(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) {
        h ^= p[i];
        h *= kFnvPrime;
    }
    return h;
}

// h with the bytes of value folded in.
template <class T>
uint64_t fnvValue(uint64_t h, const T& value) {
    return fnv(h, &value, sizeof value);
}

// The digest of a frame after one more draw.
inline uint64_t fold(uint64_t digest, uint64_t item) {
    return fnvValue(digest, item);
}

}  // namespace gv
