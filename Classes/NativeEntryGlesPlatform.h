#pragma once

#include "math/Geometry.h"
#include "platform/HeadlessPlatform.h"
#include "render/GlesPresenter.h"

// The platform of a host's GL view: each frame is drawn in memory by the software renderer and
// shown on the OpenGL ES 2 context the host made current on its GL thread (only the changed rows
// are uploaded). Made and used on that thread, with that context current.
class NativeEntryGlesPlatform : public gv::Platform {
  public:
    // A surface of that size in pixels.
    explicit NativeEntryGlesPlatform(gv::Size surface);
    bool ok() const { return drawn_.ok() && presenter_.ok(); }

    gv::Renderer& renderer() override { return drawn_.renderer(); }
    gv::Size getFrameSize() const override { return drawn_.getFrameSize(); }
    void pollEvents() override {}
    void present() override;
    void presentRegion(int x, int y, int width, int height) override;
    bool hasWindow() const override { return false; }

    // The picture in memory that the context shows.
    const gv::HeadlessPlatform& drawn() const { return drawn_; }
    // The context is gone (the host made a new one): its objects are no longer freed.
    void contextLost() { presenter_.abandon(); }

  private:
    gv::HeadlessPlatform drawn_;
    gv::GlesPresenter presenter_;
};
