// Converts one opaque PNG into a JPEG; the build uses it for the background picture, which
// rsvg-convert cannot write as JPEG itself.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s in.png out.jpg quality\n", argv[0]);
        return 2;
    }
    SDL_Surface* image = IMG_Load(argv[1]);
    if (image == nullptr) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    // JPEG holds no alpha: flatten onto an opaque RGB surface first.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(image);
    if (rgb == nullptr) {
        std::fprintf(stderr, "cannot convert %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    int quality = std::atoi(argv[3]);
    int rc = IMG_SaveJPG(rgb, argv[2], quality);
    SDL_FreeSurface(rgb);
    if (rc != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    return 0;
}
