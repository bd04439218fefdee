/*
 * Runs a sudoku board screen between three parts: session_, which holds the game, and the board
 * and picker panels, which show it. A tap or key asks the session for a decision; a digit that is
 * accepted is committed to the session first, then its glyph flies from the picker to the cell,
 * and only on landing does the board panel show it and the completion effects run. Marks, shields
 * and the selected digit are likewise kept in the session and copied to the panels. The panels
 * must be loaded before a session starts, because starting one fills them. Derived screens hook in
 * through the virtual methods that are empty or permissive here.
 */
#include "scene/gameplay/SceneGameBase.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/controls/DlgTip.h"
#include "base/controls/HighlightAction.h"
#include "base/controls/KeyFocus.h"
#include "base/controls/LayerClip.h"
#include "base/controls/SimpleLayerCover.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "core/Director.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "nodes/Sprite.h"
#include "records/PuzzlesData.h"
#include "rules/ForcedAnswerSearch.h"
#include "rules/Shield.h"
#include "rules/ToolLevels.h"
#include "scene/ScreenRouter.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/panels/SmartDigital.h"
#include "scene/shop/SceneShop.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "services/HostBridge.h"
#include "services/PellinUtility.h"
#include "text/LocalizedString.h"

namespace {
const char* const kSource = "jni/../../Classes/scene/gameplay/SceneGameBase";

// A cell is indexed row first, and any value outside 1 to 9 counts as blank, not just 0.
bool isBlank(int** grid, int row, int column) {
    return grid[row][column] < 1 || grid[row][column] > 9;
}
}  // namespace

SceneGameBase::~SceneGameBase() = default;

bool SceneGameBase::init() {
    if (!SceneAdSupport::init()) return false;
    pencilLevel_ = 0;
    autoFillLevel_ = 0;
    shieldLevel_ = 0;
    setScreenMusic(MUSIC_GAMEPLAY);
    return true;
}

void SceneGameBase::buildUI() {
    loadPanels();
}

// The dark layer is added after the base background and at its own depth, so it dims the
// background by kBlackLayerAlpha.
void SceneGameBase::buildBackground() {
    SceneAdSupport::buildBackground();
    gv::Size screen = gv::Director::sharedDirector()->getWinSize();
    auto* black = gv::LayerColor::create(gv::Color4B(0, 0, 0, kBlackLayerAlpha), screen.width, screen.height);
    addChild(black, kBlackLayerDepth);
}

// Stacks the board directly on top of the picker, both centred across the content layer. With a
// picker 200 high and a board 600 high, their centres stand at heights 100 and 200 + 300 = 500.
void SceneGameBase::loadPanels() {
    LayerClip* content = getContentLayer();
    float width = content->getContentSize().width;
    digitalsPanel_ = DigitalsPanel::create("base.png");
    gridPanel_ = GridPanel::create("grid.png");
    if (!digitalsPanel_ || !gridPanel_) {
        gv::log("*** loadPanels: a panel image is missing");
        gv::assertBox(kSource, "loadPanels", 96);
        return;
    }
    gv::Size picker = digitalsPanel_->getContentSize();
    gv::Size board = gridPanel_->getContentSize();
    // The two panels must be equally wide, with half a unit allowed for rounding. A mismatch is
    // reported but loading goes on; validate() tests the same rule.
    if (std::fabs(picker.width - board.width) > 0.5f) gv::assertBox(kSource, "loadPanels", 101);
    digitalsPanel_->setPosition(width / 2, picker.height / 2);
    gridPanel_->setPosition(width / 2, picker.height + board.height / 2);
    content->addChild(digitalsPanel_);
    content->addChild(gridPanel_);
    digitalsPanel_->setListener(this);
    gridPanel_->setListener(this);
}

// Begins a game in the session and then fills the panels from it. The panels are given the
// session's shown board rather than data, so that shownAtOnce decides what they display. Marks
// left from an earlier puzzle are wiped from the board first. The data must not be null, which
// both callers check.
void SceneGameBase::startSession(SudokuData* data, bool shownAtOnce) {
    session_.start(data->getData(), shownAtOnce);
    if (gridPanel_) {
        gridPanel_->clearAllAlternatives();
        gridPanel_->setSudokuData(session_.shownBoard()->getData());
    }
    if (digitalsPanel_) {
        digitalsPanel_->setSudokuData(session_.shownBoard()->getData(),
                                      ToolLevels::offersPencil(getPencilLevel()));
        // Once it has its data, the picker says which digit and mode it stands at, and the session
        // copies them. Without this the next tap would be decided with the previous game's digit
        // or mode, and validate() would fail.
        session_.select(digitalsPanel_->digital());
        session_.setDigitMode(digitalsPanel_->getDigitalMode());
    }
}

// Null data is ignored and the current game stays, so the result of loadDataForKey() can be passed
// straight in.
void SceneGameBase::setSudoku(SudokuData* data) {
    if (data) startSession(data, true);
}

void SceneGameBase::setSudokuWithoutFill(SudokuData* data) {
    if (data) startSession(data, false);
}

// --- taps ---

void SceneGameBase::onClick(int row, int column) {
    if (!session_.hasBoard() || !digitalsPanel_) return;
    // The session alone decides what a tap means, from the cell, the selected digit and the mode;
    // this method only carries the decision out. A shielded cell swallows the tap without counting
    // it as an error.
    BoardSession::TapDecision tap = session_.decideTap(row, column);
    switch (tap.kind) {
        case BoardSession::Tap::SelectPlaced:
            onSelectDigital(row, column, tap.digit);
            return;
        case BoardSession::Tap::PlaceDigit:
            addDigital(tap.digit, row, column);
            return;
        case BoardSession::Tap::ToggleMark:
            onFillAlternative(tap.digit, row, column);
            return;
        case BoardSession::Tap::Nothing:
        case BoardSession::Tap::Shielded:
            return;
    }
}

// The session takes the digit before anything else because updateShield() reads the selection from
// it. Without a board panel only the selection is recorded.
void SceneGameBase::onDigitalChange(int digit) {
    session_.select(digit);
    if (!gridPanel_) return;
    gridPanel_->highlightDigitals(digit);
    if (alternativeHighlight()) gridPanel_->highlightAlternatives(digit);
    updateShield();
}

void SceneGameBase::onSwichBase(bool) {}

// Keeps the session's mode equal to the picker's; taps and the clear key depend on it, and
// validate() compares the two.
void SceneGameBase::onModeShown(bool digitalMode) {
    session_.setDigitMode(digitalMode);
}

// Moves the picker and then runs the change itself, so the session, the highlights and the shields
// follow even when there is no picker.
void SceneGameBase::highlightDigital(int digit) {
    if (digitalsPanel_) digitalsPanel_->selectDigital(digit);
    onDigitalChange(digit);
}

void SceneGameBase::onSelectDigital(int, int, int) {}

void SceneGameBase::onFillAlternative(int digit, int row, int column) {
    if (!gridPanel_ || digit < 1 || digit > 9) return;
    // The view shows what the session now holds (the toggle's fade and sound).
    bool on = session_.toggleMark(digit, row, column);
    // The panel's call is a toggle and takes no wanted state, so it is made only when board and
    // session disagree. Calling it when they already match would turn the mark the wrong way.
    if (gridPanel_->hasAlternative(digit, row, column) != on)
        gridPanel_->addOrRemoveAlternative(digit, row, column, alternativeHighlight());
    onBoardChanged();
}

void SceneGameBase::onFinishMove(int, int, int) {}
void SceneGameBase::onAllFilled() {}
void SceneGameBase::onAllFilledAnimationFinished() {}

void SceneGameBase::onPlayMilestoneAudio() {
    AudioUtility::sharedAudio()->playIfExpired(AUDIO_MILESTONE, 0.1f);
}

// Accepts each digit here. An override that returns false sends the move to onError() and nothing
// is committed.
bool SceneGameBase::canBeAdded(int, int, int) {
    return true;
}

void SceneGameBase::onError(int, int, int) {}

void SceneGameBase::onEmail(gv::Object*) {}

// A screen that shares text has to override this; reaching the base version raises the assert box
// and yields an empty text.
std::string SceneGameBase::weiboText(int) {
    gv::assertBox(kSource, "weiboText", 212);
    return std::string();
}

// --- placing and flying ---

bool SceneGameBase::addDigital(int digit, int row, int column) {
    // The session's own check comes first, so a move that is impossible anyway is dropped
    // silently. Only a possible move refused by canBeAdded() reaches onError().
    if (!session_.canCommit(digit, row, column)) return false;
    if (!canBeAdded(digit, row, column)) {
        onError(digit, row, column);
        return false;
    }
    // The commit must come before the flight: addDigitalToFill() reads the digit back from the
    // play board and does nothing when the cell is still blank.
    session_.commit(digit, row, column);
    addDigitalToFill(row, column);
    onBoardChanged();
    return true;
}

// Commits the digit at once and delays only its flight. This lets autoFillAll() search again
// straight away with the new digit counted, while the player sees the glyphs leave later.
bool SceneGameBase::addDigitalWithDelay(float delay, int digit, int row, int column) {
    if (!session_.canCommit(digit, row, column)) return false;
    if (!canBeAdded(digit, row, column)) {
        onError(digit, row, column);
        return false;
    }
    session_.commit(digit, row, column);
    onBoardChanged();
    auto* helper = gv::Node::create();
    helper->setVisible(false);
    addChild(helper);
    // The delay runs on a hidden child of the screen, so it ends with the screen and the callback
    // cannot use a destroyed one. The child removes itself once the flight has begun.
    helper->runAction(gv::Sequence::create(
        gv::DelayTime::create(delay),
        gv::CallFuncN::create([this, row, column](gv::Node* n) { onAddDigital(n, row, column); }),
        gv::RemoveSelf::create()));
    return true;
}

void SceneGameBase::onAddDigital(gv::Node*, int row, int column) {
    addDigitalToFill(row, column);
}

// Starts the flight of a digit that is already committed. The digit is taken from the play board
// and not from the caller, so a delayed call uses what the cell holds when the delay ends.
void SceneGameBase::addDigitalToFill(int row, int column) {
    if (!session_.hasBoard() || !gridPanel_ || !digitalsPanel_) return;
    int digit = session_.played(row, column);
    if (isBlank(session_.playBoard()->getData(), row, column)) return;
    gridPanel_->addMagnet(row, column);
    addDigitalDirectly(digit, row, column);
    // This is tested after the flight has started, because that is when the glyph is taken from
    // the session's count. If 5 is selected and its last glyph has just left, its remaining count
    // is 0 and the picker moves on to another digit.
    int selected = session_.selected();
    if (selected != 0 && session_.remaining(selected) == 0) digitalsPanel_->nextDigital();
}

void SceneGameBase::addDigitalDirectly(int digit, int row, int column) {
    addDigitalDirectlyWithoutSound(digit, row, column);
    AudioUtility::sharedAudio()->playIfExpired(AUDIO_FILL_OK, 0.1f);
}

// The time grows with the square root of the distance, so long flights are not tediously slow. On
// a width of 800, a distance of 100 gives 0.25 + 0.05 = 0.30 s and a distance of 400 gives 0.5 +
// 0.05 = 0.55 s. Even a zero distance takes 0.05 s, and a width of zero or less returns early to
// avoid the division.
float SceneGameBase::flightDuration(float distance, float width) {
    if (width <= 0) return 0.05f;
    return std::sqrt(distance * 0.5f / width) + 0.05f;
}

gv::Point SceneGameBase::cellTargetFor(gv::Node* node, int row, int column) const {
    // Worked out through the world, so a glyph flies to the right place whatever layer of the
    // picker holds it (the digits layer slides down in pencil mode).
    gv::Point centre(gridPanel_->axisForPosition(column), gridPanel_->axisForPosition(row));
    // The result is in the coordinates of the node's parent, as a move action needs; a node
    // without a parent gets world coordinates. The column gives x and the row gives y.
    gv::Point world = gridPanel_->convertToWorldSpace(centre);
    gv::Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

void SceneGameBase::addDigitalDirectlyWithoutSound(int digit, int row, int column) {
    if (!digitalsPanel_ || !gridPanel_) return;
    // With no glyph of this digit in the picker, nothing flies and the session's count stays as it
    // was. When there is one, removeDigital() and takeGlyph() must stay paired, since validate()
    // expects the picker to hold as many glyphs as the session has left.
    SmartDigital* glyph = digitalsPanel_->removeDigital(digit);
    if (!glyph) return;
    session_.takeGlyph(digit);
    // Whatever the glyph was still doing in the picker would compete with the flight for its
    // position and scale. Raising its order then draws it over its lower siblings on the way.
    glyph->stopAllActions();
    if (glyph->getParent()) glyph->getParent()->reorderChild(glyph, 1);
    gv::Point target = cellTargetFor(glyph, row, column);
    gv::Point from = glyph->getPosition();
    float distance = std::hypot(target.x - from.x, target.y - from.y);
    float seconds = flightDuration(distance, getContentLayer()->getContentSize().width);
    // Move and scaling share one duration, so the glyph reaches normal size just as it arrives;
    // onNodeFinishMove() then replaces it with the board's own digit.
    glyph->runAction(gv::Sequence::create(
        gv::Spawn::create(gv::EaseSineIn::create(gv::MoveTo::create(seconds, target)),
                          gv::ScaleTo::create(seconds, 1.0f)),
        gv::CallFuncN::create([this, row, column](gv::Node* n) { onNodeFinishMove(n, row, column); })));
}

// Ends a flight: the flying glyph goes, the session marks the cell as landed, and the board panel
// shows the digit. The effects and onFinishMove() come after that, so they find the digit in both
// places.
void SceneGameBase::onNodeFinishMove(gv::Node* glyph, int row, int column) {
    // Kept alive until the call-back returns: removing it from its layer would free the action.
    glyph->retain();
    glyph->removeFromParent();
    glyph->autorelease();
    if (!session_.hasBoard() || !gridPanel_) return;
    BoardSession::Landing landing = session_.land(row, column, alternativeAutoClear());
    int digit = landing.digit;
    // A landing without a digit means the cell has nothing to show, so neither the effects nor the
    // hooks run.
    if (digit == 0) return;
    gridPanel_->addDigital(row, column, digit);
    bool hidden = isBoardHidden();
    // While the board is hidden the digit still lands in the session and the panel, but it is made
    // invisible so that it does not stand out alone. Shields are not refreshed then either.
    if (hidden)
        if (auto* landed = dynamic_cast<SmartDigital*>(gridPanel_->digitalItem(row, column)))
            landed->hideAtOnce();
    if (landing.marksCleared) gridPanel_->clearAlternativesForDigital(row, column, digit);
    effectsDetect(row, column);
    onFinishMove(digit, row, column);
    if (!hidden) updateShield();
}

// --- completion effects ---

void SceneGameBase::effectsDetect(int row, int column) {
    // Celebrates whatever the landed digit completed. A full board takes a path of its own and
    // returns, so the row, column, box and digit effects do not run on top of it.
    BoardSession::Landing done = session_.completionAt(row, column);
    if (done.boardFull) {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) gridPanel_->twinkCover(0, 2.0f, r, c);
        gridPanel_->recoverDigitalsColor();
        onPlayMilestoneAudio();
        onAllFilled();
        // onAllFilled() runs at once, while its follow-up waits 1.5 s, within the covers' 2 s
        // twinkle.
        runAfter(1.5f, [this] { onAllFilledAnimationFinished(); });
        return;
    }
    // Integer division finds the first cell of the box: row 7, column 4 gives row 6, column 3. In
    // the loop, i = 5 then adds 1 row and 2 columns and reaches row 7, column 5.
    int boxRow = row / 3 * 3, boxColumn = column / 3 * 3;
    for (int i = 0; i < 9; ++i) {
        if (done.rowFull) gridPanel_->twinkCover(0, 1.0f, row, i);
        if (done.columnFull) gridPanel_->twinkCover(0, 1.0f, i, column);
        if (done.boxFull) gridPanel_->twinkCover(0, 1.0f, boxRow + i / 3, boxColumn + i % 3);
    }
    // One digit can finish a row, a column and a box together, so each was tested separately
    // above. What follows is only for a digit that is now complete: its cells twinkle and its
    // marks, which can no longer be of use, go from both session and board.
    if (!done.digitComplete) return;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (session_.shownAt(r, c) == done.digit) gridPanel_->twinkCover(0, 1.0f, r, c);
    session_.clearMarksOfDigit(done.digit);
    gridPanel_->clearAllAlternatives(done.digit);
    onPlayMilestoneAudio();
}

// Runs fn once after delay. The wait belongs to a hidden child of the screen, so fn is dropped if
// the screen is destroyed first and may therefore capture this.
void SceneGameBase::runAfter(float delay, std::function<void()> fn) {
    auto* helper = gv::LabelTTF::create("", GameConfig::fontName(), GameConfig::minFontSize());
    helper->setVisible(false);
    addChild(helper);
    helper->runAction(gv::Sequence::create(gv::DelayTime::create(delay), gv::CallFunc::create(std::move(fn)),
                                           gv::RemoveSelf::create()));
}

// --- forced answers and autofill ---

namespace {
// Copies an answer out only when one was found; otherwise the caller's values stay untouched. The
// answer is taken by reference, so it is read after the search in the same argument list has
// filled it, whatever the order of evaluation.
bool takeAnswer(bool found, const ForcedAnswerSearch::Answer& a, int* digit, int* row, int* column) {
    if (found) *digit = a.digit, *row = a.row, *column = a.column;
    return found;
}
}  // namespace

bool SceneGameBase::getUniqueAnswerForGrid(int* digit, int* row, int* column) {
    ForcedAnswerSearch::Answer a;
    return takeAnswer(session_.forcedInBox(a), a, digit, row, column);
}

bool SceneGameBase::getUniqueAnswerForRow(int* digit, int* row, int* column) {
    ForcedAnswerSearch::Answer a;
    return takeAnswer(session_.forcedInRow(a), a, digit, row, column);
}

bool SceneGameBase::getUniqueAnswerForColumn(int* digit, int* row, int* column) {
    ForcedAnswerSearch::Answer a;
    return takeAnswer(session_.forcedInColumn(a), a, digit, row, column);
}

bool SceneGameBase::getUniqueAnswerForLastDigital(int* digit, int* row, int* column) {
    ForcedAnswerSearch::Answer a;
    return takeAnswer(session_.forcedLastDigit(a), a, digit, row, column);
}

// Unlike the four searches above, this one depends on the player's autofill level, which is passed
// to the session.
bool SceneGameBase::getUniqueAnswer(int* digit, int* row, int* column) {
    ForcedAnswerSearch::Answer a;
    return takeAnswer(session_.forcedAnswer(getAutoFillLevel(), a), a, digit, row, column);
}

// Each pass commits its answer at once, so a digit forced only by the previous one is found in the
// next pass. All flights wait the same 0.1 s and so start together.
void SceneGameBase::autoFillAll() {
    int digit = 0, row = 0, column = 0;
    while (getUniqueAnswer(&digit, &row, &column)) {
        // A refused answer would be found again by the next search, so the loop has to stop here
        // or it would never end.
        if (!addDigitalWithDelay(0.1f, digit, row, column)) break;
    }
}

void SceneGameBase::autoFill() {
    // Holds back while the board panel itself is moving, since flight targets are worked out from
    // where it stands when a glyph leaves.
    if (!gridPanel_ || gridPanel_->numberOfRunningActions() > 0) return;
    autoFillAll();
}

// Points at one forced answer without placing it. Box, row and column are tried in that order and
// only the first hit is shown; false means none of them has one.
bool SceneGameBase::showFillHelp() {
    int digit = 0, row = 0, column = 0;
    if (getUniqueAnswerForGrid(&digit, &row, &column)) {
        gridPanel_->showHelpHintForGrid(row, column);
        return true;
    }
    if (getUniqueAnswerForRow(&digit, &row, &column)) {
        gridPanel_->showHelpHintForRow(row, column);
        return true;
    }
    if (getUniqueAnswerForColumn(&digit, &row, &column)) {
        gridPanel_->showHelpHintForColumn(row, column);
        return true;
    }
    return false;
}

void SceneGameBase::hideFillhelp() {
    if (gridPanel_) gridPanel_->clearHelpHints();
}

// --- shield ---

void SceneGameBase::updateShield() {
    if (!digitalsPanel_ || !gridPanel_ || !session_.hasBoard()) return;
    if (!Shield::isActive(getShieldLevel(), session_.selected())) return;
    session_.updateShield(getShieldLevel());
    showShieldCover();
}

// Brings the board's shield items in line with the session's cover, which is stored row by row:
// row 4, column 7 is entry 43.
void SceneGameBase::showShieldCover() {
    const Shield::Cover& cover = session_.shieldCover();
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (cover[static_cast<size_t>(r * 9 + c)]) {
                showShieldItem(r, c);
                continue;
            }
            // Items shown before and no longer wanted fade out from where they are.
            gv::Sprite* item = gridPanel_->shieldItem(r, c);
            if (!item || !item->isVisible() || item->getOpacity() == 0) continue;
            // An item that is already fading out is left to finish. Any other action, such as a
            // fade-in still under way, is stopped first because it would work against the new
            // fade.
            if (item->getActionByTag(kShieldFadeOutTag)) continue;
            item->stopAllActions();
            fadeOutShield(item);
        }
    }
}

// The time is proportional to the current opacity, so the speed is constant: 255 takes 0.3 s, 128
// about 0.15 s. Hiding at the end matters, because other methods use visibility to tell whether an
// item is shown. The tag lets them recognise a fade-out in progress.
void SceneGameBase::fadeOutShield(gv::Sprite* item) {
    auto* fade =
        gv::Sequence::create(gv::FadeTo::create(item->getOpacity() * 0.3f / 255, 0), gv::Hide::create());
    fade->setTag(kShieldFadeOutTag);
    item->runAction(fade);
}

void SceneGameBase::showShield(int row, int column) {
    session_.setShielded(row, column, true);
    showShieldItem(row, column);
}

void SceneGameBase::showShieldItem(int row, int column) {
    gv::Sprite* item = gridPanel_->addShieldItem(row, column);
    if (!item) return;
    // An item still fading out from an earlier digit is wanted again: it comes back instead.
    bool fadingOut = item->getActionByTag(kShieldFadeOutTag) != nullptr;
    // A visible item that is not fading out is either fully shown or already fading in, so there
    // is nothing to do.
    if (item->isVisible() && !fadingOut) return;
    // The fade-out must be stopped as a whole, since its last step hides the item and would make
    // the returning shield vanish.
    if (fadingOut) item->stopActionByTag(kShieldFadeOutTag);
    item->setVisible(true);
    if (item->getOpacity() < 255) item->runAction(gv::FadeTo::create(0.3f, 255));
}

bool SceneGameBase::shieldWorking(int row, int column) const {
    return session_.shielded(row, column);
}

// Only adds shields, both in the session and on the board; cells that the cover leaves out keep
// what they have.
void SceneGameBase::showShields(const Shield::Cover& cover) {
    for (int i = 0; i < 81; ++i)
        if (cover[static_cast<size_t>(i)]) showShield(i / 9, i % 9);
}

// Starts from an empty cover, so only the box of this cell is added to the shields already shown.
// The row and column versions work the same way.
void SceneGameBase::updateShieldForGrid(int** grid, int row, int column) {
    Shield::Cover cover{};
    Shield::addBox(cover, grid, row, column);
    showShields(cover);
}

void SceneGameBase::updateShieldForRow(int** grid, int row) {
    Shield::Cover cover{};
    Shield::addRow(cover, grid, row);
    showShields(cover);
}

void SceneGameBase::updateShieldForColumn(int** grid, int column) {
    Shield::Cover cover{};
    Shield::addColumn(cover, grid, column);
    showShields(cover);
}

void SceneGameBase::clearAllShield() {
    session_.clearShield();
    if (!gridPanel_) return;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            gv::Sprite* item = gridPanel_->shieldItem(r, c);
            if (!item || !item->isVisible() || item->getOpacity() == 0) continue;
            // Restarting a fade that was already running does not prolong it, because
            // fadeOutShield() sets the time from the opacity left.
            item->stopAllActions();
            fadeOutShield(item);
        }
    }
}

// --- menu panels ---

void SceneGameBase::buildTopMenusPanel(SimpleLayerCover* cover) {
    buildDefaultTopMenusPanel(cover);
}

void SceneGameBase::buildBottomMenusPanel(SimpleLayerCover* cover) {
    buildDefaultBottomMenusPanel(cover);
}

void SceneGameBase::buildDefaultTopMenusPanel(SimpleLayerCover* cover) {
    topPanel_ = gv::Layer::create();
    topPanel_->setContentSize(cover->getContentSize());
    cover->addChild(topPanel_);
    // The picture is loaded only to measure it and is not added to the panel. Its height later
    // sets how high buildDiamondInfo() puts the balance when there is no cart beside it.
    if (gv::Sprite* reference = gv::Sprite::create("email.png"))
        topPanelHeight_ = reference->getContentSize().height;
}

// Moves the panel off by offset and slides it back in 0.3 s, quickly at first and then slowing.
// The panel must already stand at its final place when this is called, because that position is
// the target; a second call during the slide would take the halfway point instead. A positive
// offset comes in from above, a negative one from below.
void SceneGameBase::slidePanel(gv::Node* panel, float offset, float delay, std::function<void()> then) {
    if (!panel) return;
    gv::Point place = panel->getPosition();
    panel->setPosition(place.x, place.y + offset);
    std::vector<gv::FiniteTimeAction*> steps;
    if (delay > 0) steps.push_back(gv::DelayTime::create(delay));
    steps.push_back(gv::EaseOut::create(gv::MoveTo::create(0.3f, place), 5));
    if (then) steps.push_back(gv::CallFunc::create(std::move(then)));
    panel->runAction(gv::Sequence::create(steps));
}

void SceneGameBase::showTopMenuPanel(float delay) {
    if (topPanel_) slidePanel(topPanel_, topPanel_->getContentSize().height / 4, delay);
}

void SceneGameBase::buildDefaultBottomMenusPanel(SimpleLayerCover* cover) {
    GameConfig* config = GameConfig::sharedConfig();
    bottomPanel_ = gv::Layer::create();
    bottomPanel_->setContentSize(cover->getContentSize());
    cover->addChild(bottomPanel_);
    gv::Sprite* picture = gv::Sprite::create("shop.png");
    if (picture) {
        auto* item = SimpleMenuItemSprite::create(picture, this, &SceneGameBase::onShop);
        gv::Size size = item->getContentSize();
        item->setPosition(bottomPanel_->getContentSize().width / 2, config->getPadding() + size.height / 2);
        shopItem_ = item;
        // The grey button can still be tapped: until chapter 0 is completed, onShop() answers with
        // a tip instead of opening the shop.
        if (!PuzzlesData::create(0)->isCompleted())
            item->setColor(COLOR_BTN_GRAY);
        else if (SceneShop::hasNewItem())
            item->runAction(HighlightAction::create(item, 1.1f, 1.0f, COLOR_BTN_TWINK));
        auto* menu = gv::Menu::create(item);
        menu->setPosition(0, 0);
        bottomPanel_->addChild(menu);
        cover->validMenu(menu);
    }
    // Built after the cart, because the balance is placed beside shopItem_ when that stands in
    // this panel.
    buildDiamondInfo(bottomPanel_);
}

// Aligns the button's right edge with the board's, so the panels should be loaded first; without a
// board the content's edge is used. A board centred at 400 and 700 wide ends at 750, which puts a
// button 60 wide at 720.
gv::MenuItem* SceneGameBase::addPauseButton(gv::MenuItem* pause) {
    LayerClip* content = getContentLayer();
    gv::Size size = content->getContentSize();
    float top = size.height - GameConfig::sharedConfig()->getPadding();
    float boardRight =
        gridPanel_ ? gridPanel_->getPositionX() + gridPanel_->getContentSize().width / 2 : size.width;
    gv::Size ps = pause->getContentSize();
    pause->setPosition(boardRight - ps.width / 2, top - ps.height / 2);
    auto* menu = gv::Menu::create(pause);
    menu->setPosition(0, 0);
    content->addChild(menu);
    return pause;
}

// The bottom panel must already be built, as its width places the right button and it holds the
// menu.
void SceneGameBase::addBottomCornerButtons(SimpleLayerCover* cover, gv::MenuItem* left, gv::MenuItem* right) {
    float pad = static_cast<float>(GameConfig::sharedConfig()->getPadding());
    gv::Size ls = left->getContentSize(), rs = right->getContentSize();
    left->setPosition(pad + ls.width / 2, pad + ls.height / 2);
    right->setPosition(bottomPanel_->getContentSize().width - pad - rs.width / 2, pad + rs.height / 2);
    auto* menu = gv::Menu::create(left, right);
    menu->setPosition(0, 0);
    bottomPanel_->addChild(menu);
    cover->validMenu(menu);
}

void SceneGameBase::showBottomMenusPanel(float delay) {
    if (!bottomPanel_) return;
    // The advertisement is asked for only once the panel has arrived, so it does not interrupt the
    // slide.
    slidePanel(bottomPanel_, -bottomPanel_->getContentSize().height / 4, delay, [] { askFullAd(); });
}

void SceneGameBase::askFullAd() {
    // The host serves the advertisement; a host without one (the desktop game) logs its absence.
    if (GameConfig::canShowAd(PuzzlesData::totalGameTime())) showFullAd();
}

void SceneGameBase::onShop(gv::Object*) {
    // A locked shop and a shop screen that could not be made both end up as null and get the same
    // tip.
    gv::Scene* shop = PuzzlesData::create(0)->isCompleted() ? ScreenRouter::shop() : nullptr;
    if (shop)
        ScreenRouter::go(shop);
    else
        showCentreTip(localizedString("Unlock Shop"), COLOR_RED_TEXT, 4);
}

void SceneGameBase::showCentreTip(const std::string& text, const gv::Color3B& colour, float seconds) {
    gv::Size screen = gv::Director::sharedDirector()->getWinSize();
    DlgTip::create(this, text, gv::Point(screen.width / 2, screen.height / 2), seconds, colour);
}

void SceneGameBase::buildDiamondInfo(gv::Node* node) {
    GameConfig* config = GameConfig::sharedConfig();
    float width = node->getContentSize().width;
    gv::Sprite* diamond = SceneShop::diamondSprite();
    float y = config->getPadding() + topPanelHeight_;
    float left = width / 2;
    // Beside the shop's cart, not on it.
    bool besideCart = shopItem_ && shopItem_->getParent() && shopItem_->getParent()->getParent() == node;
    // The cart sits in a menu and the menu in the panel, hence the two steps up to the parent.
    // Only when that panel is this node are the cart's coordinates valid here.
    if (besideCart) {
        y = shopItem_->getPositionY();
        left =
            shopItem_->getPositionX() + shopItem_->getContentSize().width / 2 + config->getPadding() / 2.0f;
    }
    float right = left;
    if (diamond) {
        diamond->setPosition(left + diamond->getContentSize().width / 2, y);
        node->addChild(diamond);
        right = left + diamond->getContentSize().width;
    }
    diamondCount_ = gv::LabelTTF::create(gv::format(" %d", SceneShop::diamondCount()), GameConfig::fontName(),
                                         GameConfig::minFontSize());
    // Anchored at its left edge, the count begins right after the diamond and grows to the right,
    // however many digits it has.
    diamondCount_->setAnchorPoint(gv::Point(0, 0.5f));
    diamondCount_->setPosition(right, y);
    node->addChild(diamondCount_);
    notEnoughDiamond_ = gv::LabelTTF::create(localizedString("Not Enough Diamond"), GameConfig::fontName(),
                                             GameConfig::minFontSize());
    float above = diamond ? diamond->getContentSize().height / 2 : 0;
    float middle = (left + right + diamondCount_->getContentSize().width) / 2;
    float half = notEnoughDiamond_->getContentSize().width / 2;
    // Keeps the whole text inside the node. With a width of 600 and a text 300 wide, the centre
    // stays between 150 and 450. A text wider than the node starts at the left edge and runs over
    // on the right.
    middle = std::max(half, std::min(width - half, middle));
    // Above the balance, and above the cart too when there is one: the text is wider than the room
    // beside it.
    if (besideCart)
        above = std::max(above, shopItem_->getContentSize().height / 2 + config->getPadding() / 4.0f);
    notEnoughDiamond_->setPosition(middle, y + above + notEnoughDiamond_->getContentSize().height / 2);
    notEnoughDiamond_->setVisible(false);
    node->addChild(notEnoughDiamond_);
}

void SceneGameBase::updateNotEnoughDiamond(int price) {
    if (!notEnoughDiamond_) return;
    // A balance equal to the price is enough, so the warning shows only when it is strictly lower.
    if (SceneShop::diamondCount() < price) {
        notEnoughDiamond_->setVisible(true);
        notEnoughDiamond_->setColor(gv::Color3B(255, 0, 0));
        // Stopping the old twinkle first keeps repeated calls from piling up several on one label.
        notEnoughDiamond_->stopAllActions();
        notEnoughDiamond_->runAction(HighlightAction::createWithoutScale(notEnoughDiamond_, COLOR_RED_TEXT));
    } else {
        notEnoughDiamond_->stopAllActions();
        notEnoughDiamond_->setVisible(false);
    }
}

// --- board files ---

SudokuData* SceneGameBase::loadDataForKey(const char* name) {
    auto cells = BoardFiles::loadBoard(name);
    if (!cells) return nullptr;
    return DataUtils::convertData(cells->data());
}

void SceneGameBase::saveDataForKey(int** grid, const char* name) {
    BoardFiles::saveBoard(name, grid);
}

BoardFiles::Marks SceneGameBase::currentAlternatives() const {
    return session_.marks();
}

void SceneGameBase::saveAlterForKey(const char* name) {
    BoardFiles::saveMarks(name, currentAlternatives());
}

// Call this after the session has started: starting one wipes the board's marks, and the filter
// for blank cells needs the session's board.
void SceneGameBase::loadAlterForKey(const char* name) {
    if (auto marks = BoardFiles::loadMarks(name)) showAlternatives(*marks);
}

void SceneGameBase::showAlternatives(BoardFiles::Marks marks) {
    if (!gridPanel_) return;
    // Marks saved for cells that are filled by now are dropped.
    if (session_.hasBoard()) marks = BoardFiles::marksOnBlanks(marks, session_.playCells());
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            for (int d = 1; d <= 9; ++d)
                if (marks[BoardFiles::markIndex(d, r, c)] != 0 && !session_.hasMark(d, r, c)) {
                    // Session and board are set together. Marks already held are skipped by the
                    // condition above, because the panel's call would toggle them off; this method
                    // only adds marks.
                    session_.setMark(d, r, c, true);
                    gridPanel_->addOrRemoveAlternative(d, r, c, alternativeHighlight());
                }
}

// --- keys ---

bool SceneGameBase::boardTakesKeys() const {
    // Keys act on the board only while it is on stage, visible and open to touches, so they cannot
    // reach a board that a tap could not.
    return gridPanel_ && digitalsPanel_ && session_.hasBoard() && gridPanel_->isRunning() &&
           gridPanel_->getIsTouchEnabled() && gridPanel_->isVisible();
}

void SceneGameBase::onKey(const gv::KeyPress& key) {
    if (modalDialog()) {
        SceneAdSupport::onKey(key);  // a dialog takes its own keys only
        return;
    }
    auto letter = [&key](char c) { return key.code == gv::KeyCode::Letter && key.letter == c; };
    switch (key.code) {
        case gv::KeyCode::Digit:
            if (key.digit == 0)
                onClearKey();
            else
                onDigitKey(key.digit);
            return;
        case gv::KeyCode::Backspace:
        case gv::KeyCode::Delete:
            onClearKey();
            return;
        case gv::KeyCode::Left:
            moveCursor(0, -1);
            return;
        case gv::KeyCode::Right:
            moveCursor(0, 1);
            return;
        case gv::KeyCode::Up:
            // Rows are counted upwards, so the up key adds one to the row and the down key takes
            // one away.
            moveCursor(1, 0);
            return;
        case gv::KeyCode::Down:
            moveCursor(-1, 0);
            return;
        case gv::KeyCode::Space:
            if (boardTakesKeys()) digitalsPanel_->tapThumb();
            return;
        case gv::KeyCode::Enter:
            return;  // the arrows belong to the cursor here, so no button holds a focus to press
        case gv::KeyCode::Paste:
            onPasteKey();
            return;
        case gv::KeyCode::Copy:
            onCopyKey();
            return;
        default:
            break;
    }
    if (letter('h')) {
        moveCursor(0, -1);
    } else if (letter('l')) {
        moveCursor(0, 1);
    } else if (letter('k')) {
        moveCursor(1, 0);
    } else if (letter('j')) {
        moveCursor(-1, 0);
    } else if (letter('p')) {
        if (boardTakesKeys()) digitalsPanel_->tapThumb();
    } else if (letter('f')) {
        KeyFocus::press(findButton(), this);
    } else {
        SceneAdSupport::onKey(key);
    }
}

void SceneGameBase::onScreenBackKey() {
    // A screen with a pause button pauses (when the button can be tapped now); one without goes back.
    if (gv::MenuItem* pause = pauseButton())
        KeyFocus::press(pause, this);
    else
        SceneAdSupport::onScreenBackKey();
}

void SceneGameBase::moveCursor(int dRow, int dColumn) {
    if (!boardTakesKeys()) return;
    if (!gridPanel_->isCursorShown()) dRow = dColumn = 0;  // the first key shows where it stands
    gridPanel_->showCursor(gridPanel_->cursorRow() + dRow, gridPanel_->cursorColumn() + dColumn);
}

void SceneGameBase::onDigitKey(int digit) {
    if (!boardTakesKeys()) return;
    // A zero move only brings up the cursor, so the player can see which cell the key is about to
    // act on.
    moveCursor(0, 0);
    // The picker has to accept the digit first. The key then acts as a tap on the cursor's cell,
    // so the current mode decides between placing and marking, and the shield and error rules
    // apply unchanged.
    if (!digitalsPanel_->tapDigit(digit)) return;
    onClick(gridPanel_->cursorRow(), gridPanel_->cursorColumn());
}

void SceneGameBase::onClearKey() {
    if (!boardTakesKeys()) return;
    moveCursor(0, 0);
    int row = gridPanel_->cursorRow(), column = gridPanel_->cursorColumn();
    // This asks the shown board, so a cell whose digit is still in flight does not count as filled
    // yet.
    if (!isBlank(session_.shownBoard()->getData(), row, column)) {
        onClick(row, column);  // a tap on a filled cell
        return;
    }
    if (session_.digitMode()) return;
    // Each mark is toggled off through the usual path, so a cell marked 2, 5 and 7 reports three
    // board changes. Marks are cleared only outside digit mode.
    for (int d = 1; d <= 9; ++d)
        if (session_.hasMark(d, row, column)) onFillAlternative(d, row, column);
}

// Checks that the session and the panels agree. Without a picker or a board there is nothing to
// compare, which counts as valid.
bool SceneGameBase::validate() const {
    if (!SceneAdSupport::validate()) return false;
    if (gridPanel_ && digitalsPanel_ &&
        std::fabs(gridPanel_->getContentSize().width - digitalsPanel_->getContentSize().width) > 0.5f)
        return false;
    if (!session_.validate()) return false;
    // The picker shows the session: its selection, its mode and a glyph per digit left.
    if (!digitalsPanel_ || !session_.hasBoard()) return true;
    if (digitalsPanel_->digital() != session_.selected()) return false;
    if (digitalsPanel_->getDigitalMode() != session_.digitMode()) return false;
    // This holds even while glyphs are flying, because a glyph leaves the picker and the session's
    // count in the same step.
    for (int d = 1; d <= 9; ++d)
        if (digitalsPanel_->digitalCount(d) != session_.remaining(d)) return false;
    return true;
}
