#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "math/Geometry.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_FRect;

namespace gv {

class Texture2D;

// One vertex of custom drawing: position in the node's space (points), texture coordinates in
// 0..1 of the whole texture (v down from the picture's top), and a colour.
struct Vertex {
    Point pos;
    Point uv;
    Color4B color;
};

// Draws triangles in world points onto an SDL renderer (window or offscreen surface). Points map
// to pixels by a uniform scale with y flipped; consecutive triangles of one texture are batched.
class Renderer {
  public:
    // r is not taken over; sizeInPoints is the drawing area; pixelScale = pixels per point.
    Renderer(SDL_Renderer* r, Size sizeInPoints, float pixelScale);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer textures are uploaded to (the last one made that still lives).
    static Renderer* current();
    SDL_Renderer* sdl() const { return sdl_; }
    Size getSizeInPoints() const { return size_; }
    float getPixelScale() const { return scale_; }
    // Draws the frame into a part of the output (pixels, from the top-left) at scale pixels per
    // point, the rest of the output cleared to margin: a frame letterboxed in a larger window.
    void setViewport(int x, int y, int width, int height, float scale, Color4B margin);

    // Clears to colour and resets the clip state and counters.
    void beginFrame(Color4B clear);
    // Sends what is batched to the SDL renderer.
    void flush();

    // Ends a whole frame: its picture is now the one on the output (see drawnDigest).
    void endFrame();

    // A signature pass: until endSignature, draws change no pixel and no counter; they only feed
    // a digest of everything the frame would put on the output (textures, vertices, colours,
    // clips, the clear colour). Two frames with equal digests draw the same picture.
    void beginSignature(Color4B clear);
    uint64_t endSignature();
    bool isSigning() const { return signing_; }
    // Digest of the picture on the output (of the last whole frame or region frame); 0 when the
    // output holds no known picture.
    uint64_t drawnDigest() const { return drawnValid_ ? drawnDigest_ : 0; }

    // Partial redraws, on the software renderer only: after a signature pass, planRegion finds
    // the pixels where that frame differs from the picture on the output, widened until every
    // draw that would come out differently when cut (scaled or turned copies, triangles) lies
    // wholly inside or outside; a draw's pixels never depend on the region. False when the frame
    // must be drawn whole. Then beginRegionFrame .. endRegionFrame draw the same frame again,
    // touching only the region: the unchanged draws before the first change come from a copy of
    // the output kept when a whole frame reached that point, when one fits.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open, in pixels from the drawing area's top-left
        bool empty() const { return x0 >= x1 || y0 >= y1; }
        bool intersects(const PixelBox& o) const {
            return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
        bool contains(const PixelBox& o) const {
            return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
        }
        PixelBox unite(const PixelBox& o) const;
        PixelBox intersect(const PixelBox& o) const;
    };
    bool planRegion();
    // The planned region in output pixels (the drawing area's offset included); empty when the
    // signed frame changes no pixel.
    PixelBox plannedRegion() const;
    void beginRegionFrame(Color4B clear);
    void endRegionFrame();
    bool drawsRegions() const { return software_ && regionsEnabled_; }
    // Off: every changed frame is drawn whole (for tests that compare the two).
    void setRegionsEnabled(bool on) { regionsEnabled_ = on; }

    // Node-to-world transform applied to the vertices of the following draws.
    void setTransform(const AffineTransform& t) { model_ = t; }
    const AffineTransform& getTransform() const { return model_; }

    // Triangles (every three vertices); texture may be null for plain colour.
    void drawTriangles(Texture2D* texture, const Vertex* v, int count);
    // A fan around v[0].
    void drawTriangleFan(Texture2D* texture, const Vertex* v, int count);
    // A textured rectangle in node space; uv is the part of the texture (0..1, v down).
    void drawQuad(Texture2D* texture, const Rect& rect, const Rect& uv, Color4B color, bool flipX = false,
                  bool flipY = false);
    void drawSolidRect(const Rect& rect, Color4B color) { drawQuad(nullptr, rect, Rect(0, 0, 1, 1), color); }

    // Limits drawing to a world rectangle, intersected with the active limit.
    void pushClip(const Rect& worldRect);
    void popClip();
    bool isClipping() const { return !clips_.empty(); }
    // True when the active clip leaves nothing to draw.
    bool clipIsEmpty() const;
    // The active clip in world points (meaningful while isClipping()).
    Rect currentClip() const;

    // World point to output pixel (y down) and back.
    Point worldToPixel(const Point& p) const { return {p.x * scale_, (size_.height - p.y) * scale_}; }
    Point pixelToWorld(const Point& px) const { return {px.x / scale_, size_.height - px.y / scale_}; }

    // Copies the current output into a new ARGB surface (caller frees), or nullptr.
    SDL_Surface* readPixels();
    // Writes the current output as a PNG, replacing only a regular file, atomically; false (and
    // logged) when it cannot be written whole.
    bool saveScreenshot(const std::string& path);

    // On the software renderer a translucent colour fill is drawn as copies of an opaque tile of
    // its colour at its opacity (on by default there; pixels within 2 levels of SDL's own fill).
    void setFillsByCopy(bool on) { fillsByCopy_ = on; }
    bool getFillsByCopy() const { return fillsByCopy_; }

    // Per-frame counters.
    int getDrawCalls() const { return drawCalls_; }
    int getTriangles() const { return triangles_; }
    // Pixels of the last region frame, and whether it began from the kept copy.
    long getRegionPixels() const { return regionPixels_; }
    bool regionUsedCopy() const { return regionUsedCopy_; }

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
    void resetPass(Color4B clear);
    struct Clip {
        Rect world;
    };
    void applyClip();
    // A translucent fill drawn as copies of an opaque tile of its colour at its opacity; false
    // when no tile could be made.
    bool blendFillWithTiles(const SDL_FRect& dst, Color4B color);
    SDL_Texture* fillTile(Color4B color);
    void addVertex(const Vertex& v);

    SDL_Renderer* sdl_;
    Size size_;
    float scale_;
    AffineTransform model_;
    std::vector<Clip> clips_;
    Texture2D* batchTexture_ = nullptr;
    std::vector<float> xy_;
    std::vector<float> uv_;
    std::vector<int> colors_;  // SDL_Color packed
    int drawCalls_ = 0;
    int triangles_ = 0;
    bool signing_ = false;
    bool viewport_ = false;
    int viewportRect_[4] = {0, 0, 0, 0};
    Color4B margin_;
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
    bool regionCovered_ = false;  // the region's first draw covers it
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
