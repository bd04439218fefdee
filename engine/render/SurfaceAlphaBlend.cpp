#include "render/SurfaceAlphaBlend.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace gv {

namespace {
// SDL's half-and-half case: the mean of each channel, rounded down unless both are odd.
uint32_t half(uint32_t rgb, uint32_t d, uint32_t amask) {
    return ((((rgb & 0x00fefefe) + (d & 0x00fefefe)) >> 1) + (rgb & d & 0x00010101)) | amask;
}

// Per channel in 16-bit lanes: d + (((s - d) * alpha) mod 2^16 >> 8), the sum taken mod 256; the
// alpha byte is kept and then or-ed with the output's alpha mask.
uint32_t blend(uint32_t rgb, uint32_t d, int a, uint32_t amask) {
    uint32_t out = d & 0xff000000;
    for (int shift = 0; shift < 24; shift += 8) {
        int s = static_cast<int>((rgb >> shift) & 0xff), c = static_cast<int>((d >> shift) & 0xff);
        uint32_t v = (static_cast<uint32_t>(c) + (static_cast<uint16_t>((s - c) * a) >> 8)) & 0xff;
        out |= v << shift;
    }
    return out | amask;
}
}  // namespace

void SurfaceAlphaBlend::row(const uint32_t* under, uint32_t* out, int count, uint32_t rgb, uint8_t alpha,
                            uint32_t amask) {
    rgb &= 0x00ffffff;
    int i = 0;
#ifdef __SSE2__
    // The same arithmetic, four pixels at a time (SDL's own blitter takes two).
    const __m128i zero = _mm_setzero_si128();
    const __m128i mask = _mm_set1_epi32(static_cast<int>(amask));
    if (alpha == 128) {
        const __m128i high = _mm_set1_epi32(0x00fefefe), low = _mm_set1_epi32(0x00010101);
        const __m128i s = _mm_set1_epi32(static_cast<int>(rgb));
        const __m128i sHigh = _mm_and_si128(s, high);
        for (; i + 4 <= count; i += 4) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i));
            __m128i mean = _mm_srli_epi32(_mm_add_epi32(sHigh, _mm_and_si128(d, high)), 1);
            __m128i odd = _mm_and_si128(_mm_and_si128(s, d), low);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             _mm_or_si128(_mm_add_epi32(mean, odd), mask));
        }
    } else {
        const short a = alpha;
        const short r = static_cast<short>(rgb >> 16), g = static_cast<short>((rgb >> 8) & 0xff),
                    b = static_cast<short>(rgb & 0xff);
        // Lanes of two pixels, low to high: blue, green, red, alpha (the alpha lane weighs 0).
        const __m128i weights = _mm_set_epi16(0, a, a, a, 0, a, a, a);
        const __m128i s = _mm_set_epi16(0, r, g, b, 0, r, g, b);
        for (; i + 4 <= count; i += 4) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i));
            __m128i lo = _mm_unpacklo_epi8(d, zero), hi = _mm_unpackhi_epi8(d, zero);
            __m128i tlo = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, lo), weights), 8);
            __m128i thi = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, hi), weights), 8);
            __m128i sum = _mm_packus_epi16(_mm_add_epi8(tlo, lo), _mm_add_epi8(thi, hi));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(sum, mask));
        }
    }
#endif
    for (; i < count; ++i)
        out[i] = alpha == 128 ? half(rgb, under[i], amask) : blend(rgb, under[i], alpha, amask);
}

}  // namespace gv
