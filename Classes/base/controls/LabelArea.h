#pragma once

#include <string>

#include "nodes/LabelTTF.h"

// A text area: a TrueType label wrapped to a box and aligned in it (a box height of 0 takes the
// height the text needs).
class LabelArea : public gv::LabelTTF {
  public:
    static LabelArea* create(const std::string& text, const std::string& font, float size,
                             const gv::Size& box, gv::TextAlignment h, gv::VerticalTextAlignment v) {
        return gv::createObject<LabelArea>(text, font, size, box, h, v);
    }
};
