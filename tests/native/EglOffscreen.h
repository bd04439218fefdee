#pragma once

#include <cstdint>
#include <vector>

// An OpenGL ES 2 context on Mesa's surfaceless platform (no display, llvmpipe) with a pbuffer of
// width x height pixels, current on the thread that made it, as a host's GL view makes its own; it
// starts cleared to magenta.
class EglOffscreen {
  public:
    EglOffscreen(int width, int height);
    ~EglOffscreen();
    EglOffscreen(const EglOffscreen&) = delete;
    EglOffscreen& operator=(const EglOffscreen&) = delete;
    bool ok() const { return ok_; }
    // Makes this context current on the calling thread again (after another was made current).
    bool makeCurrent() const;
    // The framebuffer as 8-bit R, G, B, A, rows from the top.
    std::vector<uint8_t> readPixels() const;

  private:
    int width_;
    int height_;
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    bool ok_ = false;
};
