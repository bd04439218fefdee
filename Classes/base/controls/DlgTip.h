#pragma once

#include <string>

#include "nodes/Sprite.h"

// A notice: a panel with a text that pops up, stays for a while and removes itself (0.7 s plus
// its display time after it was made).
class DlgTip : public gv::Sprite {
  public:
    static constexpr int kPanelDepth = 1001;
    static constexpr float kDefaultSeconds = 2.5f;

    // A notice of text (wrapped, aligned by textAlignment) in colour at position on parent.
    static DlgTip* create(gv::Node* parent, const std::string& text, const gv::Point& position, float seconds,
                          const gv::Color3B& colour);
    // The same at the centre of parent, for 2.5 s, in the dark text colour.
    static DlgTip* create(gv::Node* parent, const std::string& text);
    // The same with a one-line label, squeezed to the panel's width less two paddings when wider.
    static DlgTip* createForSingleLine(gv::Node* parent, const std::string& text, const gv::Point& position,
                                       float seconds, const gv::Color3B& colour);

    bool init(gv::Node* parent, const std::string& text, const gv::Point& position, float seconds,
              const gv::Color3B& colour, bool singleLine);

  private:
    void popUp(float seconds);
};
