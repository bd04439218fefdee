/*
 * Assembles buttons from a picture and an optional node on top; the titled variant makes a label
 * and hands it to buildMenuItem.
 */
#include "base/controls/UIUtility.h"

#include "nodes/LabelTTF.h"
#include "nodes/Sprite.h"
#include "services/GameConfig.h"

SimpleMenuItemSprite* UIUtility::buildMenuItem(const std::string& picture, gv::Node* node,
                                               gv::MenuItem::Callback cb) {
    gv::Sprite* bg = gv::Sprite::create(picture);
    // Without the picture there is no button: the caller gets null and node stays unattached.
    if (!bg) return nullptr;
    if (node) {
        gv::Size s = bg->getContentSize();
        // The middle anchor makes the position below refer to the node's centre: on a 100 by 40
        // picture it lands at (50, 20).
        node->setAnchorPoint(gv::Point(0.5f, 0.5f));
        node->setPosition(s.width / 2, s.height / 2);
        bg->addChild(node);
    }
    return SimpleMenuItemSprite::create(bg, std::move(cb));
}

SimpleMenuItemSprite* UIUtility::buildMenuItemWithTitle(const std::string& picture, const std::string& title,
                                                        gv::MenuItem::Callback cb) {
    auto* label = gv::LabelTTF::create(title, GameConfig::fontName(), GameConfig::minFontSize());
    label->setColor(gv::Color3B(64, 38, 12));
    return buildMenuItem(picture, label, std::move(cb));
}
