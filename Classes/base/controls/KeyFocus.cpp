/*
 * Lets arrow keys and Enter work the menu buttons of a screen. move and pressFocused first drop a
 * focus that can no longer be tapped, and move then collects the buttons under the given root
 * afresh, so no list goes stale between calls. The one lasting state is the focused button,
 * retained so that it can still be checked after its screen has let it go. The other methods don't
 * consult modalCover: the root passed in decides how far the focus reaches.
 */
#include "base/controls/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/controls/SimpleLayerCover.h"
#include "core/Director.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "services/GameColors.h"

namespace {

constexpr int kFocusRingTag = 0x6f0c;

// The focus's own mark: an accent frame around the button, so a focused button (pressed tint and
// all) never looks like a locked one.
void showRing(gv::MenuItem* item) {
    gv::Size s = item->getContentSize();
    if (s.width <= 0 || s.height <= 0 || item->getChildByTag(kFocusRingTag)) return;
    // The thickness is 5% of the shorter side but at least 2: a 200 x 80 button gets bars 4 thick.
    float w = std::max(2.0f, std::min(s.width, s.height) * 0.05f);
    auto* ring = gv::Node::create();
    ring->setTag(kFocusRingTag);
    const gv::Color4B accent(COLOR_RED_TEXT.r, COLOR_RED_TEXT.g, COLOR_RED_TEXT.b, 255);
    // The bars lie wholly outside the button. The bottom and top ones run w past each side and so
    // fill the corners.
    const gv::Rect bars[] = {{-w, -w, s.width + 2 * w, w},
                             {-w, s.height, s.width + 2 * w, w},
                             {-w, 0, w, s.height},
                             {s.width, 0, w, s.height}};
    for (const gv::Rect& b : bars) {
        auto* bar = gv::LayerColor::create(accent, b.size.width, b.size.height);
        bar->setPosition(b.origin);
        ring->addChild(bar);
    }
    item->addChild(ring, 100);
}

void hideRing(gv::MenuItem* item) {
    if (item) item->removeChildByTag(kFocusRingTag);
}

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

// A node comes before its children, and siblings come in list order. modalCover relies on this
// when it lets the last match win.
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
        if (cover && cover->isRunning() && cover->isTouchEnabled() && shownUpTo(cover)) top = cover;
    });
    return top;
}

bool KeyFocus::isTappable(const gv::MenuItem* item, const gv::Node* root) {
    if (!item || !item->isRunning() || !item->isEnabled() || !shownUpTo(item) || !under(item, root))
        return false;
    auto* menu = dynamic_cast<gv::Menu*>(item->getParent());
    if (!menu || !menu->isEnabled() || !menu->isTouchEnabled()) return false;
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
    item->unselected();
    item->activate();
    item->release();
    return true;
}

// The old button loses its tint and ring before assignRetained gives up the reference to it, which
// may be the last one.
void KeyFocus::focus(gv::MenuItem* item) {
    if (item == focused_) return;
    if (focused_ && focused_->isSelected()) focused_->unselected();
    hideRing(focused_);
    gv::assignRetained(focused_, item);
    if (focused_ && !focused_->isSelected()) focused_->selected();
    if (focused_) showRing(focused_);
}

void KeyFocus::clear() {
    focus(nullptr);
}

void KeyFocus::refresh(gv::Node* root) {
    // With a null root no button counts as under it, so the focus is dropped.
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
            // Heights within 1 of each other count as one row, in which the left button wins: of
            // (50, 300.5) and (200, 301) the first is chosen although it is slightly lower.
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
        // Buttons behind the focused one, or level with it in the pressed direction, are no
        // candidates.
        if (along <= 1) continue;
        float across = std::fabs(v.x * static_cast<float>(dy) - v.y * static_cast<float>(dx));
        // Sideways distance counts double, so a button straight ahead beats a nearer one off the
        // line. Going right, one 100 ahead scores 100, while one 50 ahead and 40 to the side
        // scores 130. On a tie the one drawn earlier stays.
        float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    // With nothing further that way the focus stays put, and the call still returns true.
    if (best) focus(best);
    return true;
}

bool KeyFocus::pressFocused(gv::Node* root) {
    refresh(root);
    // The zero direction doesn't matter, since move reads it only when a button already has the
    // focus. This call gives the focus without pressing; the next one presses.
    if (!focused_) return move(root, 0, 0);
    gv::MenuItem* item = focused_;
    // The handler may move or clear the focus and so release the button, which the checks after
    // the press still read.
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
