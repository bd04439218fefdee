#pragma once

#include <memory>

#include "platform/Platform.h"
#include "render/GlesRenderer.h"

namespace gv {

// The platform of a host's GL view: frames are drawn with OpenGL ES 2 into the context the host
// made current on its GL thread, one point per pixel of the surface. Made and used on that thread,
// with that context current; the host feeds the input and shows the buffer after each frame.
class GlesPlatform : public Platform {
  public:
    // A surface of that size in pixels.
    explicit GlesPlatform(Size surface);
    bool ok() const { return renderer_->ok(); }

    GlesRenderer& renderer() override { return *renderer_; }
    Size getFrameSize() const override { return frame_; }
    void pollEvents() override {}
    void present() override { ++presented_; }
    bool hasWindow() const override { return false; }
    // The host shows the buffer after every frame and hands over one whose pixels are undefined.
    bool keepsPicture() const override { return false; }
    unsigned presentedFrames() const { return presented_; }
    // True while the context it was made on is the current one.
    bool isOnCurrentContext() const;
    // The context is gone (the host made a new one): its objects are no longer freed.
    void contextLost() { renderer_->abandon(); }
    // True while the current context is the one it was made on and still holds what it made
    // there (its shader and textures), so that it can draw on with them.
    bool canDrawOn() const { return isOnCurrentContext() && renderer_->holdsItsObjects(); }
    // The host's surface is now of that size in pixels (on the same context).
    void resize(Size surface);

  private:
    Size frame_;
    void* context_;  // the EGL context current when it was made
    std::unique_ptr<GlesRenderer> renderer_;
    unsigned presented_ = 0;
};

}  // namespace gv
