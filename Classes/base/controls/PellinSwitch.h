#pragma once

#include <functional>
#include <string>

#include "base/controls/SpriteTouched.h"

// A two-state slide switch: a thumb on a background, flipped by a tap or dragged along the
// switch. The game uses the vertical form: off at the bottom, on at the top.
class PellinSwitch : public SpriteTouched {
  public:
    static constexpr float kSettleSeconds = 0.2f;

    static PellinSwitch* create(const std::string& background, const std::string& thumb, bool horizontal) {
        return gv::createObject<PellinSwitch>(background, thumb, horizontal);
    }
    bool init(const std::string& background, const std::string& thumb, bool horizontal);

    // Sets the state and places the thumb at once (no notification).
    void setOffState(bool off);
    bool getOffState() const { return off_; }
    // Called on every change the player makes.
    void setDelegate(std::function<void(gv::Object* sender)> fn) { delegate_ = std::move(fn); }
    template <class T>
    void setDelegate(T* target, void (T::*m)(gv::Object*)) {
        setDelegate([target, m](gv::Object* sender) { (target->*m)(sender); });
    }
    gv::Sprite* getThumb() const { return thumb_; }
    bool isHorizontal() const { return horizontal_; }
    // Centre of the thumb at rest in a state.
    gv::Point restPosition(bool off) const;
    bool isAnimating() const { return animating_; }
    // What a tap on the switch does (the state flips, the delegate hears it, the thumb settles);
    // false, and nothing done, when the switch would not take a touch now.
    bool tap();

    bool onTouchBegan(gv::Touch* t) override;
    void onTouchMoved(gv::Touch* t) override;
    void onTouchEnded(gv::Touch* t) override;
    void onTouchCancelled(gv::Touch* t) override;

  private:
    float axis(const gv::Point& p) const { return horizontal_ ? p.x : p.y; }
    void finishTouch();
    void settle();

    gv::Sprite* thumb_ = nullptr;  // a child
    bool horizontal_ = false;
    bool off_ = true;
    bool moved_ = false;
    bool animating_ = false;
    gv::Point touchStart_;
    gv::Point thumbStart_;
    double touchStartTime_ = 0;
    std::function<void(gv::Object*)> delegate_;
};
