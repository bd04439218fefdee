/*
 * Lays out the shop screen and runs its purchases and free-diamond credits. buildUI stacks the top
 * panel, the bottom panel and the list that fills the space between them, then starts a repeating
 * poll on the top panel. A tap on a row's upgrade button goes through onBuy to the store, after
 * which the balance and the rows are rebuilt from the store's figures. Selecting a row refills the
 * detail panel, and points taken from the host are credited before a dialog reports them. The
 * panels, labels and row parts are kept as plain pointers to nodes in the scene, so code that
 * removes children also has to reset them.
 */
#include "scene/shop/SceneShop.h"

#include <algorithm>
#include <string>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "base/controls/LabelArea.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/LayerClip.h"
#include "base/controls/ScrollList.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "base/controls/UIUtility.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "nodes/Sprite.h"
#include "records/Ledger.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "services/HostBridge.h"
#include "services/PellinUtility.h"
#include "text/LocalizedString.h"

const gv::Color3B SceneShop::kNotOwnedTint(166, 166, 166);
const gv::Color3B SceneShop::kEmptyBalance(255, 130, 110);
const gv::Color3B SceneShop::kTopLevelGreen(0, 255, 0);
const gv::Color3B SceneShop::kDetailGrey(100, 100, 100);

namespace {
// The row menus take touches before the list, which would otherwise claim them for scrolling.
constexpr int kRowMenuPriority = -129;
// One flash is a tint down and a tint back, 2 x 0.6 s = 1.2 s, so five flashes last 6 s.
constexpr int kNewItemFlashes = 5;
constexpr float kFlashSeconds = 0.6f;

float padding() {
    return static_cast<float>(GameConfig::sharedConfig()->getPadding());
}

float deviceScale() {
    return static_cast<float>(GameConfig::sharedConfig()->getDeviceScale());
}

gv::LabelTTF* smallLabel(const std::string& text) {
    return gv::LabelTTF::create(text, GameConfig::fontName(), static_cast<float>(GameConfig::minFontSize()));
}
}  // namespace

// The result may be nullptr, so buildTop, refreshDiamond and rebuildProductItem test it and lay
// out the amount without an icon.
gv::Sprite* SceneShop::diamondSprite() {
    return gv::Sprite::create("star_diamond.png");
}

// --- building ---

void SceneShop::buildUI() {
    // The order matters: buildTop lines its button up with the back item, and buildProductList
    // takes its height from what the two panels leave free.
    buildBackItem(-1);
    detailGrey_ = kDetailGrey;
    buildTop();
    buildBottom();
    buildProductList();
    if (topPanel_) {
        // The call comes before the delay in the sequence, so the first poll happens as soon as
        // the action runs and the next one kPollSeconds later. The tag lets
        // onExitTransitionDidStart stop it.
        auto* poll = gv::RepeatForever::create(gv::Sequence::create(
            gv::CallFunc::create([this] { getFreeDiamonds(); }), gv::DelayTime::create(kPollSeconds)));
        poll->setTag(kPollActionTag);
        topPanel_->runAction(poll);
    }
}

// Without the panel image it returns early: balance_ and freeItem_ stay nullptr, refreshDiamond
// does nothing and buildUI starts no poll.
void SceneShop::buildTop() {
    LayerClip* content = getContentLayer();
    gv::Size size = content->getContentSize();
    topPanel_ = gv::Sprite::create("shop_toppanel.png");
    if (!topPanel_) return;
    gv::Size ps = topPanel_->getContentSize();
    topPanel_->setPosition(size.width / 2, size.height - ps.height / 2);
    content->addChild(topPanel_, -1);

    auto* title = LabelShadow::create(localizedString("Shop"), GameConfig::fontNameBold(),
                                      static_cast<float>(GameConfig::fontSize()));
    title->setPosition(size.width / 2, size.height - 2 * padding() - title->getContentSize().height / 2);
    content->addChild(title);

    balanceIcon_ = diamondSprite();
    if (balanceIcon_) content->addChild(balanceIcon_);
    balance_ = smallLabel("0");
    // The anchor at the left edge keeps the number's start fixed while its digits grow to the
    // right.
    balance_->setAnchorPoint(gv::Point(0, 0.5f));
    content->addChild(balance_);
    refreshDiamond();

    auto* text = smallLabel(localizedString("Free Diamonds"));
    text->setColor(COLOR_DARK_TEXT);
    freeItem_ = UIUtility::buildMenuItem("wbtn_rect_bg.png", text, this, &SceneShop::onFreeDiamonds);
    if (freeItem_) {
        gv::Size fs = freeItem_->getContentSize();
        float right = size.width - padding() * 0.75f * deviceScale();
        // Level with the back item when there is one, otherwise one padding below the top edge.
        float y = getBackItem() ? getBackItem()->getPositionY() : size.height - padding() - fs.height / 2;
        freeItem_->setPosition(right - fs.width / 2, y);
        auto* menu = gv::Menu::create(freeItem_);
        // With the menu at the origin, the item's position counts in the content layer's
        // coordinates.
        menu->setPosition(0, 0);
        content->addChild(menu);
    }
}

// Reads the count afresh from the store, so it has to be called after a change of balance; it also
// places the label again, because y depends on the label's height.
void SceneShop::refreshDiamond() {
    if (!balance_ || !topPanel_) return;
    int count = diamondCount();
    balance_->setString(gv::format("%d", count));
    balance_->setColor(count > 0 ? gv::Color3B(255, 255, 255) : kEmptyBalance);
    // Below the title, on the panel's middle: the label starts there, the icon stands left of it.
    // Its foot stands on the foot of the panel's dark band (the lowest quarter is the light strip).
    float middle = topPanel_->getPositionX();
    // The panel's centre less 0.24 of its height is 0.26 of the height above its foot, just over
    // the strip. For a panel 200 high that is 52; half the label's height then lifts the label so
    // that its foot, not its middle, stands there, and a quarter padding is added.
    float y = topPanel_->getPositionY() - topPanel_->getContentSize().height * 0.24f +
              balance_->getContentSize().height / 2 + padding() / 4;
    balance_->setPosition(middle, y);
    if (balanceIcon_)
        balanceIcon_->setPosition(middle - padding() / 2 - balanceIcon_->getContentSize().width / 2, y);
}

void SceneShop::buildBottom() {
    LayerClip* content = getContentLayer();
    bottomPanel_ = gv::Sprite::create("bottom_panel.png");
    if (!bottomPanel_) return;
    gv::Size ps = bottomPanel_->getContentSize();
    bottomPanel_->setPosition(content->getContentSize().width / 2, ps.height / 2);
    content->addChild(bottomPanel_);
}

// A missing panel counts as height 0, so the list then reaches that edge of the screen.
void SceneShop::buildProductList() {
    LayerClip* content = getContentLayer();
    gv::Size size = content->getContentSize();
    float top = topPanel_ ? topPanel_->getContentSize().height : 0;
    float bottom = bottomPanel_ ? bottomPanel_->getContentSize().height : 0;
    list_ = ScrollListRadio::create(size.width, size.height - top - bottom);
    if (!list_) return;
    list_->setPosition(0, size.height - top);
    // Depth -2 draws the list beneath the top panel, which has -1.
    content->addChild(list_, -2);
    list_->setListener(this);
    for (int i = 0; i < kItemCount; ++i) {
        // The row has to exist first, as rebuildProductItem looks it up by index and returns when
        // it finds none.
        list_->newItem();
        rebuildProductItem(i, i);
    }
    // Done last, when the listener is set and the rows are filled, so that onSelectItem can show
    // the first tool's details.
    list_->selectItem(0);
}

// Throws the row's content away and builds it anew from the item's current level and the balance.
// The layout runs from both ends: picture and level from the left, button or notice from the
// right, price near the middle.
void SceneShop::rebuildProductItem(int row, int index) {
    ListItem* item = list_ ? list_->itemFromIndex(row) : nullptr;
    const tagItemInfo* info = itemInfo(index);
    if (!item || !info) return;
    item->removeAllChildren();
    RowParts& parts = rows_[row];
    // The old children are gone, so their pointers are cleared before some parts are set again; a
    // part this row does not get stays nullptr.
    parts = RowParts{};
    gv::Size size = item->getContentSize();
    float pad = padding(), ds = deviceScale();
    bool owned = info->level > 0;
    bool top = info->level >= info->levelCount;

    float textLeft = pad;
    if (gv::Sprite* picture = gv::Sprite::create(info->imageName)) {
        float w = picture->getContentSize().width;
        picture->setPosition(w / 2 + pad * ds, size.height / 2);
        gv::Color3B own = owned ? gv::Color3B(255, 255, 255) : kNotOwnedTint;
        picture->setColor(own);
        if (isNewItem(index)) {
            // Tints to half the row's own colour and back, for example 166 to 83 to 166 for a tool
            // not owned, so the picture ends in the colour it started with.
            auto* flash =
                gv::Sequence::create(gv::TintTo::create(kFlashSeconds, own.r / 2, own.g / 2, own.b / 2),
                                     gv::TintTo::create(kFlashSeconds, own.r, own.g, own.b));
            picture->runAction(gv::Repeat::create(flash, kNewItemFlashes));
        }
        item->addChild(picture);
        parts.picture = picture;
        textLeft = picture->getPositionX() + w / 2 + pad;
    }

    parts.level = owned ? smallLabel(gv::format(localizedString("Label Value").c_str(),
                                                localizedString("Item Level").c_str(),
                                                std::to_string(info->level).c_str()))
                        : smallLabel(localizedString("Inactive"));
    parts.level->setAnchorPoint(gv::Point(0, 0.5f));
    parts.level->setPosition(textLeft, size.height / 2);
    // The rows are light: texts of no colour of their own take the dark text colour.
    parts.level->setColor(owned ? COLOR_DARK_TEXT : COLOR_LIGHT_TEXT);
    item->addChild(parts.level);

    float rightEnd = size.width - pad * ds;
    // At the top level there is nothing left to buy: the row ends here, without price, button or
    // notice.
    if (top) {
        parts.topLevel = smallLabel(localizedString("Max Item Level"));
        parts.topLevel->setColor(kTopLevelGreen);
        parts.topLevel->setPosition(rightEnd - parts.topLevel->getContentSize().width / 2, size.height / 2);
        item->addChild(parts.topLevel);
        parts.level->setColor(kTopLevelGreen);
        return;
    }

    int price = itemPrice(*info);
    if (diamondCount() >= price) {
        auto* button =
            SimpleMenuItemSprite::create(gv::Sprite::create("upgrade.png"), this, &SceneShop::onBuy);
        if (button) {
            // onBuy reads the item's index back from this tag.
            button->setTag(index);
            button->setPosition(rightEnd - button->getContentSize().width / 2, size.height / 2);
            auto* menu = gv::Menu::create(button);
            menu->setPosition(0, 0);
            menu->setTouchPriority(kRowMenuPriority);
            item->addChild(menu);
            parts.upgrade = button;
        }
    } else {
        parts.notEnough = smallLabel(localizedString("Not Enough Diamond"));
        parts.notEnough->setColor(COLOR_DEEP_RED);
        PellinUtility::scaleIfNeeded(parts.notEnough, size.width / 3);
        // The content size does not include the scale, so the width is multiplied by it to keep
        // the right end at rightEnd after shrinking.
        float w = parts.notEnough->getContentSize().width * parts.notEnough->getScaleX();
        parts.notEnough->setPosition(rightEnd - w / 2, size.height / 2);
        item->addChild(parts.notEnough);
    }

    parts.priceIcon = diamondSprite();
    float iconWidth = parts.priceIcon ? parts.priceIcon->getContentSize().width : 0;
    // The price ends 0.7 of an icon width left of the icon's centre, which leaves a gap of 0.2
    // before the icon. With a row 600 wide, an icon of 40 and a padding of 10, the icon's centre
    // is at 330, its left edge at 310 and the price's right end at 302.
    float iconX = size.width / 2 + iconWidth - pad;
    if (parts.priceIcon) {
        parts.priceIcon->setPosition(iconX, size.height / 2);
        item->addChild(parts.priceIcon);
    }
    parts.price = smallLabel(gv::format("%d", price));
    parts.price->setColor(COLOR_DARK_TEXT);
    parts.price->setPosition(iconX - iconWidth * 0.7f - parts.price->getContentSize().width / 2,
                             size.height / 2);
    item->addChild(parts.price);
    // The level text keeps a padding clear of the price ("Not owned" ran into it).
    float priceLeft = parts.price->getPositionX() - parts.price->getContentSize().width / 2;
    // The level is anchored at its left edge, so it shrinks towards the picture. The lower bound
    // of 1 keeps the allowed width positive when the price leaves no room.
    PellinUtility::scaleIfNeeded(parts.level, std::max(1.0f, priceLeft - pad - textLeft));
}

void SceneShop::rebuildAllProductItem() {
    for (int i = 0; i < kItemCount; ++i) rebuildProductItem(i, i);
}

// --- details ---

void SceneShop::onSelectItem(int index) {
    rebuilDetail(index);
}

// Shows one text at the top level and two below it: the description with the owned level, then the
// next level.
void SceneShop::rebuilDetail(int index) {
    const tagItemInfo* info = itemInfo(index);
    if (!bottomPanel_ || !info) return;
    bottomPanel_->removeAllChildren();
    // removeAllChildren has just taken both labels off the panel, and detail2_ is not set again at
    // the top level.
    detail1_ = detail2_ = nullptr;
    gv::Size ps = bottomPanel_->getContentSize();
    float m = padding() * deviceScale() * 1.5f;
    float width = ps.width - 2 * m;
    bool owned = info->level > 0;
    bool top = info->level >= info->levelCount;
    // Entries count from 0 and levels from 1: an item at level 2 has its own text in levels[1] and
    // the next one in levels[2]. An index outside the list gives an empty text.
    auto levelText = [&](int entry) -> std::string {
        return entry >= 0 && entry < static_cast<int>(info->levels.size()) ? info->levels[entry].text : "";
    };

    std::string first = info->description;
    if (owned) first += std::string(top ? "\n\n" : "\n") + levelText(info->level - 1);
    auto area = [&](const std::string& text) {
        auto* label =
            LabelArea::create(text, GameConfig::fontName(), static_cast<float>(GameConfig::minFontSize()),
                              gv::Size(width, 0), gv::TextAlignment::Left, gv::VerticalTextAlignment::Top);
        label->setAnchorPoint(gv::Point(0, 1));
        bottomPanel_->addChild(label);
        return label;
    };
    detail1_ = area(first);
    // Half a margin below the panel's top, clear of its border line.
    float textTop = ps.height - m / 2;
    detail1_->setPosition(m, textTop);
    detail1_->setColor(owned ? COLOR_MAIN : detailGrey_);
    if (top) return;
    std::string next = owned ? "\n" + localizedString("Next Item Level") + "\n" + levelText(info->level)
                             : "\n" + levelText(0);
    detail2_ = area(next);
    // Hangs directly under the first text, whose height depends on how it wraps; the line break at
    // the start of next makes the gap.
    detail2_->setPosition(m, textTop - detail1_->getContentSize().height);
    detail2_->setColor(detailGrey_);
}

// --- buying ---

void SceneShop::onBuy(gv::Object* sender) {
    auto* node = dynamic_cast<gv::Node*>(sender);
    int index = node ? node->getTag() : -1;
    const tagItemInfo* info = itemInfo(index);
    if (!info || info->level >= info->levelCount) return;
    int price = itemPrice(*info);
    if (!buyUpgrade(index)) return;
    PellinUtility::flurryEventWithParameter(std::string("Upgrade:") + itemTitleKey(index), price);
    refreshDiamond();
    // All rows, not only the bought one, because the lower balance can turn another row's button
    // into the notice.
    rebuildAllProductItem();
    // The details are not refilled here directly; that relies on the list reporting the selection
    // to onSelectItem.
    if (list_) list_->selectItem(index);
    bool allTop = true;
    for (int i = 0; i < kItemCount; ++i) allTop = allTop && itemLevel(i) >= itemLevelCount(i);
    if (allTop) recordAchievement(kFullItemsAchievement, 100);
}

// --- free diamonds ---

void SceneShop::onFreeDiamonds(gv::Object*) {
    showOffer();
}

// Consuming comes before crediting: if the host refuses, nothing is credited and a later poll asks
// again, so points are not added while the host still holds them.
void SceneShop::getFreeDiamonds() {
    int points = getConsumePoints();
    if (points <= 0 || !consumePoints(points)) return;
    // The points the host gave up are credited in the same step; the dialog only tells.
    Ledger::credit(points);
    refreshDiamond();
    std::string text = gv::format(localizedString("Got Free Diamonds").c_str(), points);
    if (text.size() > 511) text.resize(511);
    DlgModal::showModalSingleButton(this, text, this, points);
}

// Both arguments are ignored, since getFreeDiamonds credited the points before the dialog opened;
// adding the value here would count them twice.
void SceneShop::onModalButton(int, int) {
    refreshDiamond();
}

// --- arrival and departure ---

void SceneShop::onEnterTransitionDidFinish() {
    SceneAdSupport::onEnterTransitionDidFinish();
    saveLastDiamondCount();
}

// Stops the poll once the screen starts to leave, so that it opens no dialog during the
// transition.
void SceneShop::onExitTransitionDidStart() {
    SceneAdSupport::onExitTransitionDidStart();
    if (topPanel_) topPanel_->stopActionByTag(kPollActionTag);
}

// Saved a second time so that purchases and credits made during the visit are included.
void SceneShop::onExit() {
    SceneAdSupport::onExit();
    saveLastDiamondCount();
}
