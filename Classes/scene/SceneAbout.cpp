/*
 * Builds the about screen from the top down, then the diamond row from the bottom up. The order in
 * buildUI matters: buildTitle measures the back button, so that must exist first, and it leaves
 * titleBottom_ for buildBoard to start from. buildBoard reserves the height that buildDiamonds
 * fills afterwards. Taps on the board reach onBoard, which shows the next tip through the base
 * class's banner.
 */
#include "scene/SceneAbout.h"

#include <algorithm>

#include "base/Log.h"
#include "base/controls/LabelArea.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/LayerClip.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "nodes/Menu.h"
#include "nodes/Sprite.h"
#include "scene/shop/SceneShop.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "text/LocalizedString.h"

void SceneAbout::buildUI() {
    buildBackItem(-1);
    buildTitle();
    buildBoard();
    buildDiamonds();
}

void SceneAbout::buildTitle() {
    LayerClip* layer = getContentLayer();
    gv::Size area = layer->getContentSize();
    GameConfig* config = GameConfig::sharedConfig();
    float padding = static_cast<float>(config->getPadding());
    // The title stands below the band the tips' banner slides into and the back button holds.
    float band = padding;
    // This sprite is only measured, never added to the layer; the banner itself is made when a tip
    // is shown.
    if (gv::Sprite* banner = gv::Sprite::create("achievement_tip.png"))
        band = std::max(band, banner->getContentSize().height + padding);
    // The distance from the layer's top to the button's lower edge, plus padding: in a layer 1000
    // high, a button 60 high centred at 950 ends 80 below the top, so with padding 10 the band is
    // at least 90.
    if (gv::Node* back = getBackItem())
        band = std::max(band,
                        area.height - (back->getPositionY() - back->getContentSize().height / 2) + padding);
    // Set before the picture is loaded, so that the board still has an upper limit when there is
    // no title.
    titleBottom_ = area.height - band;
    gv::Sprite* title = gv::Sprite::create(config->textLocalized("main_title"));
    if (!title) return;
    gv::Size size = title->getContentSize();
    // Only shrinks: a title narrower than the layer less its padding keeps its own size.
    float scale = std::min(1.0f, (area.width - 2.0f * padding) / size.width);
    title->setScale(scale);
    title->setPosition(area.width / 2, area.height - band - size.height * scale / 2);
    layer->addChild(title);
    titleBottom_ = title->getPositionY() - size.height * scale / 2;
}

void SceneAbout::buildBoard() {
    LayerClip* layer = getContentLayer();
    gv::Size area = layer->getContentSize();
    GameConfig* config = GameConfig::sharedConfig();
    float padding = static_cast<float>(config->getPadding());

    auto* welcome = LabelArea::create(localizedString("HelpTipTitle"), GameConfig::fontName(),
                                      GameConfig::minFontSize(), gv::Size(area.width - 4 * padding, 0),
                                      gv::TextAlignment::Center, gv::VerticalTextAlignment::Top);
    welcome->setColor(COLOR_DARK_TEXT);
    welcome->setTag(kWelcomeTag);
    float textHeight = welcome->getContentSize().height;

    gv::Sprite* board = gv::Sprite::create("grid.png");
    if (!board) {
        welcome->setPosition(area.width / 2, area.height / 2);
        layer->addChild(welcome);
        return;
    }
    // The board fills the width, or the height left between the title and the text and diamond
    // row beneath it.
    gv::Size size = board->getContentSize();
    // Must agree with buildDiamonds, which starts its row two paddings above the bottom; the third
    // padding is the gap above it.
    float diamondRow = GameConfig::fontSize() + 3 * padding;
    // With the title ending at 800, padding 10, text 60 high and font size 30, room is 800 - 10 -
    // 80 - 60 = 650.
    float room = titleBottom_ - padding - (textHeight + 2 * padding) - diamondRow;
    float scale = std::min((area.width - 2 * padding) / size.width, room / size.height);
    // On a very low layer room can be zero or negative, which would hide or flip the board; the
    // floor keeps it visible.
    scale = std::max(scale, 0.1f);
    auto* item = SimpleMenuItemSprite::create(board, this, &SceneAbout::onBoard);
    item->setScale(scale);
    item->setScaleWhenPressed(true);
    item->setTag(kBoardTag);
    float boardHeight = size.height * scale;
    float boardTop = titleBottom_ - padding;
    item->setPosition(area.width / 2, boardTop - boardHeight / 2);
    auto* menu = gv::Menu::create(item);
    menu->setPosition(0, 0);
    layer->addChild(menu);

    welcome->setPosition(area.width / 2, boardTop - boardHeight - 2 * padding - textHeight / 2);
    layer->addChild(welcome);
}

void SceneAbout::buildDiamonds() {
    LayerClip* layer = getContentLayer();
    GameConfig* config = GameConfig::sharedConfig();
    float padding = static_cast<float>(config->getPadding());
    gv::Sprite* diamond = SceneShop::diamondSprite();
    auto* count = LabelShadow::create(gv::format("%d", SceneShop::diamondCount()), GameConfig::fontNameBold(),
                                      GameConfig::fontSize());
    count->setTag(kDiamondTag);
    count->setColor(COLOR_DARK_TEXT);
    float y = 2 * padding + count->getContentSize().height / 2;
    float labelWidth = count->getContentSize().width;
    float iconWidth = diamond ? diamond->getContentSize().width : 0;
    // Centres icon, half a padding of gap and number as one group: in a layer 400 wide with a
    // number of 60, an icon of 30 and padding 10, the group starts at 152.5.
    float left = (layer->getContentSize().width - labelWidth - iconWidth - padding / 2) / 2;
    if (diamond) {
        diamond->setPosition(left + iconWidth / 2, y);
        layer->addChild(diamond);
    }
    count->setPosition(left + iconWidth + padding / 2 + labelWidth / 2, y);
    layer->addChild(count);
}

// tipsShown_ keeps counting while the remainder picks the key, so with four keys the fifth tap
// shows the first tip again.
void SceneAbout::onBoard(gv::Object*) {
    const int count = static_cast<int>(std::size(kTipKeys));
    showInfo(localizedString(kTipKeys[tipsShown_ % count]));
    ++tipsShown_;
}
