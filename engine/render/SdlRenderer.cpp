#include "render/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "base/Log.h"
#include "render/FrameDigest.h"
#include "render/SurfaceAlphaBlend.h"
#include "render/Texture2D.h"

namespace gv {

namespace {
constexpr float kFar = 1.0e8f;  // pixels; far beyond any output, well within int
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, Size sizeInPoints, float pixelScale)
    : Renderer(sizeInPoints, pixelScale), sdl_(r) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderer::~SdlRenderer() {
    Texture2D::releaseUploadsOf(*this);
    for (auto& [rgb, tile] : fillTiles_) SDL_DestroyTexture(tile);
    if (copy_) SDL_DestroyTexture(copy_);
}

void* SdlRenderer::upload(SDL_Surface* pixels) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl_, pixels);
    if (!t) {
        log("texture upload failed: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void SdlRenderer::release(void* upload) {
    SDL_DestroyTexture(static_cast<SDL_Texture*>(upload));
}

SDL_Texture* SdlRenderer::sdlTexture(Texture2D* texture) {
    return static_cast<SDL_Texture*>(texture->uploadFor(*this));
}

SDL_Texture* SdlRenderer::fillTile(Color4B color) {
    uint32_t rgb = (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
    for (auto& [key, tile] : fillTiles_)
        if (key == rgb) return tile;
    if (fillTiles_.size() >= kFillTileColors) {
        SDL_DestroyTexture(fillTiles_.front().second);
        fillTiles_.erase(fillTiles_.begin());
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kFillTile, kFillTile, 32, SDL_PIXELFORMAT_RGB888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, color.r, color.g, color.b));
    SDL_Texture* tile = SDL_CreateTextureFromSurface(sdl_, s);
    SDL_FreeSurface(s);
    if (!tile) return nullptr;
    SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND);
    fillTiles_.emplace_back(rgb, tile);
    return tile;
}

bool SdlRenderer::blendFillWithTiles(const SDL_FRect& dst, Color4B color) {
    SDL_Texture* tile = fillTile(color);
    if (!tile) return false;
    SDL_SetTextureAlphaMod(tile, color.a);
    // The same whole pixels a fill covers: the software renderer truncates the position (offset
    // by the viewport) and the size (at least one pixel) of fills and copies alike, so the pieces
    // go at whole pixels from the fill's truncated corner.
    int vx = viewport_ ? viewportRect_[0] : 0, vy = viewport_ ? viewportRect_[1] : 0;
    int x0 = static_cast<int>(static_cast<float>(vx) + dst.x) - vx;
    int y0 = static_cast<int>(static_cast<float>(vy) + dst.y) - vy;
    int w = std::max(1, static_cast<int>(dst.w)), h = std::max(1, static_cast<int>(dst.h));
    for (int y = 0; y < h; y += kFillTile) {
        for (int x = 0; x < w; x += kFillTile) {
            SDL_Rect src{0, 0, std::min(kFillTile, w - x), std::min(kFillTile, h - y)};
            SDL_FRect piece{static_cast<float>(x0 + x), static_cast<float>(y0 + y), static_cast<float>(src.w),
                            static_cast<float>(src.h)};
            SDL_RenderCopyF(sdl_, tile, &src, &piece);
        }
    }
    return true;
}

void SdlRenderer::startDraws() {
    clips_.clear();
    model_ = AffineTransform::identity();
    batchTexture_ = nullptr;
    xy_.clear();
    uv_.clear();
    colors_.clear();
    itemIndex_ = 0;
}

void SdlRenderer::resetPass(Color4B clear) {
    startDraws();
    items_.clear();
    if (viewport_) {
        area_[0] = viewportRect_[2];
        area_[1] = viewportRect_[3];
    } else if (SDL_GetRendererOutputSize(sdl_, &area_[0], &area_[1]) != 0) {
        area_[0] = area_[1] = 0;
    }
    uint64_t seed = fnvValue(kFnvBasis, clear);
    seed = fnv(seed, viewportRect_, sizeof viewportRect_);
    seed = fnvValue(seed, scale_);
    seed = fnv(seed, area_, sizeof area_);
    passSeed_ = seed;
    digest_ = seed;
    clearAlpha_ = clear.a;
    clipBox_ = areaBox();
    clipHash_ = 0;
}

SdlRenderer::PixelBox SdlRenderer::areaBox() const {
    return {0, 0, area_[0], area_[1]};
}

SdlRenderer::PixelBox SdlRenderer::boxOfPixels(float x0, float y0, float x1, float y1) const {
    // One pixel of margin: SDL truncates positions and sizes, and rasterizes triangles by pixel
    // centres.
    // Far off the area, positions are clamped before they become whole numbers.
    auto whole = [](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    PixelBox b{whole(std::floor(x0)) - 1, whole(std::floor(y0)) - 1, whole(std::ceil(x1)) + 1,
               whole(std::ceil(y1)) + 1};
    return b.intersect(areaBox());
}

SdlRenderer::PixelBox SdlRenderer::truncatedBox(float x, float y, float w, float h) const {
    // As blendFillWithTiles: the position truncated after the viewport's offset, the size
    // truncated (at least one pixel).
    int vx = viewport_ ? viewportRect_[0] : 0, vy = viewport_ ? viewportRect_[1] : 0;
    if (!(std::fabs(x) < kFar && std::fabs(y) < kFar && w < kFar && h < kFar)) return {};
    int x0 = static_cast<int>(static_cast<float>(vx) + x) - vx;
    int y0 = static_cast<int>(static_cast<float>(vy) + y) - vy;
    int pw = std::max(1, static_cast<int>(w)), ph = std::max(1, static_cast<int>(h));
    return PixelBox{x0, y0, x0 + pw, y0 + ph}.intersect(areaBox());
}

bool SdlRenderer::beginItem(uint64_t hash, PixelBox box, bool cutSafe, PixelBox cover) {
    int index = itemIndex_++;
    box = box.intersect(clipBox_);
    uint64_t before = digest_;
    digest_ = fold(digest_, hash);
    if (recording_) items_.push_back({hash, box, cutSafe, cover.intersect(clipBox_)});
    if (signing_) return false;
    if (regionPass_) {
        if (index < regionStart_ || !box.intersects(region_)) return false;
        if (!fusing_) settleCopy();
        return true;
    }
    if (index == copyAt_) {
        copyHash_ = before;
        copyItems_ = index;
        takeCopy();
    }
    return true;
}

void SdlRenderer::beginFrame(Color4B clear) {
    resetPass(clear);
    recording_ = drawsRegions();  // only partial redraws read the draws' list
    regionPass_ = false;
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (viewport_) {
        SDL_Rect vp{viewportRect_[0], viewportRect_[1], viewportRect_[2], viewportRect_[3]};
        SDL_RenderSetViewport(sdl_, nullptr);
        SDL_SetRenderDrawColor(sdl_, margin_.r, margin_.g, margin_.b, margin_.a);
        SDL_RenderClear(sdl_);
        SDL_RenderSetViewport(sdl_, &vp);
        SDL_Rect inside{0, 0, vp.w, vp.h};
        SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(sdl_, &inside);
    } else {
        SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(sdl_);
    }
    drawCalls_ = 0;
    triangles_ = 0;
}

void SdlRenderer::endFrame() {
    flush();
    recording_ = false;
    drawn_.swap(items_);
    items_.clear();
    drawnDigest_ = digest_;
    drawnValid_ = true;
    copyAt_ = -1;
}

void SdlRenderer::beginSignature(Color4B clear) {
    resetPass(clear);
    signing_ = true;
    recording_ = drawsRegions();  // only partial redraws read the draws' list
}

uint64_t SdlRenderer::endSignature() {
    flush();
    signing_ = false;
    recording_ = false;
    clips_.clear();
    batchTexture_ = nullptr;
    signedDigest_ = digest_;
    return digest_;
}

bool SdlRenderer::planRegion() {
    regionPass_ = false;
    copyAt_ = -1;
    region_ = PixelBox{};
    regionStart_ = 0;
    regionUsedCopy_ = false;
    regionCovered_ = false;
    if (!drawsRegions() || !drawnValid_) return false;
    const size_t n = items_.size(), m = drawn_.size();
    auto same = [](const Item& a, const Item& b) {
        return a.hash == b.hash && a.cutSafe == b.cutSafe && a.box.x0 == b.box.x0 && a.box.y0 == b.box.y0 &&
               a.box.x1 == b.box.x1 && a.box.y1 == b.box.y1;
    };
    size_t p = 0;
    while (p < n && p < m && same(items_[p], drawn_[p])) ++p;
    size_t s = 0;
    while (s < n - p && s < m - p && same(items_[n - 1 - s], drawn_[m - 1 - s])) ++s;
    // Every pixel outside the changed draws' boxes is covered by the same draws in the same order.
    PixelBox d;
    for (size_t i = p; i < n - s; ++i) d = d.unite(items_[i].box);
    for (size_t i = p; i < m - s; ++i) d = d.unite(drawn_[i].box);
    // Changes under an unchanged cover drawn after them change no pixel.
    for (size_t k = n - s; k < n && !d.empty(); ++k)
        if (items_[k].cover.contains(d)) d = PixelBox{};
    // The kept copy serves when it holds the picture of this frame's first draws.
    size_t start = 0;
    if (copyValid_ && static_cast<size_t>(copyItems_) <= p) {
        uint64_t h = passSeed_;
        for (int i = 0; i < copyItems_; ++i) h = fold(h, items_[i].hash);
        if (h == copyHash_) start = static_cast<size_t>(copyItems_);
    }
    // Draws that could come out differently when cut are drawn whole or not at all.
    for (bool grew = !d.empty(); grew;) {
        grew = false;
        for (size_t i = start; i < n; ++i) {
            const Item& it = items_[i];
            if (!it.cutSafe && it.box.intersects(d) && !d.contains(it.box)) {
                d = d.unite(it.box);
                grew = true;
            }
        }
    }
    // A translucent clear colour blends over the margins' colour in a whole frame: drawn whole.
    bool whole = d.contains(areaBox()) || (start == 0 && viewport_ && clearAlpha_ != 255);
    // A region of most of the area, from no copy or from a copy taken before draws that are
    // still unchanged, costs about a whole frame: drawing one keeps a copy that spares the next
    // frames those draws.
    long area = long{area_[0]} * area_[1];
    long pixels = d.empty() ? 0 : long{d.x1 - d.x0} * (d.y1 - d.y0);
    if (start < p && p > 0 && 2 * pixels > area) whole = true;
    if (whole && start < p) start = 0;
    // Draws under the last cover of the region are not seen: drawing starts there.
    size_t covered = 0;
    for (size_t k = n; k-- > start && !d.empty();) {
        if (items_[k].cover.contains(d)) {
            covered = k;
            break;
        }
    }
    if (covered > 0) {
        start = covered;
        whole = false;
    }
    regionUsedCopy_ = start > 0 && covered == 0;
    if (whole && start == 0) {
        copyAt_ = p > 0 ? static_cast<int>(p) : -1;
        return false;
    }
    region_ = d;
    regionStart_ = static_cast<int>(start);
    regionCovered_ = covered > 0;
    return true;
}

SdlRenderer::PixelBox SdlRenderer::plannedRegion() const {
    if (region_.empty()) return {};
    int vx = viewport_ ? viewportRect_[0] : 0, vy = viewport_ ? viewportRect_[1] : 0;
    return {region_.x0 + vx, region_.y0 + vy, region_.x1 + vx, region_.y1 + vy};
}

void SdlRenderer::beginRegionFrame(Color4B clear) {
    startDraws();
    recording_ = false;
    regionPass_ = true;
    clipBox_ = areaBox();
    clipHash_ = 0;
    drawCalls_ = 0;
    triangles_ = 0;
    regionPixels_ = region_.empty() ? 0 : long{region_.x1 - region_.x0} * (region_.y1 - region_.y0);
    if (region_.empty()) return;
    SDL_Rect r{region_.x0, region_.y0, region_.x1 - region_.x0, region_.y1 - region_.y0};
    SDL_RenderSetClipRect(sdl_, &r);
    if (regionCovered_) {
        // The first draw sets every pixel of the region.
    } else if (regionStart_ > 0) {
        copyPending_ = true;  // put there by the first draw, or blended over by it
    } else {
        // The same pixels a whole frame gives the area before its first draw.
        if (!viewport_) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(sdl_, &r);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderer::endRegionFrame() {
    flush();
    settleCopy();
    regionPass_ = false;
    SDL_RenderSetClipRect(sdl_, nullptr);
    clips_.clear();
    drawn_.swap(items_);
    items_.clear();
    drawnDigest_ = signedDigest_;
    drawnValid_ = true;
    region_ = PixelBox{};
}

void SdlRenderer::takeCopy() {
    flush();
    int w = area_[0], h = area_[1];
    copyValid_ = false;
    if (w <= 0 || h <= 0) return;
    if (copy_ && (copySize_[0] != w || copySize_[1] != h)) {
        SDL_DestroyTexture(copy_);
        copy_ = nullptr;
    }
    if (!copy_) {
        copy_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!copy_) return;
        copySize_[0] = w;
        copySize_[1] = h;
        SDL_SetTextureBlendMode(copy_, SDL_BLENDMODE_NONE);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(copy_, nullptr, &pixels, &pitch) != 0) return;
    // The drawing area (the viewport) as it stands.
    int rc = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch);
    SDL_UnlockTexture(copy_);
    copyValid_ = rc == 0;
}

void SdlRenderer::restoreCopy() {
    SDL_Rect r{region_.x0, region_.y0, region_.x1 - region_.x0, region_.y1 - region_.y0};
    SDL_RenderCopy(sdl_, copy_, &r, &r);
}

void SdlRenderer::settleCopy() {
    if (!copyPending_) return;
    copyPending_ = false;
    restoreCopy();
}

SDL_Surface* SdlRenderer::outputSurface() const {
    if (softwareOutput_) return softwareOutput_;
    SDL_Window* window = SDL_RenderGetWindow(sdl_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

bool SdlRenderer::blendFillOverCopy(const SDL_FRect& dst, Color4B color) {
    if (!copyPending_ || !software_ || !copy_ || !copyValid_ || color.a == 0 || color.a == 255) return false;
    PixelBox fill = truncatedBox(dst.x, dst.y, dst.w, dst.h);
    if (!fill.contains(region_) || !clipBox_.contains(region_)) return false;
    SDL_Surface* out = outputSurface();
    if (!out || !out->format || out->format->BytesPerPixel != 4 || SDL_MUSTLOCK(out)) return false;
    uint32_t format = out->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    int vx = viewport_ ? viewportRect_[0] : 0, vy = viewport_ ? viewportRect_[1] : 0;
    if (vx + region_.x1 > out->w || vy + region_.y1 > out->h) return false;
    // What SDL has queued goes out first; the copy's pixels are read where the renderer keeps them.
    SDL_RenderFlush(sdl_);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(copy_, nullptr, &pixels, &pitch) != 0) return false;
    uint32_t rgb = (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
    uint32_t amask = out->format->Amask;
    int width = region_.x1 - region_.x0;
    for (int y = region_.y0; y < region_.y1; ++y) {
        const auto* under =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + y * pitch) + region_.x0;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + (vy + y) * out->pitch) +
                    vx + region_.x0;
        SurfaceAlphaBlend::row(under, row, width, rgb, color.a, amask);
    }
    SDL_UnlockTexture(copy_);
    copyPending_ = false;
    return true;
}

void SdlRenderer::flush() {
    if (xy_.empty()) return;
    int n = static_cast<int>(xy_.size() / 2);
    uint64_t h = fnvValue(kFnvBasis, batchTexture_ ? batchTexture_->getSerial() : 0);
    h = fnvValue(h, n);
    h = fnv(h, xy_.data(), xy_.size() * sizeof(float));
    h = fnv(h, uv_.data(), uv_.size() * sizeof(float));
    h = fnv(h, colors_.data(), colors_.size() * sizeof(int));
    h = fnvValue(h, clipHash_);
    float x0 = xy_[0], x1 = xy_[0], y0 = xy_[1], y1 = xy_[1];
    for (size_t i = 2; i + 1 < xy_.size(); i += 2) {
        x0 = std::min(x0, xy_[i]);
        x1 = std::max(x1, xy_[i]);
        y0 = std::min(y0, xy_[i + 1]);
        y1 = std::max(y1, xy_[i + 1]);
    }
    // Triangles are drawn whole or not at all in a region frame.
    if (beginItem(h, boxOfPixels(x0, y0, x1, y1), false, PixelBox())) {
        // Vertex colours carry the opacity here: a texture copied plainly as a quad still blends.
        // A texture that could not be uploaded draws as nothing.
        SDL_Texture* t = batchTexture_ ? sdlTexture(batchTexture_) : nullptr;
        if (t || !batchTexture_) {
            if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometryRaw(sdl_, t, xy_.data(), 2 * sizeof(float),
                                  reinterpret_cast<const SDL_Color*>(colors_.data()), sizeof(int), uv_.data(),
                                  2 * sizeof(float), n, nullptr, 0, 0);
            ++drawCalls_;
            triangles_ += n / 3;
        }
    }
    xy_.clear();
    uv_.clear();
    colors_.clear();
}

void SdlRenderer::batchFor(Texture2D* texture) {
    if (texture == batchTexture_) return;
    flush();
    batchTexture_ = texture;
}

void SdlRenderer::addVertex(const Vertex& v) {
    Point world = model_.apply(v.pos);
    Point px = worldToPixel(world);
    xy_.push_back(px.x);
    xy_.push_back(px.y);
    uv_.push_back(std::clamp(v.uv.x, 0.0f, 1.0f));
    uv_.push_back(std::clamp(v.uv.y, 0.0f, 1.0f));
    SDL_Color c{v.color.r, v.color.g, v.color.b, v.color.a};
    int packed;
    std::memcpy(&packed, &c, sizeof packed);
    colors_.push_back(packed);
}

void SdlRenderer::drawQuad(Texture2D* texture, const Rect& r, const Rect& uv, Color4B color, bool flipX,
                           bool flipY) {
    if (color.a == 0 || clipIsEmpty()) return;
    const AffineTransform& m = model_;
    if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
        // Axis-aligned: a plain copy or fill, much faster than triangles on the software renderer.
        Point p0 = worldToPixel(m.apply({r.getMinX(), r.getMinY()}));
        Point p1 = worldToPixel(m.apply({r.getMaxX(), r.getMaxY()}));
        SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                      std::fabs(p1.y - p0.y)};
        flush();
        bool fx = flipX != (m.a < 0), fy = flipY != (m.d < 0);
        SDL_Rect src{0, 0, 0, 0};
        if (texture) {
            float tw = static_cast<float>(texture->getPixelsWide()),
                  th = static_cast<float>(texture->getPixelsHigh());
            float u0 = std::clamp(uv.getMinX(), 0.0f, 1.0f), u1 = std::clamp(uv.getMaxX(), 0.0f, 1.0f);
            float v0 = std::clamp(uv.getMinY(), 0.0f, 1.0f), v1 = std::clamp(uv.getMaxY(), 0.0f, 1.0f);
            src = SDL_Rect{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                           static_cast<int>(std::lround((u1 - u0) * tw)),
                           static_cast<int>(std::lround((v1 - v0) * th))};
            if (src.w <= 0 || src.h <= 0) return;
        }
        const float quad[] = {dst.x,        dst.y,        dst.w,        dst.h,
                              uv.getMinX(), uv.getMinY(), uv.getMaxX(), uv.getMaxY()};
        uint64_t h = fnvValue(kFnvBasis, texture ? texture->getSerial() : 0);
        h = fnv(h, quad, sizeof quad);
        h = fnvValue(h, color);
        h = fnvValue(h, fx);
        h = fnvValue(h, fy);
        h = fnvValue(h, clipHash_);
        // Fills and copies at the picture's own size cut cleanly (SDL truncates the size as here);
        // scaled or flipped copies are drawn whole or not at all in a region frame.
        bool cutSafe =
            !texture || (!fx && !fy && static_cast<int>(dst.w) == src.w && static_cast<int>(dst.h) == src.h);
        bool covers = color.a == 255 && (!texture || (texture->isOpaque() && cutSafe));
        // The fill of a fade over the kept copy: blended from the copy in one pass.
        fusing_ = !texture && regionPass_ && copyPending_ && fillsByCopy_ && color.a < 255;
        PixelBox cover = covers ? truncatedBox(dst.x, dst.y, dst.w, dst.h) : PixelBox{};
        bool drawn = beginItem(h, boxOfPixels(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h), cutSafe, cover);
        bool fuse = fusing_;
        fusing_ = false;
        if (!drawn) return;
        ++drawCalls_;
        if (fuse && blendFillOverCopy(dst, color)) return;
        settleCopy();
        if (!texture) {
            // The software renderer blends a translucent fill pixel by pixel, several times
            // slower than it blends a copy of an opaque picture at a constant opacity.
            if (software_ && fillsByCopy_ && color.a < 255 && blendFillWithTiles(dst, color)) return;
            SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(sdl_, &dst);
            return;
        }
        SDL_Texture* t = sdlTexture(texture);
        if (!t) return;
        SDL_SetTextureColorMod(t, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(t, color.a);
        SDL_SetTextureBlendMode(
            t, texture->isOpaque() && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (!fx && !fy) {
            SDL_RenderCopyF(sdl_, t, &src, &dst);
        } else {
            int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyExF(sdl_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    drawQuadAsTriangles(texture, r, uv, color, flipX, flipY);
}

void SdlRenderer::applyClip() {
    PixelBox box = areaBox();
    clipHash_ = 0;
    if (!clips_.empty()) {
        const Rect& w = clips_.back();
        clipHash_ = fnvValue(kFnvBasis, w);
        box = clipPixels(w, areaBox());
    }
    clipBox_ = box;
    if (signing_) return;
    if (regionPass_) box = box.intersect(region_);
    if (clips_.empty() && !regionPass_) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    // An empty clip: SDL takes a zero-sized rectangle as no clip at all, so one outside the area.
    SDL_Rect px =
        box.empty() ? SDL_Rect{-2, -2, 1, 1} : SDL_Rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    SDL_RenderSetClipRect(sdl_, &px);
}

SDL_Surface* SdlRenderer::readPixels() {
    flush();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Rect* saved = nullptr;
    SDL_Rect clip;
    if (SDL_RenderIsClipEnabled(sdl_)) {
        SDL_RenderGetClipRect(sdl_, &clip);
        saved = &clip;
        SDL_RenderSetClipRect(sdl_, nullptr);
    }
    if (viewport_) SDL_RenderSetViewport(sdl_, nullptr);  // the whole output, margins included
    int rc = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    if (viewport_) {
        SDL_Rect vp{viewportRect_[0], viewportRect_[1], viewportRect_[2], viewportRect_[3]};
        SDL_RenderSetViewport(sdl_, &vp);
    }
    if (saved) SDL_RenderSetClipRect(sdl_, saved);
    if (rc != 0) {
        log("read pixels failed: %s", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

}  // namespace gv
