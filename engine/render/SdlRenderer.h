#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

namespace gv {

// Draws onto an SDL renderer (a window, or a surface in memory with SDL's software renderer);
// consecutive triangles of one texture are batched, axis-aligned rectangles are plain copies and
// fills.
//
// Partial redraws, on the software renderer only: after a signature pass, planRegion finds the
// pixels where that frame differs from the picture on the output, widened until every draw that
// would come out differently when cut (scaled or turned copies, triangles) lies wholly inside or
// outside; a draw's pixels never depend on the region. Then beginRegionFrame .. endRegionFrame
// draw the same frame again, touching only the region: the unchanged draws before the first
// change come from a copy of the output kept when a whole frame reached that point, when one fits.
class SdlRenderer : public Renderer {
  public:
    // r is not taken over; sizeInPoints is the drawing area; pixelScale = pixels per point.
    SdlRenderer(SDL_Renderer* r, Size sizeInPoints, float pixelScale);
    // The surface a software renderer made with SDL_CreateSoftwareRenderer draws into (a window's
    // software renderer finds its window's own): a translucent fill over the kept copy is then
    // blended from the copy straight into it, in one pass instead of a copy and a blend.
    void setSoftwareOutput(SDL_Surface* surface) { softwareOutput_ = surface; }
    ~SdlRenderer() override;

    SDL_Renderer* sdl() const { return sdl_; }

    void beginFrame(Color4B clear) override;
    // Sends what is batched to the SDL renderer.
    void flush() override;
    void endFrame() override;

    void beginSignature(Color4B clear) override;
    uint64_t endSignature() override;
    bool isSigning() const { return signing_; }
    uint64_t drawnDigest() const override { return drawnValid_ ? drawnDigest_ : 0; }

    bool planRegion() override;
    PixelBox plannedRegion() const override;
    void beginRegionFrame(Color4B clear) override;
    void endRegionFrame() override;
    bool drawsRegions() const override { return software_ && regionsEnabled_; }
    void setRegionsEnabled(bool on) override { regionsEnabled_ = on; }
    long getRegionPixels() const override { return regionPixels_; }
    bool regionUsedCopy() const override { return regionUsedCopy_; }

    void drawQuad(Texture2D* texture, const Rect& rect, const Rect& uv, Color4B color, bool flipX = false,
                  bool flipY = false) override;

    SDL_Surface* readPixels() override;

    // On the software renderer a translucent colour fill is drawn as copies of an opaque tile of
    // its colour at its opacity (on by default there; pixels within 2 levels of SDL's own fill).
    void setFillsByCopy(bool on) override { fillsByCopy_ = on; }
    bool getFillsByCopy() const override { return fillsByCopy_; }

    int getDrawCalls() const override { return drawCalls_; }
    int getTriangles() const override { return triangles_; }

  protected:
    void* upload(SDL_Surface* pixels) override;
    void release(void* upload) override;

  private:
    // One draw of a frame: what it puts on the output, where (conservatively, clip included),
    // and whether cutting it at a region's edge could change its pixels.
    // A cover is the part of the box the draw sets to values of its own, whatever lies beneath
    // (an opaque fill or an opaque copy at full opacity, cut cleanly); empty for other draws.
    struct Item {
        uint64_t hash;
        PixelBox box;
        bool cutSafe;
        PixelBox cover;
    };
    // Records the draw about to happen; false when it is not to be drawn (a signature pass, or a
    // region frame that does not need it).
    bool beginItem(uint64_t hash, PixelBox box, bool cutSafe, PixelBox cover);
    // The whole pixels SDL's software renderer covers with a fill or copy at dst.
    PixelBox truncatedBox(float x, float y, float w, float h) const;
    PixelBox areaBox() const;
    PixelBox boxOfPixels(float x0, float y0, float x1, float y1) const;
    void takeCopy();
    void restoreCopy();
    // The kept copy a region frame starts from is put on the output (once, before its first draw).
    void settleCopy();
    // A translucent fill covering the whole region, blended from the kept copy into the output in
    // one pass (the copy not put there first); false when it cannot be (then nothing is done).
    bool blendFillOverCopy(const SDL_FRect& dst, Color4B color);
    SDL_Surface* outputSurface() const;
    // No clip, transform or batch; the next draw is the pass's first.
    void startDraws();
    void resetPass(Color4B clear);
    void applyClip() override;
    void viewportChanged() override { drawnValid_ = false; }
    // A translucent fill drawn as copies of an opaque tile of its colour at its opacity; false
    // when no tile could be made.
    bool blendFillWithTiles(const SDL_FRect& dst, Color4B color);
    SDL_Texture* fillTile(Color4B color);
    // The texture's picture on this renderer, uploaded when it has none here; nullptr when it
    // cannot be.
    SDL_Texture* sdlTexture(Texture2D* texture);
    void batchFor(Texture2D* texture) override;
    void addVertex(const Vertex& v) override;

    SDL_Renderer* sdl_;
    Texture2D* batchTexture_ = nullptr;
    std::vector<float> xy_;
    std::vector<float> uv_;
    std::vector<int> colors_;  // SDL_Color packed
    int drawCalls_ = 0;
    int triangles_ = 0;
    bool signing_ = false;
    uint64_t digest_ = 0;
    bool software_ = false;
    bool fillsByCopy_ = true;
    static constexpr int kFillTile = 256;
    static constexpr size_t kFillTileColors = 8;
    std::vector<std::pair<uint32_t, SDL_Texture*>> fillTiles_;  // by 0xRRGGBB, oldest first

    // Draws of the pass under way, and of the picture on the output.
    std::vector<Item> items_;
    std::vector<Item> drawn_;
    uint64_t drawnDigest_ = 0;
    bool drawnValid_ = false;
    bool recording_ = false;
    bool regionsEnabled_ = true;
    uint64_t passSeed_ = 0;  // clear colour and drawing area
    int itemIndex_ = 0;
    PixelBox clipBox_;
    // The region frame planned or under way.
    bool regionPass_ = false;
    PixelBox region_;
    int regionStart_ = 0;
    long regionPixels_ = 0;
    bool regionUsedCopy_ = false;
    bool regionCovered_ = false;
    bool copyPending_ = false;  // the region frame starts from the copy, not yet put on the output
    bool fusing_ = false;       // the draw under way blends over the copy itself
    SDL_Surface* softwareOutput_ = nullptr;  // the region's first draw covers it
    // A copy of the drawing area taken in a whole frame just before draw copyAt_, holding the
    // picture of the draws before it (their digest copyHash_).
    int copyAt_ = -1;
    SDL_Texture* copy_ = nullptr;
    int copyItems_ = 0;
    uint64_t copyHash_ = 0;
    bool copyValid_ = false;
    int copySize_[2] = {0, 0};
    int area_[2] = {0, 0};
    uint64_t clipHash_ = 0;
    uint64_t signedDigest_ = 0;
    uint8_t clearAlpha_ = 255;
};

}  // namespace gv
