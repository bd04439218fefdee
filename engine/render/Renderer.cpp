#include "render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "base/FileUtils.h"
#include "base/Log.h"

namespace gv {

namespace {
// Living renderers, oldest first.
std::vector<Renderer*>& living() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

Renderer::PixelBox Renderer::PixelBox::unite(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

Renderer::PixelBox Renderer::PixelBox::intersect(const PixelBox& o) const {
    PixelBox b{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return b.empty() ? PixelBox{} : b;
}

Renderer::Renderer(Size sizeInPoints, float pixelScale)
    : size_(sizeInPoints), scale_(pixelScale > 0 ? pixelScale : 1) {
    living().push_back(this);
}

Renderer::~Renderer() {
    std::erase(living(), this);
}

Renderer* Renderer::current() {
    return living().empty() ? nullptr : living().back();
}

void Renderer::setViewport(int x, int y, int width, int height, float scale, Color4B margin) {
    viewport_ = true;
    viewportRect_[0] = x;
    viewportRect_[1] = y;
    viewportRect_[2] = width;
    viewportRect_[3] = height;
    scale_ = scale > 0 ? scale : 1;
    margin_ = margin;
    viewportChanged();
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* v, int count) {
    if (count < 3 || clipIsEmpty()) return;
    batchFor(texture);
    for (int i = 0; i + 2 < count; i += 3) {
        addVertex(v[i]);
        addVertex(v[i + 1]);
        addVertex(v[i + 2]);
    }
}

void Renderer::drawTriangleFan(Texture2D* texture, const Vertex* v, int count) {
    if (count < 3 || clipIsEmpty()) return;
    batchFor(texture);
    for (int i = 1; i + 1 < count; ++i) {
        addVertex(v[0]);
        addVertex(v[i]);
        addVertex(v[i + 1]);
    }
}

Renderer::PixelBox Renderer::clipPixels(const Rect& w, const PixelBox& area) const {
    Point tl = worldToPixel({w.getMinX(), w.getMaxY()});
    Point br = worldToPixel({w.getMaxX(), w.getMinY()});
    int x = static_cast<int>(std::lround(tl.x)), y = static_cast<int>(std::lround(tl.y));
    int cw = std::max(0, static_cast<int>(std::lround(br.x)) - x);
    int ch = std::max(0, static_cast<int>(std::lround(br.y)) - y);
    return PixelBox{x, y, x + cw, y + ch}.intersect(area);
}

void Renderer::drawQuadAsTriangles(Texture2D* texture, const Rect& r, const Rect& uv, Color4B color,
                                   bool flipX, bool flipY) {
    float u0 = uv.getMinX(), u1 = uv.getMaxX(), v0 = uv.getMinY(), v1 = uv.getMaxY();
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // uv's v runs down the picture, so the rectangle's bottom takes v1.
    Vertex q[6] = {
        {{r.getMinX(), r.getMinY()}, {u0, v1}, color}, {{r.getMaxX(), r.getMinY()}, {u1, v1}, color},
        {{r.getMaxX(), r.getMaxY()}, {u1, v0}, color}, {{r.getMinX(), r.getMinY()}, {u0, v1}, color},
        {{r.getMaxX(), r.getMaxY()}, {u1, v0}, color}, {{r.getMinX(), r.getMaxY()}, {u0, v0}, color}};
    drawTriangles(texture, q, 6);
}

void Renderer::pushClip(const Rect& worldRect) {
    flush();
    clips_.push_back(clips_.empty() ? worldRect : clips_.back().intersection(worldRect));
    applyClip();
}

void Renderer::popClip() {
    flush();
    // A pop on an empty stack just leaves clipping off.
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

bool Renderer::clipIsEmpty() const {
    return !clips_.empty() && (clips_.back().size.width <= 0 || clips_.back().size.height <= 0);
}

Rect Renderer::currentClip() const {
    return clips_.empty() ? Rect(0, 0, size_.width, size_.height) : clips_.back();
}

namespace {
// An SDL stream that appends what is written to a byte vector (a PNG encoded in memory).
SDL_RWops* memoryWriter(std::vector<uint8_t>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* ops) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
        // The stream only grows at its end: a seek may ask where that is, not move elsewhere.
        auto end = static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1)->size());
        Sint64 to = whence == RW_SEEK_SET ? offset : end + offset;
        return to == end ? end : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1);
        const auto* p = static_cast<const uint8_t*>(data);
        out->insert(out->end(), p, p + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* ops) -> int {
        SDL_FreeRW(ops);
        return 0;
    };
    return rw;
}
}  // namespace

bool Renderer::saveScreenshot(const std::string& path) {
    SDL_Surface* s = readPixels();
    if (!s) return false;
    // Encoded in memory, then written whole and checked to the end (the encoder does not see a
    // failed flush or close of a file): a full disk or a device is a failure, never a success.
    std::vector<uint8_t> png;
    SDL_RWops* out = memoryWriter(png);
    bool encoded = out && IMG_SavePNG_RW(s, out, 1) == 0 && !png.empty();
    SDL_FreeSurface(s);
    if (!encoded) {
        log("screenshot failed: %s (%s)", path.c_str(), IMG_GetError());
        return false;
    }
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        log("screenshot failed: %s is not a regular file", path.c_str());
        return false;
    }
    if (!FileUtils::writeFileAtomic(path, png)) {
        log("screenshot failed: %s cannot be written", path.c_str());
        return false;
    }
    return true;
}

}  // namespace gv
