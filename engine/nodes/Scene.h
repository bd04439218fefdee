#pragma once

#include "core/KeyPress.h"
#include "nodes/Node.h"

namespace gv {

// The root of a screen: the window's size, positioned by its bottom-left corner.
class Scene : public Node {
  public:
    static Scene* create() { return createObject<Scene>(); }
    bool init() override;
    // The back key (Escape, Android back) while this scene runs.
    virtual void onBackKey() {}
    // A key of the keyboard (digits, arrows, deletion, paste, copy) while this scene runs.
    virtual void onKey(const KeyPress&) {}
    // The application is about to quit (the window was closed) while this scene runs.
    virtual void onApplicationQuit() {}
};

}  // namespace gv
