/*
 * Ties a GLES renderer to the EGL context current at construction and rounds each surface size to
 * whole pixels, so a width of 719.6 gives 720.
 */
#include "platform/GlesPlatform.h"

#include <EGL/egl.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>

namespace gv {

GlesPlatform::GlesPlatform(Size surface) : frame_(surface), context_(eglGetCurrentContext()) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (!TTF_WasInit()) TTF_Init();
    renderer_ = std::make_unique<GlesRenderer>(surface, 1, static_cast<int>(std::lround(surface.width)),
                                               static_cast<int>(std::lround(surface.height)));
}

bool GlesPlatform::isOnCurrentContext() const {
    // Without the first test, a platform made with no context would match a thread that has none.
    return context_ != EGL_NO_CONTEXT && eglGetCurrentContext() == context_;
}

void GlesPlatform::resize(Size surface) {
    frame_ = surface;
    renderer_->setOutput(surface, 1, static_cast<int>(std::lround(surface.width)),
                         static_cast<int>(std::lround(surface.height)));
}

}  // namespace gv
