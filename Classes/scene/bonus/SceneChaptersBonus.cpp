/*
 * Builds the bonus chapter pages and handles taps on them. A tap on a bought chapter goes to its
 * levels; on another it opens a dialog, whose answer comes back to onModalButton with the chapter
 * as its value. The products are loaded before any page asks whether its chapter is bought. A
 * purchase does not update the pages in place but opens the screen anew. The page last shown is
 * kept in the settings store, so the new screen can return to it.
 */
#include "scene/bonus/SceneChaptersBonus.h"

#include <algorithm>

#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/SettingsStore.h"
#include "base/controls/DlgTip.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/LayerClip.h"
#include "base/controls/PagesControl.h"
#include "nodes/LabelTTF.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "records/BonusChapterProducts.h"
#include "records/PuzzlesBonusData.h"
#include "render/TextureCache.h"
#include "rules/BonusRules.h"
#include "scene/ScreenRouter.h"
#include "scene/bonus/DiamondCountPanel.h"
#include "scene/shop/SceneShop.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "text/LocalizedString.h"

namespace {
const char* const kSource = "jni/../../Classes/scene/bonus/SceneChaptersBonus";
// The tint of a page held down: onPressPage sets it and onUnPressPage fades it back to kWhite.
const gv::Color3B kPressed(166, 166, 166);
const gv::Color3B kWhite(255, 255, 255);

gv::SettingsStore& store() {
    return gv::SettingsStore::shared();
}
}  // namespace

const gv::Color3B SceneChaptersBonus::kPriceColour(128, 82, 48);

bool SceneChaptersBonus::hasEntered() {
    return store().getBoolForKey(kEnteredKey, false);
}

// Writes the mark only the first time, so later visits cost no write to the store.
void SceneChaptersBonus::confirmEntered() {
    if (hasEntered()) return;
    store().setBoolForKey(kEnteredKey, true);
    store().flush();
}

bool SceneChaptersBonus::chapterPurchased(int chapter) {
    return BonusChapterProducts::isPurchased(chapter);
}

// The price is looked up here, so no caller can buy at another one. The result does not tell why a
// purchase failed; onModalButton compares the balance with the price to find out.
bool SceneChaptersBonus::purchaseChapter(int chapter) {
    return BonusChapterProducts::purchase(chapter, BonusRules::price(chapter));
}

// The visit is marked last, after the screen is put together. It is marked even when buildControls
// stopped early for want of the page picture.
void SceneChaptersBonus::buildUI() {
    buildBackItem(-1);
    buildControls();
    buildStarStatistics();
    buildPanel();
    confirmEntered();
}

void SceneChaptersBonus::buildControls() {
    BonusChapterProducts::load();
    GameConfig* config = GameConfig::sharedConfig();
    float pad = static_cast<float>(config->getPadding());
    LayerClip* content = getContentLayer();
    gv::Size area = content->getContentSize();
    // Made only to learn the page size and never added to the screen. Without the picture there
    // are no pages and pages_ stays null, which the press handlers allow for.
    gv::Sprite* probe = gv::Sprite::create("chapter_bonus_rect.png");
    if (!probe) return;
    gv::Size page = probe->getContentSize();
    pages_ = PagesControl::create(page.width, page.height, area.width * config->getDeviceScale() / 10);
    auto& cache = gv::TextureCache::sharedTextureCache();
    pages_->setIndicator(cache.addImage("page_indicator.png"), cache.addImage("page_indicator_dark.png"));
    pages_->setPosition(area.width / 2, area.height / 2);
    pages_->setListener(this);
    content->addChild(pages_);

    for (int chapter = 0; chapter < BonusRules::kChapterCount; ++chapter) {
        PageItem* item = PageItem::create("chapter_bonus_rect.png");
        item->setIsEnabled(true);
        bool bought = chapterPurchased(chapter);
        gv::Sprite* face = gv::Sprite::create(gv::format("chapter_face%d.png", chapter));
        if (face) {
            gv::Size fs = face->getContentSize();
            // A bought chapter's face sits in the middle of the page; one for sale moves up to
            // leave room for the price banner. With a page 400 high, pad 10 and a face 200 high,
            // the centre is at 200 when bought and at 400 - 20 - 100 = 280 when for sale.
            float y = bought ? page.height / 2 : page.height - 2 * pad - fs.height / 2;
            face->setPosition(page.width / 2, y);
            item->addChild(face);
        }
        // The level count of a chapter for sale stands just above the page, the title above both.
        auto* levels = gv::LabelTTF::create(
            gv::format("%d %s", BonusRules::levelCount(chapter), localizedString("Levels").c_str()),
            GameConfig::fontName(), static_cast<float>(GameConfig::minFontSize()));
        levels->setColor(COLOR_LIGHT_TEXT);
        float levelsHeight = levels->getContentSize().height;
        levels->setPosition(page.width / 2, page.height + pad / 4 + levelsHeight / 2);
        // A bought chapter does not show the level count, but its height still goes into the
        // title's position below, so the titles of all pages stand at the same height.
        if (!bought) item->addChild(levels);
        std::string name = localizedString(gv::format("Chapter%d", chapter + 1).c_str());
        auto* title = LabelShadow::create(gv::format("%d. %s", chapter + 1, name.c_str()),
                                          GameConfig::fontNameBold(), GameConfig::fontSize());
        title->setColor(COLOR_DARK_TEXT);
        float tw = title->getContentSize().width;
        // A title too wide for the page is squeezed in width only: 500 on a page of 400 gets a
        // scale of 0.8.
        if (tw > page.width) title->setScaleX(page.width / tw);
        title->setPosition(page.width / 2, page.height + pad / 2 + levelsHeight + pad / 2 +
                                               title->getContentSize().height / 2);
        item->addChild(title);
        if (!bought) {
            if (gv::Sprite* banner = gv::Sprite::create("price_banner.png")) {
                gv::Size bs = banner->getContentSize();
                banner->setPosition(page.width / 2, 2 * pad + bs.height / 2);
                item->addChild(banner);
                gv::Sprite* diamond = SceneShop::diamondSprite();
                auto* price = gv::LabelTTF::create(gv::format("%d", BonusRules::price(chapter)),
                                                   GameConfig::fontNameBold(), GameConfig::fontSize());
                price->setColor(kPriceColour);
                // Without the diamond picture its width counts as 0, and the price is centred
                // alone.
                float dw = diamond ? diamond->getContentSize().width : 0;
                // Price and diamond are centred as one strip. On a banner 200 wide, a price of 60
                // and a diamond of 30 make 90, so the price starts at 100 - 45 = 55 and the
                // diamond at 115, ending at 145 with 55 left on either side.
                float w = price->getContentSize().width + dw;
                // Anchored at the left edge, so the x positions below are where the price and the
                // diamond begin.
                price->setAnchorPoint(gv::Point(0, 0.5f));
                price->setPosition(bs.width / 2 - w / 2, bs.height / 2);
                banner->addChild(price);
                if (diamond) {
                    diamond->setAnchorPoint(gv::Point(0, 0.5f));
                    diamond->setPosition(price->getPositionX() + price->getContentSize().width,
                                         bs.height / 2);
                    banner->addChild(diamond);
                }
            }
        }
        pages_->addPage(item);
    }
    // Comes after the loop, when the pages it may name have been added. A first visit has nothing
    // stored and starts at page 0.
    pages_->setCurrentPage(store().getIntegerForKey(BonusRules::kChapterPageKey, 0));
}

// The totals run over every bonus chapter, including those not bought yet.
void SceneChaptersBonus::buildStarStatistics() {
    int paid = 0, levels = 0;
    for (int chapter = 0; chapter < BonusRules::kChapterCount; ++chapter) {
        PuzzlesBonusData* data = PuzzlesBonusData::create(chapter);
        paid += data->getDiamondsAwarded();
        levels += data->getLevelCount();
    }
    addDiamondCountPanel(*this, "star_area_w.png", paid, levels);
}

void SceneChaptersBonus::onPageChanged(int page) {
    store().setIntegerForKey(BonusRules::kChapterPageKey, page);
    store().flush();
}

void SceneChaptersBonus::onPressPage(int page, const gv::Point&) {
    PageItem* item = pages_ ? pages_->getPageItem(page) : nullptr;
    if (item && item->isEnabled()) item->setColor(kPressed);
}

// A page that is still white was not pressed, so it gets neither the sound nor the fade. The point
// is not used, which lets onSelectPage call this with an empty one.
void SceneChaptersBonus::onUnPressPage(int page, const gv::Point&) {
    PageItem* item = pages_ ? pages_->getPageItem(page) : nullptr;
    if (!item || !item->isEnabled() || item->getColor() == kWhite) return;
    AudioUtility::sharedAudio()->play(AUDIO_BUTTON);
    item->runAction(gv::TintTo::create(0.06f, 255, 255, 255));
}

// The press is released first, so the page fades back whichever way the tap goes on. The range
// test then guards the lookups by chapter.
void SceneChaptersBonus::onSelectPage(int page) {
    onUnPressPage(page, gv::Point());
    if (page < 0 || page >= BonusRules::kChapterCount) return;
    if (chapterPurchased(page)) {
        ScreenRouter::go(ScreenRouter::bonusLevels(page));
        return;
    }
    // Chapter 0 is free and should always count as bought, so coming this far with it is reported.
    if (page == 0) gv::assertBox(kSource, "onSelectPage", 409);
    int price = BonusRules::price(page), balance = SceneShop::diamondCount();
    // A balance equal to the price is enough. The question carries the chapter as its value, while
    // the refusal carries -1, so its button buys nothing. With a price of 50 and a balance of 30,
    // the refusal names 20 missing diamonds.
    if (balance >= price) {
        DlgModal::showModal(this, gv::format(localizedString("Buy Chapter Ask").c_str(), price, balance),
                            this, page);
    } else {
        DlgModal::showModalSingleButton(
            this, gv::format(localizedString("Buy Chapter Short").c_str(), price, balance, price - balance),
            this, -1);
    }
}

void SceneChaptersBonus::onModalButton(int button, int chapter) {
    if (button != DlgModal::kButtonOk || chapter < 0) return;
    // The answer given when the dialog opened is not relied on: the purchase itself decides, and
    // the balance is read again if it fails. After a success a new chapter screen replaces this
    // one, so the page loses its price and the diamond total is counted afresh.
    if (purchaseChapter(chapter)) {
        ScreenRouter::go(ScreenRouter::bonusChapters());
    } else if (SceneShop::diamondCount() < BonusRules::price(chapter)) {
        DlgTip::create(this, localizedString("Not Enough Diamond"));
    }  // else the purchase could not be written, and the notice for failed writes tells so
}
