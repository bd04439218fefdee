/*
 * Plays one scripted tips stage on a board screen and starts it over when the script ends. A
 * script is bound first, buildUI puts its board on the panels, and step 0 runs once the entering
 * transition is over. From there executeStep applies an operation to board_, showStep turns the
 * returned step into calls on the panels, and a tagged delayed action leads to the next index.
 * Nothing is rewound in place: repeat, prior, next and back all leave through ScreenRouter, with
 * leaving_ letting just one such change start.
 */
#include "scene/tips/SceneTips.h"

#include <algorithm>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/SettingsStore.h"
#include "base/controls/DlgTip.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/LayerClip.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "core/Director.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "scene/ScreenRouter.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/panels/SmartDigital.h"
#include "services/AudioUtility.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "text/LocalizedString.h"
#include "tips/TipsData.h"

namespace {

const char* const kSource = "jni/../../Classes/scene/tips/SceneTips";

// The assertion line of a script fault, 0 for one that raises none.
int assertionLine(int code, TipsStep::Fault fault) {
    using Fault = TipsStep::Fault;
    // Off-board cells and unknown codes are reported under every operation. The other faults count
    // only under the one code tested beside them; a candidate already there, for instance, is
    // silent except under kTipsPencilAll.
    switch (fault) {
        case Fault::OffBoard:
        case Fault::UnknownCode:
            return 500;
        case Fault::CellHoldsDigit:
        case Fault::CellShielded:
            return code == kTipsPlaceSelected ? 212 : 0;
        case Fault::CandidateThere:
            return code == kTipsPencilAll ? 226 : 0;
        case Fault::NoSuchCandidate:
            return code == kTipsBlinkCandidate ? 296 : 0;
        case Fault::NotADigit:
            return code == kTipsSelectDigit ? 411 : 0;
        default:
            return 0;
    }
}

// How far a mark swells as it comes or goes: the single marks of codes 25 and 26 most.
float markEmphasis(int code) {
    switch (code) {
        case kTipsAddCandidate:
        case kTipsRemoveCandidate:
            return 2.0f;
        case kTipsClearRowDigits:
        case kTipsClearColumnDigits:
        case kTipsClearBoxDigits:
            return 1.2f;
        default:
            return 0.5f;
    }
}

}  // namespace

SceneTips::~SceneTips() {
    gv::releaseAndClear(data_);
}

SceneTips* SceneTips::makeForLevel(int level, int stage) {
    SceneTips* scene = create();
    if (scene) scene->setLevel(level, stage);
    return scene;
}

void SceneTips::goToLevel(int level, int stage) {
    ScreenRouter::go(ScreenRouter::tipsStage(level, stage));
}

void SceneTips::setLevel(int level, int stage) {
    // Checked before anything is assigned, so a refused call keeps the earlier binding.
    if (level < 0 || level >= TipsData::levelCount() || stage < 0) {
        gv::assertBox(kSource, "setLevel", 75);
        return;
    }
    level_ = level;
    stage_ = stage;
    gv::assignRetained(data_, TipsData::create(level));
    // The stage can be checked only once the level's data is loaded. In a level of 5 stages, stage
    // 7 raises the assertion and plays index 4.
    if (stage_ >= data_->stageCount()) {
        gv::assertBox(kSource, "setLevel", 89);
        stage_ = data_->stageCount() - 1;
    }
    tipsStage_ = data_->stageAtIndex(stage_);
    operationCount_ = operationsCount(tipsStage_);
    resetBoard();
}

// Leaves level_, stage_ and data_ alone, so prior and next still count from the bound level's
// stage. A null stage gives an empty board with no operations, and buildUI then stops after the
// back button.
void SceneTips::setScript(const tagTipsStage* stage) {
    tipsStage_ = stage;
    operationCount_ = stage ? operationsCount(stage) : 0;
    resetBoard();
}

std::string SceneTips::enteredKey(int level) {
    // The level counts from 0 here, while the name's text key counts from 1: level 2 uses
    // "TipEntered2" and "TipsNameLevel3".
    return gv::format("TipEntered%d", level);
}

bool SceneTips::hasEntered(int level) {
    return gv::SettingsStore::shared().getBoolForKey(enteredKey(level), false);
}

void SceneTips::confirmEntered(int level) {
    // Spares a write and a flush on every later visit.
    if (hasEntered(level)) return;
    gv::SettingsStore::shared().setBoolForKey(enteredKey(level), true);
    gv::SettingsStore::shared().flush();
}

// --- building ---

void SceneTips::buildUI() {
    SceneGameBase::buildUI();
    buildBackItem(-1);
    // The panels come from the base class's buildUI, so this test and the top bar, which measures
    // the board, must follow it.
    if (!gridPanel_ || !digitalsPanel_ || !tipsStage_) return;
    confirmEntered(level_);
    SudokuData* board = DataUtils::convertData(tipsStage_->board);
    setSudoku(board);
    // With both panels deaf to touches, the script alone changes the board, and a tap is left for
    // the screen's own delegate.
    gridPanel_->setIsTouchEnabled(false);
    digitalsPanel_->setIsTouchEnabled(false);
    buildTopBar();
    setShieldLevel(0);
    setPencilLevel(3);
}

// Lays the bar out from right to left: next button, stage count, prior button, and the level name
// in whatever width remains.
void SceneTips::buildTopBar() {
    LayerClip* content = getContentLayer();
    GameConfig* config = GameConfig::sharedConfig();
    const float padding = static_cast<float>(config->getPadding());
    const float width = content->getContentSize().width;
    const float boardWidth = gridPanel_->getContentSize().width;
    const float boardTop = gridPanel_->getPositionY() + gridPanel_->getContentSize().height / 2;
    // The right edge of a board centred in the content, less its border: width 640, board 600 and
    // border 10 give 610.
    const float right = (width + boardWidth) / 2 - gridPanel_->getBorder();

    gv::Sprite* nextImage = gv::Sprite::create("next_stage.png");
    gv::Sprite* priorImage = gv::Sprite::create("prior_stage.png");
    // Without either image there is no bar at all, and the label and item pointers stay null.
    if (!nextImage || !priorImage) return;
    auto* next = SimpleMenuItemSprite::create(nextImage, this, &SceneTips::onNextStage);
    auto* prior = SimpleMenuItemSprite::create(priorImage, this, &SceneTips::onPriorStage);
    const float itemWidth = nextImage->getContentSize().width;
    const float itemHeight = nextImage->getContentSize().height;
    // The bar sits between the board and the top, level with the back button.
    const float top = content->getContentSize().height;
    // The second value keeps the buttons clear of the board. With top 960, padding 20 and item
    // height 60 the first gives 910; a board top of 900 raises that to 930.
    const float y = std::max(top - padding - itemHeight / 2, boardTop + itemHeight / 2);
    next->setPosition(right - itemWidth / 2, y);

    stageLabel_ = gv::LabelTTF::create(gv::format("%d/%d", stage_ + 1, data_->stageCount()),
                                       GameConfig::fontName(), static_cast<float>(GameConfig::fontSize()));
    stageLabel_->setColor(COLOR_DARK_TEXT);
    const float labelWidth = stageLabel_->getContentSize().width;
    stageLabel_->setPosition(right - itemWidth - padding / 2 - labelWidth / 2, y);
    content->addChild(stageLabel_);
    // One swell to red and back, a second in all. It ends at the colour and scale it began with,
    // so the width measured above still fits the layout.
    stageLabel_->runAction(gv::Sequence::create(
        gv::Spawn::create(gv::TintTo::create(0.5f, COLOR_RED_TEXT.r, COLOR_RED_TEXT.g, COLOR_RED_TEXT.b),
                          gv::ScaleTo::create(0.5f, 1.2f)),
        gv::Spawn::create(gv::TintTo::create(0.5f, COLOR_DARK_TEXT.r, COLOR_DARK_TEXT.g, COLOR_DARK_TEXT.b),
                          gv::ScaleTo::create(0.5f, 1.0f))));

    // Leaves half a padding on each side of the count. With right 610, item width 60, padding 20
    // and label width 50, the prior button is centred at 450 and ends at 480, and the label runs
    // from 490 to 540.
    const float priorX = right - itemWidth - padding - labelWidth - itemWidth / 2;
    prior->setPosition(priorX, y);
    auto* menu = gv::Menu::create(prior, next);
    // With the menu at the origin, the items' positions are content layer coordinates.
    menu->setPosition(0, 0);
    content->addChild(menu);
    priorItem_ = prior;
    nextItem_ = next;

    // The level name, centred between the back button and the prior button, squeezed to fit.
    const float backRight = padding * 0.75f * static_cast<float>(config->getDeviceScale()) + itemWidth;
    const float left = backRight + padding / 2;
    const float room = priorX - itemWidth / 2 - padding / 2 - left;
    auto* name = LabelShadow::create(localizedString(gv::format("TipsNameLevel%d", level_ + 1)),
                                     GameConfig::fontNameBold(), static_cast<float>(GameConfig::fontSize()));
    name->setColor(COLOR_DARK_TEXT);
    const float nameWidth = name->getContentSize().width;
    // Only the width is squeezed: a name 300 wide in a room of 240 gets scale 0.8. A room of 0 or
    // less skips this, which avoids a zero or negative scale.
    if (room > 0 && nameWidth > room) name->setScaleX(room / nameWidth);
    name->setPosition(left + std::max(room, 0.0f) / 2, y);
    content->addChild(name);
    nameLabel_ = name;
}

// --- life cycle ---

void SceneTips::onEnterTransitionDidFinish() {
    SceneGameBase::onEnterTransitionDidFinish();
    registerTouches();
    // Starting here keeps the first steps from playing during the fade.
    if (tipsStage_) executeStep(0);
}

void SceneTips::onExitTransitionDidStart() {
    unregisterTouches();
    SceneGameBase::onExitTransitionDidStart();
}

void SceneTips::onExit() {
    // Covers an exit that had no transition call before it; otherwise touchRegistered_ is already
    // false and this does nothing.
    unregisterTouches();
    SceneGameBase::onExit();
}

void SceneTips::registerTouches() {
    if (touchRegistered_) return;
    // The last argument makes the delegate swallow the touches it claims, and onTouchBegan claims
    // every one it is offered.
    gv::Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    touchRegistered_ = true;
}

void SceneTips::unregisterTouches() {
    if (!touchRegistered_) return;
    touchRegistered_ = false;
    gv::Director::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

// --- the script ---

void SceneTips::resetBoard() {
    // These four are reset together because executeStep accepts only the index equal to applied_,
    // which must match what board_ has run. The panels are not touched, so this can run before
    // they exist.
    board_ = tipsStage_ ? TipsBoard(*tipsStage_) : TipsBoard();
    step_ = TipsStep();
    applied_ = 0;
    current_ = 0;
}

void SceneTips::blinkCandidate(int digit, int row, int column) {
    gv::Node* mark = gridPanel_->alternative(digit, row, column);
    if (!mark) return;
    mark->runAction(gv::Sequence::create(gv::FadeOut::create(0.25f), gv::FadeIn::create(0.25f)));
}

void SceneTips::executeStep(int index) {
    // The test against applied_ drops repeated, skipped and negative indices: after steps 0 to 3
    // only index 4 is accepted.
    if (!tipsStage_ || !gridPanel_ || !digitalsPanel_ || index >= operationCount_ || index != applied_)
        return;
    current_ = index;
    const tagTipsOperation& op = tipsStage_->operations[index];
    step_ = board_.apply(op);
    ++applied_;
    showStep(op.code, step_);
    // No wait is scheduled, so the board stays as it is until the player changes stage or goes
    // back.
    if (step_.stops) return;  // the script stops here
    float pause = operationDuration(op.code);
    // Holds the finished position 2 seconds longer before the stage starts over.
    if (index == operationCount_ - 1) pause += kLastStepExtraSeconds;
    auto* wait =
        gv::Sequence::create(gv::DelayTime::create(pause), gv::CallFunc::create([this] { nextStage(); }));
    // changeStage and onBack find the pending step by this tag to cancel it.
    wait->setTag(kStepActionTag);
    getContentLayer()->runAction(wait);
}

void SceneTips::showStep(int code, const TipsStep& step) {
    for (const TipsStep::Problem& problem : step.problems)
        if (int line = assertionLine(code, problem.fault)) gv::assertBox(kSource, "executeStep", line);
    // Highlighting comes before the new shields because highlightDigital clears every shield; the
    // other way round, it would wipe those this step puts up.
    if (step.highlighted) highlightDigital(step.highlighted);
    for (const TipsStep::Cell& p : step.placed) addDigital(p.digit, p.row, p.column);
    if (step.shieldsDown && !step.highlighted) clearAllShield();  // highlighting took them down
    for (const TipsStep::Cell& s : step.shieldsUp) showShield(s.row, s.column);
    const float emphasis = markEmphasis(code);
    for (const TipsStep::Cell& m : step.added)
        gridPanel_->addAlternative(m.digit, m.row, m.column, emphasis, 0.5f);
    for (const TipsStep::Cell& m : step.removed)
        gridPanel_->removeAlternative(m.digit, m.row, m.column, emphasis, 0.5f);
    for (const TipsStep::Cell& c : step.blinkedCells) gridPanel_->twinkCover(0, 0.5f, c.row, c.column);
    for (const TipsStep::Cell& m : step.blinkedMarks) blinkCandidate(m.digit, m.row, m.column);
    const int row = step.hintRow, column = step.hintColumn;
    // A step carries one hint at most. Showing takes 0.5 s and clearing 0.25 s.
    switch (step.hint) {
        case TipsStep::Hint::ClearUnits:
            gridPanel_->clearAllHints(0.25f);
            break;
        case TipsStep::Hint::Row:
            gridPanel_->showHintForRow(row, column, 0.5f);
            break;
        case TipsStep::Hint::Column:
            gridPanel_->showHintForColumn(row, column, 0.5f);
            break;
        case TipsStep::Hint::Box:
            gridPanel_->showHintForGrid(row, column, 0.5f);
            break;
        case TipsStep::Hint::MarkCell:
            gridPanel_->showCellHint(row, column, gv::Color3B(255, 0, 0), 0.5f);
            break;
        case TipsStep::Hint::ClearCell:
            gridPanel_->clearCellHint(row, column, 0.25f);
            break;
        case TipsStep::Hint::None:
            break;
    }
    // Any message but Suppose appears in red under the "Confict" key, which is looked up exactly
    // as spelled here.
    if (step.message != TipsStep::Message::None) {
        const bool suppose = step.message == TipsStep::Message::Suppose;
        gv::Size area = getContentLayer()->getContentSize();
        DlgTip::create(getContentLayer(), localizedString(suppose ? "Suppose" : "Confict"),
                       gv::Point(area.width / 2, area.height * 0.6f), 2.5f,
                       suppose ? COLOR_DARK_TEXT : COLOR_RED_TEXT);
    }
}

void SceneTips::nextStage() {
    if (leaving_) return;
    // With 5 operations, current_ 3 goes on to index 4, and current_ 4 starts the stage over.
    if (current_ + 1 < operationCount_) {
        executeStep(current_ + 1);
        return;
    }
    leaving_ = true;
    goToLevel(level_, stage_);
}

void SceneTips::changeStage(int stage) {
    if (leaving_ || !data_) return;
    // Set before the router is called, so a second tap or a step's end during the fade cannot
    // start another change. The waiting step is then cancelled and the touches given up.
    leaving_ = true;
    getContentLayer()->stopActionByTag(kStepActionTag);
    unregisterTouches();
    goToLevel(level_, stage);
}

void SceneTips::onNextStage(gv::Object*) {
    if (!data_) return;
    changeStage((stage_ + 1) % data_->stageCount());
}

void SceneTips::onPriorStage(gv::Object*) {
    if (!data_) return;
    const int count = data_->stageCount();
    // Adding the count first keeps the value from going negative: from stage 0 of 5, (0 + 5 - 1) %
    // 5 gives 4, the last stage.
    changeStage((stage_ + count - 1) % count);
}

void SceneTips::onBack() {
    if (leaving_) return;
    leaving_ = true;
    getContentLayer()->stopActionByTag(kStepActionTag);
    AudioUtility::sharedAudio()->play(AUDIO_BACK);
    ScreenRouter::go(ScreenRouter::tips());
}

// --- board screen ---

void SceneTips::highlightDigital(int digit) {
    if (digitalsPanel_) digitalsPanel_->selectDigital(digit);
    if (gridPanel_) {
        gridPanel_->highlightDigitals(digit);
        gridPanel_->highlightAlternatives(digit);
    }
    // showStep relies on this call and does not clear the shields again after a highlight.
    clearAllShield();
}

void SceneTips::addDigitalToFill(int row, int column) {
    if (!session_.hasBoard() || !gridPanel_ || !digitalsPanel_) return;
    // The digit is read from the session, so it must have been played there beforehand; a blank
    // cell returns without any change.
    const int digit = session_.played(row, column);
    if (digit == 0) return;
    gridPanel_->addMagnet(row, column);
    // The glyph leaves the picker without flying: the digit is in place at once.
    if (SmartDigital* glyph = digitalsPanel_->removeDigital(digit)) {
        glyph->removeFromParent();
        session_.takeGlyph(digit);
    }
    // The landing is recorded first because its result decides whether the view's matching marks
    // are cleared too.
    BoardSession::Landing landing = session_.land(row, column, alternativeAutoClear());
    gridPanel_->addDigital(row, column, digit);
    if (landing.marksCleared) gridPanel_->clearAlternativesForDigital(row, column, digit);
    effectsDetect(row, column);
    // The picker moves on when the tips board says the selected digit's glyphs ran out.
    if (digitalsPanel_->digital() != board_.selected()) digitalsPanel_->selectDigital(board_.selected());
}
