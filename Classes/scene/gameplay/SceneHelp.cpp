/*
 * Runs a timed, tappable sequence of stages on a board that takes no input. Once the entry
 * transition ends, nextStage() runs stage 0. Each stage shows a tip, and the middle three also
 * twinkle nine cells. The screen's own actions carry the timers and the repeat twinkles, so
 * stopping them all cancels whatever the current stage still has pending. Timer and tap both come
 * in through nextStage(), and stage_ alone decides what follows. Touch registration is paired
 * through touchRegistered_ and must be undone before the screen goes away.
 */
#include "scene/gameplay/SceneHelp.h"

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/controls/DlgTip.h"
#include "base/controls/HighlightAction.h"
#include "base/controls/LabelArea.h"
#include "base/controls/LayerClip.h"
#include "base/controls/TransitionFadeDelayEnter.h"
#include "core/Director.h"
#include "model/DataUtils.h"
#include "model/SudokuData.h"
#include "scene/ScreenRouter.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "text/LocalizedString.h"

// clang-format off
const int SceneHelp::kBoard[81] = {
    0, 0, 0, 1, 3, 7, 0, 0, 0,
    1, 2, 3, 4, 5, 6, 7, 8, 9,
    0, 0, 0, 2, 8, 9, 0, 0, 0,
    0, 0, 0, 3, 0, 0, 0, 0, 0,
    0, 0, 0, 9, 0, 0, 0, 0, 0,
    0, 0, 0, 5, 0, 0, 0, 0, 0,
    0, 0, 0, 6, 0, 0, 0, 0, 0,
    0, 0, 0, 7, 0, 0, 0, 0, 0,
    0, 0, 0, 8, 0, 0, 0, 0, 0,
};
// clang-format on

namespace {
// Indexed by stage number, so it needs an entry for each of 0 to kLastStage.
const char* const kTipKeys[] = {"HelpTipTitle", "HelpTip1", "HelpTip2", "HelpTip3", "HelpEndTip"};
// Equal to kTwinkleSeconds, so a repeat starts just as the twinkle before it has run its duration;
// change the two together.
const float kRepeatSeconds = 1.5f;

float unitPadding() {
    GameConfig* config = GameConfig::sharedConfig();
    return static_cast<float>(config->getPadding() * config->getDeviceScale());
}
}  // namespace

void SceneHelp::buildUI() {
    loadPanels();
    // Without both panels the stages still advance, because showTip() and twinkCells() check
    // gridPanel_ themselves.
    if (!gridPanel_ || !digitalsPanel_) return;
    SudokuData* board = DataUtils::convertData(kBoard);
    setSudoku(board);
    float top = getContentLayer()->getContentSize().height;
    float half = gridPanel_->getContentSize().height / 2;
    // half is subtracted because the panel's position is its centre; showTip() relies on the same
    // when it works out the board's edges.
    gridPanel_->setPositionY(top - unitPadding() - half);
    gridPanel_->setIsTouchEnabled(false);
    digitalsPanel_->setIsTouchEnabled(false);
    digitalsPanel_->setVisible(false);
}

void SceneHelp::onEnterTransitionDidFinish() {
    // Touches are taken only after the transition, so a tap during the fade in cannot skip a
    // stage.
    SceneGameBase::onEnterTransitionDidFinish();
    registerTouches();
    stage_ = 0;
    nextStage();
}

void SceneHelp::onExitTransitionDidStart() {
    unregisterTouches();
    SceneGameBase::onExitTransitionDidStart();
}

void SceneHelp::onExit() {
    // Also when the screen is torn down without a transition: the dispatcher holds a reference.
    unregisterTouches();
    SceneGameBase::onExit();
}

void SceneHelp::registerTouches() {
    if (touchRegistered_) return;
    gv::Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    touchRegistered_ = true;
}

void SceneHelp::unregisterTouches() {
    if (!touchRegistered_) return;
    // Cleared before the delegate is removed, since removal gives up the dispatcher's reference
    // and no member should be needed after it. A second call, from onExit() after the transition
    // call, returns at the check above.
    touchRegistered_ = false;
    gv::Director::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void SceneHelp::nextStage() {
    if (leaving_) return;
    // Must come before the switch, whose cases start new actions on the same node. A tap 2 s into
    // stage 1 drops the twinkle due at 3 s and the timer due at 4 s, so stage 2 gets its full 4 s.
    // The tip's pulse runs on the label and is ended by showTip().
    stopAllActions();
    switch (stage_) {
        case 0:
            showTip(0, COLOR_MAIN, COLOR_DEEP_RED);
            startNextStageTimer(7);
            break;
        case 1:
        case 2:
        case 3: {
            // Stages 1, 2 and 3 pick entries 0, 1 and 2. Calls through these pointers are still
            // virtual, so an override in a subclass is the one that runs.
            static float (SceneHelp::*const twinks[])() = {&SceneHelp::twinkRow, &SceneHelp::twinkColumn,
                                                           &SceneHelp::twinkGrid};
            twinkleThrice(twinks[stage_ - 1]);
            showTip(stage_, COLOR_MAIN, COLOR_DEEP_RED);
            startNextStageTimer();
            break;
        }
        // Starts no timer: this stage stays until a tap.
        case kLastStage: {
            // Dark red on the paper, flashing to the accent: set apart from the earlier tips and
            // as easy to read.
            LabelArea* label = showTip(kLastStage, COLOR_DEEP_RED, COLOR_RED_TEXT);
            if (label && gridPanel_) {
                // Moves the tip from the stack to the bottom of the content layer. Its position
                // now means its bottom edge, which showTip() could not stack under, but no tip
                // follows this one.
                float width = getContentLayer()->getContentSize().width;
                label->setAnchorPoint(gv::Point(0.5f, 0));
                label->setPosition(width / 2 + gridPanel_->getBorder(), unitPadding());
            }
            gv::Size screen = gv::Director::sharedDirector()->getWinSize();
            DlgTip::create(this, localizedString("SudokuSolutionTips"),
                           gv::Point(screen.width / 2, screen.height / 2), kEndTipSeconds, COLOR_DARK_TEXT);
            break;
        }
        default:
            // One change of screen only: later taps during the fade are not for this screen.
            leaving_ = true;
            unregisterTouches();
            ScreenRouter::go(ScreenRouter::classic(0, 0));
            break;
    }
    // Counted after the switch, so the cases see their own number.
    ++stage_;
}

void SceneHelp::startNextStageTimer(int seconds) {
    runAction(gv::Sequence::create(gv::DelayTime::create(static_cast<float>(seconds)),
                                   gv::CallFunc::create([this] { nextStage(); })));
}

void SceneHelp::twinkleThrice(float (SceneHelp::*twink)()) {
    (this->*twink)();
    runAction(gv::Sequence::create(
        gv::DelayTime::create(kRepeatSeconds), gv::CallFunc::create([this, twink] { (this->*twink)(); }),
        gv::DelayTime::create(kRepeatSeconds), gv::CallFunc::create([this, twink] { (this->*twink)(); })));
}

void SceneHelp::twinkCells(const int (&cells)[9][2]) {
    if (!gridPanel_) return;
    for (const auto& cell : cells) gridPanel_->twinkCover(0, kTwinkleSeconds, cell[0], cell[1]);
}

float SceneHelp::twinkRow() {
    int cells[9][2];
    for (int i = 0; i < 9; ++i) cells[i][0] = 1, cells[i][1] = i;
    twinkCells(cells);
    return kTwinkleSeconds;
}

float SceneHelp::twinkColumn() {
    int cells[9][2];
    for (int i = 0; i < 9; ++i) cells[i][0] = i, cells[i][1] = 3;
    twinkCells(cells);
    return kTwinkleSeconds;
}

float SceneHelp::twinkGrid() {
    int cells[9][2];
    // Nine steps fill three rows of three: i = 5 gives row 1, column 5.
    for (int i = 0; i < 9; ++i) cells[i][0] = i / 3, cells[i][1] = 3 + i % 3;
    twinkCells(cells);
    return kTwinkleSeconds;
}

void SceneHelp::finishTipAction(gv::Node* label) {
    if (!label) return;
    label->stopAllActions();
    label->setScale(1);
    label->setColor(COLOR_MAIN);
}

LabelArea* SceneHelp::showTip(int stage, const gv::Color3B& text, const gv::Color3B& flash) {
    // The range check keeps kTipKeys from being read out of bounds.
    if (!gridPanel_ || stage < 0 || stage > kLastStage) return nullptr;
    finishTipAction(tipLabel_);
    // The text runs between the board's inner edges, as far in on the right as on the left.
    float boardWidth = gridPanel_->getContentSize().width - 2 * gridPanel_->getBorder();
    auto* label =
        LabelArea::create(localizedString(kTipKeys[stage]), GameConfig::fontName(),
                          static_cast<float>(GameConfig::fontSize() * 2 / 3), gv::Size(boardWidth, 0),
                          gv::TextAlignment::Left, gv::VerticalTextAlignment::Top);
    // With a board 620 wide and a border of 10, boardWidth is 600 and the text starts 300 left of
    // the board's centre.
    float left = gridPanel_->getPositionX() - boardWidth / 2;
    // Tips are anchored at their top left, so the previous tip's y less its height is its bottom
    // edge: y 300 and height 40 put the next one at 260. The first tip hangs one padding below the
    // board.
    float top = tipLabel_ ? tipLabel_->getPositionY() - tipLabel_->getContentSize().height
                          : gridPanel_->getPositionY() - gridPanel_->getContentSize().height / 2 -
                                GameConfig::sharedConfig()->getPadding();
    label->setAnchorPoint(gv::Point(0, 1));
    label->setPosition(left, top);
    label->setColor(text);
    getContentLayer()->addChild(label);
    label->runAction(HighlightAction::create(label, 1.02f, 1.5f, flash));
    onPlayMilestoneAudio();
    // Replaced only now, because the lines above still need the previous tip to end its pulse and
    // to place this one.
    tipLabel_ = label;
    tips_.push_back(label);
    return label;
}
