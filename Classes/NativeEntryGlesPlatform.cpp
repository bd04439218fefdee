/*
 * Shows a frame in two steps: the in-memory platform presents its picture, then the presenter
 * takes rows of that surface, if there is one.
 */
#include "NativeEntryGlesPlatform.h"

#include <SDL.h>

NativeEntryGlesPlatform::NativeEntryGlesPlatform(gv::Size surface)
    : drawn_(surface), presenter_(static_cast<int>(surface.width), static_cast<int>(surface.height)) {}

void NativeEntryGlesPlatform::present() {
    drawn_.present();
    if (SDL_Surface* s = drawn_.surface()) presenter_.present(s, 0, s->h);
}

// Only the rows count: x and width are ignored, so a changed region goes out at full width.
void NativeEntryGlesPlatform::presentRegion(int, int y, int, int height) {
    drawn_.present();
    if (SDL_Surface* s = drawn_.surface()) presenter_.present(s, y, height);
}
