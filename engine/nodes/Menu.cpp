/*
 * Turns one touch at a time into selection and activation of menu items. A touch that begins on a
 * visible, enabled item is tracked until it ends, is cancelled or the menu exits. Meanwhile began_
 * keeps the item it started on, and selected_ is that item while the touch is over it, otherwise
 * null.
 */
#include "nodes/Menu.h"

#include "core/Director.h"
#include "nodes/MenuItem.h"

namespace gv {

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    Size win = Director::sharedDirector()->getWinSize();
    setPosition(Point(win.width / 2, win.height / 2));
    touchPriority_ = TouchDispatcher::kMenuPriority;
    touchEnabled_ = true;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (MenuItem* i : items)
        if (i) addChild(i);
    return true;
}

void Menu::registerWithTouchDispatcher() {
    Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, true);
}

void Menu::onExit() {
    if (tracking_ && selected_) selected_->unselected();
    tracking_ = false;
    began_ = selected_ = nullptr;
    Layer::onExit();
}

MenuItem* Menu::itemForTouch(Touch* t) const {
    Point p = convertTouchToNodeSpace(t);
    // Children are kept in drawing order, so walking backwards finds the topmost item first where
    // items overlap.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(p)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* t) {
    if (tracking_ || !visible_ || !enabled_) return false;
    for (Node* p = parent_; p; p = p->getParent())
        if (!p->isVisible()) return false;
    MenuItem* item = itemForTouch(t);
    if (!item) return false;
    tracking_ = true;
    began_ = selected_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* t) {
    if (!tracking_) return;
    MenuItem* over = itemForTouch(t);
    // Sliding onto a different item selects nothing; sliding back selects the first one again.
    MenuItem* now = over == began_ ? began_ : nullptr;
    if (now == selected_) return;
    if (selected_) selected_->unselected();
    selected_ = now;
    if (selected_) selected_->selected();
}

void Menu::onTouchEnded(Touch* t) {
    if (!tracking_) return;
    onTouchMoved(t);
    tracking_ = false;
    MenuItem* item = selected_;
    // State is cleared before activate, so a callback that removes the menu runs onExit with no
    // press left to undo.
    began_ = selected_ = nullptr;
    if (item) {
        item->retain();
        item->unselected();
        item->activate();
        item->release();
    }
}

void Menu::onTouchCancelled(Touch*) {
    if (!tracking_) return;
    tracking_ = false;
    if (selected_) selected_->unselected();
    began_ = selected_ = nullptr;
}

void Menu::alignItemsVertically(float padding) {
    // Starting at -padding cancels the one gap too many. Heights 40 and 60 with padding 5 give
    // 105, so y starts at 52.5 and the centres land at 32.5 and -22.5.
    float height = -padding;
    for (Node* c : children_) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2;
    for (Node* c : children_) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(Point(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* c : children_) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2;
    for (Node* c : children_) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(Point(x + w / 2, 0));
        x += w + padding;
    }
}

}  // namespace gv
