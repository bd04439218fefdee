#pragma once

#include "math/Geometry.h"

// Receives what a PagesControl reports. Points are in the page's own coordinates (origin at its
// bottom-left corner).
class IPageListener {
  public:
    virtual ~IPageListener() = default;
    // The pages came to rest after a drag that began on a page.
    virtual void onPageChanged(int page) = 0;
    // A page was tapped.
    virtual void onSelectPage(int page) = 0;
    // A finger came down on a page.
    virtual void onPressPage(int page, const gv::Point& point) = 0;
    // That finger started dragging instead.
    virtual void onUnPressPage(int page, const gv::Point& point) = 0;
};
