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

    // A signature pass: until endSignature, draws change no pixel and no counter; they only feed
    // a digest of everything the frame would put on the output (textures, vertices, colours,
    // clips, the clear colour). Two frames with equal digests draw the same picture.
    void beginSignature(Color4B clear);
    uint64_t endSignature();
    bool isSigning() const { return signing_; }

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

  private:
    struct Clip {
        Rect world;
    };
    void applyClip();
    // A translucent fill drawn as copies of an opaque tile of its colour at its opacity; false
    // when no tile could be made.
    bool blendFillWithTiles(const SDL_FRect& dst, Color4B color);
    SDL_Texture* fillTile(Color4B color);
    void addVertex(const Vertex& v);
    void digest(const void* data, size_t bytes);
    template <class T>
    void digestValue(const T& value) {
        digest(&value, sizeof value);
    }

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
};

}  // namespace gv
