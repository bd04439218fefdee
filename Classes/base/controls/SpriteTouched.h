#pragma once

#include "core/Touch.h"
#include "nodes/Sprite.h"

// A sprite that takes touches for itself: registered with the touch dispatcher (priority -128,
// swallowing what it claims) exactly while it is on screen and enabled. Subclasses claim
// touches by overriding onTouchBegan.
class SpriteTouched : public gv::Sprite, public gv::TouchDelegate {
  public:
    // Added to the base priority -128.
    static int getDeltaPriority() { return 0; }
    static constexpr int kBasePriority = -128;

    // Registers or unregisters at once when on screen; no-op when unchanged.
    virtual void setIsTouchEnabled(bool enabled);
    virtual bool getIsTouchEnabled() const { return isTouchEnabled_; }

    void onEnter() override;
    void onExit() override;

  protected:
    void registerWithTouchDispatcher();
    void unregisterWithTouchDispatcher();

    bool isTouchEnabled_ = false;
};
