/*
 * Draws one digit as two stacked atlas labels and cross-fades between them. init builds both
 * children and hides the highlighted one; setNormalState flips the stored look and passes a
 * duration to fadeWithAnimation, which stops running actions before starting new ones.
 * setGrayState and hideAtOnce act on the glyphs without changing the stored look.
 */
#include "scene/panels/SmartDigital.h"

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

namespace {

std::string glyphText(int digit) {
    return std::string(1, static_cast<char>('0' + digit));
}

}  // namespace

// Gives 0 when the normal image does not load, which init takes as a failure.
float SmartDigital::digitalSize() {
    gv::TextureCache& cache = gv::TextureCache::sharedTextureCache();
    gv::Texture2D* normal = cache.addImage(kNormalImage);
    cache.addImage(kHighlightImage);
    cache.addImage(kBaseImage);
    return normal ? normal->getContentSize().height : 0.0f;
}

bool SmartDigital::init(int digit, const std::string& normalImage) {
    if (digit < 1 || digit > 9) return false;
    const float s = digitalSize();
    if (s <= 0) return false;
    // The label itself shows no text; its two children draw the glyph.
    if (!gv::LabelAtlas::init("", normalImage, s, s, '1')) return false;
    setContentSize(gv::Size(s, s));
    setAnchorPoint(gv::Point(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    normal_ = gv::LabelAtlas::create(glyphText(digit), normalImage, s, s, '1');
    highlighted_ = gv::LabelAtlas::create(glyphText(digit), kHighlightImage, s, s, '1');
    if (!normal_ || !highlighted_) return false;
    for (gv::LabelAtlas* glyph : {normal_, highlighted_}) {
        glyph->setAnchorPoint(gv::Point(0.5f, 0.5f));
        glyph->setPosition(s / 2, s / 2);
        addChild(glyph);
    }
    // The opacity is zeroed besides hiding, because setNormalState reads it to time the fade: from
    // 0 the first highlight takes the full 0.3 s.
    highlighted_->setOpacity(0);
    highlighted_->setVisible(false);
    number_ = digit;
    setTag(digit);
    return true;
}

void SmartDigital::setNumber(int digit) {
    if (digit < 1 || digit > 9) return;
    number_ = digit;
    setTag(digit);
    normal_->setString(glyphText(digit));
    highlighted_->setString(glyphText(digit));
}

void SmartDigital::setNormalState(bool normal) {
    if (normal == normalState_) return;
    normalState_ = normal;
    const float a = highlighted_->getOpacity();
    // Only the remaining part of a fade is timed. Interrupted at opacity 102, the way back to
    // normal takes 102 * 0.3 / 255 = 0.12 s, the way on to highlighted 153 * 0.3 / 255 = 0.18 s.
    const float seconds = normal ? a * kStateSeconds / 255 : (255 - a) * kStateSeconds / 255;
    fadeWithAnimation(true, seconds);
}

void SmartDigital::setGrayState() {
    normal_->stopAllActions();
    normal_->setVisible(true);
    normal_->runAction(gv::Spawn::create(gv::FadeTo::create(kStateSeconds, 255),
                                         gv::TintTo::create(kStateSeconds, 200, 200, 200)));
    highlighted_->stopAllActions();
    highlighted_->runAction(gv::Sequence::create(gv::FadeTo::create(kStateSeconds, 0), gv::Hide::create()));
}

void SmartDigital::hideAtOnce() {
    for (gv::LabelAtlas* glyph : {normal_, highlighted_}) {
        // A fade still running would otherwise go on changing the opacity set here.
        glyph->stopAllActions();
        glyph->setOpacity(0);
        glyph->setVisible(false);
    }
}

void SmartDigital::fadeWithAnimation(bool show, float seconds) {
    normal_->stopAllActions();
    highlighted_->stopAllActions();
    if (!show) {
        for (gv::LabelAtlas* glyph : {normal_, highlighted_})
            glyph->runAction(gv::Sequence::create(gv::FadeTo::create(seconds, 0), gv::Hide::create()));
        return;
    }
    if (normalState_) {
        // A finished highlight only hid this glyph, so it is back at once under the fading one;
        // after a hide it fades in from 0.
        normal_->setVisible(true);
        normal_->runAction(gv::FadeTo::create(seconds, 255));
        highlighted_->runAction(gv::Sequence::create(gv::FadeTo::create(seconds, 0), gv::Hide::create()));
    } else {
        // The normal glyph stays under the highlighted one until that one is fully in.
        normal_->runAction(gv::Sequence::create(gv::DelayTime::create(seconds), gv::Hide::create()));
        highlighted_->setVisible(true);
        highlighted_->runAction(gv::FadeTo::create(seconds, 255));
    }
}
