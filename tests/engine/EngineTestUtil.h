#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "math/Geometry.h"

namespace gvtest {

// Writes a w x h PNG of one colour (or, with a second colour, its left half in `left` and its
// right half in `right`) and returns its path.
inline std::string writePng(const std::string& path, int w, int h, gv::Color4B left, gv::Color4B right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

inline std::string writePng(const std::string& path, int w, int h, gv::Color4B c) { return writePng(path, w, h, c, c); }

inline const char* kTestFont = "/usr/share/fonts/truetype/play/Play-Regular.ttf";

}  // namespace gvtest
