#pragma once

#include <functional>

#include "base/controls/LayerClip.h"

namespace gv {
class Menu;
class MenuItem;
}  // namespace gv

// A coloured cover that takes every touch that begins on the screen (priority -129, swallowed),
// so what lies beneath gets nothing. Menus placed on it are raised to -130 and keep working.
class SimpleLayerCover : public LayerColorClip {
  public:
    static constexpr int kCoverPriority = -129;
    static constexpr int kMenuOnCoverPriority = -130;

    static SimpleLayerCover* create(const gv::Color4B& c) { return gv::createObject<SimpleLayerCover>(c); }
    bool init(const gv::Color4B& c);

    using LayerColorClip::addChild;
    // Adds the child; a menu is raised above the cover's own priority (validMenu).
    void addChild(gv::Node* child, int zOrder, int tag) override;
    // On the next frame, sets menu's touch priority to -130.
    void validMenu(gv::Menu* menu);
    // fn runs when a touch that began on the cover ends.
    void setTouchCallback(std::function<void()> fn) { touchCallback_ = std::move(fn); }
    template <class T>
    void setTouchCallback(T* target, void (T::*m)()) {
        setTouchCallback([target, m] { (target->*m)(); });
    }
    // Opacity 0, then fades to the cover's full opacity in seconds.
    void show(float seconds);
    // After delay, fades to opacity 0 in seconds; the cover stays in place.
    void hide(float seconds, float delay);
    uint8_t getFullOpacity() const { return fullOpacity_; }
    // The button the back key (Escape) presses while this cover is up (retained); none by default.
    void setBackItem(gv::MenuItem* item);
    gv::MenuItem* getBackItem() const { return backItem_; }
    ~SimpleLayerCover() override;

    bool onTouchBegan(gv::Touch* t) override;
    void onTouchEnded(gv::Touch* t) override;

  protected:
    uint8_t fullOpacity_ = 255;
    std::function<void()> touchCallback_;
    gv::MenuItem* backItem_ = nullptr;  // retained
};
