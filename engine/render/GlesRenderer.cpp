/*
 * Collects textured, tinted triangles in corners_ and sends them to the current OpenGL ES 2
 * framebuffer with a single shader. A batch belongs to one texture and one clip, so a change of
 * either flushes it, and flush folds the batch into digest_ before drawing. A signature pass takes
 * the same path with signing_ set, which leaves only the digest as its result. Each pass has to
 * open with beginFrame or beginSignature, because resetPass sets the area, clip and digest seed
 * that later draws build on. The two kinds of pass share this state and cannot be nested.
 */
#include "render/GlesRenderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Log.h"
#include "render/FrameDigest.h"
#include "render/Texture2D.h"

namespace gv {

namespace {
// Positions come in pixels from the drawing area's top-left; the area is the GL viewport.
const char* const kVertex =
    "attribute vec2 a_position;\n"
    "attribute vec2 a_uv;\n"
    "attribute vec4 a_colour;\n"
    "uniform vec2 u_area;\n"
    "varying vec2 v_uv;\n"
    "varying vec4 v_colour;\n"
    "void main() {\n"
    "    v_uv = a_uv;\n"
    "    v_colour = a_colour;\n"
    "    gl_Position = vec4(a_position.x / u_area.x * 2.0 - 1.0, 1.0 - a_position.y / u_area.y * 2.0,\n"
    "                       0.0, 1.0);\n"
    "}\n";
// High precision where there is some: texture coordinates of pictures wider than a thousand
// pixels need more than medium precision holds.
const char* const kFragment =
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n"
    "#else\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec2 v_uv;\n"
    "varying vec4 v_colour;\n"
    "uniform sampler2D u_texture;\n"
    "void main() {\n"
    "    gl_FragColor = texture2D(u_texture, v_uv) * v_colour;\n"
    "}\n";

// Returns 0 on failure with the shader already deleted, so the caller has nothing to free.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint done = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &done);
    if (!done) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log("GLES shader not compiled: %s", text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link(GLuint vertex, GLuint fragment) {
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect at link time, so they are bound before it. The numbers must
    // match position_, uv_ and colour_ as the constructor sets them.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_uv");
    glBindAttribLocation(program, 2, "a_colour");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        log("GLES program not linked");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Leaves the new texture bound on the active unit, so drawing code has to bind its own afterwards.
GLuint newTexture(int width, int height, const void* rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete and sample as black. Clamping to the edge is what ES 2 demands of sizes that are
    // not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return name;
}

// As SDL's software renderer places a copy or fill at dst: the position truncated after the
// viewport's offset, the size truncated (at least one pixel).
void wholePixels(float x, float y, float w, float h, int vx, int vy, int out[4]) {
    // Converting a float outside the range of int is undefined, so values are held to 1e8 either
    // way. A position plus a size then stays near 2e8, which still fits an int.
    static constexpr float kFar = 1.0e8f;
    auto whole = [](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    // Truncation goes toward zero, so the offset changes the result for negative positions: x =
    // -0.5 with vx = 10 gives 9 - 10 = -1, where truncating x alone would give 0.
    out[0] = whole(static_cast<float>(vx) + x) - vx;
    out[1] = whole(static_cast<float>(vy) + y) - vy;
    out[2] = std::max(1, whole(w));
    out[3] = std::max(1, whole(h));
}
}  // namespace

// Sets program_ last, once all else has worked. An early return leaves it 0, which makes ok()
// false and turns the drawing and uploading methods into no-ops.
GlesRenderer::GlesRenderer(Size sizeInPoints, float pixelScale, int outputWidth, int outputHeight)
    : Renderer(sizeInPoints, pixelScale), output_{std::max(1, outputWidth), std::max(1, outputHeight)} {
    area_[0] = output_[0];
    area_[1] = output_[1];
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertex);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragment);
    GLuint program = vertex && fragment ? link(vertex, fragment) : 0;
    // A linked program keeps its attached shaders alive, so these deletions only drop our own hold
    // on them.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    if (!program) return;
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = newTexture(1, 1, white);
    if (glGetError() != GL_NO_ERROR) {
        log("GLES white texture not made");
        glDeleteProgram(program);
        return;
    }
    position_ = 0;
    uv_ = 1;
    colour_ = 2;
    areaUniform_ = glGetUniformLocation(program, "u_area");
    // glUniform1i writes to the program in use, so this comes first. Sampler 0 matches the
    // GL_TEXTURE0 unit that beginFrame makes active.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    program_ = program;
}

GlesRenderer::~GlesRenderer() {
    // Done here and not in the base destructor, since virtual calls to release still reach this
    // class only while this body runs.
    Texture2D::releaseUploadsOf(*this);
    if (abandoned_) return;
    if (white_) glDeleteTextures(1, &white_);
    if (program_) glDeleteProgram(program_);
}

// There is no way back from this. program_ keeps its value, so every path that calls GL has to
// test abandoned_ as well.
void GlesRenderer::abandon() {
    abandoned_ = true;
}

bool GlesRenderer::holdsItsObjects() const {
    return !abandoned_ && program_ && glIsProgram(program_) == GL_TRUE && glIsTexture(white_) == GL_TRUE;
}

// area_ keeps its old value until the next resetPass. Clearing drawnValid_ makes drawnDigest
// return 0, so no signature is matched against a picture of the former output.
void GlesRenderer::setOutput(Size sizeInPoints, float pixelScale, int outputWidth, int outputHeight) {
    size_ = sizeInPoints;
    scale_ = pixelScale > 0 ? pixelScale : 1;
    output_[0] = std::max(1, outputWidth);
    output_[1] = std::max(1, outputHeight);
    viewport_ = false;
    drawnValid_ = false;
}

// The GL texture name itself travels in the returned pointer, and release turns it back. GL never
// gives a texture the name 0, so nullptr is free to mean failure.
void* GlesRenderer::upload(SDL_Surface* pixels) {
    if (abandoned_ || !program_) return nullptr;
    // R, G, B, A bytes in memory; a colour key becomes transparency.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        log("texture upload failed: %s", SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> packed;
    const void* rows = rgba->pixels;
    // Core ES 2 cannot be told a row length, so padded rows are copied together first. A picture 3
    // pixels wide with a pitch of 16 gives up 12 bytes per row.
    if (rgba->pitch != rgba->w * 4) {
        packed.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&packed[static_cast<size_t>(y) * rgba->w * 4],
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        rows = packed.data();
    }
    // glTexImage2D copies the pixels before it returns, so the surface and packed may go right
    // after.
    GLuint name = newTexture(rgba->w, rgba->h, rows);
    SDL_FreeSurface(rgba);
    if (glGetError() != GL_NO_ERROR || name == 0) {
        log("texture upload failed: GL error");
        if (name) glDeleteTextures(1, &name);
        return nullptr;
    }
    return reinterpret_cast<void*>(static_cast<uintptr_t>(name));
}

void GlesRenderer::release(void* upload) {
    if (abandoned_) return;
    GLuint name = static_cast<GLuint>(reinterpret_cast<uintptr_t>(upload));
    glDeleteTextures(1, &name);
}

uint32_t GlesRenderer::glTexture(Texture2D* texture) {
    if (!texture) return white_;
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(texture->uploadFor(*this)));
}

// Shared by frames and signature passes so that both start from the same seed: the clear colour,
// viewport, scale and area. Corners not yet flushed are dropped, not drawn.
void GlesRenderer::resetPass(Color4B clear) {
    clips_.clear();
    model_ = AffineTransform::identity();
    batchTexture_ = nullptr;
    corners_.clear();
    area_[0] = viewport_ ? viewportRect_[2] : output_[0];
    area_[1] = viewport_ ? viewportRect_[3] : output_[1];
    uint64_t seed = fnvValue(kFnvBasis, clear);
    seed = fnv(seed, viewportRect_, sizeof viewportRect_);
    seed = fnvValue(seed, scale_);
    seed = fnv(seed, area_, sizeof area_);
    digest_ = seed;
    clipBox_ = PixelBox{0, 0, area_[0], area_[1]};
    clipHash_ = 0;
}

void GlesRenderer::beginFrame(Color4B clear) {
    resetPass(clear);
    drawCalls_ = 0;
    triangles_ = 0;
    if (abandoned_ || !program_) return;
    int vx = viewport_ ? viewportRect_[0] : 0, vy = viewport_ ? viewportRect_[1] : 0;
    // The context's state may have been changed between frames by other code, so all that drawing
    // depends on is set anew. glClear obeys the scissor box and the colour mask, hence both are
    // opened before clearing.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // GL counts rows from the bottom. In an output 600 high, an area 500 high starting 20 from the
    // top begins at 600 - 20 - 500 = 80.
    glViewport(vx, output_[1] - vy - area_[1], area_[0], area_[1]);
    glUseProgram(program_);
    glUniform2f(areaUniform_, static_cast<float>(area_[0]), static_cast<float>(area_[1]));
    // With no buffer bound, the attribute pointers in drawCorners are read as addresses in our own
    // memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque output stays opaque: 0.5 over 1.0 gives 0.5 +
    // 1.0 * 0.5 = 1.0, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    auto clearTo = [](Color4B c) {
        glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    if (!viewport_) {
        clearTo(clear);
    } else {
        // The margins, then the drawing area's colour blended over them as SdlRenderer fills it.
        clearTo(margin_);
        // With no clips pushed, this sets the scissor box to the drawing area, which keeps the
        // next clear off the margins.
        applyClip();
        if (clear.a == 255) {
            clearTo(clear);
        } else {
            float w = static_cast<float>(area_[0]), h = static_cast<float>(area_[1]);
            for (auto [x, y] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, 0.0f}, {w, h}, {0.0f, h}})
                addCorner(x, y, 0, 0, clear);
            // Drawn directly and not through flush, which would fold these corners into digest_. A
            // signature pass never adds them, and the clear colour is already in the seed. They do
            // count as a draw call.
            drawCorners();
            corners_.clear();
        }
    }
    // When the whole output is drawn, the scissor test is still off at this point.
    applyClip();
}

void GlesRenderer::endFrame() {
    // digest_ is complete only once the last batch is folded in, so the flush precedes the copy.
    flush();
    drawnDigest_ = digest_;
    drawnValid_ = true;
}

// Makes no GL call, but resets the clips, transform, batch and digest, so it must not come inside
// an open frame.
void GlesRenderer::beginSignature(Color4B clear) {
    resetPass(clear);
    signing_ = true;
    ++signaturePasses_;
}

uint64_t GlesRenderer::endSignature() {
    // Must run while signing_ is still set, or the last batch would be drawn to the output.
    flush();
    signing_ = false;
    clips_.clear();
    batchTexture_ = nullptr;
    return digest_;
}

// An empty batch returns before the digest is touched, so a needless flush does not alter the
// signature.
void GlesRenderer::flush() {
    if (corners_.empty()) return;
    int n = static_cast<int>(corners_.size());
    // The texture is identified by its serial, with 0 for plain colour, because the address of a
    // destroyed texture can be used again by a new one.
    uint64_t h = fnvValue(kFnvBasis, batchTexture_ ? batchTexture_->getSerial() : 0);
    h = fnvValue(h, n);
    // Hashes the raw bytes of the corners. Four floats and four bytes leave no padding in Corner;
    // a new field must not bring any, since padding bytes have no defined value and equal frames
    // could then hash differently.
    h = fnv(h, corners_.data(), corners_.size() * sizeof(Corner));
    h = fnvValue(h, clipHash_);
    digest_ = fold(digest_, h);
    if (!signing_) drawCorners();
    corners_.clear();
}

// Does not empty corners_; both callers do that. GL reads the arrays within glDrawArrays, so they
// may be cleared as soon as this returns.
void GlesRenderer::drawCorners() {
    if (abandoned_ || !program_ || clipBox_.empty()) return;
    // A texture that could not be uploaded draws as nothing.
    GLuint texture = glTexture(batchTexture_);
    if (!texture) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    const auto* base = reinterpret_cast<const uint8_t*>(corners_.data());
    GLsizei stride = sizeof(Corner);
    glEnableVertexAttribArray(static_cast<GLuint>(position_));
    glEnableVertexAttribArray(static_cast<GLuint>(uv_));
    glEnableVertexAttribArray(static_cast<GLuint>(colour_));
    glVertexAttribPointer(static_cast<GLuint>(position_), 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(Corner, x));
    glVertexAttribPointer(static_cast<GLuint>(uv_), 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(Corner, u));
    // GL_TRUE maps the bytes 0..255 to 0..1, as the shader's multiplication needs.
    glVertexAttribPointer(static_cast<GLuint>(colour_), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(Corner, rgba));
    int n = static_cast<int>(corners_.size());
    glDrawArrays(GL_TRIANGLES, 0, n);
    ++drawCalls_;
    triangles_ += n / 3;
}

void GlesRenderer::batchFor(Texture2D* texture) {
    if (texture == batchTexture_) return;
    // Comes before the assignment because flush hashes and draws with batchTexture_, which must
    // still be the old texture.
    flush();
    batchTexture_ = texture;
}

void GlesRenderer::addCorner(float x, float y, float u, float v, Color4B color) {
    corners_.push_back({x, y, u, v, {color.r, color.g, color.b, color.a}});
}

void GlesRenderer::addVertex(const Vertex& v) {
    // At whole pixels, as SDL's software renderer places the corners of its triangles.
    Point px = worldToPixel(model_.apply(v.pos));
    // Clamping the coordinates means a texture cannot be tiled by passing values above 1.
    addCorner(std::trunc(px.x), std::trunc(px.y), std::clamp(v.uv.x, 0.0f, 1.0f),
              std::clamp(v.uv.y, 0.0f, 1.0f), v.color);
}

void GlesRenderer::drawQuad(Texture2D* texture, const Rect& r, const Rect& uv, Color4B color, bool flipX,
                            bool flipY) {
    // Skipped draws never reach the digest either, so moving a fully transparent quad does not
    // make a frame look changed.
    if (color.a == 0 || clipIsEmpty()) return;
    const AffineTransform& m = model_;
    if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
        // Axis-aligned: the whole pixels and texels SdlRenderer's copy or fill covers.
        Point p0 = worldToPixel(m.apply({r.getMinX(), r.getMinY()}));
        Point p1 = worldToPixel(m.apply({r.getMaxX(), r.getMaxY()}));
        // A negative scale mirrors the picture, and a flip asked for on top cancels it: flipX with
        // m.a = -1 draws unflipped. The pixel box is built from minimum and absolute size, so the
        // mirroring has to be carried by the texture coordinates.
        bool fx = flipX != (m.a < 0), fy = flipY != (m.d < 0);
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        int vx = viewport_ ? viewportRect_[0] : 0, vy = viewport_ ? viewportRect_[1] : 0;
        int px[4];
        wholePixels(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                    std::fabs(p1.y - p0.y), vx, vy, px);
        if (texture) {
            float tw = static_cast<float>(texture->getPixelsWide()),
                  th = static_cast<float>(texture->getPixelsHigh());
            // Clamped and rounded to whole texels: a uv from 0.25 to 0.75 on 64 texels gives sx =
            // 16 and sw = 32.
            long sx = std::lround(std::clamp(uv.getMinX(), 0.0f, 1.0f) * tw);
            long sy = std::lround(std::clamp(uv.getMinY(), 0.0f, 1.0f) * th);
            long sw = std::lround(
                (std::clamp(uv.getMaxX(), 0.0f, 1.0f) - std::clamp(uv.getMinX(), 0.0f, 1.0f)) * tw);
            long sh = std::lround(
                (std::clamp(uv.getMaxY(), 0.0f, 1.0f) - std::clamp(uv.getMinY(), 0.0f, 1.0f)) * th);
            if (sw <= 0 || sh <= 0) return;
            // SDL's scaled copy takes, for output pixel i, the texel at (i + 1/2) steps of
            // floor(65536 * source / output) / 65536 texels: the span that gives the same steps.
            auto span = [](long source, int output) {
                if (source == output) return static_cast<double>(source);
                // For 10 texels over 3 pixels the step is floor(655360 / 3) = 218453, and three
                // steps span 655359 / 65536, just under 10 texels. output is at least 1 thanks to
                // wholePixels, so the division is defined.
                return static_cast<double>(output) * static_cast<double>((source << 16) / output) / 65536.0;
            };
            // SDL's steps land on whole 1/65536 texels, some just below a texel's edge: the sample
            // points go half such a step lower, so that rounding in the GPU does not carry them over.
            auto at = [](long start, double length, float size) {
                return static_cast<float>((static_cast<double>(start) + length - 0.5 / 65536) / size);
            };
            u0 = at(sx, 0, tw);
            u1 = at(sx, span(sw, px[2]), tw);
            v0 = at(sy, 0, th);
            v1 = at(sy, span(sh, px[3]), th);
        }
        if (fx) std::swap(u0, u1);
        if (fy) std::swap(v0, v1);
        float x0 = static_cast<float>(px[0]), y0 = static_cast<float>(px[1]);
        float x1 = static_cast<float>(px[0] + px[2]), y1 = static_cast<float>(px[1] + px[3]);
        // Left until after the early returns so that a quad with nothing to draw does not break
        // the batch. It must precede the corners, which would otherwise join the previous
        // texture's batch.
        batchFor(texture);
        addCorner(x0, y0, u0, v0, color);
        addCorner(x1, y0, u1, v0, color);
        addCorner(x1, y1, u1, v1, color);
        addCorner(x0, y0, u0, v0, color);
        addCorner(x1, y1, u1, v1, color);
        addCorner(x0, y1, u0, v1, color);
        return;
    }
    drawQuadAsTriangles(texture, r, uv, color, flipX, flipY);
}

// Signature passes need clipBox_ and clipHash_ too, so both are set before the early return that
// skips GL.
void GlesRenderer::applyClip() {
    PixelBox area{0, 0, area_[0], area_[1]};
    PixelBox box = area;
    clipHash_ = 0;
    if (!clips_.empty()) {
        // The pixels SdlRenderer's clip keeps.
        const Rect& w = clips_.back();
        clipHash_ = fnvValue(kFnvBasis, w);
        box = clipPixels(w, area);
    }
    clipBox_ = box;
    if (signing_ || abandoned_ || !program_) return;
    int vx = viewport_ ? viewportRect_[0] : 0, vy = viewport_ ? viewportRect_[1] : 0;
    glEnable(GL_SCISSOR_TEST);
    if (box.empty())
        glScissor(0, 0, 0, 0);
    else
        glScissor(vx + box.x0, output_[1] - (vy + box.y1), box.x1 - box.x0, box.y1 - box.y0);
}

SDL_Surface* GlesRenderer::readPixels() {
    flush();
    if (abandoned_ || !program_) return nullptr;
    int w = output_[0], h = output_[1];
    std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) {
        log("read pixels failed: GL error");
        return nullptr;
    }
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!rgba) return nullptr;
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    &bottomUp[static_cast<size_t>(h - 1 - y) * w * 4], static_cast<size_t>(w) * 4);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rgba);
    return argb;
}

}  // namespace gv
