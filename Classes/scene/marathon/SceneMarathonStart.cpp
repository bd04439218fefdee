/*
 * Builds the marathon's entry screen as a pager with a button row beneath it, and settles a
 * finished mission along the way. buildUI sets the order: the mission record comes first because
 * the controls draw from it, and the pager comes before the panel, which then moves it. Drawing
 * the missions page can also write to the profile, since totals may be cleared there and a
 * completed mission is paid and replaced by the next. The settings store keeps the entry mark and
 * the last page viewed, while the buttons hand over to ScreenRouter.
 */
#include "scene/marathon/SceneMarathonStart.h"

#include <algorithm>

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "base/SettingsStore.h"
#include "base/controls/HighlightAction.h"
#include "base/controls/LabelArea.h"
#include "base/controls/LayerClip.h"
#include "base/controls/PagesControl.h"
#include "base/controls/SimpleLayerCover.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "nodes/Sprite.h"
#include "records/MarathonMissions.h"
#include "records/Profile.h"
#include "render/TextureCache.h"
#include "rules/MarathonFillTotals.h"
#include "scene/ScreenRouter.h"
#include "scene/marathon/MarathonScoreRows.h"
#include "scene/marathon/SceneGameplayMarathon.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "services/HighScores.h"
#include "services/TimeUtility.h"
#include "text/LocalizedString.h"

namespace {
gv::SettingsStore& store() {
    return gv::SettingsStore::shared();
}

float padding() {
    return static_cast<float>(GameConfig::sharedConfig()->getPadding());
}
}  // namespace

// A key that was never written reads as false, so a fresh install counts as not entered.
bool SceneMarathonStart::hasEntered() {
    return store().getBoolForKey(kEnteredKey, false);
}

// Writes and flushes on the first visit; later visits return before touching the store.
void SceneMarathonStart::confirmEntered() {
    if (hasEntered()) return;
    store().setBoolForKey(kEnteredKey, true);
    store().flush();
}

// Balances the retain taken in buildUI.
SceneMarathonStart::~SceneMarathonStart() {
    gv::releaseAndClear(missions_);
}

// missions_ must be set before buildControls, which makes no pager without it, and buildControls
// must precede buildPanel, which shifts the pager. The entry mark is written last, once the screen
// stands.
void SceneMarathonStart::buildUI() {
    buildBackItem(-1);
    missions_ = MarathonMissions::create();
    if (missions_) missions_->retain();
    buildControls();
    buildPanel();
    confirmEntered();
}

void SceneMarathonStart::buildControls() {
    GameConfig* config = GameConfig::sharedConfig();
    LayerClip* content = getContentLayer();
    gv::Size area = content->getContentSize();
    // This sprite is never added to the screen; it is made to read the image's size, which becomes
    // the page size. If it cannot be made, or there are no missions, pages_ stays null and the
    // screen has just its buttons.
    gv::Sprite* probe = gv::Sprite::create("marathon_page.png");
    if (!probe || !missions_) return;
    gv::Size page = probe->getContentSize();
    pages_ = PagesControl::create(page.width, page.height, page.width * config->getDeviceScale() / 10);
    auto& cache = gv::TextureCache::sharedTextureCache();
    pages_->setIndicator(cache.addImage("page_indicator.png"), cache.addImage("page_indicator_dark.png"));
    pages_->setIndicatorPadding(padding());
    pages_->setPosition(area.width / 2, area.height / 2);
    pages_->setListener(this);
    content->addChild(pages_);

    // The missions page is added first, so it has index 0, which the code below relies on after an
    // advance.
    PageItem* missionsPage = PageItem::create("marathon_page.png");
    pages_->addPage(missionsPage);
    bool advanced = buildMissions(missionsPage);
    PageItem* statsPage = PageItem::create("marathon_page.png");
    pages_->addPage(statsPage);
    buildStats(statsPage);
    // An advance has to be seen, so it overrides the remembered page, and onPageChanged is called
    // directly to store 0 as well. Otherwise the page stored last is shown, or page 0 when none
    // was stored.
    if (advanced) {
        pages_->setCurrentPage(0);
        onPageChanged(0);
    } else {
        pages_->setCurrentPage(store().getIntegerForKey(kPageKey, 0));
    }
}

// Draws the current mission before trying to pay it, because buildMissionInLayer reads the current
// index from missions_ and goNextMission moves that index on. The old mission is thus on screen,
// with its completion animations, when the next one arrives.
bool SceneMarathonStart::buildMissions(gv::Node* page) {
    float pad = padding();
    gv::Size ps = page->getContentSize();
    auto* clip = LayerClip::create();
    clip->setContentSize(gv::Size(ps.width, ps.height - 4 * pad));
    clip->setPosition(0, 2 * pad);
    page->addChild(clip);
    auto* layer = gv::Node::create();
    layer->setContentSize(gv::Size(ps.width - 4 * pad, clip->getContentSize().height));
    layer->setPosition(2 * pad, 0);
    clip->addChild(layer);
    missionLayer_ = layer;
    buildMissionInLayer(layer);

    // The index check comes first, since past the last mission there is nothing left to pay.
    if (missions_->getCurrent() >= missions_->getCount() || !missions_->allCompleted()) return false;
    // Not paid (its record cannot be written): the mission stays as it is, to be paid later.
    if (!missions_->goNextMission()) return false;
    // Both fill totals restart with the new mission; otherwise fills made for the paid one would
    // count towards its successor. This must happen before the next mission is drawn, because its
    // task rows print these totals.
    MarathonFillTotals::resetTotalFilled(Profile::current());
    MarathonFillTotals::resetTotalFilledWithNoError(Profile::current());
    MarathonFillTotals::saveTotalFilled(Profile::current());
    MarathonFillTotals::saveTotalFilledWithNoError(Profile::current());

    // The transparent cover lies above the screen while the missions change places, and the last
    // step of the sequence below removes it, 3.7 + 1.2 = 4.9 seconds after the start.
    auto* cover = SimpleLayerCover::create(gv::Color4B(0, 0, 0, 0));
    setColverSizeAndPosition(cover);
    addChild(cover, 1000);
    // The next mission is a child of the sliding layer, placed offset above it, so moving the
    // layer down by offset puts the new mission exactly where the old one stood. With a height of
    // 400 and a padding of 10, offset is 450: the child starts 450 up and the layer ends at -450,
    // which leaves the child at 0.
    float offset = layer->getContentSize().height + 5 * pad;
    auto* next = gv::Node::create();
    next->setContentSize(layer->getContentSize());
    next->setPosition(0, offset);
    layer->addChild(next);
    buildMissionInLayer(next);
    layer->runAction(gv::Sequence::create(
        gv::DelayTime::create(kAdvanceDelay),
        gv::CallFunc::create([] { AudioUtility::sharedAudio()->play(AUDIO_MISSION_COMPLETE); }),
        gv::EaseElasticInOut::create(gv::MoveBy::create(1.2f, gv::Point(0, -offset)), 0.5f),
        gv::CallFunc::create([cover] { cover->removeFromParent(); })));
    return true;
}

// Lays the mission out from the top down, with y as the upper edge of the next row. It draws
// whatever mission is current at the time of the call, so buildMissions can use it for both the
// old and the new one.
void SceneMarathonStart::buildMissionInLayer(gv::Node* layer) {
    float pad = padding();
    gv::Size ls = layer->getContentSize();
    float smallSize = static_cast<float>(GameConfig::minFontSize());
    // Past the last mission there are no tasks and no prize, so two centred lines replace them and
    // the method ends here. taskLabels_ then keeps the labels of the mission drawn before.
    if (missions_->getCurrent() >= missions_->getCount()) {
        float size = static_cast<float>(GameConfig::fontSize() * 2 / 3);
        auto* done = gv::LabelTTF::create(localizedString("All Completed"), GameConfig::fontNameBold(), size);
        done->setColor(COLOR_DARK_TEXT);
        float y = ls.height - 2 * pad - done->getContentSize().height / 2;
        done->setPosition(ls.width / 2, y);
        layer->addChild(done);
        auto* more =
            gv::LabelTTF::create(localizedString("To Be Continued..."), GameConfig::fontNameBold(), size);
        more->setColor(COLOR_DARK_TEXT);
        more->setPosition(ls.width / 2, y - done->getContentSize().height / 2 - 2 * pad -
                                            more->getContentSize().height / 2);
        layer->addChild(more);
        more->runAction(HighlightAction::create(more, 1, 1.5f, COLOR_RED_TEXT));
        return;
    }

    // The index counts from 0 and the title from 1, so index 0 reads as mission 1.
    auto* title = gv::LabelTTF::create(
        gv::format("%s %d", localizedString("Mission").c_str(), missions_->getCurrent() + 1),
        GameConfig::fontNameBold(), static_cast<float>(GameConfig::fontSize()));
    title->setColor(COLOR_DARK_TEXT);
    float y = ls.height - pad - title->getContentSize().height / 2;
    title->setPosition(ls.width / 2, y);
    layer->addChild(title);
    y -= title->getContentSize().height / 2 + pad;

    bool all = missions_->allCompleted();
    taskLabels_.clear();
    float textLeft = 0;
    for (int i = 0; i < MarathonMissions::kTaskCount; ++i) {
        MarathonTask task = missions_->missionTask(i);
        // A negative kind ends the list, so a mission may have fewer than kTaskCount tasks.
        if (task.kind < 0) break;
        bool done = missions_->isCompleted(i);
        gv::Sprite* icon = gv::Sprite::create(done ? "task_complete.png" : "task_incomplete.png");
        float iconWidth = icon ? icon->getContentSize().width : 0;
        textLeft = iconWidth + pad / 2;
        std::string text = missions_->title(i);
        // Unfinished tasks of the two total kinds show their progress behind the title; a
        // completed one shows the title alone.
        if (!done && (task.kind == TotalFill || task.kind == TotalFillWithoutError)) {
            bool plain = task.kind == TotalFill;
            int total = plain ? MarathonFillTotals::totalFilled(Profile::current())
                              : MarathonFillTotals::totalFilledWithNoError(Profile::current());
            // A total that already reaches the target although the task is not marked complete
            // starts again from zero, in the profile as well as on screen. With a target of 100
            // and a stored total of 120, the row shows 0 of 100.
            if (total >= task.target) {
                total = 0;
                if (plain) {
                    MarathonFillTotals::resetTotalFilled(Profile::current());
                    MarathonFillTotals::saveTotalFilled(Profile::current());
                } else {
                    MarathonFillTotals::resetTotalFilledWithNoError(Profile::current());
                    MarathonFillTotals::saveTotalFilledWithNoError(Profile::current());
                }
            }
            // The localized format has to take a string and two integers in this order, in every
            // language.
            text = gv::format(localizedString("Task Progress").c_str(), text.c_str(), total, task.target);
        }
        if (task.kind == EnterStreakWithoutTool)
            text = gv::format("%s%s", text.c_str(),
                              localizedString("Task Enter Streak Without Tool Suffix").c_str());
        text = gv::format(localizedString("Task Row").c_str(), i + 1, text.c_str());
        // The width is what remains beside the icon, and the height of 0 leaves it to the wrapped
        // text, so the row height is measured afterwards.
        auto* label =
            LabelArea::create(text, GameConfig::fontName(), smallSize, gv::Size(ls.width - textLeft, 0),
                              gv::TextAlignment::Left, gv::VerticalTextAlignment::Top);
        label->setColor(done ? COLOR_DARK_TEXT : COLOR_LIGHT_TEXT);
        label->setAnchorPoint(gv::Point(0, 1));
        label->setPosition(textLeft, y);
        layer->addChild(label);
        taskLabels_.push_back(label);
        float rowHeight = label->getContentSize().height;
        if (icon) {
            // Uses the smaller of the two heights, so the icon stays beside the first lines of a
            // long text. With a text 60 high and an icon 30 high, its centre lies 15 below the
            // row's top.
            icon->setPosition(iconWidth / 2, y - std::min(rowHeight, icon->getContentSize().height) / 2);
            // The icon of an open task is hidden but still counts in the width and row height,
            // which keeps the texts aligned with those of finished tasks.
            icon->setVisible(done);
            layer->addChild(icon);
            rowHeight = std::max(rowHeight, icon->getContentSize().height);
            if (all) {
                // Staggers the tasks: they start at 0.5, 1.3 and 2.1 seconds, and each takes 0.64
                // seconds, so one ends before the next begins.
                float delay = static_cast<float>(i) * 0.8f + 0.5f;
                icon->runAction(gv::Sequence::create(
                    gv::DelayTime::create(delay),
                    gv::CallFunc::create([] { AudioUtility::sharedAudio()->play(AUDIO_TASK_COMPLETE); }),
                    gv::EaseSineOut::create(gv::ScaleTo::create(0.32f, 2)),
                    gv::EaseSineOut::create(gv::ScaleTo::create(0.32f, 1))));
                gv::Color3B dark = COLOR_DARK_TEXT, red = COLOR_RED_TEXT;
                label->runAction(gv::Sequence::create(gv::DelayTime::create(delay),
                                                      gv::TintTo::create(0.32f, red.r, red.g, red.b),
                                                      gv::TintTo::create(0.32f, dark.r, dark.g, dark.b)));
            }
        }
        y -= rowHeight + pad;
    }

    y -= pad;
    std::vector<gv::Node*> prizeRows;
    // Places a node by its top left corner under the last row and collects it for the animation at
    // the end. textLeft still holds the value of the last task, so the prize lines up with the
    // task texts.
    auto addRow = [&](gv::Node* row, float height) {
        row->setAnchorPoint(gv::Point(0, 1));
        row->setPosition(textLeft, y);
        layer->addChild(row);
        prizeRows.push_back(row);
        y -= height + pad / 2;
    };
    auto* prize = gv::LabelTTF::create(localizedString("Prize"), GameConfig::fontNameBold(), smallSize);
    prize->setColor(COLOR_LIGHT_TEXT);
    addRow(prize, prize->getContentSize().height);
    auto* award = gv::LabelTTF::create(gv::format(localizedString("Award Time").c_str(),
                                                  missions_->getCurrent(), missions_->getNextSeconds()),
                                       GameConfig::fontNameBold(), smallSize);
    award->setColor(COLOR_LIGHT_TEXT);
    addRow(award, award->getContentSize().height);
    auto* diamonds = gv::LabelTTF::create(
        gv::format(localizedString("Label Value").c_str(), localizedString("Diamonds").c_str(), ""),
        GameConfig::fontNameBold(), smallSize);
    diamonds->setColor(COLOR_LIGHT_TEXT);
    float rowHeight = diamonds->getContentSize().height;
    addRow(diamonds, rowHeight);
    // The gem and the count continue the diamonds row, so x moves right while y stays.
    float x = textLeft + diamonds->getContentSize().width;
    if (gv::Sprite* gem = gv::Sprite::create("star_diamond.png")) {
        // addRow anchored the caption at its top, so half the row height is taken off to centre
        // the gem on the row.
        gem->setPosition(x + gem->getContentSize().width / 2, diamonds->getPositionY() - rowHeight / 2);
        layer->addChild(gem);
        prizeRows.push_back(gem);
        x += gem->getContentSize().width;
    }
    auto* count = gv::LabelTTF::create(gv::format("x %d", missions_->getDiamonds()),
                                       GameConfig::fontNameBold(), smallSize);
    count->setColor(COLOR_LIGHT_TEXT);
    count->setAnchorPoint(gv::Point(0, 1));
    count->setPosition(x, diamonds->getPositionY());
    layer->addChild(count);
    prizeRows.push_back(count);
    if (all) {
        gv::Color3B light = COLOR_LIGHT_TEXT, red = COLOR_RED_TEXT;
        // The rows light up at 2.9 seconds and are back to normal at 2.9 + 0.4 + 0.4 = 3.7, which
        // equals kAdvanceDelay. Changing one of these times means changing the other, or the slide
        // cuts the animation short.
        for (gv::Node* row : prizeRows) {
            row->runAction(
                gv::Sequence::create(gv::DelayTime::create(2.9f),
                                     gv::Spawn::create(gv::TintTo::create(0.4f, red.r, red.g, red.b),
                                                       gv::ScaleTo::create(0.4f, 1, 1.1f)),
                                     gv::Spawn::create(gv::TintTo::create(0.4f, light.r, light.g, light.b),
                                                       gv::ScaleTo::create(0.4f, 1, 1))));
        }
    }
}

void SceneMarathonStart::buildStats(gv::Node* page) {
    const int mode = SceneGameplayMarathon::kHighScoreMode;
    float pad = padding();
    gv::Size ps = page->getContentSize();
    // The page's title stands where the missions page has its own; the rows follow below it.
    auto* title = gv::LabelTTF::create(localizedString("Marathon Records"), GameConfig::fontNameBold(),
                                       static_cast<float>(GameConfig::fontSize()));
    title->setColor(COLOR_DARK_TEXT);
    float titleHeight = title->getContentSize().height;
    // Three paddings match the missions page, where the clip ends two paddings below the page's
    // top and the title starts one below that.
    title->setPosition(ps.width / 2, ps.height - 3 * pad - titleHeight / 2);
    title->setTag(kRecordsTitleTag);
    page->addChild(title);
    auto* rows = gv::Node::create();
    rows->setContentSize(ps);
    // The node is as large as the page but lowered by the title's height, so rows laid out from
    // its top clear the title.
    rows->setPosition(0, -titleHeight);
    page->addChild(rows);
    // A streak is shown from 1 (the puzzle a run reached); before any run there is none.
    const char* keys[] = {"KeyScore", "KeyStreak", "KeyClick", "KeyLongestFever", "KeyTime"};
    bool played = false;
    // A single value above zero proves a run was played. A stored streak of 0 beside a score of 50
    // is shown as 1, while five zeros show 0.
    for (const char* key : keys) played = played || HighScores::intValue(mode, key) > 0;
    int streak = played ? HighScores::intValue(mode, "KeyStreak") + 1 : 0;
    MarathonScoreRows::add(
        rows,
        {
            {"Score", gv::format("%d", HighScores::intValue(mode, "KeyScore"))},
            {"Streak", gv::format("%d", streak)},
            {"Total Fill", gv::format("%d", HighScores::intValue(mode, "KeyClick"))},
            {"Super Fill", gv::format("%d", HighScores::intValue(mode, "KeyLongestFever"))},
            {"Total Time", TimeUtility::timeFormated(HighScores::intValue(mode, "KeyTime"))},
        },
        pad);
}

// Runs after buildControls because it also lifts the pager by two paddings to make room for the
// buttons.
void SceneMarathonStart::buildPanel() {
    float pad = padding();
    LayerClip* content = getContentLayer();
    gv::Size area = content->getContentSize();
    std::vector<gv::MenuItem*> items;
    // Without a saved run the play button already starts a new one, so replay is left out and
    // replayItem_ stays null.
    if (SceneGameplayMarathon::hasOldGameScene()) {
        replayItem_ = SimpleMenuItemSprite::create(gv::Sprite::create("replay_rect.png"), this,
                                                   &SceneMarathonStart::onReplay);
        items.push_back(replayItem_);
    }
    playItem_ =
        SimpleMenuItemSprite::create(gv::Sprite::create("play_rect.png"), this, &SceneMarathonStart::onPlay);
    items.push_back(playItem_);
    auto* menu = gv::Menu::create(items);
    menu->alignItemsHorizontally(pad);
    menu->setPosition(area.width / 2, playItem_->getContentSize().height / 2 + 2 * pad);
    content->addChild(menu);
    // pages_ is null when buildControls stopped early.
    if (pages_) pages_->setPosition(area.width / 2, area.height / 2 + 2 * pad);
}

void SceneMarathonStart::onPlay(gv::Object*) {
    ScreenRouter::go(ScreenRouter::marathonPlay());
}

// Goes straight to a new run even though one is saved; the question asked by the pause menu's
// replay is not asked here.
void SceneMarathonStart::onReplay(gv::Object*) {
    ScreenRouter::go(ScreenRouter::newMarathonRun());
}

// Stores the page for the next visit, where buildControls reads it back. It is flushed at once, so
// the choice does not depend on a later save.
void SceneMarathonStart::onPageChanged(int page) {
    store().setIntegerForKey(kPageKey, page);
    store().flush();
}
