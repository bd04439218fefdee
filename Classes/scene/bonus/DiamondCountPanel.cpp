/*
 * Puts a picture flush with the right edge of a screen's content layer and lays a diamond and a
 * count on it as one centred group.
 */
#include "scene/bonus/DiamondCountPanel.h"

#include "base/Log.h"
#include "base/controls/LayerClip.h"
#include "nodes/LabelTTF.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "scene/SceneAdSupport.h"
#include "services/GameConfig.h"

gv::Sprite* addDiamondCountPanel(SceneAdSupport& screen, const char* image, int paid, int levels) {
    float pad = static_cast<float>(GameConfig::sharedConfig()->getPadding());
    LayerClip* content = screen.getContentLayer();
    gv::Size area = content->getContentSize();
    gv::Sprite* back = gv::Sprite::create(image);
    if (!back) return nullptr;
    gv::Size bs = back->getContentSize();
    // A screen without a back button gets the panel pad below the top edge instead.
    float y = screen.getBackItem() ? screen.getBackItem()->getPositionY() : area.height - pad - bs.height / 2;
    back->setPosition(area.width - bs.width / 2, y);
    content->addChild(back);
    gv::Sprite* diamond = gv::Sprite::create("star_diamond.png");
    auto* label = gv::LabelTTF::create(gv::format("%d/%d", paid, levels), GameConfig::fontName(),
                                       static_cast<float>(GameConfig::minFontSize()));
    label->setColor(gv::Color3B(255, 255, 255));
    float dw = diamond ? diamond->getContentSize().width : 0;
    float w = dw + pad / 2 + label->getContentSize().width;
    // Left edge of the group. With a panel 200 wide, pad 20, a diamond of 40 and a label of 50, w
    // is 100 and x is 50: the diamond is centred at 70 and the label runs from 100 to 150, leaving
    // 50 on both sides.
    float x = bs.width / 2 - w / 2;
    if (diamond) {
        diamond->setPosition(x + dw / 2, bs.height / 2);
        back->addChild(diamond);
    }
    label->setAnchorPoint(gv::Point(0, 0.5f));
    label->setPosition(x + dw + pad / 2, bs.height / 2);
    back->addChild(label);
    return back;
}
