/*
 * Implements the entries a menu presses and activates. Picture items keep their images as children
 * and pick the one to show whenever the pressed, enabled or image state changes. A toggle holds a
 * reference to each sub-item but has just the current one as a child. Menu calls unselected before
 * activate, so a toggle clears the old sub-item's pressed state before switching to the next.
 */
#include "nodes/MenuItem.h"

#include "nodes/Sprite.h"

namespace gv {

namespace {
constexpr int kNormalTag = 0x6e01, kSelectedTag = 0x6e02, kDisabledTag = 0x6e03, kToggleTag = 0x6e04;
}

bool MenuItem::init(Callback cb) {
    setAnchorPoint(Point(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    callback_ = std::move(cb);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    retain();  // the callback may remove the item
    // Calls a copy, because the callback may replace callback_ through setCallback while it is
    // running.
    auto cb = callback_;
    cb(this);
    release();
}

Rect MenuItem::rect() const {
    // The position marks the anchor, so at (100, 50) with size 40 by 20 and anchor 0.5 the area
    // starts at (80, 40).
    return Rect(position_.x - size_.width * anchor_.x, position_.y - size_.height * anchor_.y, size_.width,
                size_.height);
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback cb) {
    MenuItem::init(std::move(cb));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* n, int tag) {
    if (slot == n) return;
    if (slot) removeChild(slot, true);
    slot = n;
    if (n) {
        n->setAnchorPoint(Point(0, 0));
        n->setPosition(0, 0);
        addChild(n, 0, tag);
    }
}

void MenuItemSprite::setNormalImage(Node* n) {
    replaceImage(normal_, n, kNormalTag);
    if (n) setContentSize(n->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* n) {
    replaceImage(selectedImg_, n, kSelectedTag);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* n) {
    replaceImage(disabled_, n, kDisabledTag);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // Falls back to the normal image when the state has no image of its own; a disabled item
    // ignores being pressed.
    Node* shown = normal_;
    if (!enabled_ && disabled_) shown = disabled_;
    if (enabled_ && selected_ && selectedImg_) shown = selectedImg_;
    for (Node* n : {normal_, selectedImg_, disabled_})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         Callback cb) {
    Sprite* n = Sprite::create(normal);
    if (!n) return false;
    Sprite* s = selected.empty() ? nullptr : Sprite::create(selected);
    Sprite* d = disabled.empty() ? nullptr : Sprite::create(disabled);
    return MenuItemSprite::init(n, s, d, std::move(cb));
}

bool MenuItemToggle::init(Callback cb, const std::vector<MenuItem*>& items) {
    MenuItem::init(std::move(cb));
    for (MenuItem* i : items)
        if (i) addSubItem(i);
    index_ = 0xffffffffu;
    setSelectedIndex(0);
    return true;
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* i : items_) i->release();
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    item->retain();
    items_.push_back(item);
    if (items_.size() == 1) {
        // No valid index matches this value, so setSelectedIndex(0) does not return early as if
        // item 0 were already shown.
        index_ = 0xffffffffu;
        setSelectedIndex(0);
    }
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (items_.empty() || index >= items_.size() || index == index_) return;
    index_ = index;
    // No cleanup, so the hidden sub-item keeps its actions and schedules; items_ still holds a
    // reference to it.
    if (Node* old = getChildByTag(kToggleTag)) removeChild(old, false);
    MenuItem* item = items_[index_];
    item->setAnchorPoint(Point(0, 0));
    item->setPosition(0, 0);
    addChild(item, 0, kToggleTag);
    setContentSize(item->getContentSize());
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // Wraps round: with three items, index 2 becomes (2 + 1) % 3 = 0. The callback then sees the
    // new index.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* i = selectedItem()) i->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* i = selectedItem()) i->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are updated too, so that one shown later already has the right state.
    for (MenuItem* i : items_) i->setEnabled(enabled);
}

}  // namespace gv
