#pragma once

#include "records/DiamondStore.h"
#include "scene/SceneAdSupport.h"

namespace gv {
class Sprite;
}

// The shop: the screen on which diamonds buy tool levels, over the diamond and item store
// (DiamondStore) whose static operations every screen reaches through this class.
class SceneShop : public SceneAdSupport, public DiamondStore {
  public:
    // A new diamond icon, shown beside every diamond amount.
    static gv::Sprite* diamondSprite();
};
