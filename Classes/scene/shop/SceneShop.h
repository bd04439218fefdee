#pragma once

#include "scene/SceneAdSupport.h"
#include "scene/shop/SceneShopStore.h"

namespace gv {
class Sprite;
}

// The shop: the screen on which diamonds buy tool levels, over the diamond and item store
// (SceneShopStore) whose static operations every screen reaches through this class.
class SceneShop : public SceneAdSupport, public SceneShopStore {
  public:
    // A new diamond icon, shown beside every diamond amount.
    static gv::Sprite* diamondSprite();
};
