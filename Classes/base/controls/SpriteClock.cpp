/*
 * Draws the sprite's texture as two adjoining slices that together fill the circle, the percent_
 * share solid and the remainder faint.
 */
#include "base/controls/SpriteClock.h"

#include <algorithm>

#include "base/MessageBox.h"
#include "base/controls/DrawingPrimitives.h"

namespace {
constexpr float kPi = 3.14159265358979f;
}

void SpriteClock::draw(gv::Renderer& r) {
    if (!texture_) {
        gv::assertBox("jni/../../Classes/base/controls/SpriteClock", "draw", __LINE__);
        return;
    }
    float share = std::clamp(percent_ / 100, 0.0f, 1.0f);
    gv::Point centre = getAnchorPointInPoints();
    float radius = getContentSize().width / 2;
    gv::Color3B c = getDisplayedColor();
    uint8_t opacity = getDisplayedOpacity();
    float top = kPi / 2;
    DrawingPrimitives::drawCirclePercent(r, centre, radius, top, share, texture_, gv::Color4B(c, opacity));
    // Subtracting from the angle turns clockwise, so this slice starts where the solid one ends:
    // at 25 percent that is angle 0, three o'clock, with 0.75 left to cover.
    DrawingPrimitives::drawCirclePercent(r, centre, radius, top - share * 2 * kPi, 1 - share, texture_,
                                         gv::Color4B(c, static_cast<uint8_t>(opacity * kFaintShare)));
}
