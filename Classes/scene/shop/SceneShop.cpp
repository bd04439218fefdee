#include "scene/shop/SceneShop.h"

#include "nodes/Sprite.h"

gv::Sprite* SceneShop::diamondSprite() {
    return gv::Sprite::create("star_diamond.png");
}
