/*
 * Shows a bonus chapter's levels as pages of numbered panels and starts the one that is chosen.
 * buildLevels measures the images, fills the pages and keeps a pointer to each panel by level
 * number; slotCentre places the panels and itemIndex does the reverse for touches. A touch passes
 * through onPressPage, which stores its point, and onSelectPage, which turns that point into a
 * level. The keyboard keeps its own focus slot and ends in the same path by tapping the slot's
 * centre. The page shown is remembered in the profile.
 */
#include "scene/bonus/SceneLevelsBonus.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/LayerClip.h"
#include "base/controls/PagesControl.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "records/Profile.h"
#include "records/PuzzlesBonusData.h"
#include "render/TextureCache.h"
#include "rules/BonusRules.h"
#include "scene/ScreenRouter.h"
#include "scene/bonus/DiamondCountPanel.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "text/LocalizedString.h"

namespace {
// Used both for a touched panel and for the keyboard focus.
const gv::Color3B kPressed(166, 166, 166);
// Also the mark of an untouched panel: onUnPressPage does nothing for a panel of this colour.
const gv::Color3B kWhite(255, 255, 255);
}  // namespace

bool SceneLevelsBonus::initWithChapter(int chapter) {
    // The chapter is stored once the base scene has been set up, and a failed setup is reported to
    // the caller.
    if (!SceneAdSupport::init()) return false;
    chapter_ = chapter;
    return true;
}

void SceneLevelsBonus::updatePageForLevel(int chapter, int level) {
    BonusRules::rememberLevelPage(Profile::current(), chapter, level);
}

void SceneLevelsBonus::buildUI() {
    // The order matters: buildLevels reads the back item's height, and buildTitle places itself by
    // the pages that buildLevels creates.
    buildBackItem(-1);
    buildLevels();
    buildStarStatistics();
    buildTitle();
}

// Slots run left to right and then down, while y grows upwards, hence the minus for the row. The
// offsets -1.5 to 1.5 centre four panels on the page. With panels 100 wide and a gap of 20, the
// columns lie at -180, -60, 60 and 180 from the middle.
gv::Point SceneLevelsBonus::slotCentre(int slot) const {
    int k = slot % 4, r = slot / 4;
    return gv::Point(pageSize_.width / 2 + (k - 1.5f) * (panelSize_.width + gap_),
                     pageSize_.height / 2 - (r - 1.5f) * (panelSize_.height + gap_));
}

void SceneLevelsBonus::buildLevels() {
    GameConfig* config = GameConfig::sharedConfig();
    float pad = static_cast<float>(config->getPadding());
    LayerClip* content = getContentLayer();
    gv::Size area = content->getContentSize();
    // These three sprites are created for their sizes and are not added to the scene.
    gv::Sprite* pageProbe = gv::Sprite::create("levels_page.png");
    gv::Sprite* panelProbe = gv::Sprite::create("levels_panel.png");
    gv::Sprite* digits = gv::Sprite::create("levels_digitals.png");
    // Returning here leaves pages_ null and panels_ empty, which buildTitle, levelPanel, the press
    // handlers and onKey all allow for.
    if (!pageProbe || !panelProbe || !digits) return;
    pageSize_ = pageProbe->getContentSize();
    panelSize_ = panelProbe->getContentSize();
    gap_ = 0.2f * config->getDeviceScale() * panelSize_.width;
    // The digit image is a strip of 11 equal cells, so one 220 wide gives glyphs 20 wide.
    gv::Size glyph(digits->getContentSize().width / 11, digits->getContentSize().height);

    pages_ = PagesControl::create(pageSize_.width, pageSize_.height, 0);
    auto& cache = gv::TextureCache::sharedTextureCache();
    pages_->setIndicator(cache.addImage("page_indicator.png"), cache.addImage("page_indicator_dark.png"));
    pages_->setIndicatorPadding(2 * pad);
    float backHeight = getBackItem() ? getBackItem()->getContentSize().height : 0;
    // Lowered by half the back item's height, which centres the pages in the space beneath it: in
    // an area 800 high with an item of 100, the centre is at 350.
    pages_->setPosition(area.width / 2, area.height / 2 - backHeight / 2);
    pages_->setListener(this);
    content->addChild(pages_);

    PuzzlesBonusData* data = PuzzlesBonusData::create(chapter_);
    int count = BonusRules::levelCount(chapter_);
    // Indexed by level over the whole chapter, not by slot. The pointers do not own the panels;
    // the page items hold them as children.
    panels_.assign(static_cast<size_t>(count), nullptr);
    for (int page = 0; page < BonusRules::pageCount(chapter_); ++page) {
        PageItem* item = PageItem::create("levels_page.png");
        item->setIsEnabled(true);
        for (int slot = 0; slot < BonusRules::kLevelsPerPage; ++slot) {
            int level = page * BonusRules::kLevelsPerPage + slot;
            // The last page may be partly filled: with 20 levels, page 1 stops after slot 3.
            if (level >= count) break;
            gv::Sprite* panel = gv::Sprite::create("levels_panel.png");
            panel->setPosition(slotCentre(slot));
            item->addChild(panel);
            // Levels count from 0 internally and from 1 on screen.
            auto* number = gv::LabelAtlas::create(gv::format("%d", level + 1), "levels_digitals.png",
                                                  glyph.width, glyph.height, '0');
            number->setAnchorPoint(gv::Point(0.5f, 0.5f));
            number->setPosition(panelSize_.width / 2, panelSize_.height / 2);
            panel->addChild(number);
            if (data->isCompleted(level)) {
                if (gv::Sprite* star = gv::Sprite::create("star_bg_diamond.png")) {
                    // The centre lies a quarter of the star's height below the panel's edge, so
                    // the star hangs from the panel and overlaps it with its top quarter.
                    star->setPosition(panelSize_.width / 2, -star->getContentSize().height / 4);
                    panel->addChild(star);
                }
            }
            panels_[static_cast<size_t>(level)] = panel;
        }
        pages_->addPage(item);
    }
    // Done after the pages are added, because the remembered page has to exist before it can be
    // shown.
    pages_->setCurrentPage(BonusRules::levelPage(Profile::current(), chapter_));
}

void SceneLevelsBonus::buildStarStatistics() {
    PuzzlesBonusData* data = PuzzlesBonusData::create(chapter_);
    addDiamondCountPanel(*this, "star_area.png", data->getDiamondsAwarded(), data->getLevelCount());
}

// Skipped without pages, since the title is centred over them, one padding above their top edge.
void SceneLevelsBonus::buildTitle() {
    if (!pages_) return;
    GameConfig* config = GameConfig::sharedConfig();
    std::string name = localizedString(gv::format("Chapter%d", chapter_ + 1).c_str());
    auto* title = LabelShadow::create(gv::format("%d. %s", chapter_ + 1, name.c_str()),
                                      GameConfig::fontNameBold(), GameConfig::fontSize());
    title->setColor(COLOR_DARK_TEXT);
    float top = pages_->getPositionY() + pageSize_.height / 2;
    title->setPosition(pages_->getPositionX(),
                       top + config->getPadding() + title->getContentSize().height / 2);
    getContentLayer()->addChild(title);
}

void SceneLevelsBonus::onBack() {
    AudioUtility::sharedAudio()->play(AUDIO_BACK);
    ScreenRouter::go(ScreenRouter::bonusChapters());
}

// Works out column and row separately and combines them. The point is in page coordinates with its
// origin at the lower left, as in slotCentre.
int SceneLevelsBonus::itemIndex(const gv::Point& point) const {
    auto axis = [](float d, float pitch, float gap) {
        // The distance from the middle is divided by panel plus gap and shifted by 2 to give 0 to
        // 3. With a pitch of 120, d = 60 gives 2.5 and so column 2.
        int k = static_cast<int>(d / pitch + 2);
        // The cast rounds towards zero, so a value such as -0.5 would become column 0. This test
        // rejects points left of or above the grid.
        if (d / pitch + 2 < 0) return -1;
        if (k < 0 || k > 3) return -1;
        // Half a gap is cut from both ends of the cell, leaving the panel itself. With a pitch of
        // 120 and a gap of 20, column 2 accepts d from 10 to 110.
        if (d < (k - 2) * pitch + gap / 2 || d > (k - 1) * pitch - gap / 2) return -1;
        return k;
    };
    float dx = std::trunc(point.x - pageSize_.width / 2);
    // Measured downwards from the middle, so that row 0 is the top row.
    float dy = std::trunc(pageSize_.height / 2 - point.y);
    int k = axis(dx, panelSize_.width + gap_, gap_);
    int r = axis(dy, panelSize_.height + gap_, gap_);
    if (k < 0 || r < 0) return -1;
    return k + 4 * r;
}

gv::Sprite* SceneLevelsBonus::levelPanel(int level) const {
    return level >= 0 && level < static_cast<int>(panels_.size()) ? panels_[static_cast<size_t>(level)]
                                                                  : nullptr;
}

void SceneLevelsBonus::onPressPage(int page, const gv::Point& point) {
    // Stored before the checks, even for a miss, because onSelectPage receives no point and relies
    // on this one.
    pressed_ = point;
    int slot = itemIndex(point);
    PageItem* item = pages_ ? pages_->getPageItem(page) : nullptr;
    gv::Sprite* panel = slot < 0 ? nullptr : levelPanel(page * BonusRules::kLevelsPerPage + slot);
    if (!panel || !item || !item->isEnabled()) return;
    panel->setColor(kPressed);
    panel->runAction(gv::ScaleTo::create(0.06f, 0.98f));
}

void SceneLevelsBonus::onUnPressPage(int page, const gv::Point& point) {
    int slot = itemIndex(point);
    PageItem* item = pages_ ? pages_->getPageItem(page) : nullptr;
    gv::Sprite* panel = slot < 0 ? nullptr : levelPanel(page * BonusRules::kLevelsPerPage + slot);
    // A panel that is still white was not pressed, so it gets neither the sound nor the animation.
    if (!panel || !item || !item->isEnabled() || panel->getColor() == kWhite) return;
    AudioUtility::sharedAudio()->play(AUDIO_BUTTON);
    panel->runAction(
        gv::Spawn::create(gv::ScaleTo::create(0.06f, 1), gv::TintTo::create(0.06f, 255, 255, 255)));
}

void SceneLevelsBonus::onSelectPage(int page) {
    // Releases the pressed panel before the screen is left.
    onUnPressPage(page, pressed_);
    int slot = itemIndex(pressed_);
    if (slot < 0) return;
    int level = BonusRules::kLevelsPerPage * page + slot;
    // Guards the empty slots of a partly filled last page: with 20 levels, slot 5 of page 1 gives
    // level 21, which is ignored.
    if (level < BonusRules::levelCount(chapter_)) ScreenRouter::go(ScreenRouter::bonus(chapter_, level));
}

void SceneLevelsBonus::onKey(const gv::KeyPress& key) {
    using gv::KeyCode;
    bool arrow = key.code == KeyCode::Left || key.code == KeyCode::Right || key.code == KeyCode::Up ||
                 key.code == KeyCode::Down;
    // Other keys, and keys pressed while a dialog is open or there are no pages, go to the base
    // scene.
    if (!pages_ || modalDialog() || (!arrow && key.code != KeyCode::Enter)) {
        SceneAdSupport::onKey(key);
        return;
    }
    int page = pages_->getCurrentPage();
    // Number of levels on this page: for 20 levels it is 16 on page 0 and 4 on page 1.
    int onPage = std::min(BonusRules::kLevelsPerPage,
                          BonusRules::levelCount(chapter_) - page * BonusRules::kLevelsPerPage);
    auto draw = [this, page](int slot, const gv::Color3B& colour) {
        if (gv::Sprite* panel = slot < 0 ? nullptr : levelPanel(page * BonusRules::kLevelsPerPage + slot))
            panel->setColor(colour);
    };
    if (key.code == KeyCode::Enter) {
        if (keySlot_ < 0 || keySlot_ >= onPage) return;
        // The focus tint is taken off before the tap, so the panel is white when the press
        // handling begins.
        draw(keySlot_, kWhite);
        pages_->tapPage(slotCentre(keySlot_));
        return;
    }
    if (onPage <= 0) return;
    draw(keySlot_, kWhite);
    // With no valid focus, the first arrow key selects slot 0, whichever arrow it is.
    if (keySlot_ < 0 || keySlot_ >= onPage) {
        keySlot_ = 0;
    } else {
        int column = keySlot_ % 4, row = keySlot_ / 4;
        if (key.code == KeyCode::Up) row = std::max(0, row - 1);
        if (key.code == KeyCode::Down) row = std::min(3, row + 1);
        bool across =
            (key.code == KeyCode::Left && column == 0) || (key.code == KeyCode::Right && column == 3);
        if (across) {
            // Past the edge the pages turn, as a swipe does; the focus starts again on the new page.
            if (pages_->swipePage(key.code == KeyCode::Left ? -1 : 1)) keySlot_ = -1;
            return;
        }
        if (key.code == KeyCode::Left) --column;
        if (key.code == KeyCode::Right) ++column;
        // Clamped to the last level on the page. With 6 levels, Down from slot 3 leads to slot 7,
        // which becomes 5.
        keySlot_ = std::min(onPage - 1, row * 4 + column);
    }
    draw(keySlot_, kPressed);
}

void SceneLevelsBonus::onPageChanged(int page) {
    BonusRules::setLevelPage(Profile::current(), chapter_, page);
}
