#pragma once

#include <string>

#include "nodes/Sprite.h"

// The body of one page of a PagesControl, with an enabled flag (off when made).
class PageItem : public gv::Sprite {
  public:
    static PageItem* create(const std::string& file) { return gv::createObject<PageItem>(file); }
    static PageItem* createWithTexture(gv::Texture2D* texture) { return gv::createObject<PageItem>(texture); }

    bool isEnabled() const { return enabled_; }
    void setIsEnabled(bool enabled) { enabled_ = enabled; }

  private:
    bool enabled_ = false;
};
