/*
 * Shows a short message on a panel that opens, waits and removes itself, with no button and no
 * answer to a caller. The create methods differ in position, timing, colour and line handling, and
 * all lead to init, which adds the tip to its parent, places the label and starts popUp. From then
 * on the actions alone run the tip's life.
 */
#include "base/controls/DlgTip.h"

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/controls/LabelArea.h"
#include "base/controls/TextAlignment.h"
#include "services/AudioUtility.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "services/PellinUtility.h"

DlgTip* DlgTip::create(gv::Node* parent, const std::string& text, const gv::Point& position, float seconds,
                       const gv::Color3B& colour) {
    return gv::createObject<DlgTip>(parent, text, position, seconds, colour, false);
}

DlgTip* DlgTip::create(gv::Node* parent, const std::string& text) {
    // The parent's size is read here, before init gets to make its own null test.
    if (!parent) return nullptr;
    gv::Size s = parent->getContentSize();
    return create(parent, text, gv::Point(s.width / 2, s.height / 2), kDefaultSeconds, COLOR_DARK_TEXT);
}

DlgTip* DlgTip::createForSingleLine(gv::Node* parent, const std::string& text, const gv::Point& position,
                                    float seconds, const gv::Color3B& colour) {
    return gv::createObject<DlgTip>(parent, text, position, seconds, colour, true);
}

bool DlgTip::init(gv::Node* parent, const std::string& text, const gv::Point& position, float seconds,
                  const gv::Color3B& colour, bool singleLine) {
    if (!parent || !Sprite::init("dlg_tip.png")) return false;
    setAnchorPoint(gv::Point(0.5f, 0.5f));
    setPosition(position);
    // The tip adds itself, so callers must not add it again; the parent's reference keeps it until
    // its last action.
    parent->addChild(this, kPanelDepth);

    float padding = static_cast<float>(GameConfig::sharedConfig()->getPadding());
    gv::Size size = getContentSize();
    gv::LabelTTF* label = nullptr;
    if (singleLine) {
        label = gv::LabelTTF::create(text, GameConfig::fontName(), GameConfig::minFontSize());
        // A single line is never wrapped; it is fitted to the panel's width less one padding at
        // each side. The other branch wraps at a narrower width, three paddings in from each side.
        PellinUtility::scaleIfNeeded(label, size.width - 2 * padding);
    } else {
        label = LabelArea::create(text, GameConfig::fontName(), GameConfig::minFontSize(),
                                  gv::Size(size.width - 6 * padding, 0), textAlignment(text),
                                  gv::VerticalTextAlignment::Top);
    }
    label->setColor(colour);
    label->setAnchorPoint(gv::Point(0.5f, 0.5f));
    label->setPosition(size.width / 2, size.height / 2);
    addChild(label);

    // Must come after the label is added, because popUp gives fades only to the children present
    // when it runs.
    popUp(seconds);
    return true;
}

void DlgTip::popUp(float seconds) {
    AudioUtility::sharedAudio()->play(AUDIO_DLG_OPEN);
    setOpacity(0);
    setScale(0);
    // The steps add up to 0.5 s, the given seconds and 0.2 s: a tip of 2 seconds is removed after
    // 2.7.
    runAction(
        gv::Sequence::create(gv::Spawn::create(gv::FadeIn::create(0.5f),
                                               gv::EaseElasticOut::create(gv::ScaleTo::create(0.5f, 1), 1)),
                             gv::DelayTime::create(seconds),
                             gv::Spawn::create(gv::FadeOut::create(0.2f), gv::ScaleTo::create(0.2f, 0.5f)),
                             gv::RemoveSelf::create()));
    // The children get their own fades with the same timing as the panel's, so text and panel
    // appear and vanish together; change both sequences alike. They need no scaling, as they
    // follow the panel's scale, and no removal, as they go with it.
    for (gv::Node* child : getChildren()) {
        child->setOpacity(0);
        child->runAction(gv::Sequence::create(gv::FadeIn::create(0.5f), gv::DelayTime::create(seconds),
                                              gv::FadeOut::create(0.2f)));
    }
}
