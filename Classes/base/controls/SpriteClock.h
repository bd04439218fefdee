#pragma once

#include "nodes/Sprite.h"

// A percentage drawn as a pie of its picture: the share from 12 o'clock clockwise at full
// strength, the rest faint (30 % of its opacity).
class SpriteClock : public gv::Sprite {
  public:
    static constexpr float kFaintShare = 0.3f;

    static SpriteClock* create(const char* image) { return gv::createObject<SpriteClock>(image); }
    bool init(const char* image) { return image && Sprite::initWithFile(image); }

    virtual float getPercent() const { return percent_; }
    // 0 to 100.
    virtual void setPercent(float percent) { percent_ = percent; }
    void draw(gv::Renderer& r) override;

  private:
    float percent_ = 0;
};
