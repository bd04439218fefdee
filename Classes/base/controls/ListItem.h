#pragma once

#include "nodes/Layer.h"

// One row of a ScrollList, as wide as the visible area and one row high; callers fill it.
class ListItem : public gv::Layer {
  public:
    static ListItem* create(float width, float height) { return gv::createObject<ListItem>(width, height); }
    bool init(float width, float height) {
        if (!Layer::init()) return false;
        setContentSize(gv::Size(width, height));
        return true;
    }
};

// Receives the row the player chose.
class ScrollListListener {
  public:
    virtual ~ScrollListListener() = default;
    virtual void onSelectItem(int index) = 0;
};
