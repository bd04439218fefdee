/*
 * Lays out the tips levels as a grid of picture tiles with names beneath, and reacts to a tap on a
 * tile. One unlock test, which compares the level with the stored shop item level, decides the
 * tile's picture, its name's colour and, asked again at tap time, what the tap does. The level
 * travels from the layout loop to the tap handler as the item's tag, so the two must agree on it.
 * An open level leads to its stage 0, a locked one to a short tip over the content layer.
 */
#include "scene/tips/SceneTipsLevels.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "base/controls/DlgTip.h"
#include "base/controls/HighlightAction.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/LayerClip.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "nodes/Menu.h"
#include "records/DiamondStore.h"
#include "scene/ScreenRouter.h"
#include "scene/tips/SceneTips.h"
#include "services/AudioUtility.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "text/LocalizedString.h"
#include "tips/TipsData.h"

bool SceneTipsLevels::isUnlocked(int level) {
    // Strictly below: with an item level of 3, levels 0, 1 and 2 are open and level 3 is locked.
    return level < DiamondStore::itemLevel(0);
}

void SceneTipsLevels::buildUI() {
    buildBackItem(-1);
    buildTitle();
    buildLevels();
}

void SceneTipsLevels::buildTitle() {
    gv::Size area = getContentLayer()->getContentSize();
    auto* title = LabelShadow::create(localizedString("Holy Canon"), GameConfig::fontNameBold(),
                                      GameConfig::fontSize());
    title->setColor(COLOR_DARK_TEXT);
    title->setPosition(area.width / 2, area.height * 0.8f);
    getContentLayer()->addChild(title);
}

void SceneTipsLevels::buildLevels() {
    LayerClip* content = getContentLayer();
    gv::Size area = content->getContentSize();
    GameConfig* config = GameConfig::sharedConfig();
    // Grows by a fifth per device scale step: 1.2 at device scale 1, 1.4 at 2.
    const float scale = static_cast<float>(config->getDeviceScale()) * 0.2f + 1;
    auto* menu = gv::Menu::create();
    // With the menu at the origin, items and name labels, which have different parents, can use
    // the same coordinates.
    menu->setPosition(0, 0);
    content->addChild(menu);
    float top = area.height * 0.7f;
    float rowNames = 0;  // the tallest name of the row above
    for (int level = 0; level < TipsData::levelCount(); ++level) {
        const bool open = isUnlocked(level);
        gv::Sprite* image = gv::Sprite::create(open ? "tips_level.png" : "lock.png");
        if (!image) continue;
        auto* item = SimpleMenuItemSprite::create(image, this, &SceneTipsLevels::onSelectLevel);
        item->setTag(level);
        gv::Size size = image->getContentSize();
        const int column = level % kPerRow;
        const std::string title = localizedString(gv::format("TipsNameLevel%d", level + 1));
        const float font = static_cast<float>(GameConfig::minFontSize());
        auto* name = gv::LabelTTF::create(title, GameConfig::fontName(), font);
        // Names never run into their neighbours: one too wide for its tile wraps under it.
        const float room = size.width * scale - config->getPadding() / 2.0f;
        if (name->getContentSize().width > room)
            name = gv::LabelTTF::create(title, GameConfig::fontName(), font, gv::Size(room, 0),
                                        gv::TextAlignment::Center, gv::VerticalTextAlignment::Top);
        name->setColor(open ? COLOR_DARK_TEXT : gv::Color3B(100, 100, 100));
        if (level > 0 && column == 0) {
            // Moves down before the first tile of a new row is placed, while rowNames still holds
            // the row above. With height 100, tallest name 20, padding 10 and scale 1.2 the step
            // is (100 + 20 + 5) * 1.2 = 150.
            top -= (size.height + rowNames + config->getPadding() / 2.0f) * scale;
            rowNames = 0;
        }
        rowNames = std::max(rowNames, name->getContentSize().height);
        // Centres four columns: their offsets from the middle are -1.5, -0.5, 0.5 and 1.5 scaled
        // tile widths. The 2 is half of kPerRow and must change with it.
        const float x = area.width / 2 + (column + 0.5f - 2) * size.width * scale;
        item->setPosition(x, top - size.height / 2);
        menu->addChild(item);
        name->setPosition(x, top - size.height - name->getContentSize().height / 2);
        content->addChild(name);
        if (open && !SceneTips::hasEntered(level))
            item->runAction(HighlightAction::createWithoutScale(item, COLOR_BTN_TWINK));
        items_.push_back(item);
        names_.push_back(name);
    }
}

void SceneTipsLevels::onSelectLevel(gv::Object* sender) {
    auto* item = dynamic_cast<gv::Node*>(sender);
    if (!item) return;
    const int level = item->getTag();
    // Locked tiles are menu items too and report taps, so the lock has to be tested here as well.
    if (isUnlocked(level)) {
        AudioUtility::sharedAudio()->play(AUDIO_BUTTON);
        ScreenRouter::go(ScreenRouter::tipsStage(level, 0));
        return;
    }
    gv::Size area = getContentLayer()->getContentSize();
    DlgTip::create(getContentLayer(), localizedString("Unlock Tip"),
                   gv::Point(area.width / 2, area.height / 2), 4, COLOR_RED_TEXT);
}
