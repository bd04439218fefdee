/*
 * Gives screens their common frame: a background, a centred content layer, a back button, key
 * handling and a tip banner. onEnter builds the frame once and then calls the screen's buildUI,
 * which can rely on contentLayer_ being laid out. Keys go to the modal dialog if one is shown,
 * otherwise to the screen, and are offered to a scroll list first, then to pages without buttons,
 * then to the focused button. Banners are children of the scene rather than of the content layer,
 * and tipBanner_ refers to the latest one until its action ends.
 */
#include "scene/SceneAdSupport.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/controls/DlgKeyHelp.h"
#include "base/controls/LayerClip.h"
#include "base/controls/PagesControl.h"
#include "base/controls/ScrollList.h"
#include "base/controls/SimpleLayerCover.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "base/controls/TransitionFadeDelayEnter.h"
#include "core/Director.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "nodes/Sprite.h"
#include "records/PellinGameCenter.h"
#include "scene/ScreenRouter.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "services/PellinUtility.h"

namespace {
const char* const kSource = "jni/../../Classes/scene/SceneAdSupport";

gv::Size winSize() {
    return gv::Director::sharedDirector()->getWinSize();
}
}  // namespace

bool SceneAdSupport::init() {
    if (!gv::Scene::init()) return false;
    built_ = false;
    screenMusic_ = MUSIC_MAIN;
    // A starting value; layoutContentLayer narrows it to the background picture once that is
    // loaded.
    coverSize_ = winSize();
    return true;
}

// A scene can be entered more than once, so built_ keeps the later entries from adding everything
// again. The background comes before the layout, which reads its size, and built_ is set last, so
// validate accepts a screen still under construction.
void SceneAdSupport::onEnter() {
    gv::Scene::onEnter();
    if (built_) return;
    buildBackground();
    contentLayer_ = LayerClip::create();
    layoutContentLayer();
    addChild(contentLayer_);
    buildUI();
    built_ = true;
}

// The cover is the part of the background that is on screen, and the content layer is that area
// cut to the greatest height-to-width ratio. With a screen of 800x1200, a picture of 640x1136 and
// a ratio of 1.5, the cover is 640x1136 and the layer 640x960, placed at (80, 120). Without a
// picture the screen size stands in for it.
void SceneAdSupport::layoutContentLayer() {
    gv::Size screen = winSize();
    gv::Size picture = background_ ? background_->getContentSize() : screen;
    coverSize_ = gv::Size(std::min(picture.width, screen.width), std::min(picture.height, screen.height));
    float width = coverSize_.width;
    float height = std::min(coverSize_.height, width * GameConfig::sharedConfig()->getMaxScreenRatio());
    contentLayer_->setContentSize(gv::Size(width, height));
    contentLayer_->setPosition((screen.width - width) / 2, (screen.height - height) / 2);
}

void SceneAdSupport::onEnterTransitionDidFinish() {
    gv::Scene::onEnterTransitionDidFinish();
    // The track is read only now, so a screen may change screenMusic_ until its transition ends.
    AudioUtility::sharedAudio()->playMusic(screenMusic_);
}

void SceneAdSupport::buildBackground() {
    background_ = gv::Sprite::create("main_bg.jpg");
    if (!background_) return;
    gv::Size screen = winSize();
    background_->setPosition(screen.width / 2, screen.height / 2);
    addChild(background_, kBackgroundDepth);
    gv::Size size = background_->getContentSize();
    gv::detail("background size: (%f, %f)", size.width, size.height);
}

// A negative x asks for the default left margin; zero is a real position at the layer's edge.
// Without the picture the result is nullptr and backItem_ is not set.
gv::Menu* SceneAdSupport::buildBackItem(float x) {
    GameConfig* config = GameConfig::sharedConfig();
    gv::Sprite* picture = gv::Sprite::create("back.png");
    if (!picture) return nullptr;
    if (x < 0) x = config->getPadding() * 0.75f * config->getDeviceScale();
    auto* item = SimpleMenuItemSprite::create(picture, this, &SceneAdSupport::onBackPressed);
    gv::Size size = item->getContentSize();
    gv::Size layer = contentLayer_->getContentSize();
    item->setPosition(x + size.width / 2, layer.height - config->getPadding() - size.height / 2);
    backItem_ = item;
    backMenu_ = gv::Menu::create(item);
    // With the menu at the origin, the item's position is also its position in the content layer,
    // which screens use to lay out around the button.
    backMenu_->setPosition(0, 0);
    contentLayer_->addChild(backMenu_);
    return backMenu_;
}

void SceneAdSupport::onBackPressed(gv::Object*) {
    onBack();
}

// --- keys ---

SimpleLayerCover* SceneAdSupport::modalDialog() {
    return KeyFocus::modalCover(this);
}

void SceneAdSupport::onBackKey() {
    // A dialog keeps the key even when it has no back item, so the screen beneath cannot be left
    // while the dialog is open.
    if (SimpleLayerCover* dialog = modalDialog()) {
        if (dialog->getBackItem()) KeyFocus::press(dialog->getBackItem(), dialog);
        return;
    }
    onScreenBackKey();
}

void SceneAdSupport::toggleKeyHelp() {
    if (DlgKeyHelp* shown = DlgKeyHelp::shownOn(this)) {
        shown->close();
        return;
    }
    // Focus is dropped before the help opens, so that it does not stay on a button underneath.
    keyFocus_.clear();
    if (DlgKeyHelp* help = DlgKeyHelp::show(this, coverSize_)) setColverSizeAndPosition(help);
}

namespace {
// A page control shown under scope whose page shown holds no button (a row of chapter pages): the
// arrows across turn it and Enter taps its page, as a finger would.
PagesControl* buttonlessPages(gv::Node* scope) {
    PagesControl* found = nullptr;
    // A std::function because the lambda calls itself. Hidden nodes are skipped with everything
    // below them, and a control whose page does hold buttons is passed over, leaving the arrows to
    // the focus.
    std::function<void(gv::Node*)> visit = [&](gv::Node* n) {
        if (found || !n->isVisible()) return;
        if (auto* pages = dynamic_cast<PagesControl*>(n)) {
            gv::Node* shown = pages->getHolder(pages->getCurrentPage());
            if (pages->isRunning() && pages->isTouchEnabled() && shown && KeyFocus::buttons(shown).empty()) {
                found = pages;
                return;
            }
        }
        for (gv::Node* child : n->getChildren()) visit(child);
    };
    visit(scope);
    return found;
}

// The scroll list shown under scope that takes touches now, or nullptr.
ScrollList* shownScrollList(gv::Node* scope) {
    ScrollList* found = nullptr;
    std::function<void(gv::Node*)> visit = [&](gv::Node* n) {
        if (found || !n->isVisible()) return;
        if (auto* list = dynamic_cast<ScrollList*>(n)) {
            if (list->isRunning() && list->isTouchEnabled()) found = list;
            // The walk ends at a list even when it is not taken, so a list nested inside another
            // is not looked at.
            return;
        }
        for (gv::Node* child : n->getChildren()) visit(child);
    };
    visit(scope);
    return found;
}
}  // namespace

// Returns true when the key has been used up, and onKey then does nothing more with it. Page and
// wheel keys scroll even a list with buttons; the arrows do so only when it has none.
bool SceneAdSupport::scrollListByKey(gv::Node* scope, const gv::KeyPress& key) {
    using gv::KeyCode;
    bool arrow = key.code == KeyCode::Up || key.code == KeyCode::Down;
    bool scrolls = arrow || key.code == KeyCode::PageUp || key.code == KeyCode::PageDown ||
                   key.code == KeyCode::WheelUp || key.code == KeyCode::WheelDown;
    if (!scrolls) return false;
    ScrollList* list = shownScrollList(scope);
    if (!list) return false;
    if (arrow && !KeyFocus::buttons(list).empty()) return false;  // its buttons take the arrows
    switch (key.code) {
        case KeyCode::PageUp:
            list->scrollPages(-1);
            break;
        case KeyCode::PageDown:
            list->scrollPages(1);
            break;
        case KeyCode::Up:
        case KeyCode::WheelUp:
            list->scrollRows(-1);
            break;
        // Only Down and WheelDown get here, as the other keys were handled or turned away above.
        default:
            list->scrollRows(1);
            break;
    }
    return true;
}

void SceneAdSupport::onKey(const gv::KeyPress& key) {
    gv::Node* scope = modalDialog();
    if (!scope) scope = this;
    if (scrollListByKey(scope, key)) return;
    PagesControl* pages = nullptr;
    // Enter taps the page only while no button has focus; otherwise it presses that button.
    if (key.code == gv::KeyCode::Left || key.code == gv::KeyCode::Right ||
        (key.code == gv::KeyCode::Enter && !keyFocus_.focused()))
        pages = buttonlessPages(scope);
    switch (key.code) {
        case gv::KeyCode::Help:
            toggleKeyHelp();
            break;
        case gv::KeyCode::Left:
        case gv::KeyCode::Right:
            if (pages) {
                // Without this a button focused earlier would take the next Enter instead of the
                // page just turned to.
                keyFocus_.clear();
                pages->swipePage(key.code == gv::KeyCode::Left ? -1 : 1);
            } else {
                keyFocus_.move(scope, key.code == gv::KeyCode::Left ? -1 : 1, 0);
            }
            break;
        case gv::KeyCode::Up:
            // Up is +1 because y grows upwards.
            keyFocus_.move(scope, 0, 1);
            break;
        case gv::KeyCode::Down:
            keyFocus_.move(scope, 0, -1);
            break;
        case gv::KeyCode::Enter:
            if (pages)
                pages->tapPage();
            else
                keyFocus_.pressFocused(scope);
            break;
        default:
            break;
    }
}

void SceneAdSupport::onBack() {
    AudioUtility::sharedAudio()->play(AUDIO_BACK);
    ScreenRouter::go(ScreenRouter::mainMenu());
}

// Covers the same area whichever way the node is positioned. For a screen 800 wide and a cover of
// 640 the corner is at x 80; a node placed by a centred anchor goes to 80 + 320 = 400. The size is
// set first because the anchor offset in points depends on it.
void SceneAdSupport::setColverSizeAndPosition(gv::Node* node) {
    gv::Size screen = winSize();
    node->setContentSize(coverSize_);
    gv::Point corner((screen.width - coverSize_.width) / 2, (screen.height - coverSize_.height) / 2);
    if (node->isIgnoreAnchorPointForPosition())
        node->setPosition(corner);
    else
        node->setPosition(corner + node->getAnchorPointInPoints());
}

void SceneAdSupport::onRemoveNode(gv::Node* node) {
    if (node) node->removeFromParent();
}

// The sound's number travels inside the pointer value itself, packed by showTip with the reverse
// casts; data is never dereferenced.
void SceneAdSupport::onPlayAudio(gv::Node*, void* data) {
    AudioUtility::sharedAudio()->play(static_cast<int>(reinterpret_cast<intptr_t>(data)));
}

// The unnamed int is ignored, so the value handed on by showTextTip has no effect. If the banner
// picture is missing, content is not attached to anything and tipBanner_ keeps its former value.
void SceneAdSupport::showTip(gv::Node* content, float seconds, const std::string& imageName, int,
                             const std::string& icon) {
    // Queue behind the banner now sliding: the rest of its first two seconds, plus two seconds for
    // every further banner already waiting on it.
    float wait = 0;
    if (tipBanner_) {
        // The tag set on the sequence below is what finds it here. With 0.5 seconds elapsed and
        // one running action, the new banner waits 1.5 seconds; from 2 seconds on it waits none.
        if (auto* sliding = dynamic_cast<gv::ActionInterval*>(tipBanner_->getActionByTag(kTipActionTag))) {
            float elapsed = sliding->getElapsed();
            wait = (elapsed < 2 ? 2 - elapsed : 0) +
                   (static_cast<float>(tipBanner_->numberOfRunningActions()) - 1) * 2;
        }
    }

    gv::Sprite* banner = gv::Sprite::create(imageName);
    if (!banner) {
        gv::log("banner picture missing: %s", imageName.c_str());
        return;
    }
    GameConfig* config = GameConfig::sharedConfig();
    gv::Size size = banner->getContentSize();
    if (content) {
        content->setAnchorPoint(gv::Point(0.5f, 0.5f));
        content->setPosition(size.width / 2, size.height / 2);
        // Squeezed before the icon is placed, so the icon sits beside the text actually shown.
        float room = size.width - 2.0f * config->getPadding() * (config->getDeviceScale() + 1);
        float width = content->getContentSize().width;
        // Squeezes the width only. On a banner 600 wide, with padding 10 and device scale 2, room
        // is 600 - 20 * 3 = 540, so a text of 600 gets scale 0.9. The test for a positive width
        // prevents a division by zero.
        if (width > room && width > 0) content->setScaleX(room / width);
        banner->addChild(content);
        if (!icon.empty()) {
            if (gv::Sprite* picture = gv::Sprite::create(icon)) {
                // The icon is centred on the text's left edge, then the text moves right by half
                // the icon's width, so the two end up touching without overlapping.
                float shown = content->getContentSize().width * content->getScaleX();
                picture->setPosition(size.width / 2 - shown / 2, size.height / 2);
                banner->addChild(picture);
                content->setPositionX(content->getPositionX() + picture->getContentSize().width / 2);
            }
        }
    }

    gv::Size screen = winSize();
    // Waits hidden just above the screen; the Show step reveals it once any delay is over.
    banner->setVisible(false);
    banner->setPosition(screen.width / 2, screen.height + size.height / 2);
    addChild(banner, kTipDepth);
    // The banner comes to rest with its upper edge at the top of the content layer, which can be
    // lower than the top of the screen.
    float layerTop = contentLayer_ ? contentLayer_->getPositionY() + contentLayer_->getContentSize().height
                                   : screen.height;
    gv::Point shown(screen.width / 2, layerTop - size.height / 2);

    // Sound and Show come after the delay, so a queued banner stays silent and hidden until its
    // turn. Apart from the delay it lasts seconds + 1, which is 5 seconds for the 4 that showInfo
    // passes.
    std::vector<gv::FiniteTimeAction*> steps;
    if (wait > 0) steps.push_back(gv::DelayTime::create(wait));
    steps.push_back(
        gv::CallFuncND::create(this, &SceneAdSupport::onPlayAudio,
                               reinterpret_cast<void*>(static_cast<intptr_t>(AUDIO_ACHIEVEMENT))));
    steps.push_back(gv::Show::create());
    steps.push_back(gv::EaseSineOut::create(gv::MoveTo::create(0.5f, shown)));
    steps.push_back(gv::DelayTime::create(seconds));
    // getPosition is read while the steps are being built, before the banner moves, so it gives
    // the starting place above the screen.
    steps.push_back(gv::EaseSineIn::create(gv::MoveTo::create(0.5f, banner->getPosition())));
    steps.push_back(gv::CallFuncN::create(this, &SceneAdSupport::onTipFinished));
    gv::Action* sequence = gv::Sequence::create(steps);
    sequence->setTag(kTipActionTag);
    banner->runAction(sequence);
    tipBanner_ = banner;
}

void SceneAdSupport::onTipFinished(gv::Node* banner) {
    // A newer banner may have taken over tipBanner_, and it must stay known for the next wait to
    // be worked out. When the pointer is this banner's, it is cleared before the node goes, so
    // that it does not dangle.
    if (banner == tipBanner_) tipBanner_ = nullptr;
    onRemoveNode(banner);
}

void SceneAdSupport::showTextTip(const std::string& text, const gv::Color3B& colour, float seconds, int value,
                                 const std::string& icon) {
    auto* label = gv::LabelTTF::create(text, GameConfig::fontName(), GameConfig::fontSize() * 2 / 3);
    label->setColor(colour);
    showTip(label, seconds, "achievement_tip.png", value, icon);
}

void SceneAdSupport::showInfo(const std::string& text, const std::string& icon) {
    showTextTip(text, COLOR_DARK_TEXT, 4, 0, icon);
}

void SceneAdSupport::showAchievementCompleted(int id) {
    showTextTip(PellinGameCenter::achievementTitle(id), COLOR_DARK_TEXT, 4, 0, "achievement_icon.png");
    PellinUtility::flurryEventWithParameter("Achievement", id);
}

// A percent above 100 raises the assertion box. Completion is asked about before reporting, since
// the report itself may mark the achievement completed and the banner would then be missed. One
// completed earlier is reported again without a banner.
void SceneAdSupport::recordAchievement(int id, float percent) {
    if (percent > 100) gv::assertBox(kSource, "recordAchievement", 217);
    PellinGameCenter* center = PellinGameCenter::sharedInstance();
    if (percent >= 100 && !center->achievementIsCompleted(id)) showAchievementCompleted(id);
    center->reportAchievement(id, percent);
}

// Checks what the layout promises: the content layer belongs to this scene, fits in the cover and
// keeps to the ratio, and a remembered banner is still attached here. The small margins absorb
// float rounding, and a zero width skips the ratio to avoid dividing by it.
bool SceneAdSupport::validate() const {
    if (!built_) return true;
    if (!contentLayer_ || contentLayer_->getParent() != this) return false;
    gv::Size layer = contentLayer_->getContentSize();
    if (layer.width > coverSize_.width + 0.01f || layer.height > coverSize_.height + 0.01f) return false;
    float ratio = GameConfig::sharedConfig()->getMaxScreenRatio();
    if (layer.width > 0 && layer.height / layer.width > ratio + 0.001f) return false;
    return !tipBanner_ || tipBanner_->getParent() == this;
}
