/*
 * Shared placing for statistics screens: a panel at the top, a list that runs up beneath its lower
 * edge, and values set in columns on either. Columns are worked out in panel coordinates by
 * columnX, and both value builders subtract an offset so that list rows line up with the panel.
 * The panel may be nullptr throughout the list and title steps, which then do without it.
 */
#include "scene/classic/StatisticsLayout.h"

#include <algorithm>

#include "base/Log.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/LayerClip.h"
#include "base/controls/ScrollList.h"
#include "nodes/LabelTTF.h"
#include "nodes/Sprite.h"
#include "scene/SceneAdSupport.h"
#include "scene/shop/SceneShop.h"
#include "services/GameConfig.h"

const gv::Color3B StatisticsLayout::kValueColour(255, 255, 255);
const gv::Color3B StatisticsLayout::kEmptyRowColour(200, 200, 200);

namespace {
float padding() {
    return static_cast<float>(GameConfig::sharedConfig()->getPadding());
}
}  // namespace

gv::Sprite* StatisticsLayout::buildPanel(SceneAdSupport* screen) {
    LayerClip* layer = screen->getContentLayer();
    gv::Size area = layer->getContentSize();
    gv::Sprite* panel = gv::Sprite::create("shop_toppanel.png");
    if (!panel) return nullptr;
    gv::Size size = panel->getContentSize();
    panel->setTag(kPanelTag);
    panel->setPosition(area.width / 2, area.height - size.height / 2);
    layer->addChild(panel, -1);
    return panel;
}

ScrollList* StatisticsLayout::buildList(SceneAdSupport* screen, gv::Sprite* panel) {
    LayerClip* layer = screen->getContentLayer();
    gv::Size area = layer->getContentSize();
    float panelHeight = panel ? panel->getContentSize().height : 0;
    // The list reaches topShadow above the panel's bottom edge, so the two overlap by that much
    // and no gap shows under the panel's shadow.
    float top = area.height - panelHeight + GameConfig::sharedConfig()->getTopShadow();
    ScrollList* list = ScrollList::create(area.width, top);
    list->setTag(kListTag);
    list->setItemImage("list_item_dark1.png", "list_item_dark2.png");
    list->setPosition(0, top);
    // Drawn below the panel, which is at -1, so rows scrolling up pass behind it.
    layer->addChild(list, -2);
    return list;
}

void StatisticsLayout::buildTitle(gv::Sprite* panel, const std::string& text) {
    if (!panel) return;
    gv::Size size = panel->getContentSize();
    auto* title = LabelShadow::create(text, GameConfig::fontNameBold(), GameConfig::fontSize());
    title->setTag(kTitleTag);
    title->setPosition(size.width / 2, size.height - 2 * padding() - title->getContentSize().height / 2);
    panel->addChild(title);
}

// A sample "0" gives the line height; the result puts the header's lower edge one padding above
// the panel's bottom.
float StatisticsLayout::headerY() {
    float lh =
        gv::LabelTTF::create("0", GameConfig::fontName(), GameConfig::minFontSize())->getContentSize().height;
    return lh / 2 + static_cast<float>(GameConfig::sharedConfig()->getPadding());
}

// Halfway between the panel's bottom edge (y = 0) and the first row's top, in panel coordinates.
// With a top shadow of 10 and a top padding of 50 the row starts at -40 and this gives -20, just
// below the panel.
float StatisticsLayout::aboveListY(const ScrollList* list) {
    // The frame's top is topShadow above the panel's bottom and its first row topPadding below it.
    return (GameConfig::sharedConfig()->getTopShadow() - list->getTopPadding()) / 2;
}

float StatisticsLayout::margin() {
    GameConfig* config = GameConfig::sharedConfig();
    return padding() * config->getDeviceScale() * 1.5f;
}

float StatisticsLayout::columnX(const ColumnPlace& place, float panelWidth, float labelWidth) {
    float m = margin();
    switch (place.kind) {
        case Column::First:
            return labelWidth / 2 + m;
        case Column::Share:
            return place.share * (panelWidth - 2 * m) + m;
        case Column::Last:
            return panelWidth - labelWidth / 2 - m;
    }
    return 0;
}

gv::Node* StatisticsLayout::addValue(gv::Node* parent, const std::string& text, const ColumnPlace& place,
                                     float panelWidth, float y, const gv::Color3B& colour, float offset) {
    auto* label = gv::LabelTTF::create(text, GameConfig::fontName(), GameConfig::minFontSize());
    label->setColor(colour);
    float width = label->getContentSize().width;
    float x = columnX(place, panelWidth, width) - offset;
    float right = parent->getContentSize().width;
    // A row can be narrower than the panel, so a last-column label that would run past its parent
    // is pulled back to end at the parent's right edge. A parent of zero width is not used as a
    // limit.
    if (place.kind == Column::Last && right > 0 && x + width / 2 > right) x = right - width / 2;
    label->setPosition(x, y);
    parent->addChild(label);
    return label;
}

void StatisticsLayout::addDiamondValue(gv::Node* parent, int amount, const ColumnPlace& place,
                                       float panelWidth, float y, const gv::Color3B& colour, float offset) {
    // The label width is passed as 0 because x marks the seam between icon and amount, not a
    // label's centre: the icon ends at x and the amount starts half a padding after it.
    float x = columnX(place, panelWidth, 0) - offset;
    if (gv::Sprite* icon = SceneShop::diamondSprite()) {
        icon->setPosition(x - icon->getContentSize().width / 2, y);
        parent->addChild(icon);
    }
    auto* label =
        gv::LabelTTF::create(gv::format("%d", amount), GameConfig::fontName(), GameConfig::minFontSize());
    label->setColor(colour);
    label->setPosition(x + padding() / 2 + label->getContentSize().width / 2, y);
    parent->addChild(label);
}

// What to pass as offset for values placed on a list's rows; values on the panel itself need none.
float StatisticsLayout::rowOffset(const ScrollList* list) {
    return list ? list->getLeftPadding() : 0;
}
