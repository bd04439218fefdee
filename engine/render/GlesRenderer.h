#pragma once

#include <cstdint>
#include <vector>

#include "render/Renderer.h"

namespace gv {

// Draws with OpenGL ES 2 into the framebuffer of the context current on the calling thread (the
// one a host's GL view made current), which must stay current for the renderer's life. One shader
// draws every call: textured triangles tinted by their vertex colour, fills as a white texture
// tinted; colours blend over what is there as SdlRenderer blends them; clips are scissor boxes.
// Rectangles cover the same whole pixels and take the same nearest texels as SDL's software
// copies, triangles have their corners at the same whole pixels, so frames match SdlRenderer's
// within a few levels (pixels along a triangle's edge may differ). Textures are uploaded when
// made, or when first drawn here.
class GlesRenderer : public Renderer {
  public:
    // An output (the framebuffer) of outputWidth x outputHeight pixels, drawn whole by default;
    // sizeInPoints and pixelScale as for every renderer. ok() is false when the context lacks what
    // it needs (logged).
    GlesRenderer(Size sizeInPoints, float pixelScale, int outputWidth, int outputHeight);
    ~GlesRenderer() override;
    bool ok() const { return program_ != 0; }
    // The context went away with every object made on it: nothing is freed or drawn from now on.
    void abandon();
    // True when the current context holds the shader and the white texture made here: it is the
    // context they were made on (or one sharing its objects), so every texture uploaded here is
    // still there.
    bool holdsItsObjects() const;
    // Draws from now on into an output of outputWidth x outputHeight pixels, whole (no viewport),
    // with sizeInPoints and pixelScale as at construction; what was uploaded stays.
    void setOutput(Size sizeInPoints, float pixelScale, int outputWidth, int outputHeight);

    void beginFrame(Color4B clear) override;
    void flush() override;
    void endFrame() override;
    void beginSignature(Color4B clear) override;
    uint64_t endSignature() override;
    uint64_t drawnDigest() const override { return drawnValid_ ? drawnDigest_ : 0; }

    void drawQuad(Texture2D* texture, const Rect& rect, const Rect& uv, Color4B color, bool flipX = false,
                  bool flipY = false) override;

    SDL_Surface* readPixels() override;

    int getDrawCalls() const override { return drawCalls_; }
    int getTriangles() const override { return triangles_; }
    // Signature passes begun on this renderer.
    unsigned getSignaturePasses() const { return signaturePasses_; }

  protected:
    void* upload(SDL_Surface* pixels) override;
    void release(void* upload) override;

  private:
    // One corner of a batched triangle: pixels from the drawing area's top-left, texture
    // coordinates, colour (R, G, B, A bytes).
    struct Corner {
        float x, y, u, v;
        uint8_t rgba[4];
    };
    void resetPass(Color4B clear);
    // Starts a batch of texture (nullptr: plain colour) unless the current one is of it.
    void batchFor(Texture2D* texture) override;
    void addCorner(float x, float y, float u, float v, Color4B color);
    void addVertex(const Vertex& v) override;
    // Draws the batched corners (outside a signature pass).
    void drawCorners();
    void applyClip() override;
    void viewportChanged() override { drawnValid_ = false; }
    // The GL texture of texture here (the white one for plain colour), 0 when it has none.
    uint32_t glTexture(Texture2D* texture);

    int output_[2];
    int area_[2] = {0, 0};

    uint32_t program_ = 0;
    uint32_t white_ = 0;
    int position_ = -1, uv_ = -1, colour_ = -1, areaUniform_ = -1;
    bool abandoned_ = false;

    PixelBox clipBox_;
    uint64_t clipHash_ = 0;
    Texture2D* batchTexture_ = nullptr;
    std::vector<Corner> corners_;

    bool signing_ = false;
    uint64_t digest_ = 0;
    uint64_t drawnDigest_ = 0;
    bool drawnValid_ = false;
    int drawCalls_ = 0;
    int triangles_ = 0;
    unsigned signaturePasses_ = 0;
};

}  // namespace gv
