/*
 * Draws a texture, or a rectangle of it, as one quad. The init overloads that take a file or a
 * texture funnel into the one with a texture and a rectangle, which retains the texture and sizes
 * the node. draw() later turns that rectangle into texture coordinates, and the destructor
 * releases the texture.
 */
#include "nodes/Sprite.h"

#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

namespace gv {

bool Sprite::init() {
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool Sprite::init(const std::string& file) {
    Texture2D* tex = TextureCache::sharedTextureCache().addImage(file);
    if (!tex || !init(tex)) return false;
    fileName_ = file;
    return true;
}

bool Sprite::init(const std::string& file, const Rect& rect) {
    Texture2D* tex = TextureCache::sharedTextureCache().addImage(file);
    if (!tex || !init(tex, rect)) return false;
    fileName_ = file;
    return true;
}

bool Sprite::init(Texture2D* texture) {
    if (!texture) return false;
    Size s = texture->getContentSize();
    return init(texture, Rect(0, 0, s.width, s.height));
}

bool Sprite::init(Texture2D* texture, const Rect& rect) {
    if (!texture) return false;
    init();
    assignRetained(texture_, texture);
    setTextureRect(rect);
    return true;
}

Sprite::~Sprite() {
    releaseAndClear(texture_);
}

void Sprite::setTexture(Texture2D* texture) {
    // A different texture makes the remembered file name stale; once it is cleared, getImageName()
    // falls back to the texture's own path.
    if (texture != texture_) fileName_.clear();
    assignRetained(texture_, texture);
    if (texture_) {
        Size s = texture_->getContentSize();
        setTextureRect(Rect(0, 0, s.width, s.height));
    } else {
        setTextureRect(Rect());
    }
}

std::string Sprite::getImageName() const {
    if (!fileName_.empty() || !texture_) return fileName_;
    const std::string& path = texture_->getPath();
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& r) {
    if (!texture_ || size_.width <= 0 || size_.height <= 0) return;
    Size ts = texture_->getContentSize();
    // Texture coordinates are fractions of the texture: the rectangle (50, 0, 100, 50) of a 200 x
    // 100 texture gives (0.25, 0, 0.5, 0.5).
    Rect uv(rect_.getMinX() / ts.width, rect_.getMinY() / ts.height, rect_.size.width / ts.width,
            rect_.size.height / ts.height);
    // The quad takes the node's size, not the rectangle's, so a content size changed afterwards
    // stretches the picture.
    r.drawQuad(texture_, Rect(0, 0, size_.width, size_.height), uv,
               Color4B(displayedColor_, displayedOpacity_), flipX_, flipY_);
}

}  // namespace gv
