#pragma once

#include <cstdint>

namespace gv {

// SDL's software blend of an opaque colour copied at a surface alpha onto 32-bit RGB pixels (its
// blitter for a colour tile without per-pixel alpha onto an (A)RGB8888 surface), reproduced bit for
// bit so that a translucent fill over a kept picture can be drawn in one pass.
class SurfaceAlphaBlend {
  public:
    // out[i] = the colour rgb (0xRRGGBB) at alpha (1..254) over under[i]; amask is the output's
    // alpha mask (0xFF000000 for ARGB8888, 0 for RGB888). under and out may be the same.
    static void row(const uint32_t* under, uint32_t* out, int count, uint32_t rgb, uint8_t alpha,
                    uint32_t amask);
};

}  // namespace gv
