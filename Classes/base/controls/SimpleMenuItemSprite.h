#pragma once

#include "nodes/MenuItem.h"

// The game's standard button: one picture that darkens (and optionally shrinks) while pressed,
// plays "button.mp3" (at most once per 0.1 s) when tapped, and greys out when disabled.
class SimpleMenuItemSprite : public gv::MenuItemSprite {
  public:
    static constexpr int kPressActionTag = 0x5b77;

    static SimpleMenuItemSprite* create(gv::Node* node, Callback cb) {
        return gv::createObject<SimpleMenuItemSprite>(node, std::move(cb));
    }
    template <class T>
    static SimpleMenuItemSprite* create(gv::Node* node, T* target, void (T::*handler)(gv::Object*)) {
        return create(node, bind(target, handler));
    }
    bool init(gv::Node* node, Callback cb);

    void setScaleWhenPressed(bool on) { scaleWhenPressed_ = on; }
    bool scaleWhenPressed() const { return scaleWhenPressed_; }
    void setTintChildren(bool on) { tintChildren_ = on; }
    bool tintChildren() const { return tintChildren_; }

    void selected() override;
    void unselected() override;
    // Runs the handler, then the button sound.
    void activate() override;
    // Also tints the picture white when enabled and grey (166, 166, 166) when disabled.
    void setEnabled(bool enabled) override;

  private:
    bool scaleWhenPressed_ = false;
    bool tintChildren_ = false;
    float savedScale_ = 1;
    gv::Color3B savedColor_;
    std::vector<gv::Color3B> savedChildColors_;
};
