/*
 * Slides a menu's items in from alternating sides of the screen to their places. Menus with fewer
 * than two items are left as they are.
 */
#include "base/controls/MenuAction.h"

#include <vector>

#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "core/Director.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"

void MenuAction::startMenuAction(gv::Menu* menu, float delay) {
    if (!menu) return;
    std::vector<gv::MenuItem*> items;
    for (gv::Node* n : menu->getChildren())
        if (auto* item = dynamic_cast<gv::MenuItem*>(n)) items.push_back(item);
    if (items.size() < 2) return;
    float screenWidth = gv::Director::sharedDirector()->getWinSize().width;
    for (size_t i = 0; i < items.size(); ++i) {
        gv::MenuItem* item = items[i];
        // The current position becomes the goal, so the items must be at rest in their places when
        // this is called.
        gv::Point home = item->getPosition();
        gv::Rect world = item->worldBoundingBox();
        // Shift so the item's rectangle lies just off the screen, counted in screen points.
        float shift = i % 2 == 0 ? -world.getMaxX() : screenWidth - world.getMinX();
        gv::Point off =
            menu->convertToNodeSpace(item->getParent()->convertToWorldSpace(home) + gv::Point(shift, 0));
        item->stopAllActions();
        // Takes effect at once, so the items wait off the screen during the delay.
        item->setPosition(off);
        item->runAction(gv::Sequence::create(gv::DelayTime::create(delay),
                                             gv::EaseOut::create(gv::MoveTo::create(0.25f, home), 5)));
    }
}
