/*
 * Lays text out on a pixel canvas with SDL_ttf and turns the canvas into the sprite's texture.
 * Each setter returns early on an equal value and otherwise stores it and calls render(), which
 * rebuilds everything. Layout works in pixels, that is points times the content scale factor,
 * while node sizes stay in points.
 */
#include "nodes/LabelTTF.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <vector>

#include "core/Director.h"
#include "render/FontCache.h"
#include "render/Renderer.h"
#include "render/TextWrap.h"
#include "render/Texture2D.h"

namespace gv {

namespace {

// Width in pixels; an empty string or a failed measurement counts as 0.
int textWidth(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace

bool LabelTTF::init(const std::string& text, const std::string& font, float size, const Size& box,
                    TextAlignment h, VerticalTextAlignment v) {
    // The sprite is set up first because render() sets its texture. init returns true even when
    // the font cannot be loaded.
    Sprite::init();
    text_ = text;
    font_ = font;
    fontSize_ = size;
    box_ = box;
    hAlign_ = h;
    vAlign_ = v;
    render();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void LabelTTF::setFontName(const std::string& font) {
    if (font == font_) return;
    font_ = font;
    render();
}

void LabelTTF::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    render();
}

void LabelTTF::setDimensions(const Size& box) {
    if (box == box_) return;
    box_ = box;
    render();
}

void LabelTTF::setHorizontalAlignment(TextAlignment a) {
    if (a == hAlign_) return;
    hAlign_ = a;
    render();
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment a) {
    if (a == vAlign_) return;
    vAlign_ = a;
    render();
}

void LabelTTF::render() {
    ++renders_;
    float scale = Director::sharedDirector()->getContentScaleFactor();
    TTF_Font* f = FontCache::shared().font(font_, static_cast<int>(std::lround(fontSize_ * scale)));
    int boxW = static_cast<int>(std::lround(box_.width * scale));
    int boxH = static_cast<int>(std::lround(box_.height * scale));
    // Without a font or a renderer nothing can be drawn, but the label still takes up its box in
    // the layout.
    if (!f || !Renderer::current()) {
        setTexture(nullptr);
        setContentSize(box_);
        return;
    }
    std::vector<std::string> lines =
        wrapText(text_, boxW, [f](const std::string& s) { return textWidth(f, s); });
    int skip = TTF_FontLineSkip(f);
    int textW = 0;
    for (const auto& l : lines) textW = std::max(textW, textWidth(f, l));
    int textH = static_cast<int>(lines.size()) * skip;
    // A box side above 0 wins over the text's own size. At scale 2, a 100 by 0 box with three
    // lines of skip 30 gives a canvas of 200 by 90 pixels, or 100 by 45 points.
    int w = boxW > 0 ? boxW : textW;
    int h = boxH > 0 ? boxH : textH;
    if (text_.empty() && boxW <= 0) w = 0;
    if (w <= 0 || h <= 0) {
        setTexture(nullptr);
        setContentSize(Size(w / scale, h / scale));
        return;
    }
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return;
    // Transparent white leaves the canvas one colour throughout, so only alpha shapes the glyphs.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    int y = 0;
    // With h 100 and textH 60, y starts at 20 for Center and 40 for Bottom. Text taller than the
    // box makes y negative, and the blit clips what falls outside.
    if (vAlign_ == VerticalTextAlignment::Center) y = (h - textH) / 2;
    if (vAlign_ == VerticalTextAlignment::Bottom) y = h - textH;
    for (const auto& l : lines) {
        if (!l.empty()) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, l.c_str(), SDL_Color{255, 255, 255, 255});
            if (s) {
                int x = 0;
                if (hAlign_ == TextAlignment::Center) x = (w - s->w) / 2;
                if (hAlign_ == TextAlignment::Right) x = w - s->w;
                SDL_Rect dst{x, y, s->w, s->h};
                // Copies the glyph pixels with their alpha as they are, instead of blending them
                // into the canvas.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(s, nullptr, canvas, &dst);
                SDL_FreeSurface(s);
            }
        }
        // Empty lines draw nothing but still take up their height.
        y += skip;
    }
    Texture2D* tex = Texture2D::createWithSurface(canvas, scale);
    SDL_FreeSurface(canvas);
    setTexture(tex);
}

}  // namespace gv
