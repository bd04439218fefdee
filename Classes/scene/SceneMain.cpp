/*
 * Builds the main menu screen and answers its buttons. The screen goes up in a fixed order,
 * because the rope hangs from the title's position and the bottom row starts where the settings
 * button ends. Lock rules choose the pictures while building and are asked again on each press of
 * a lockable entry, which then either shows a notice or changes screen through one shared helper.
 * The settings switches write straight to the audio service or the settings store, and the next
 * build reads their state back from there.
 */
#include "scene/SceneMain.h"

#include <algorithm>
#include <vector>

#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "base/SettingsStore.h"
#include "base/controls/DlgTip.h"
#include "base/controls/ExtendSettingMenu.h"
#include "base/controls/HighlightAction.h"
#include "base/controls/LayerClip.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "core/Director.h"
#include "data/PuzzlesDB.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "records/PuzzlesData.h"
#include "scene/ScreenRouter.h"
#include "scene/shop/SceneShop.h"
#include "services/AudioUtility.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "text/LocalizedString.h"

namespace {
// Chapters whose completion opens an entry.
constexpr int kShopChapter = 0;
constexpr int kLimitChapter = 1;
constexpr int kMarathonChapter = 4;
// Item numbers passed to SceneShop::itemLevel; a level of 1 or more counts as owned throughout
// this screen.
constexpr int kSolverItem = 4;
constexpr int kPencilItem = 1;
constexpr int kShieldItem = 2;
constexpr int kAutoFillItem = 3;
// The "entered" flags the marathon and solver screens set when first built.
constexpr const char* kMarathonEnteredKey = "MarathonEntered";
// The stored string differs from the constant's name. It has to match what the solver screen
// writes, or the button would go on flashing after a visit.
constexpr const char* kSolverEnteredKey = "SupercomputerEntered";

// Nothing is kept here between calls, so a check made on a press can differ from the one made when
// the button was drawn.
bool chapterCompleted(int chapter) {
    return PuzzlesData::create(chapter)->isCompleted();
}

gv::SettingsStore& store() {
    return gv::SettingsStore::shared();
}

void flash(gv::Node* item) {
    item->runAction(HighlightAction::createWithoutScale(item, COLOR_BTN_TWINK));
}
}  // namespace

bool SceneMain::limitUnlocked() {
    return chapterCompleted(kLimitChapter);
}

bool SceneMain::marathonUnlocked() {
    return chapterCompleted(kMarathonChapter);
}

bool SceneMain::shopUnlocked() {
    return chapterCompleted(kShopChapter);
}

// Unlike the three chapter rules above, this one depends on a shop item's level, not on a
// completed chapter.
bool SceneMain::solverOwned() {
    return SceneShop::itemLevel(kSolverItem) >= 1;
}

// The load comes first because the builders' lock checks create PuzzlesData. buildTop must precede
// buildCenter, which reads title_ to place the rope.
void SceneMain::buildUI() {
    PuzzlesDB::load();
    buildTop();
    buildBottom();
    buildCenter();
}

void SceneMain::buildTop() {
    LayerClip* layer = getContentLayer();
    GameConfig* config = GameConfig::sharedConfig();
    gv::Size area = layer->getContentSize();
    title_ = gv::Sprite::create(config->textLocalized("main_title"));
    // Without the picture title_ stays null, and buildCenter hangs the rope from the layer's top
    // edge instead.
    if (!title_) return;
    float padding = static_cast<float>(config->getPadding());
    // The gap above the title: with a padding of 20 it is 30, or 50 when the device scale is 2.
    float top = padding * 1.5f + (config->getDeviceScale() == 2 ? padding : 0);
    gv::Size size = title_->getContentSize();
    title_->setTag(kTitleTag);
    // Positions are centres, hence the half height: in a layer 800 high, with a gap of 30 and a
    // title 100 high, the centre is at 720 and the lower edge at 670.
    title_->setPosition(area.width / 2, area.height - top - size.height / 2);
    layer->addChild(title_, 1);
}

SimpleMenuItemSprite* SceneMain::buildMenuItem(const std::string& imageName,
                                               void (SceneMain::*handler)(gv::Object*)) {
    gv::Sprite* picture = gv::Sprite::create(GameConfig::sharedConfig()->textLocalized(imageName));
    // A missing picture gives nullptr, which makes buildCenter leave out the whole rope.
    if (!picture) return nullptr;
    return SimpleMenuItemSprite::create(picture, this, handler);
}

gv::MenuItemToggle* SceneMain::buildSettingItem(const std::string& imageName,
                                                void (SceneMain::*handler)(gv::Object*)) {
    gv::Sprite* on = gv::Sprite::create(imageName);
    gv::Sprite* off = gv::Sprite::create(imageName);
    gv::Sprite* cross = gv::Sprite::create("setting_off.png");
    if (!on || !off || !cross) return nullptr;
    gv::Size size = off->getContentSize();
    // A child's position counts from its parent's lower left corner, so half the size centres the
    // cross on the picture.
    cross->setPosition(size.width / 2, size.height / 2);
    off->addChild(cross);
    // The two states do nothing themselves; the handler belongs to the toggle that wraps them.
    auto* stateOn = SimpleMenuItemSprite::create(on, [](gv::Object*) {});
    auto* stateOff = SimpleMenuItemSprite::create(off, [](gv::Object*) {});
    // The cross is a child of the picture, so it needs this to be tinted along with it.
    stateOff->setTintChildren(true);
    return gv::MenuItemToggle::create(gv::MenuItem::bind(this, handler), {stateOn, stateOff});
}

// The rope hangs from the title's bottom: its top piece, then Classic, a middle piece, Limit, a
// middle piece and Marathon, each centred under the one above and slightly overlapping it.
void SceneMain::buildCenter() {
    LayerClip* layer = getContentLayer();
    GameConfig* config = GameConfig::sharedConfig();
    gv::Size area = layer->getContentSize();
    gv::Sprite* ropeTop = gv::Sprite::create("rope_top.png");
    if (!ropeTop) return;
    // Scales the overlaps below: device scale 2 with content scale factor 1 gives 2, so an overlap
    // of 2.5 becomes 5.
    float unit = config->getDeviceScale() / gv::Director::sharedDirector()->getContentScaleFactor();

    auto* classic = buildMenuItem("classic_plus", &SceneMain::onClassic);
    // Time Attack looks locked while it is, as the marathon does.
    auto* limit =
        buildMenuItem(limitUnlocked() ? "limit_gray_plus" : "limit_locked_plus", &SceneMain::onLimit);
    bool marathonOpen = marathonUnlocked();
    auto* marathon =
        buildMenuItem(marathonOpen ? "marathon_plus" : "marathon_gray_plus", &SceneMain::onMarathon);
    gv::Sprite* middle1 = gv::Sprite::create("rope_middle.png");
    gv::Sprite* middle2 = gv::Sprite::create("rope_middle.png");
    // Checked before anything is attached: one missing piece means no rope at all, and rope_ stays
    // null for onEnterTransitionDidFinish to test.
    if (!classic || !limit || !marathon || !middle1 || !middle2) return;
    classic->setTag(kClassicTag);
    limit->setTag(kLimitTag);
    marathon->setTag(kMarathonTag);
    if (marathonOpen && !store().getBoolForKey(kMarathonEnteredKey, false)) flash(marathon);

    gv::Size topSize = ropeTop->getContentSize();
    rope_ = gv::Node::create();
    rope_->setTag(kRopeTag);
    rope_->setContentSize(topSize);
    // The anchor is the point fixed to the title's lower edge. With a top piece 100 high, 23 units
    // reach up behind the title, which has the higher depth, and the later vertical scaling leaves
    // this point in place.
    rope_->setAnchorPoint(gv::Point(0.5f, 0.77f));
    float titleBottom = title_ ? title_->getPositionY() - title_->getContentSize().height / 2 : area.height;
    rope_->setPosition(area.width / 2, titleBottom);
    layer->addChild(rope_, 0);

    auto* menu = gv::Menu::create();
    // At the origin, the menu shares the rope's coordinates, so the hang helper can use the same
    // numbers for buttons and rope pieces.
    menu->setPosition(0, 0);
    float cx = topSize.width / 2;
    float bottom = 0;  // the lower edge of the piece above, in the rope's space
    // Each call moves the shared lower edge down, so the order of calls is the order on the rope.
    // With unit 1, a first button 60 high and overlap 2.5 has its centre at -27.5 and leaves the
    // edge at -57.5; a middle piece 20 high with overlap 6 then centres at -61.5.
    auto hang = [&](gv::Node* piece, float overlap, gv::Node* parent) {
        float h = piece->getContentSize().height;
        piece->setPosition(cx, bottom + overlap - h / 2);
        bottom = bottom + overlap - h;
        parent->addChild(piece);
    };
    ropeTop->setPosition(cx, topSize.height / 2);
    rope_->addChild(ropeTop);
    hang(classic, 2.5f * unit, menu);
    hang(middle1, 6 * unit, rope_);
    hang(limit, 4 * unit, menu);
    hang(middle2, 6 * unit, rope_);
    hang(marathon, 4 * unit, menu);
    rope_->addChild(menu, 1);
    // Starts squashed; onEnterTransitionDidFinish stretches it back to full height.
    rope_->setScaleY(kRopeStartScale);
}

void SceneMain::buildBottom() {
    LayerClip* layer = getContentLayer();
    GameConfig* config = GameConfig::sharedConfig();
    gv::Size area = layer->getContentSize();
    float padding = static_cast<float>(config->getPadding());
    buildSettings();
    // Stays at the padding when there is no settings menu, so the row then spreads over nearly the
    // full width.
    float left = padding;
    if (settings_) {
        settings_->setPosition(padding, padding);
        layer->addChild(settings_, 2);
        left = padding + settings_->getContentSize().width;
    }

    bool shopOpen = shopUnlocked();
    bool solverOpen = solverOwned();
    gv::Sprite* tipsPicture = gv::Sprite::create("tips.png");
    gv::Sprite* shopPicture = gv::Sprite::create(shopOpen ? "shop.png" : "shop_gray.png");
    gv::Sprite* solverPicture = gv::Sprite::create(solverOpen ? "solver.png" : "solver_gray.png");
    // One missing picture drops all three buttons, while the settings menu added above remains.
    if (!tipsPicture || !shopPicture || !solverPicture) return;
    auto* tips = SimpleMenuItemSprite::create(tipsPicture, this, &SceneMain::onTips);
    auto* shop = SimpleMenuItemSprite::create(shopPicture, this, &SceneMain::onShoppingCart);
    auto* solver = SimpleMenuItemSprite::create(solverPicture, this, &SceneMain::onSupercomputer);
    tips->setTag(kTipsTag);
    shop->setTag(kShopTag);
    solver->setTag(kSolverTag);
    if (shopOpen && SceneShop::hasNewItem()) flash(shop);
    if (solverOpen && !store().getBoolForKey(kSolverEnteredKey, false)) flash(solver);

    // Evenly spaced over the width right of the settings button.
    std::vector<SimpleMenuItemSprite*> row = {tips, shop, solver};
    // Each button is centred in an equal share of the room: with width 320 and left 60, the shares
    // are about 86.7 wide and the centres fall near 103, 190 and 277.
    float room = area.width - left;
    auto* menu = gv::Menu::create();
    menu->setPosition(0, 0);
    for (size_t i = 0; i < row.size(); ++i) {
        gv::Size size = row[i]->getContentSize();
        // Keeps the tallest button's height, without the padding beneath it.
        bottomHeight_ = std::max(bottomHeight_, size.height);
        row[i]->setPosition(left + room * (i + 0.5f) / row.size(), padding + size.height / 2);
        menu->addChild(row[i]);
    }
    layer->addChild(menu, 1);
}

void SceneMain::buildSettings() {
    settings_ = ExtendSettingMenu::create();
    if (!settings_) return;
    AudioUtility* audio = AudioUtility::sharedAudio();
    struct Switch {
        const char* picture;
        void (SceneMain::*handler)(gv::Object*);
        int tag;
        bool shown;
        bool off;
    } switches[] = {
        {"setting_music.png", &SceneMain::onMusicItem, kMusicTag, true, !audio->isMusicEnabled()},
        {"setting_sound.png", &SceneMain::onSoundItem, kSoundTag, true, !audio->isSoundEnabled()},
        {"setting_pencil.png", &SceneMain::onPencilItem, kPencilTag, SceneShop::itemLevel(kPencilItem) >= 1,
         store().getBoolForKey(kDisablePencilKey, false)},
        {"setting_shield.png", &SceneMain::onShieldItem, kShieldTag, SceneShop::itemLevel(kShieldItem) >= 1,
         store().getBoolForKey(kDisableShieldKey, false)},
        {"setting_autofill.png", &SceneMain::onAutoFillItem, kAutoFillTag,
         SceneShop::itemLevel(kAutoFillItem) >= 1, store().getBoolForKey(kDisableAutoFillKey, false)},
    };
    // Rows follow the table's order. Tool switches whose item is not owned are skipped, and so is
    // a row whose pictures fail to load.
    for (const Switch& s : switches) {
        if (!s.shown) continue;
        gv::MenuItemToggle* item = buildSettingItem(s.picture, s.handler);
        if (!item) continue;
        item->setTag(s.tag);
        // Index 1 is the crossed state, the same meaning switchedOff reads back. The store keys
        // default to false, so a tool without a saved choice starts switched on.
        item->setSelectedIndex(s.off ? 1 : 0);
        settings_->addSubMenu(item);
    }
    if (gv::Sprite* picture = gv::Sprite::create("setting_about.png")) {
        auto* about = SimpleMenuItemSprite::create(picture, this, &SceneMain::onAboutItem);
        about->setTag(kAboutTag);
        settings_->addSubMenu(about);
    }
}

void SceneMain::onAboutItem(gv::Object*) {
    enter(ScreenRouter::open("about", nullptr), AUDIO_BUTTON);
}

void SceneMain::onEnterTransitionDidFinish() {
    SceneAdSupport::onEnterTransitionDidFinish();
    if (rope_) {
        // Waits for the transition to end so the movement is seen in full. The elastic ease
        // overshoots full size before settling within the one second.
        rope_->runAction(gv::EaseElasticOut::create(gv::ScaleTo::create(1, 1), 0.6f));
        AudioUtility::sharedAudio()->play(AUDIO_PAGE_MOVE);
    }
}

// The fraction is measured from the bottom: 0.65 in a layer 800 high puts the notice at 520.
void SceneMain::showLockNotice(const char* key, float fraction) {
    LayerClip* layer = getContentLayer();
    gv::Size area = layer->getContentSize();
    DlgTip* tip =
        DlgTip::create(layer, localizedString(key), gv::Point(area.width / 2, area.height * fraction),
                       kNoticeSeconds, COLOR_RED_TEXT);
    if (tip) tip->setTag(kNoticeTag);
}

void SceneMain::enter(gv::Scene* scene, int sound) {
    // Tested before the sound, so a screen that could not be opened gives no click either.
    if (!scene) return;
    AudioUtility::sharedAudio()->play(sound);
    ScreenRouter::go(scene);
}

void SceneMain::onClassic(gv::Object*) {
    enter(ScreenRouter::chapters(), AUDIO_BTN_ENTER);
}

void SceneMain::onLimit(gv::Object*) {
    // Asked again here because the locked picture does not disable the button; a press while
    // locked must end in the notice.
    if (!limitUnlocked()) return showLockNotice("Unlock Limit", 0.65f);
    enter(ScreenRouter::bonusChapters(), AUDIO_BTN_ENTER);
}

void SceneMain::onMarathon(gv::Object*) {
    if (!marathonUnlocked()) return showLockNotice("Unlock Marathon", 0.5f);
    enter(ScreenRouter::marathon(), AUDIO_BTN_ENTER);
}

void SceneMain::onTips(gv::Object*) {
    enter(ScreenRouter::tips(), AUDIO_TIPS);
}

void SceneMain::onShoppingCart(gv::Object*) {
    if (!shopUnlocked()) return showLockNotice("Unlock Shop", 0.5f);
    enter(ScreenRouter::shop(), AUDIO_SHOP);
}

void SceneMain::onSupercomputer(gv::Object*) {
    if (!solverOwned()) return showLockNotice("Unlock First", 0.5f);
    enter(ScreenRouter::solver(), AUDIO_SOLVER);
}

namespace {
// Expects the toggle to have moved to its new state before calling the handler. A sender that is
// not a toggle, or is null, counts as switched on.
bool switchedOff(gv::Object* sender) {
    auto* toggle = dynamic_cast<gv::MenuItemToggle*>(sender);
    return toggle && toggle->getSelectedIndex() == 1;
}
}  // namespace

void SceneMain::onMusicItem(gv::Object* sender) {
    AudioUtility* audio = AudioUtility::sharedAudio();
    bool off = switchedOff(sender);
    // The new setting goes in before music is stopped or started, so playMusic runs with music
    // already enabled. Switching on restarts this screen's own track.
    audio->enableMusic(!off);
    if (off)
        audio->stopMusic();
    else
        audio->playMusic(getScreenMusic());
}

void SceneMain::onSoundItem(gv::Object* sender) {
    AudioUtility::sharedAudio()->enableSound(!switchedOff(sender));
}

void SceneMain::onPencilItem(gv::Object* sender) {
    // The key records the disabled state, so the crossed picture stores true; buildSettings reads
    // it the same way. The two handlers below follow this rule.
    store().setBoolForKey(kDisablePencilKey, switchedOff(sender));
}

void SceneMain::onShieldItem(gv::Object* sender) {
    store().setBoolForKey(kDisableShieldKey, switchedOff(sender));
}

void SceneMain::onAutoFillItem(gv::Object* sender) {
    store().setBoolForKey(kDisableAutoFillKey, switchedOff(sender));
}
