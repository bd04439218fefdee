/*
 * Sets up an OpenGL ES 2 context on a pbuffer without a window and reads its picture back. The
 * constructor goes through the EGL steps in order and returns at the first failure; handles gained
 * so far stay in the members, where the destructor finds them. ok_ becomes true only after the
 * last step. readPixels reads from whichever context is current, so makeCurrent has to come first
 * if another one took over.
 */
#include "EglOffscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

EglOffscreen::EglOffscreen(int width, int height) : width_(width), height_(height) {
    // An extension function has to be looked up at run time.
    auto platformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!platformDisplay) return;
    EGLDisplay display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return;
    display_ = display;
    const EGLint want[] = {EGL_SURFACE_TYPE,
                           EGL_PBUFFER_BIT,
                           EGL_RENDERABLE_TYPE,
                           EGL_OPENGL_ES2_BIT,
                           EGL_RED_SIZE,
                           8,
                           EGL_GREEN_SIZE,
                           8,
                           EGL_BLUE_SIZE,
                           8,
                           EGL_ALPHA_SIZE,
                           8,
                           EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // The call can succeed with no matching config, so found is checked as well.
    if (!eglChooseConfig(display, want, &config, 1, &found) || found < 1) return;
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, size);
    if (surface == EGL_NO_SURFACE) return;
    surface_ = surface;
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    if (context == EGL_NO_CONTEXT) return;
    context_ = context;
    ok_ = eglMakeCurrent(display, surface, surface, context) == EGL_TRUE;
    if (!ok_) return;
    // A fresh context shows one plain colour, whatever the memory held before.
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

EglOffscreen::~EglOffscreen() {
    if (!display_) return;
    // A context or surface that is still current would only be marked for deletion, so it is
    // released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    if (surface_) eglDestroySurface(display_, surface_);
    // The display stays initialised: it is the process's one surfaceless display, and ending it
    // unloads the driver before the leak check can tell its lasting allocations from ours.
}

bool EglOffscreen::makeCurrent() const {
    return ok_ && eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
}

std::vector<uint8_t> EglOffscreen::readPixels() const {
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width_) * height_ * 4);
    glFinish();
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> rows(bottomUp.size());
    size_t stride = static_cast<size_t>(width_) * 4;
    // OpenGL delivers the bottom row first. With a height of 4, row 0 of the result is row 3 of
    // what was read.
    for (int y = 0; y < height_; ++y)
        std::copy_n(bottomUp.begin() + static_cast<long>((height_ - 1 - y) * stride), stride,
                    rows.begin() + static_cast<long>(y * stride));
    return rows;
}
