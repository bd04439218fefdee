#pragma once

#include "scene/shop/SceneShopStore.h"

// The shop. Its diamond and item store is the static half in SceneShopStore; the screen half
// (built on the screen base) joins this class when the shop screen is built.
class SceneShop : public SceneShopStore {};
