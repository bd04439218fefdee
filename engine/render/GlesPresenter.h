#pragma once

#include <cstdint>

struct SDL_Surface;

namespace gv {

// Shows pictures drawn in memory on the OpenGL ES 2 context current on the calling thread (the
// one a host's GL view made current): the pixels go to one texture, only the changed rows at each
// frame, drawn over the whole viewport. Needs that context current for its whole life.
class GlesPresenter {
  public:
    // For pictures of width x height pixels; ok() is false when the context lacks what it needs.
    GlesPresenter(int width, int height);
    ~GlesPresenter();
    GlesPresenter(const GlesPresenter&) = delete;
    GlesPresenter& operator=(const GlesPresenter&) = delete;
    bool ok() const { return program_ != 0; }

    // Uploads rows y .. y + rows of picture (32-bit ARGB, the size given at construction) and
    // draws the whole picture into the current framebuffer.
    void present(const SDL_Surface* picture, int y, int rows);
    // The context went away with its objects: nothing is freed or drawn from now on.
    void abandon();

  private:
    int width_;
    int height_;
    uint32_t program_ = 0;
    uint32_t texture_ = 0;
    uint32_t buffer_ = 0;
    int position_ = -1;
};

}  // namespace gv
