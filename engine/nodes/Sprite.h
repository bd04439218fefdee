#pragma once

#include <string>

#include "nodes/Node.h"

namespace gv {

class Texture2D;

// A picture: a texture, or a rectangle of it (in points; a rectangle larger than the texture
// stretches its edge), tinted by the node's colour and opacity, optionally flipped.
class Sprite : public Node {
  public:
    static Sprite* create() { return createObject<Sprite>(); }
    // From an image file through the texture cache; nullptr when it cannot be loaded.
    static Sprite* create(const std::string& file) { return createObject<Sprite>(file); }
    static Sprite* create(const std::string& file, const Rect& rect) {
        return createObject<Sprite>(file, rect);
    }
    static Sprite* createWithTexture(Texture2D* texture) { return createObject<Sprite>(texture); }
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect) {
        return createObject<Sprite>(texture, rect);
    }
    bool init() override;
    bool init(const std::string& file);
    bool init(const std::string& file, const Rect& rect);
    bool init(Texture2D* texture);
    bool init(Texture2D* texture, const Rect& rect);
    bool initWithFile(const std::string& file) { return init(file); }
    ~Sprite() override;

    // Sets the texture and shows all of it.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // The image file name the sprite was made from, as the caller asked for it ("shop_gray.png");
    // for a sprite of a loaded texture, the file name the texture came from; empty for a texture
    // drawn in code.
    std::string getImageName() const;
    // The piece of the texture shown, in points from the picture's top-left corner; the content size
    // becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void draw(Renderer& r) override;

  protected:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    std::string fileName_;
};

}  // namespace gv
