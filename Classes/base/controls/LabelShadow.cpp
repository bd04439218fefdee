/*
 * Keeps a black sprite beneath a label that shares the label's own texture, so the shadow needs no
 * text rendering of its own. Changes of text or opacity go to the label first and are then passed
 * on to the sprite, which is made once there is a texture.
 */
#include "base/controls/LabelShadow.h"

#include "nodes/Sprite.h"
#include "services/GameConfig.h"

bool LabelShadow::init(const std::string& text, const std::string& font, float size) {
    float scale = GameConfig::sharedConfig()->getScaleBasediPhone();
    // Set before refreshShadow, which places the sprite by them.
    dx_ = scale / 4;
    dy_ = -scale / 2;
    if (!LabelArea::init(text, font, size, gv::Size(), gv::TextAlignment::Center,
                         gv::VerticalTextAlignment::Top))
        return false;
    refreshShadow();
    return true;
}

void LabelShadow::setString(const std::string& text) {
    LabelArea::setString(text);
    refreshShadow();
}

void LabelShadow::refreshShadow() {
    if (!getTexture()) {
        // Without a rendering the sprite is hidden but kept for the next text.
        if (shadow_) shadow_->setVisible(false);
        return;
    }
    if (!shadow_) {
        shadow_ = gv::Sprite::createWithTexture(getTexture());
        if (!shadow_) return;
        shadow_->setColor(gv::Color3B(0, 0, 0));
        // Catches up with an opacity set before the sprite existed: 200 gives 100.
        shadow_->setOpacity(static_cast<uint8_t>(getOpacity() * kShadowOpacity / 255));
        addChild(shadow_, -1);
    } else {
        shadow_->setTexture(getTexture());
        shadow_->setVisible(true);
    }
    placeShadow();
}

void LabelShadow::setOpacity(uint8_t o) {
    LabelArea::setOpacity(o);
    if (shadow_) shadow_->setOpacity(static_cast<uint8_t>(o * kShadowOpacity / 255));
}

void LabelShadow::setFixedShadow(float dx, float dy) {
    dx_ = dx;
    dy_ = dy;
    placeShadow();
}

void LabelShadow::placeShadow() {
    if (!shadow_) return;
    gv::Size s = getContentSize();
    shadow_->setAnchorPoint(gv::Point(0.5f, 0.5f));
    shadow_->setPosition(s.width / 2 + dx_, s.height / 2 + dy_);
}
