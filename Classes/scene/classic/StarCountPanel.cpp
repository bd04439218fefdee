/*
 * Builds the star total panel shared by chapter screens and adds it to the screen's content layer,
 * with the star and the label as children of the panel.
 */
#include "scene/classic/StarCountPanel.h"

#include "base/Log.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/LayerClip.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "scene/SceneAdSupport.h"
#include "services/GameConfig.h"

gv::Sprite* addStarCountPanel(SceneAdSupport& screen, const char* image, int stars, int maximum,
                              int labelTag) {
    gv::Sprite* panel = gv::Sprite::create(image);
    gv::Sprite* star = gv::Sprite::create("star.png");
    // Checked before anything is attached, so a missing picture leaves the screen unchanged.
    if (!panel || !star) return nullptr;
    float padding = static_cast<float>(GameConfig::sharedConfig()->getPadding());
    LayerClip* layer = screen.getContentLayer();
    gv::Size area = layer->getContentSize();
    gv::Size size = panel->getContentSize();
    float y = area.height - padding - size.height / 2;
    // The back button's height wins over the corner position, so the screen has to build that
    // button first for the two to line up.
    if (gv::MenuItem* back = screen.getBackItem()) y = back->getPositionY();
    panel->setPosition(area.width - padding - size.width / 2, y);
    layer->addChild(panel, 2);
    gv::Size s = star->getContentSize();
    star->setPosition(size.width - padding - s.width / 2, size.height / 2);
    panel->addChild(star);
    auto* label = LabelShadow::create(gv::format("%d/%d", stars, maximum), GameConfig::fontName(),
                                      GameConfig::fontSize());
    label->setTag(labelTag);
    // Centres the label left of the star: with a panel 200 wide, padding 10 and a star of 30, the
    // star begins at 160 and the label sits at 80.
    label->setPosition((size.width - padding - s.width) / 2, size.height / 2);
    panel->addChild(label);
    return panel;
}
