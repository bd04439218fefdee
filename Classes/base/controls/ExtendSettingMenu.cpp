/*
 * Runs a fold-out settings column whose height is the single measure of its state. A press on the
 * gear starts an ActionExtend on the menu, which calls refreshExtendBg with a new height at every
 * step, and that lays out rows, picture and cap. The height is read back from the cut picture and
 * the cap, so a reversed fold can continue from where it stands.
 */
#include "base/controls/ExtendSettingMenu.h"

#include <algorithm>

#include "actions/ActionInstant.h"
#include "base/controls/UIUtility.h"
#include "nodes/Sprite.h"
#include "render/Texture2D.h"
#include "services/AudioUtility.h"
#include "services/GameConfig.h"

bool ActionExtend::init(float duration, bool unfold, ExtendSettingMenu* menu) {
    unfold_ = unfold;
    menu_ = menu;
    return initWithDuration(duration);
}

void ActionExtend::startWithTarget(gv::Node* target) {
    ActionInterval::startWithTarget(target);
    // Taken at the start rather than in init, so the motion begins at the height the column has
    // when the action really runs.
    current_ = menu_->currentHeight();
}

void ActionExtend::update(float p) {
    if (unfold_)
        menu_->refreshExtendBg(current_ + (menu_->maximumHeight() - current_) * p);
    else
        menu_->refreshExtendBg(menu_->minimumHeight() + (current_ - menu_->minimumHeight()) * (1 - p));
}

bool ExtendSettingMenu::init() {
    if (!Menu::init({})) return false;
    gear_ = gv::Sprite::create("setting.png");
    button_ = UIUtility::buildMenuItem("button_bg.png", gear_, this, &ExtendSettingMenu::onSetting);
    if (!gear_ || !button_) return false;
    gv::Size size = button_->getContentSize();
    setContentSize(size);
    button_->setPosition(size.width / 2, size.height / 2);
    addChild(button_, 1);

    background_ = gv::Sprite::create("extend.png");
    cap_ = gv::Sprite::create("extend_top.png");
    if (!background_ || !cap_) return false;
    // Must be read before refreshExtendBg cuts the picture, since it is the upper limit for every
    // later cut.
    backgroundPictureHeight_ = background_->getContentSize().height;
    // Anchored by its bottom edge at the button's middle, so the column grows upwards from behind
    // the button.
    background_->setAnchorPoint(gv::Point(0.5f, 0));
    background_->setPosition(size.width / 2, size.height / 2);
    background_->setVisible(false);
    addChild(background_, 0);
    cap_->setAnchorPoint(gv::Point(0.5f, 0));
    background_->addChild(cap_);
    setTouchPriority(kPriority);
    refreshExtendBg(minimumHeight());
    return true;
}

float ExtendSettingMenu::itemPadding() const {
    GameConfig* config = GameConfig::sharedConfig();
    // At device scale 1 this is half the configured padding, at 1.5 a quarter, at 2 nothing.
    return (2 - config->getDeviceScale()) * config->getPadding() / 2.0f;
}

// Folded, the column shows only its cap: the picture is cut to nothing.
float ExtendSettingMenu::minimumHeight() const {
    return cap_->getContentSize().height;
}

float ExtendSettingMenu::maximumHeight() const {
    // Half the button is added because the column starts at the button's middle. Three rows of 40
    // with padding 5 and a button 60 high give 45 x 3 + 30 = 165.
    float h = (rowHeight_ + itemPadding()) * subMenus_.size() + button_->getContentSize().height / 2;
    return std::max(h, minimumHeight());
}

float ExtendSettingMenu::currentHeight() const {
    return background_->getContentSize().height + cap_->getContentSize().height;
}

void ExtendSettingMenu::addSubMenu(gv::MenuItem* item) {
    if (!item) return;
    gv::Menu* menu = gv::Menu::create(item);
    menu->setPosition(0, 0);
    item->setPosition(background_->getContentSize().width / 2, 0);
    background_->addChild(menu);
    subMenus_.push_back(menu);
    // One height serves all rows and the last item added sets it, so the items should be equally
    // high.
    rowHeight_ = item->getContentSize().height;
    refreshExtendBg(currentHeight());
}

void ExtendSettingMenu::refreshExtendBg(float height) {
    float pad = itemPadding();
    float capHeight = cap_->getContentSize().height;
    for (size_t k = 0; k < subMenus_.size(); ++k) {
        // The middle of row k, counted down from the top. At height 100, with rows of 40 and
        // padding 5, the middles are 77.5, 32.5 and -12.5; the third row's bottom is below zero,
        // so it is hidden.
        float y = height - pad / 2 - rowHeight_ / 2 - k * (rowHeight_ + pad);
        gv::Menu* menu = subMenus_[k];
        menu->setPosition(0, std::max(0.0f, y));
        // Rows not yet uncovered stay hidden (and take no touch).
        menu->setVisible(y - rowHeight_ / 2 >= -0.5f);
    }
    float cut = std::clamp(height - capHeight, 0.0f, backgroundPictureHeight_);
    float width = background_->getTexture() ? background_->getTexture()->getContentSize().width : 0;
    background_->setTextureRect(gv::Rect(0, 0, width, cut));
    cap_->setPosition(background_->getContentSize().width / 2, cut);
}

void ExtendSettingMenu::onSetting(gv::Object*) {
    AudioUtility::sharedAudio()->play(AUDIO_SETTING);
    float range = maximumHeight() - minimumHeight();
    float current = currentHeight();
    // Stopping a running fold also cancels its last step, which would otherwise hide the column
    // while it unfolds again.
    stopActionByTag(kExtendActionTag);
    gear_->stopAllActions();
    extended_ = !extended_;
    gv::Action* fold = nullptr;
    if (extended_) {
        // The share of the way still to go shortens the time, which keeps the speed even: from
        // halfway, f is 0.5 and the unfolding takes 0.15 s.
        float f = range > 0 ? (maximumHeight() - current) / range : 0;
        background_->setVisible(true);
        fold = ActionExtend::create(kFoldSeconds * f, true, this);
        // The closing call sets the exact angle, so interrupted turns don't add up to a crooked
        // gear.
        gear_->runAction(gv::Sequence::create(gv::RotateBy::create(kFoldSeconds, 180 * f),
                                              gv::CallFunc::create([this] { gear_->setRotation(180); })));
    } else {
        float f = range > 0 ? (current - minimumHeight()) / range : 0;
        fold = gv::Sequence::create(ActionExtend::create(kFoldSeconds * f, false, this),
                                    gv::CallFunc::create([this] { background_->setVisible(false); }));
        gear_->runAction(gv::Sequence::create(gv::RotateBy::create(kFoldSeconds, -180 * f),
                                              gv::CallFunc::create([this] { gear_->setRotation(0); })));
    }
    fold->setTag(kExtendActionTag);
    runAction(fold);
}
