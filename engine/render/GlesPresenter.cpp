/*
 * Copies changed rows of a picture in memory into a texture and draws that texture over the
 * viewport. The constructor builds the program, texture and vertex buffer once; each present()
 * then updates the texture and draws all of it, so rows not sent keep what earlier calls uploaded.
 * A failed setup leaves the program at zero, which turns present() into a no-op.
 */
#include "render/GlesPresenter.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>

#include "base/Log.h"

namespace gv {

namespace {
// The quad covers the viewport; the picture's first row is at its top. The surface holds
// B, G, R, A bytes (ARGB words, little-endian), uploaded as RGBA and put back in order here.
const char* const kVertex =
    "attribute vec2 a_position;\n"
    "varying vec2 v_uv;\n"
    "void main() {\n"
    "    v_uv = vec2((a_position.x + 1.0) * 0.5, (1.0 - a_position.y) * 0.5);\n"
    "    gl_Position = vec4(a_position, 0.0, 1.0);\n"
    "}\n";
const char* const kFragment =
    "precision mediump float;\n"
    "varying vec2 v_uv;\n"
    "uniform sampler2D u_picture;\n"
    "void main() {\n"
    "    gl_FragColor = texture2D(u_picture, v_uv).bgra;\n"
    "}\n";

// Returns 0 on failure, with the shader already deleted, so the caller frees only nonzero results.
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
}  // namespace

GlesPresenter::GlesPresenter(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) return;
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertex);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragment);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // The location takes effect only at linking, so it is bound first; position_ relies on it
    // being 0.
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    // The linked program keeps attached shaders alive; these deletions take effect once it is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        log("GLES program not linked");
        glDeleteProgram(program);
        return;
    }
    position_ = 0;

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The default minifying filter expects mipmaps, and without them the texture would sample as
    // black. ES 2 also requires edge clamping for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    const GLfloat quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    if (glGetError() != GL_NO_ERROR) {
        log("GLES picture texture not made");
        glDeleteProgram(program);
        return;
    }
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_picture"), 0);
    // Stored last, so ok() holds only after every step; the destructor still frees a texture or
    // buffer made before a failure.
    program_ = program;
}

GlesPresenter::~GlesPresenter() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (program_) glDeleteProgram(program_);
}

// Zeroed names make the destructor skip its deletes and ok() return false.
void GlesPresenter::abandon() {
    program_ = texture_ = buffer_ = 0;
}

// Rows must be packed without padding, since core ES 2 cannot be told a row stride.
void GlesPresenter::present(const SDL_Surface* picture, int y, int rows) {
    if (!ok() || !picture || picture->w != width_ || picture->h != height_ ||
        picture->format->BytesPerPixel != 4 || picture->pitch != width_ * 4)
        return;
    // With a height of 100, y = -10 and rows = 30 give rows 0 to 20; an empty range uploads
    // nothing but still draws.
    int first = std::clamp(y, 0, height_);
    int last = std::clamp(y + rows, first, height_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (last > first) {
        const auto* pixels =
            static_cast<const uint8_t*>(picture->pixels) + static_cast<size_t>(first) * picture->pitch;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width_, last - first, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    // The context's other users may have changed this state, so it is set before each draw and not
    // restored.
    glViewport(0, 0, width_, height_);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(program_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(static_cast<GLuint>(position_));
    glVertexAttribPointer(static_cast<GLuint>(position_), 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace gv
