#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Bit masks of candidate flags, for the techniques' inner loops: bit d is set when flag d of the
// cell is non-zero. The int arrays stay the only truth; masks are derived from them on demand.
namespace candidate_mask {

// Mask of one cell's ten ints (element 0, the count, is not part of it).
inline uint16_t of(const int* a) {
#if defined(__SSE2__)
    __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 1));
    __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 5));
    __m128i packed = _mm_packs_epi32(lo, hi);  // saturating: non-zero stays non-zero
    __m128i zero = _mm_cmpeq_epi16(packed, _mm_setzero_si128());
    int bits = ~_mm_movemask_epi8(_mm_packs_epi16(zero, zero)) & 0xff;
    return static_cast<uint16_t>((bits << 1) | (a[9] != 0 ? 1 << 9 : 0));
#else
    int bits = 0;
    for (int d = 1; d <= 9; ++d) bits |= (a[d] != 0) << d;
    return static_cast<uint16_t>(bits);
#endif
}

// Masks of all 81 cells (flat cells and candidates); filled cells get 0. Branch-free, as the
// blank/filled pattern is unpredictable.
inline void all(const int* cells, const int* alts, uint16_t* out) {
    for (int i = 0; i < 81; ++i) out[i] = static_cast<uint16_t>(of(alts + i * 10) & -(cells[i] == 0));
}

// Bit of a placed digit (1 << v for 1..9), 0 for a blank or a value outside 1..9.
inline unsigned placedBit(int v) {
    return static_cast<unsigned>(v - 1) < 9u ? 1u << v : 0u;
}

// True when every flag of the cell is 0 or 1 and the count equals the number of set flags.
inline bool consistent(const int* a, uint16_t mask) {
    int bad = a[9] & ~1;
#if defined(__SSE2__)
    __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 1));
    __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 5));
    __m128i high = _mm_andnot_si128(_mm_set1_epi32(1), _mm_or_si128(lo, hi));
    bad |= _mm_movemask_epi8(_mm_cmpeq_epi32(high, _mm_setzero_si128())) ^ 0xffff;
#else
    for (int d = 1; d <= 8; ++d) bad |= a[d] & ~1;
#endif
    unsigned x = mask;  // population count without relying on a popcount instruction
    x = x - ((x >> 1) & 0x5555u);
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0f0fu;
    x = (x + (x >> 8)) & 0x1fu;
    return bad == 0 && static_cast<int>(x) == a[0];
}

// Lowest set bit index.
inline int lowest(unsigned bits) {
    return __builtin_ctz(bits);
}

}  // namespace candidate_mask
