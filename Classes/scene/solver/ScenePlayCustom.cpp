/*
 * Runs one game on a puzzle handed in as a grid, on top of the classic game screen. resetData has
 * to come before the build, because setUpPuzzle turns the puzzle into the session's boards and
 * marks the givens; loadGame and resetGame both go through it, and buildUI calls it when neither
 * ran. A tap places a digit, pencils it in or takes it back through the session. Once the board is
 * full it is judged, which either completes the session or lights the units at fault. That
 * completed state decides whether the menu hides the board and whether leaving asks first.
 */
#include "scene/solver/ScenePlayCustom.h"

#include "base/controls/LabelShadow.h"
#include "base/controls/LayerClip.h"
#include "base/controls/SimpleLayerCover.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"
#include "nodes/Menu.h"
#include "nodes/Sprite.h"
#include "rules/BrokenUnits.h"
#include "scene/ScreenRouter.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/shop/SceneShop.h"
#include "scene/solver/DigitFlyBack.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "text/LocalizedString.h"

namespace {
// A deep green: the pure one reads at 1.5:1 on the light paper and the dimmed board screen.
const gv::Color3B kSuccessGreen(0, 80, 25);
// How fast the lit units of a board that is no solution come and go.
constexpr float kHintFade = 0.3f;
constexpr int kPencilItem = 1;

// A value outside 1 to 9 counts as blank, so callers need not rely on 0 being the one mark for an
// empty cell.
bool isBlank(int** grid, int row, int column) {
    return grid[row][column] < 1 || grid[row][column] > 9;
}
}  // namespace

bool ScenePlayCustom::init() {
    if (!GameplayScene::initWithOldGame(true)) return false;
    session_.setCompleted(false);
    return true;
}

ScenePlayCustom::~ScenePlayCustom() {
    gv::releaseAndClear(puzzle_);
}

// A null grid leaves the earlier puzzle in place. Once the boards are set up, a new puzzle does
// not reach them until setUpPuzzle runs again.
void ScenePlayCustom::resetData(int** puzzle) {
    if (!puzzle) return;
    gv::assignRetained(puzzle_, Sudoku::createWithOnlyData(puzzle, 0));
}

// --- building ---

void ScenePlayCustom::buildUI() {
    // Resuming: the classic build restores through loadGame, which takes the typed puzzle.
    resumed_ = true;
    GameplayScene::buildUI();
    // The flag keeps the boards from being built twice when loadGame or resetGame has already set
    // them up during the base build.
    if (!puzzleSetUp_) setUpPuzzle();
}

void ScenePlayCustom::setUpPuzzle() {
    puzzleSetUp_ = true;
    // With no puzzle given, an empty grid stands in, so puzzle_ can be read below and later in
    // onBack.
    if (!puzzle_) {
        int** empty = DataUtils::createData();
        resetData(empty);
        DataUtils::destroyData(empty);
    }
    if (switches_.pencil) setPencilLevel(SceneShop::itemLevel(kPencilItem));
    setSudoku(SudokuData::create(puzzle_->getData()));
    game_.setBlankCount(countBlanks(session_.playBoard()->getData()));
    if (!gridPanel_) return;
    // The source data holds the givens apart from the digits placed later, so the marks go on the
    // givens alone.
    int** givens = session_.playBoard()->getSourceData();
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (!isBlank(givens, r, c)) gridPanel_->showCellHintM(r, c, gv::Color3B(0, 0, 0), 100, 0.2f);
}

void ScenePlayCustom::loadBanner() {
    LayerClip* content = getContentLayer();
    gv::Size size = content->getContentSize();
    buildBackItem(-1);
    gv::MenuItem* pause = addPauseButton(
        SimpleMenuItemSprite::create(gv::Sprite::create("pause.png"), this, &ScenePlayCustom::onMenu));
    pauseItem_ = pause;
    timeLabel_ = LabelShadow::create("00:00", GameConfig::fontNameBold(), GameConfig::fontSize() * 3 / 2);
    timeLabel_->setColor(COLOR_DARK_TEXT);
    timePlace_ = gv::Point(size.width / 2, pause->getPositionY());
    timeLabel_->setPosition(timePlace_);
    // The clock's label stays hidden until loadGame or resetGame starts the game and shows it.
    timeLabel_->setVisible(false);
    content->addChild(timeLabel_);
}

// Reports success without looking for a save: the puzzle in puzzle_ is what gets restored, by the
// same steps as in resetGame.
bool ScenePlayCustom::loadGame() {
    if (timeLabel_) timeLabel_->setVisible(true);
    game_.reset(1, game_.level());
    setToolsLevel();
    setUpPuzzle();
    return true;
}

void ScenePlayCustom::resetGame(int) {
    if (timeLabel_) timeLabel_->setVisible(true);
    game_.reset(1, game_.level());
    setToolsLevel();
    setUpPuzzle();
}

void ScenePlayCustom::onEnterTransitionDidFinish() {
    GameplayScene::onEnterTransitionDidFinish();
    session_.setCompleted(false);
    if (digitalsPanel_) digitalsPanel_->randomDigtal();
}

// --- playing ---

void ScenePlayCustom::onClick(int row, int col) {
    if (!session_.hasBoard() || !digitalsPanel_ || !gridPanel_) return;
    int placed = session_.shownAt(row, col);
    // The shown board decides, not the play board: a cell whose digit is still on its way counts
    // as blank here. A filled cell gives its digit back in both modes, before the shield or the
    // selected digit is looked at.
    if (!isBlank(session_.shownBoard()->getData(), row, col)) {
        onSelectDigital(row, col, placed);
        return;
    }
    if (shieldWorking(row, col)) return;
    int d = session_.selected();
    if (session_.digitMode())
        addDigital(d, row, col);
    else
        onFillAlternative(d, row, col);
}

void ScenePlayCustom::onSelectDigital(int row, int col, int digit) {
    // When the session refuses to take the digit back, nothing else may change: the lit units, the
    // picker and the shield stay as they are.
    if (!session_.takeBack(row, col)) return;
    clearBrokenUnits();
    AudioUtility::sharedAudio()->playIfExpired(AUDIO_FILL_OK, 0.1f);
    // The picker gets the digit back once on either path: on arrival when a glyph flies, or
    // directly when flyDigitBack returns false because the cell shows none.
    if (!flyDigitBack(gridPanel_, digitalsPanel_, row, col, digit, getContentLayer()->getContentSize().width,
                      nullptr) &&
        digitalsPanel_)
        digitalsPanel_->addDigitalWithAnimation(digit);
    updateShield();
}

// Left empty because the full grid is judged in onAllFilledAnimationFinished, after the animation.
void ScenePlayCustom::onAllFilled() {}

void ScenePlayCustom::onAllFilledAnimationFinished() {
    // Blanks are counted again here, so a board that has lost a digit since it was filled is not
    // judged.
    if (!session_.hasBoard() || Sudoku::blankCount(session_.playBoard()->getData()) > 0) return;
    if (session_.playBoard()->isValid()) {
        session_.setCompleted(true);
        pauseGame();
        showCentreTip(localizedString("Custom Success"), kSuccessGreen, kNoticeSeconds);
    } else {
        showBrokenUnits();
        showCentreTip(localizedString("Custom Failed"), COLOR_DEEP_RED, kNoticeSeconds);
    }
}

void ScenePlayCustom::showBrokenUnits() {
    if (!gridPanel_ || !session_.hasBoard()) return;
    // Old hints go at once, with no fade, before the new ones are lit.
    gridPanel_->clearAllHints(0);
    BrokenUnits broken = BrokenUnits::of(session_.playBoard()->getData());
    for (int row : broken.rows) gridPanel_->showHintForRow(row, 0, kHintFade);
    for (int column : broken.columns) gridPanel_->showHintForColumn(0, column, kHintFade);
    // Boxes are numbered along the rows, and the hint takes the box's first cell: box 5 gives row
    // 5 / 3 * 3 = 3 and column 5 % 3 * 3 = 6.
    for (int box : broken.boxes) gridPanel_->showHintForGrid(box / 3 * 3, box % 3 * 3, kHintFade);
    brokenShown_ = true;
}

void ScenePlayCustom::clearBrokenUnits() {
    // Runs on each digit taken back, so the flag keeps it from clearing hints when no broken units
    // are lit.
    if (!brokenShown_) return;
    brokenShown_ = false;
    if (gridPanel_) gridPanel_->clearAllHints(kHintFade);
}

std::string ScenePlayCustom::weiboText(int) {
    return localizedString("Weibo Default");
}

// --- pause menu ---

void ScenePlayCustom::buildTopMenusPanel(SimpleLayerCover* cover) {
    buildDefaultTopMenusPanel(cover);
}

void ScenePlayCustom::buildBottomMenusPanel(SimpleLayerCover* cover) {
    buildDefaultBottomMenusPanel(cover);
    float pad = static_cast<float>(GameConfig::sharedConfig()->getPadding());
    auto* home = SimpleMenuItemSprite::create(gv::Sprite::create("home.png"), this, &ScenePlayCustom::onHome);
    gv::Size hs = home->getContentSize();
    home->setPosition(pad + hs.width / 2, pad + hs.height / 2);
    auto* menu = gv::Menu::create(home);
    menu->setPosition(0, 0);
    bottomPanel_->addChild(menu);
    cover->validMenu(menu);
}

void ScenePlayCustom::onMenu(gv::Object*) {
    if (cover_) return;
    openCover();
    gv::Size size = cover_->getContentSize();
    auto* replay =
        SimpleMenuItemSprite::create(gv::Sprite::create("replay_big.png"), this, &ScenePlayCustom::onRestart);
    auto* close =
        SimpleMenuItemSprite::create(gv::Sprite::create("close_big.png"), this, &ScenePlayCustom::onCancel);
    addCoverMenu({replay, close}, gv::Point(size.width / 2, size.height / 2));
    cover_->setBackItem(close);
    showTopMenuPanel(0.3f);
    showBottomMenusPanel(0.3f);
    cover_->show(0.3f);
    // A solved puzzle stays visible behind the menu, and its clock was already stopped when it was
    // judged.
    if (session_.isCompleted()) return;
    pauseGame();
    // Landings under the menu wait for play to go on, hidden like the rest of the board.
    game_.setMenuOpen(true);
    if (gridPanel_) {
        gridPanel_->hideAllDigitals(0.3f);
        gridPanel_->hideAllAlternatives(0.3f);
    }
    clearAllShield();
}

void ScenePlayCustom::onCancel(gv::Object*) {
    // Read before the next line resets it; otherwise the hidden digits and pencil marks would not
    // be shown again.
    bool boardHidden = game_.isMenuOpen();
    game_.setMenuOpen(false);
    removeCover();
    // The board comes back whenever the menu hid it, also when the grid was judged meanwhile.
    if (boardHidden && gridPanel_) {
        gridPanel_->showAllDigitals(0.3f);
        gridPanel_->showAllAlternatives(0.3f);
    }
    if (session_.isCompleted()) return;
    resumeGame();
    updateShield();
    // Comes last, so a landing held back by the menu plays on a visible board with the clock
    // running.
    playHeldLanding();
}

void ScenePlayCustom::onRestart(gv::Object*) {
    // The source data carries the givens without the player's digits, so the new screen starts the
    // puzzle afresh.
    if (session_.hasBoard())
        ScreenRouter::go(ScreenRouter::customPlay(session_.playBoard()->getSourceData()));
}

void ScenePlayCustom::onBack() {
    AudioUtility::sharedAudio()->play(AUDIO_BACK);
    // Fewer blanks than the puzzle had means digits were placed: with 51 blanks at the start, one
    // digit leaves 50 and the dialog appears. If that digit is taken back, the counts match and
    // the screen is left without asking.
    bool placed =
        session_.hasBoard() && puzzle_ &&
        Sudoku::blankCount(session_.playBoard()->getData()) < Sudoku::blankCount(puzzle_->getData());
    // Going back while the dialog is already open skips the question and leaves.
    if (placed && !session_.isCompleted() && !modalDialog()) {
        DlgModal::showModal(this, localizedString("Leave Custom Lost"), this, 0);
        return;
    }
    ScreenRouter::go(ScreenRouter::solver());
}

void ScenePlayCustom::onModalButton(int button, int) {
    if (button == DlgModal::kButtonOk) ScreenRouter::go(ScreenRouter::solver());
}

void ScenePlayCustom::onHome(gv::Object*) {
    ScreenRouter::go(ScreenRouter::mainMenu());
}
