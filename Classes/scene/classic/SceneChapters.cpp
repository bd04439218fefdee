/*
 * Shows the classic chapters as swiping pages, with a last page that wipes all progress. buildUI()
 * fills the content layer from the chapter records, and the pages control then reports swipes and
 * taps back through the listener methods. Page index and chapter number are the same value
 * throughout, and the page on show is kept in the settings store. Once the entry transition ends,
 * a completed chapter on show opens its successor: the record is changed first, then the lock
 * falls and the page brightens. That animation depends on the child order set up when a page is
 * built.
 */
#include "scene/classic/SceneChapters.h"

#include <algorithm>

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/SettingsStore.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/LayerClip.h"
#include "base/controls/PagesControl.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "data/PuzzlesDefine.h"
#include "nodes/Menu.h"
#include "nodes/Sprite.h"
#include "records/Ledger.h"
#include "records/MarathonMissions.h"
#include "records/PellinGameCenter.h"
#include "records/PuzzlesBonusData.h"
#include "records/PuzzlesData.h"
#include "render/TextureCache.h"
#include "scene/ScreenRouter.h"
#include "scene/classic/StarCountPanel.h"
#include "scene/shop/SceneShop.h"
#include "services/AudioUtility.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "text/LocalizedString.h"

namespace {
const char* const kSource = "jni/../../Classes/scene/classic/SceneChapters";
// Also serves as the mark of a pressed page: onUnPressPage() tells one by a red value other than
// 255, so this red must stay below 255.
const gv::Color3B kPressedTint(166, 166, 166);
// Out of 255, so a locked face shows at a little under a third. unlockChapter() fades it up to
// 255.
constexpr uint8_t kLockedFaceOpacity = 80;

float padding() {
    return static_cast<float>(GameConfig::sharedConfig()->getPadding());
}

// A shadowed label squeezed horizontally to width when wider.
LabelShadow* squeezedTitle(const std::string& text, float width) {
    auto* label = LabelShadow::create(text, GameConfig::fontNameBold(), GameConfig::fontSize());
    label->setColor(COLOR_DARK_TEXT);
    float w = label->getContentSize().width;
    // Only the x scale changes, so the letters keep their height: a label 300 wide in a width of
    // 240 gets 240 / 300 = 0.8. The second test keeps a zero width out of the division.
    if (w > width && w > 0) label->setScaleX(width / w);
    return label;
}
}  // namespace

bool SceneChapters::chapterIsLocked(int chapter) {
    return PuzzlesData::create(chapter)->isLocked();
}

void SceneChapters::buildUI() {
    buildBackItem(-1);
    buildControls();
    buildStarStatistics();
    buildPanel();
}

// Gives back two nodes: the page as the result and its caption through title. Without the page
// picture it returns nullptr and leaves title as the caller set it.
PageItem* SceneChapters::buildChapterPage(int chapter, gv::Sprite*& title) {
    PageItem* page = PageItem::create("chapter_rect.png");
    if (!page) return nullptr;
    gv::Size size = page->getContentSize();
    std::string faceName = gv::format("chapter_face%d.png", chapter);
    // A chapter without a picture of its own borrows the face of chapter 0.
    if (gv::FileUtils::fullPathForFilename(faceName).empty()) faceName = "chapter_face0.png";
    gv::Sprite* face = gv::Sprite::create(faceName);
    if (face) {
        face->setTag(kFaceTag);
        face->setPosition(size.width / 2, size.height / 2);
        // The face goes in before the lock. unlockChapter() takes the first child as the face and
        // the last as the lock, so anything added to a page must keep those two at the ends.
        page->addChild(face);
    }
    bool locked = chapterIsLocked(chapter);
    page->setIsEnabled(!locked);
    if (locked) {
        if (face) face->setOpacity(kLockedFaceOpacity);
        if (gv::Sprite* lock = gv::Sprite::create("chapter_lock.png")) {
            gv::Size l = lock->getContentSize();
            lock->setTag(kLockTag);
            // Bottom right corner: the lock's centre lies half its own size in from both edges.
            lock->setPosition(size.width - l.width / 2, l.height / 2);
            page->addChild(lock);
        }
    }
    std::string text =
        gv::format("%d. %s", chapter + 1, localizedString(gv::format("Chapter%d", chapter + 1)).c_str());
    title = squeezedTitle(text, size.width);
    return page;
}

void SceneChapters::buildControls() {
    gv::TextureCache& cache = gv::TextureCache::sharedTextureCache();
    // The page picture is loaded first because its size sets the size of the pages control.
    // Without it pages_ stays nullptr, which the methods using pages_ test for.
    gv::Texture2D* rect = cache.addImage("chapter_rect.png");
    cache.addImage("chapter_lock.png");
    gv::Texture2D* active = cache.addImage("page_indicator.png");
    gv::Texture2D* inactive = cache.addImage("page_indicator_dark.png");
    if (!rect) return;
    GameConfig* config = GameConfig::sharedConfig();
    gv::Size page = rect->getContentSize();
    LayerClip* layer = getContentLayer();
    gv::Size area = layer->getContentSize();
    pages_ = PagesControl::create(page.width, page.height, page.width * config->getDeviceScale() / 10);
    pages_->setTag(kPageControlTag);
    pages_->setContentSize(gv::Size(area.width, page.height));
    pages_->setPosition(area.width / 2, area.height / 2);
    layer->addChild(pages_, 1);
    if (active && inactive) pages_->setIndicator(active, inactive);

    // Chapters are added in ascending order, so that a page's index can be used as its chapter
    // number by the listener methods and by unlockChapter().
    for (int chapter = 0; chapter < kChapterPages; ++chapter) {
        gv::Sprite* title = nullptr;
        if (PageItem* item = buildChapterPage(chapter, title)) pages_->addPage(item, title);
    }
    if (PageItem* reset = PageItem::create("chapter_rect.png")) {
        gv::Size size = reset->getContentSize();
        // The reset page follows the seven chapters and so gets index 7, which is kResetPage. It
        // has no lock and is enabled from the start.
        reset->setIsEnabled(true);
        if (gv::Sprite* face = gv::Sprite::create("chapter_face_clear.png")) {
            face->setPosition(size.width / 2, size.height / 2);
            reset->addChild(face);
        }
        pages_->addPage(reset, squeezedTitle(localizedString("Reset Games"), size.width));
    }
    int stored = gv::SettingsStore::shared().getIntegerForKey(kChapterIndexKey, 0);
    // The stored index may be that of the reset page or lie outside the pages; with eight pages a
    // stored 12 becomes 7 and a stored -1 becomes 0.
    pages_->setCurrentPage(std::clamp(stored, 0, pages_->getPageCount() - 1));
    // Attached last, so filling the control and restoring the page cannot call back into this
    // screen and overwrite the stored index.
    pages_->setListener(this);
}

void SceneChapters::buildStarStatistics() {
    int stars = 0, maximum = 0;
    for (int chapter = 0; chapter < kChapterPages; ++chapter) {
        PuzzlesData* data = PuzzlesData::create(chapter);
        stars += data->getStarCount();
        // Three stars are the most a level can give: a chapter of 20 levels adds 60 to the
        // maximum.
        maximum += data->getLevelCount() * 3;
    }
    addStarCountPanel(*this, "star_area_w.png", stars, maximum, kStarLabelTag);
}

void SceneChapters::buildPanel() {
    gv::Sprite* a = gv::Sprite::create("achievement_rect.png");
    gv::Sprite* b = gv::Sprite::create("stats_rect.png");
    // The two buttons are placed as a pair, so with either picture missing neither is built.
    if (!a || !b) return;
    auto* achievements =
        SimpleMenuItemSprite::create(a, [](gv::Object*) { ScreenRouter::go(ScreenRouter::achievements()); });
    auto* statistics =
        SimpleMenuItemSprite::create(b, [](gv::Object*) { ScreenRouter::go(ScreenRouter::statistics()); });
    achievements->setTag(kAchievementsTag);
    statistics->setTag(kStatisticsTag);
    LayerClip* layer = getContentLayer();
    gv::Size area = layer->getContentSize();
    gv::Size sa = achievements->getContentSize(), sb = statistics->getContentSize();
    float total = sa.width + padding() + sb.width;
    // Centres the pair with one padding between: in an area 600 wide, buttons of 100 and 120 with
    // padding 10 total 230, so left is 185 and the centres fall at 235 and 355.
    float left = (area.width - total) / 2;
    float height = std::max(sa.height, sb.height);
    float y = height / 2 + 2 * padding();
    achievements->setPosition(left + sa.width / 2, y);
    statistics->setPosition(left + sa.width + padding() + sb.width / 2, y);
    auto* menu = gv::Menu::create(achievements, statistics);
    // With the menu at the origin, the item positions above are plain content layer coordinates.
    menu->setPosition(0, 0);
    layer->addChild(menu, 2);
}

void SceneChapters::onEnterTransitionDidFinish() {
    SceneAdSupport::onEnterTransitionDidFinish();
    // Waits for the end of the transition, so the scroll and the falling lock play on a screen
    // that is fully in view.
    unlockChapterIfNeeded();
}

void SceneChapters::onBack() {
    ScreenRouter::go(ScreenRouter::mainMenu());
}

int SceneChapters::currentChapterIndex() const {
    // Gives 0 when the pages could not be built.
    return pages_ ? pages_->getCurrentPage() : 0;
}

void SceneChapters::unlockChapterIfNeeded() {
    unlockChapter(0);
    if (!pages_) return;
    int c = currentChapterIndex();
    int count = PuzzlesDefine::chapterCount();
    // Stops on the reset page, whose index 7 equals kChapterPages, and on the last chapter, which
    // has no successor.
    if (c < 0 || c >= kChapterPages || c + 1 >= count) return;
    if (!PuzzlesData::create(c)->isCompleted() || !chapterIsLocked(c + 1)) return;
    // The scroll reports how long it takes, and the unlock is delayed by that time so that the
    // lock falls on a page already in place.
    float seconds = pages_->moveToPageWithAnimation(c + 1);
    int next = c + 1;
    runAction(gv::Sequence::create(gv::DelayTime::create(seconds),
                                   gv::CallFunc::create([this, next] { unlockChapter(next); })));
}

void SceneChapters::unlockTheChapter(gv::Node*, int chapter) {
    unlockChapter(chapter);
}

// Does nothing for a chapter that is already open, so it can be called at each entry without
// repeating the sound or the animation.
void SceneChapters::unlockChapter(int chapter) {
    if (!chapterIsLocked(chapter)) return;
    // The record is opened before the page is looked up, so a missing page costs the animation but
    // not the chapter.
    PuzzlesData::create(chapter)->unlock();
    PageItem* page = pages_ ? pages_->getPageItem(chapter) : nullptr;
    // The animation needs two different children, face and lock; with fewer, front() and back()
    // below would be the same node or none at all.
    if (!page || page->getChildren().size() <= 1) {
        gv::assertBox(kSource, "unlockChapter", 61);
        return;
    }
    AudioUtility::sharedAudio()->play(AUDIO_UNLOCK);
    page->setIsEnabled(true);
    float drop = getContentLayer()->getContentSize().height;

    gv::Node* lock = page->getChildren().back();
    // The lock swells for 0.5 s, then shrinks and drops by the layer's full height for 0.8 s, and
    // is removed at 1.3 s.
    lock->runAction(gv::Sequence::create(
        gv::ScaleTo::create(0.5f, 1.2f),
        gv::Spawn::create(gv::EaseSineIn::create(gv::ScaleTo::create(0.8f, 0.5f)),
                          gv::EaseSineIn::create(gv::MoveBy::create(0.8f, gv::Point(0, -drop)))),
        gv::CallFuncN::create(this, &SceneChapters::onLockFinishMove)));

    // The 0.5 s delay here and on the face matches the swelling of the lock, so the page brightens
    // while the lock falls.
    page->runAction(gv::Sequence::create(gv::DelayTime::create(0.5f),
                                         gv::EaseSineIn::create(gv::TintTo::create(0.8f, 255, 255, 255))));

    gv::Node* face = page->getChildren().front();
    face->setVisible(true);
    face->runAction(
        gv::Sequence::create(gv::DelayTime::create(0.5f),
                             gv::EaseSineIn::create(gv::Spawn::create(gv::TintTo::create(0.8f, 255, 255, 255),
                                                                      gv::FadeTo::create(0.8f, 255)))));
}

void SceneChapters::onLockFinishMove(gv::Node* sprite) {
    if (sprite) sprite->removeFromParent();
}

void SceneChapters::onPageChanged(int page) {
    gv::SettingsStore::shared().setIntegerForKey(kChapterIndexKey, page);
}

void SceneChapters::onPressPage(int page, const gv::Point&) {
    PageItem* item = pages_ ? pages_->getPageItem(page) : nullptr;
    if (item && item->isEnabled()) item->setColor(kPressedTint);
}

void SceneChapters::onUnPressPage(int page, const gv::Point&) {
    PageItem* item = pages_ ? pages_->getPageItem(page) : nullptr;
    // Red at 255 means the page carries no pressed tint, so a release without a press makes no
    // sound.
    if (!item || !item->isEnabled() || item->getColor().r == 255) return;
    AudioUtility::sharedAudio()->play(AUDIO_BUTTON);
    // Ends a tint still running, which would otherwise compete with the new one over the colour.
    item->stopAllActions();
    item->runAction(gv::TintTo::create(0.06f, 255, 255, 255));
}

void SceneChapters::onSelectPage(int page) {
    // Takes off the pressed look first, as the reset page can stay on screen behind the dialog.
    onUnPressPage(page, gv::Point());
    if (page == kResetPage) {
        DlgModal::showModal(this, localizedString("Reset Games Tip"), this, 0);
        return;
    }
    if (page < 0 || page >= kChapterPages || chapterIsLocked(page)) return;
    ScreenRouter::go(ScreenRouter::levels(page));
}

void SceneChapters::clearAllRecords() {
    PuzzlesData::resetAllData();
    PuzzlesBonusData::resetAllData();
    MarathonMissions::resetAllData();
    PellinGameCenter::sharedInstance()->resetAchievements();
}

void SceneChapters::onModalButton(int button, int) {
    if (button != DlgModal::kButtonOk) return;
    // The record wipe is handed over as a function, so the ledger runs it as part of its own
    // reset.
    Ledger::reset(clearAllRecords);
    // Called directly to store page 0, so the next visit starts at the first chapter.
    onPageChanged(0);
    ScreenRouter::go(ScreenRouter::mainMenu());
}
