#pragma once

#include "base/controls/SimpleLayerCover.h"

namespace gv {
class Sprite;
}

// A cover holding one dialog panel.
class DlgProgress : public SimpleLayerCover {
  public:
    static DlgProgress* create(const gv::Color4B& c) { return gv::createObject<DlgProgress>(c); }
    ~DlgProgress() override;

    // Shows the panel (subclasses animate it).
    virtual void showDlg() {}
    // Hides the panel (subclasses animate it).
    virtual void hideDlg() {}
    // Fades the cover out in 0.2 s and then removes it; the panel hides meanwhile.
    void destroy();
    gv::Sprite* getPanel() const { return panel_; }
    bool isDestroying() const { return destroying_; }

  protected:
    void setPanel(gv::Sprite* panel);
    gv::Sprite* panel_ = nullptr;  // retained
    bool destroying_ = false;
};
