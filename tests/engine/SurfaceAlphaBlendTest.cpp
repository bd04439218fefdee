#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/SurfaceAlphaBlend.h"

namespace {

// SDL's own blit of an opaque colour tile at a surface alpha onto the pixels, as the software
// renderer draws a translucent fill; every alpha, on both 32-bit output formats, over pixels of
// every channel value, and across a row that does not end on a whole group of pixels.
TEST(SurfaceAlphaBlend, GivesSdlsBlendOfAColourTileBitForBit) {
    const int w = 37, h = 7;
    struct Colour {
        uint8_t r, g, b;
    };
    const Colour colours[] = {{0, 0, 0}, {255, 255, 255}, {200, 120, 30}, {16, 12, 8}};
    for (uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const Colour& c : colours) {
            SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
            ASSERT_NE(tile, nullptr);
            SDL_FillRect(tile, nullptr, SDL_MapRGB(tile->format, c.r, c.g, c.b));
            SDL_SetSurfaceBlendMode(tile, SDL_BLENDMODE_BLEND);
            for (int alpha = 1; alpha < 255; ++alpha) {
                SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
                ASSERT_NE(out, nullptr);
                std::vector<uint32_t> under(static_cast<size_t>(w) * h);
                uint32_t seed = 12345u + static_cast<uint32_t>(alpha);
                for (uint32_t& p : under) {
                    seed = seed * 1664525u + 1013904223u;
                    p = seed;
                }
                for (int y = 0; y < h; ++y)
                    SDL_memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch,
                               &under[static_cast<size_t>(y) * w], w * 4);
                SDL_SetSurfaceAlphaMod(tile, static_cast<uint8_t>(alpha));
                ASSERT_EQ(SDL_BlitSurface(tile, nullptr, out, nullptr), 0);
                std::vector<uint32_t> mine(under.size());
                for (int y = 0; y < h; ++y)
                    gv::SurfaceAlphaBlend::row(&under[static_cast<size_t>(y) * w],
                                               &mine[static_cast<size_t>(y) * w], w,
                                               (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b,
                                               static_cast<uint8_t>(alpha), out->format->Amask);
                int differing = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        uint32_t sdl = reinterpret_cast<const uint32_t*>(
                            static_cast<const uint8_t*>(out->pixels) + y * out->pitch)[x];
                        uint32_t ours = mine[static_cast<size_t>(y) * w + x];
                        // An RGB888 output has no alpha byte: only the colour counts there.
                        if (out->format->Amask == 0) {
                            sdl &= 0x00ffffff;
                            ours &= 0x00ffffff;
                        }
                        differing += sdl != ours;
                    }
                EXPECT_EQ(differing, 0) << "alpha " << alpha << ", colour " << int{c.r} << "," << int{c.g}
                                        << "," << int{c.b} << ", format " << SDL_GetPixelFormatName(format);
                SDL_FreeSurface(out);
            }
            SDL_FreeSurface(tile);
        }
    }
}

}  // namespace
