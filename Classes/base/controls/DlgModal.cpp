/*
 * Puts a question on a panel over a parent node and hands the answer to a callback. Both static
 * entry points go through show, which stores the callback and its value, attaches the dialog,
 * builds the panel and starts the opening animation. Either button ends in close, which starts the
 * removal before it reports. The callback is held as a plain pointer, so its owner must keep it
 * alive until the dialog has been answered or removed.
 */
#include "base/controls/DlgModal.h"

#include <algorithm>

#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "base/controls/LabelArea.h"
#include "base/controls/TextAlignment.h"
#include "base/controls/UIUtility.h"
#include "nodes/Menu.h"
#include "nodes/Sprite.h"
#include "services/AudioUtility.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "text/LocalizedString.h"

DlgModal* DlgModal::showModal(gv::Node* parent, const std::string& text, ModalCallback* callback, int value) {
    return show(parent, text, callback, value, true);
}

DlgModal* DlgModal::showModalSingleButton(gv::Node* parent, const std::string& text, ModalCallback* callback,
                                          int value) {
    return show(parent, text, callback, value, false);
}

DlgModal* DlgModal::show(gv::Node* parent, const std::string& text, ModalCallback* callback, int value,
                         bool twoButtons) {
    if (!parent) return nullptr;
    DlgModal* dlg = create(gv::Color4B(0, 0, 0, 128));
    if (!dlg) return nullptr;
    dlg->callback_ = callback;
    dlg->value_ = value;
    parent->addChild(dlg, kPanelDepth);
    dlg->build(parent, text, twoButtons);
    dlg->showDlg();
    return dlg;
}

void DlgModal::build(gv::Node* parent, const std::string& text, bool twoButtons) {
    gv::Sprite* panel = gv::Sprite::create("dlg_tip.png");
    if (!panel) return;
    setPanel(panel);
    // The panel's opacity has to reach its children, or the text and buttons would stay solid
    // while showDlg and hideDlg fade it.
    panel->setCascadeOpacityEnabled(true);
    // The position is in the cover's space but comes from the parent's size, so the panel sits in
    // the parent's middle only while the two share an origin.
    gv::Size ps = parent->getContentSize();
    panel->setAnchorPoint(gv::Point(0.5f, 0.5f));
    panel->setPosition(ps.width / 2, ps.height / 2);
    addChild(panel, kPanelDepth);

    float padding = static_cast<float>(GameConfig::sharedConfig()->getPadding());
    gv::Size size = panel->getContentSize();
    if (!text.empty()) {
        // The text fills the panel above the buttons' row, never behind it.
        float buttonsTop = 3 * padding;
        if (gv::Sprite* button = gv::Sprite::create("btn_rect_bg.png"))
            buttonsTop += button->getContentSize().height;
        // With padding 10, a 400 x 300 panel and a 60 high button, buttonsTop is 90, bottom 100
        // and top 270, so the box is 340 x 170 and the label's centre is at y 185. On a panel too
        // low for this the box height stops at 0 instead of going negative.
        float bottom = buttonsTop + padding, top = size.height - 3 * padding;
        gv::Size box(size.width - 6 * padding, std::max(top - bottom, 0.0f));
        auto* label = LabelArea::create(text, GameConfig::fontName(), GameConfig::minFontSize(), box,
                                        textAlignment(text), gv::VerticalTextAlignment::Center);
        label->setColor(COLOR_DARK_TEXT);
        label->setAnchorPoint(gv::Point(0.5f, 0.5f));
        label->setPosition(size.width / 2, (bottom + top) / 2);
        panel->addChild(label);
    }

    auto addButton = [&](const char* title, void (DlgModal::*handler)(gv::Object*),
                         float x) -> gv::MenuItem* {
        SimpleMenuItemSprite* item =
            UIUtility::buildMenuItemWithTitle("btn_rect_bg.png", localizedString(title), this, handler);
        if (!item) return nullptr;
        gv::Size is = item->getContentSize();
        // x is -1, 0 or 1. With a 120 wide button and padding 10, two buttons have their centres
        // 75 either side of the middle, which leaves a gap of 30.
        float cx = size.width / 2 + x * (is.width / 2 + 1.5f * padding);
        item->setPosition(cx, is.height / 2 + 3 * padding);
        gv::Menu* menu = gv::Menu::create(item);
        menu->setPosition(0, 0);
        menu->setCascadeOpacityEnabled(true);
        panel->addChild(menu);
        validMenu(menu);
        return item;
    };
    if (twoButtons) {
        ok_ = addButton("OK", &DlgModal::onOk, -1);
        cancel_ = addButton("Cancel", &DlgModal::onCancel, 1);
    } else {
        ok_ = addButton("OK", &DlgModal::onOk, 0);
    }
    // Escape answers as Cancel does, or as OK where OK is the only answer.
    setBackItem(cancel_ ? cancel_ : ok_);
}

void DlgModal::showDlg() {
    AudioUtility::sharedAudio()->play(AUDIO_DLG_OPEN);
    if (!panel_) return;
    panel_->setOpacity(0);
    panel_->setScale(0);
    panel_->runAction(gv::Spawn::create(gv::FadeIn::create(0.5f),
                                        gv::EaseElasticOut::create(gv::ScaleTo::create(0.5f, 1), 1)));
}

void DlgModal::hideDlg() {
    if (!panel_) return;
    // An opening animation still running would go on scaling and fading against the closing one.
    panel_->stopAllActions();
    panel_->runAction(gv::Spawn::create(gv::FadeOut::create(0.2f), gv::ScaleTo::create(0.2f, 0.5f)));
}

void DlgModal::onOk(gv::Object*) {
    close(kButtonOk);
}

void DlgModal::onCancel(gv::Object*) {
    close(kButtonCancel);
}

void DlgModal::close(int button) {
    // A press that comes while the cover is already going away is dropped, so the callback doesn't
    // get a second answer.
    if (isDestroying()) return;
    retain();  // the callback may remove the parent
    destroy();
    if (callback_) callback_->onModalButton(button, value_);
    release();
}
