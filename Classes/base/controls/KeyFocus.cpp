/*
 * Finds the menu buttons under a root by walking the node tree, and keeps one of them as the
 * focus. The static methods judge and press buttons without touching the focus; move and
 * pressFocused build on them. Both first refresh, so a focus that has become unreachable is
 * dropped before it is used. The focused button is retained, and its selected state serves as the
 * visible mark.
 */
#include "base/controls/KeyFocus.h"

#include <cmath>
#include <functional>

#include "base/controls/SimpleLayerCover.h"
#include "core/Director.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"

namespace {

bool shownUpTo(const gv::Node* node) {
    for (const gv::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool under(const gv::Node* node, const gv::Node* root) {
    for (const gv::Node* n = node; n; n = n->getParent())
        if (n == root) return true;
    return false;
}

gv::Point centreOf(const gv::Node* node) {
    gv::Rect box = node->worldBoundingBox();
    return gv::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

void visit(gv::Node* node, const std::function<void(gv::Node*)>& fn) {
    fn(node);
    // A copy: a visit may not change the tree, but the list is walked in drawing order.
    std::vector<gv::Node*> children = node->getChildren();
    for (gv::Node* child : children) visit(child, fn);
}

}  // namespace

KeyFocus::~KeyFocus() {
    gv::releaseAndClear(focused_);
}

SimpleLayerCover* KeyFocus::modalCover(gv::Node* root) {
    if (!root) return nullptr;
    SimpleLayerCover* top = nullptr;
    visit(root, [&top](gv::Node* n) {
        auto* cover = dynamic_cast<SimpleLayerCover*>(n);
        // Parents are visited before children and siblings in drawing order, so the last match is
        // the topmost cover.
        if (cover && cover->isRunning() && cover->isTouchEnabled() && shownUpTo(cover)) top = cover;
    });
    return top;
}

bool KeyFocus::isTappable(const gv::MenuItem* item, const gv::Node* root) {
    if (!item || !item->isRunning() || !item->isEnabled() || !shownUpTo(item) || !under(item, root))
        return false;
    auto* menu = dynamic_cast<gv::Menu*>(item->getParent());
    if (!menu || !menu->isEnabled() || !menu->isTouchEnabled()) return false;
    // An enabled menu that isn't registered with the dispatcher gets no touches, so its items
    // don't count either.
    if (!gv::Director::sharedDirector()->getTouchDispatcher()->isRegistered(menu)) return false;
    gv::Point c = centreOf(item);
    gv::Size screen = gv::Director::sharedDirector()->getWinSize();
    return c.x >= 0 && c.y >= 0 && c.x <= screen.width && c.y <= screen.height;
}

std::vector<gv::MenuItem*> KeyFocus::buttons(gv::Node* root) {
    std::vector<gv::MenuItem*> out;
    if (!root) return out;
    visit(root, [&](gv::Node* n) {
        auto* item = dynamic_cast<gv::MenuItem*>(n);
        // The sub-items of a toggle are drawn by it, not tapped.
        if (item && !dynamic_cast<gv::MenuItem*>(item->getParent()) && isTappable(item, root))
            out.push_back(item);
    });
    return out;
}

bool KeyFocus::press(gv::MenuItem* item, gv::Node* root) {
    if (!isTappable(item, root)) return false;
    item->retain();  // the handler may remove the button
    // The pressed look is taken off before the handler runs; pressFocused puts it back if the
    // button survives.
    item->unselected();
    item->activate();
    item->release();
    return true;
}

void KeyFocus::focus(gv::MenuItem* item) {
    if (item == focused_) return;
    // The old button loses its mark before assignRetained lets go of it, as that may be the last
    // reference.
    if (focused_ && focused_->isSelected()) focused_->unselected();
    gv::assignRetained(focused_, item);
    if (focused_ && !focused_->isSelected()) focused_->selected();
}

void KeyFocus::clear() {
    focus(nullptr);
}

void KeyFocus::refresh(gv::Node* root) {
    if (focused_ && !isTappable(focused_, root)) clear();
}

bool KeyFocus::move(gv::Node* root, int dx, int dy) {
    refresh(root);
    std::vector<gv::MenuItem*> all = buttons(root);
    if (all.empty()) return false;
    if (!focused_) {
        gv::MenuItem* first = all.front();
        for (gv::MenuItem* b : all) {
            gv::Point p = centreOf(b), f = centreOf(first);
            // Higher wins; heights within 1 point count as one row, where the left one wins.
            if (p.y > f.y + 1 || (std::fabs(p.y - f.y) <= 1 && p.x < f.x)) first = b;
        }
        focus(first);
        return true;
    }
    gv::Point from = centreOf(focused_);
    gv::MenuItem* best = nullptr;
    float bestScore = 0;
    for (gv::MenuItem* b : all) {
        if (b == focused_) continue;
        gv::Point v = centreOf(b) - from;
        float along = v.x * static_cast<float>(dx) + v.y * static_cast<float>(dy);
        // Leaves out buttons behind or level with the focus. With dx and dy both 0 none qualifies
        // and the focus stays.
        if (along <= 1) continue;
        float across = std::fabs(v.x * static_cast<float>(dy) - v.y * static_cast<float>(dx));
        // Sideways distance counts double, so a button straight ahead beats a nearer one off the
        // line: moving right, an offset of (100, 0) scores 100 and (40, 40) scores 40 + 2 x 40 =
        // 120.
        float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best) focus(best);
    // True even when no button lies that way; the result tells that there are buttons, not that
    // the focus moved.
    return true;
}

bool KeyFocus::pressFocused(gv::Node* root) {
    refresh(root);
    if (!focused_) return move(root, 0, 0);
    gv::MenuItem* item = focused_;
    // The handler may clear or move this focus and so drop its reference, yet item is still
    // examined after the press.
    item->retain();
    bool pressed = press(item, root);
    // A button still there after its press keeps the focus.
    if (focused_ == item && isTappable(item, root) && !item->isSelected())
        item->selected();
    else if (focused_ == item)
        clear();
    item->release();
    return pressed;
}
