#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "math/Geometry.h"

struct SDL_Surface;

namespace gv {

class Texture2D;

// One vertex of custom drawing: position in the node's space (points), texture coordinates in
// 0..1 of the whole texture (v down from the picture's top), and a colour.
struct Vertex {
    Point pos;
    Point uv;
    Color4B color;
};

// What the nodes draw through: triangles and rectangles in world points, textured (tinted, at an
// opacity) or plain, within a stack of clip rectangles. Points map to pixels by a uniform scale
// with y flipped. A frame is drawn whole between beginFrame and endFrame; a signature pass tells
// whether it would differ from the picture on the output. Implementations: SdlRenderer (an SDL
// renderer: a window, or a surface in memory) and GlesRenderer (the current OpenGL ES 2 context).
class Renderer {
  public:
    // sizeInPoints is the drawing area; pixelScale = pixels per point. The new renderer is the
    // current one.
    Renderer(Size sizeInPoints, float pixelScale);
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer textures are uploaded to: the last one made that still lives.
    static Renderer* current();
    Size getSizeInPoints() const { return size_; }
    float getPixelScale() const { return scale_; }
    // Draws the frame into a part of the output (pixels, from the top-left) at scale pixels per
    // point, the rest of the output cleared to margin: a frame letterboxed in a larger window.
    void setViewport(int x, int y, int width, int height, float scale, Color4B margin);

    // Clears to colour and resets the clip state and counters.
    virtual void beginFrame(Color4B clear) = 0;
    // Sends what is batched to the output.
    virtual void flush() = 0;
    // Ends a whole frame: its picture is now the one on the output (see drawnDigest).
    virtual void endFrame() = 0;

    // A signature pass: until endSignature, draws change no pixel and no counter; they only feed
    // a digest of everything the frame would put on the output (textures, vertices, colours,
    // clips, the clear colour). Two frames with equal digests draw the same picture.
    virtual void beginSignature(Color4B clear) = 0;
    virtual uint64_t endSignature() = 0;
    // Digest of the picture on the output (of the last whole frame or region frame); 0 when the
    // output holds no known picture.
    virtual uint64_t drawnDigest() const = 0;

    // Partial redraws (only SdlRenderer draws them): after a signature pass, planRegion finds
    // the pixels where that frame differs from the picture on the output; false when the frame
    // must be drawn whole. Then beginRegionFrame .. endRegionFrame draw the same frame again,
    // touching only the region (see SdlRenderer).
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
    virtual bool planRegion() { return false; }
    // The planned region in output pixels (the drawing area's offset included); empty when the
    // signed frame changes no pixel.
    virtual PixelBox plannedRegion() const { return {}; }
    virtual void beginRegionFrame(Color4B clear) { beginFrame(clear); }
    virtual void endRegionFrame() { endFrame(); }
    virtual bool drawsRegions() const { return false; }
    // Off: every changed frame is drawn whole (for tests that compare the two).
    virtual void setRegionsEnabled(bool on) { (void)on; }
    // Pixels of the last region frame, and whether it began from the kept copy.
    virtual long getRegionPixels() const { return 0; }
    virtual bool regionUsedCopy() const { return false; }

    // Node-to-world transform applied to the vertices of the following draws.
    void setTransform(const AffineTransform& t) { model_ = t; }
    const AffineTransform& getTransform() const { return model_; }

    // Triangles (every three vertices); texture may be null for plain colour.
    void drawTriangles(Texture2D* texture, const Vertex* v, int count);
    // A fan around v[0].
    void drawTriangleFan(Texture2D* texture, const Vertex* v, int count);
    // A textured rectangle in node space; uv is the part of the texture (0..1, v down).
    virtual void drawQuad(Texture2D* texture, const Rect& rect, const Rect& uv, Color4B color,
                          bool flipX = false, bool flipY = false) = 0;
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
    virtual SDL_Surface* readPixels() = 0;
    // Writes the current output as a PNG, replacing only a regular file, atomically; false (and
    // logged) when it cannot be written whole.
    bool saveScreenshot(const std::string& path);

    // On the software renderer a translucent colour fill is drawn as copies of an opaque tile of
    // its colour at its opacity (see SdlRenderer); other renderers blend fills themselves.
    virtual void setFillsByCopy(bool on) { (void)on; }
    virtual bool getFillsByCopy() const { return false; }

    // Per-frame counters.
    virtual int getDrawCalls() const = 0;
    virtual int getTriangles() const = 0;

  protected:
    friend class Texture2D;
    // This renderer's copy of a texture's pixels (any format SDL reads), or nullptr (logged).
    virtual void* upload(SDL_Surface* pixels) = 0;
    // Frees what upload made.
    virtual void release(void* upload) = 0;
    // The draws that follow take texture (nullptr: plain colour); what is batched of another is
    // sent first.
    virtual void batchFor(Texture2D* texture) = 0;
    // One corner of a triangle of the batch, in node space.
    virtual void addVertex(const Vertex& v) = 0;
    // The drawing area or its scale changed (setViewport): the output holds no known picture.
    virtual void viewportChanged() = 0;
    // The active clip (clips_) has changed; what was batched under the one before is sent.
    virtual void applyClip() = 0;
    // The whole pixels of the drawing area a world clip keeps (its corners rounded to pixels);
    // empty when it keeps none.
    PixelBox clipPixels(const Rect& worldClip, const PixelBox& area) const;
    // A rectangle drawn as two triangles through the transform (one that turns or shears it).
    void drawQuadAsTriangles(Texture2D* texture, const Rect& rect, const Rect& uv, Color4B color, bool flipX,
                             bool flipY);

    Size size_;
    float scale_;
    AffineTransform model_;
    std::vector<Rect> clips_;  // world rectangles, each within the one before
    bool viewport_ = false;    // drawing into a part of the output (setViewport)
    int viewportRect_[4] = {0, 0, 0, 0};
    Color4B margin_;
};

}  // namespace gv
