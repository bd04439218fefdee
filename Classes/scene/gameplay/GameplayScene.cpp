/*
 * Plays one classic sudoku from entry to result. A fresh game flies its given digits in before the
 * clock starts, while a stored one is rebuilt and goes on at once. The rules and counters are in
 * game_ and the boards in session_; moves, misses and hints change them and set saveDue_, which
 * update() turns into a stored game. Stops go through pauseGame() and resumeGame(), and digits
 * that land meanwhile are held in session_ until play goes on. A full board leads through
 * completeSolve() to showResult(), a last miss to showGameOver(); both lay their panels on the one
 * cover_.
 */
#include "scene/gameplay/GameplayScene.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/controls/DlgKeyHelp.h"
#include "base/controls/DlgTip.h"
#include "base/controls/HighlightAction.h"
#include "base/controls/LabelArea.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/LayerClip.h"
#include "base/controls/MenuAction.h"
#include "base/controls/SimpleLayerCover.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "base/controls/TinyTimer.h"
#include "core/Director.h"
#include "data/PuzzlesDefine.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "nodes/Sprite.h"
#include "records/Profile.h"
#include "records/PuzzlesData.h"
#include "scene/ScreenRouter.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/shop/SceneShop.h"
#include "scene/tips/HintNotice.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "services/PellinUtility.h"
#include "services/SaveNotice.h"
#include "services/TimeUtility.h"
#include "text/LocalizedString.h"

namespace {
// Kept for the program's life: which tip the next game over shows.
int gTipCounter = 0;

gv::Size winSize() {
    return gv::Director::sharedDirector()->getWinSize();
}
}  // namespace

// --- entry points ---

void GameplayScene::goToScene(int chapter, int level) {
    ScreenRouter::go(ScreenRouter::classic(chapter, level));
}

void GameplayScene::resumeScene() {
    ScreenRouter::go(ScreenRouter::resumeClassic());
}

bool GameplayScene::hasOldGameScene() {
    return SavedClassicGame::exists(Profile::current());
}

int GameplayScene::oldGameChapter() {
    return SavedClassicGame::savedChapter(Profile::current());
}

int GameplayScene::errorLimitForChapter(int chapter) {
    return ClassicGame::errorLimitForChapter(chapter);
}

// resumed is a request, not yet a fact: buildUI() sets resumed_ back to false when there is no
// usable stored game. Play starts paused and stays so until resumeGame().
bool GameplayScene::initWithOldGame(bool resumed) {
    if (!SceneGameBase::init()) return false;
    game_ = ClassicGame();
    result_ = ClassicResult();
    session_.setPaused(true);
    resumed_ = resumed;
    // The tool switches are read once here, so this game keeps using the same set.
    switches_ = ToolSwitches::fromSettings(Profile::current());
    return true;
}

GameplayScene::~GameplayScene() {}

void GameplayScene::reset(int chapter, int level) {
    game_.reset(chapter, level);
}

// --- building ---

void GameplayScene::buildUI() {
    // The base class builds the board first, because loadBanner() lines its buttons up with the
    // board's edges.
    SceneGameBase::buildUI();
    // The banner has to exist before loadGame(), which sets the clock's text and shows the clock
    // and the buttons.
    loadBanner();
    pauseGame();
    if (resumed_ && !loadGame()) resumed_ = false;
    // After a failed load game_ may already hold the chapter and level of the dropped game, so the
    // fresh puzzle is taken from there.
    if (!resumed_) resetGame(game_.level());
    // Asked after loading, since the answer comes from game_, whose chapter and level may just
    // have changed.
    helpOn_ = isUseHelp();
    if (helpOn_) {
        helpTimer_ = TinyTimer::create("HelpTimePie", this, &GameplayScene::onUseHelp);
        addChild(helpTimer_);
    }
}

bool GameplayScene::isUseHelp() {
    return game_.offersFillHelp();
}

void GameplayScene::loadBanner() {
    GameConfig* config = GameConfig::sharedConfig();
    gv::Node* content = getContentLayer();
    float top = content->getContentSize().height - config->getPadding();
    // The board's position is its centre: at x = 300 and 500 wide, its edges are 50 and 550.
    // Without a board the banner spans the whole layer.
    float boardLeft = gridPanel_ ? gridPanel_->getPositionX() - gridPanel_->getContentSize().width / 2 : 0;
    float boardRight =
        gridPanel_ ? boardLeft + gridPanel_->getContentSize().width : content->getContentSize().width;

    auto* pause = SimpleMenuItemSprite::create(gv::Sprite::create("pause.png"), this, &GameplayScene::onMenu);
    gv::Size ps = pause->getContentSize();
    pause->setPosition(boardRight - ps.width / 2, top - ps.height / 2);
    auto* find = SimpleMenuItemSprite::create(gv::Sprite::create("find.png"), this, &GameplayScene::onFind);
    gv::Size fs = find->getContentSize();
    find->setPosition(boardLeft + fs.width / 2, top - ps.height / 2);
    // The count sits in the magnifier's lens.
    findCountLabel_ = gv::LabelTTF::create("3", GameConfig::fontNameBold(), GameConfig::minFontSize());
    findCountLabel_->setColor(COLOR_MAIN);
    findCountLabel_->setPosition(fs.width * 0.448f, fs.height * 0.563f);
    find->addChild(findCountLabel_);
    pauseItem_ = pause;
    findItem_ = find;
    // Both buttons and the clock start hidden. In a fresh game onShowTime() drops them in; in a
    // resumed one loadGame() shows them in place.
    pause->setVisible(false);
    find->setVisible(false);
    auto* menu = gv::Menu::create(pause, find);
    menu->setPosition(0, 0);
    content->addChild(menu);

    timeLabel_ = LabelShadow::create("00:00", GameConfig::fontName(), GameConfig::fontSize() * 3 / 2);
    timeLabel_->setColor(COLOR_DARK_TEXT);
    // The clock's resting place, midway between the two buttons. It is kept because the dip after
    // a hint moves the label and must bring it back here, and because the menu's title is put on
    // the same spot.
    timePlace_ = gv::Point((pause->getPositionX() + find->getPositionX()) / 2, pause->getPositionY());
    timeLabel_->setPosition(timePlace_);
    timeLabel_->setVisible(false);
    content->addChild(timeLabel_);
}

void GameplayScene::buildTopInfo(gv::Node* node) {
    GameConfig* config = GameConfig::sharedConfig();
    auto* label = gv::LabelTTF::create(gv::format("%d - %d", game_.chapter() + 1, game_.level() + 1),
                                       GameConfig::fontNameBold(), GameConfig::fontSize());
    label->setColor(COLOR_TITLE_ON_COVER);
    gv::Size size = node->getContentSize();
    label->setPosition(size.width / 2,
                       size.height - config->getPadding() - label->getContentSize().height / 2);
    // While a menu is open the clock gives its place in the banner to the level's title.
    if (timeLabel_ && timeLabel_->getParent())
        label->setPosition(
            node->convertToNodeSpace(timeLabel_->getParent()->convertToWorldSpace(timePlace_)));
    node->addChild(label);
}

SudokuData* GameplayScene::takePuzzle(int chapter, int level, SudokuData** answer) {
    return PuzzlesDefine::puzzleDataWithRandom(chapter, level, answer);
}

void GameplayScene::resetGame(int level) {
    // Set before the puzzle is taken, so game_ names the requested level even when none is found.
    game_.setLevel(level);
    SudokuData* answer = nullptr;
    SudokuData* puzzle = takePuzzle(game_.chapter(), level, &answer);
    if (!puzzle) {
        gv::log("*** resetGame: no puzzle for chapter %d level %d", game_.chapter(), level);
        return;
    }
    // The false keeps the digits off the screen, so that showDigitals() can fly them in after the
    // transition.
    resetGameWithSudoku(puzzle, answer, false);
}

int GameplayScene::countBlanks(int** grid) const {
    int blanks = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) blanks += grid[r][c] == 0 ? 1 : 0;
    return blanks;
}

// Used for fresh and resumed games alike. For a resumed one, puzzle is the board as it was played
// so far and alreadyShown is true.
void GameplayScene::resetGameWithSudoku(SudokuData* puzzle, SudokuData* answer, bool alreadyShown) {
    Sudoku* solved = nullptr;
    if (answer) {
        solved = Sudoku::createWithOnlyData(answer->getData(), 0);
    } else {
        // Without a given answer the puzzle is copied and the copy is solved, so the puzzle itself
        // keeps its blanks.
        solved = Sudoku::createWithOnlyData(puzzle->getData(), 0);
        solved->fillAll(120);
    }
    // Set before the board, so that canBeAdded() has an answer to compare with as soon as digits
    // can be entered.
    session_.setAnswer(solved->getData());
    // The pencil level is settled here with the board; setToolsLevel() sets the other two once
    // play begins.
    setPencilLevel(ToolLevels::forClassic(game_.chapter(), switches_, ToolLevels::bought(Profile::current()),
                                          currentToolLevels())
                       .pencil);
    // Counts the blanks of the board handed in, so for a resumed game these are the cells still
    // open at that time.
    game_.setBlankCount(countBlanks(puzzle->getData()));
    // The two calls differ in whether the digits appear at once or are left for showDigitals().
    if (alreadyShown)
        setSudoku(puzzle);
    else
        setSudokuWithoutFill(puzzle);
}

ToolLevels GameplayScene::currentToolLevels() const {
    ToolLevels levels;
    levels.pencil = getPencilLevel();
    levels.autoFill = getAutoFillLevel();
    levels.shield = getShieldLevel();
    return levels;
}

void GameplayScene::setToolsLevel() {
    // The pencil level in the result is not applied, since resetGameWithSudoku() has already set
    // it.
    ToolLevels levels = ToolLevels::forClassic(game_.chapter(), switches_,
                                               ToolLevels::bought(Profile::current()), currentToolLevels());
    setAutoFillLevel(levels.autoFill);
    setShieldLevel(levels.shield);
}

// --- entry and play ---

void GameplayScene::onEnterTransitionDidFinish() {
    SceneGameBase::onEnterTransitionDidFinish();
    // A resumed game has its digits, clock and buttons in place already, so it skips the rating,
    // the flights and the countdown.
    if (resumed_) {
        resumeGame();
        autoFill();
        return;
    }
    gv::Size screen = winSize();
    DlgTip::createForSingleLine(this, ratingInfo(), gv::Point(screen.width / 2, screen.height / 2), 2,
                                COLOR_DARK_TEXT);
    showDigitals();
    // Just past the 2 given to the rating tip, so the clock and buttons start to drop after it.
    runAfter(2.1f, [this] { onShowTime(); });
}

std::string GameplayScene::ratingInfo() {
    // Chapter and level form one decimal number: chapter 2, level 3 gives about 2.30001. The small
    // addition keeps a sum that float rounding leaves just under a tenth from counting as the
    // tenth below.
    return PellinUtility::levelRatingString(game_.chapter() + game_.level() * 0.1f + 0.00001f);
}

void GameplayScene::showDigitals() {
    // Without a board there is nothing to fly in, and playBoard() and shownBoard() are not asked
    // for.
    if (!session_.hasBoard()) return;
    int** play = session_.playBoard()->getData();
    // The play board already holds the given digits and the shown board does not yet; a cell
    // filled in the first and empty in the second still has to fly in.
    int** shown = session_.shownBoard()->getData();
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (play[r][c] != 0 && shown[r][c] == 0) addDigitalDirectly(play[r][c], r, c);
    AudioUtility::sharedAudio()->play(AUDIO_FILL_DIGITALS);
}

void GameplayScene::showAnimation(gv::Node* node, std::function<void()> then) {
    // A missing node still lets then run after the usual time, so the game starts even without a
    // clock label.
    if (!node) {
        if (then) runAfter(kDropSeconds, std::move(then));
        return;
    }
    // The node's current position is its goal, so it has to be at its resting place when this is
    // called.
    gv::Point place = node->getPosition();
    float top = getContentLayer()->getContentSize().height;
    node->setPosition(place.x, top + node->getContentSize().height / 2);
    node->setVisible(true);
    node->runAction(gv::EaseSineOut::create(gv::MoveTo::create(kDropSeconds, place)));
    // What follows the drop runs on the screen's own timer, not at the end of the node's move:
    // code that stops the node's actions (the clock's dip after a hint) cannot cancel it.
    if (then) runAfter(kDropSeconds, std::move(then));
}

void GameplayScene::onShowTime() {
    // The clock's drop is the one that starts play when it ends; the buttons drop alongside with
    // nothing to follow.
    showAnimation(timeLabel_, [this] { onTimeBegin(); });
    showAnimation(pauseItem_);
    // With no hints left the button stays hidden.
    if (game_.findCount() > 0) showAnimation(findItem_);
}

void GameplayScene::onTimeBegin() {
    // Time counts from here, not from the opening of the screen.
    game_.setElapsed(0);
    resumeGame();
    // The autofill level has to be set before autoFill() runs, or the first fill would work with
    // the old level.
    setToolsLevel();
    autoFill();
    if (digitalsPanel_) digitalsPanel_->randomDigtal();
}

void GameplayScene::resumeGame() {
    session_.setPaused(false);
    if (gridPanel_) gridPanel_->setIsTouchEnabled(true);
    if (digitalsPanel_) digitalsPanel_->setIsTouchEnabled(true);
    scheduleUpdate();
    // The countdown to the fill help starts again in full after a stop; it does not go on from
    // where it was paused.
    resetHelp();
}

void GameplayScene::pauseGame() {
    keyHelpPaused_ = false;  // whatever stops play now, the key list's closing does not resume it
    // Can be called when play is already stopped, as buildUI() does before the first start.
    session_.setPaused(true);
    if (gridPanel_) gridPanel_->setIsTouchEnabled(false);
    if (digitalsPanel_) digitalsPanel_->setIsTouchEnabled(false);
    unscheduleUpdate();
    if (helpTimer_) helpTimer_->pause();
}

void GameplayScene::update(float dt) {
    if (!session_.isPaused()) {
        // The key list can be opened over running play, so it is looked for on each frame of play;
        // the frame that finds it adds no time to the clock.
        if (DlgKeyHelp* help = DlgKeyHelp::shownOn(this)) {
            pauseUnderKeyHelp(help);
        } else {
            game_.addTime(dt);
            updateTime();
        }
    }
    // A move is kept once everything it changed this frame has changed, with the frame's time.
    if (saveDue_) saveMove();
}

void GameplayScene::pauseUnderKeyHelp(DlgKeyHelp* help) {
    pauseGame();
    // Has to come after pauseGame(), which clears this flag.
    keyHelpPaused_ = true;
    help->setCloseCallback([this] {
        // If the menu or the game's end has stopped play in the meantime, the flag is down and
        // closing the key list leaves play stopped.
        if (!keyHelpPaused_) return;
        keyHelpPaused_ = false;
        resumeGame();
    });
}

void GameplayScene::updateTime() {
    int whole = game_.wholeSeconds();
    // Runs each frame, but the label is redrawn only when the whole second differs: from 12.1 to
    // 12.9 nothing is set.
    if (whole == shownSeconds_ || !timeLabel_) return;
    shownSeconds_ = whole;
    timeLabel_->setString(TimeUtility::timeFormated(whole));
}

void GameplayScene::resetHelp() {
    if (!helpOn_ || !helpTimer_) return;
    // Any offer on show is taken away and the countdown starts over, so help comes up only after
    // kHelpSeconds without a digit.
    hideFillhelp();
    helpTimer_->start(kHelpSeconds);
}

void GameplayScene::onUseHelp() {
    hideFillhelp();
    showFillHelp();
}

// --- digits ---

bool GameplayScene::canBeAdded(int digit, int row, int column) {
    // A digit is judged against the solution, not against the row, column and box. The board is
    // tested first, so without an answer no digit is accepted.
    return session_.answerBoard() && session_.answerAt(row, column) == digit;
}

void GameplayScene::onError(int, int row, int column) {
    AudioUtility::sharedAudio()->play(AUDIO_FILL_ERROR);
    // Counts the miss and tells whether it ended the game. The notice further down shows
    // errorCount(), so the count has to be raised before it.
    bool over = game_.miss();
    if (over && savesEveryMove())
        saveGame();  // a lost game is not kept: a kill now cannot bring it back
    else
        saveDue_ = true;
    if (gridPanel_) {
        // The missed cell is marked red while the notice says how many misses of how many allowed.
        auto* mark = gv::Sprite::create("digital_cover.png");
        if (mark) {
            mark->setColor(gv::Color3B(225, 30, 20));
            // The column gives x and the row gives y.
            mark->setPosition(gridPanel_->axisForPosition(column), gridPanel_->axisForPosition(row));
            mark->setOpacity(0);
            mark->setTag(kMissMarkTag);
            gridPanel_->addChild(mark, kMissMarkDepth);
            // The steps add up to kMissSeconds: 0.1 in, kMissSeconds - 0.4 standing, 0.3 out.
            // RemoveSelf then takes the mark off the board.
            mark->runAction(gv::Sequence::create(gv::FadeTo::create(0.1f, 190),
                                                 gv::DelayTime::create(kMissSeconds - 0.4f),
                                                 gv::FadeOut::create(0.3f), gv::RemoveSelf::create()));
        }
        auto* label = gv::LabelTTF::create(
            gv::format(localizedString("Miss Count").c_str(), game_.errorCount(), game_.errorLimit()),
            GameConfig::fontNameBold(), GameConfig::fontSize() * 30 / 22);
        label->setColor(COLOR_DEEP_RED);
        // On a light plate that fades with it (no shadow): the notice rises over the board's digits.
        gv::Size plate = label->getContentSize();
        float margin = plate.height / 8;
        auto* back = gv::LayerColor::create(gv::Color4B(255, 250, 240, 230), plate.width + 2 * margin,
                                            plate.height + 2 * margin);
        // The plate is a child of the label, so a negative corner lets it stick out by one margin
        // on every side.
        back->setPosition(-margin, -margin);
        label->addChild(back, -2);
        // Makes the plate take part in the label's fading; without it the plate would stand at
        // full strength from the start.
        label->setCascadeOpacityEnabled(true);
        label->setScale(0.1f);
        label->setOpacity(0);
        float cell = gridPanel_->getDigitalCellSize();
        gv::Point at(gridPanel_->axisForPosition(column), gridPanel_->axisForPosition(row));
        // The notice rises from the cell but stays on the board, clear of the banner and the edges.
        gv::Size board = gridPanel_->getContentSize(), text = label->getContentSize();
        // On a board 500 wide, a text 200 wide keeps its centre between 100 and 400. The inner max
        // stops the upper limit from falling below the lower one when the text is wider than the
        // board, as clamp requires.
        at.x = std::clamp(at.x, text.width / 2, std::max(text.width / 2, board.width - text.width / 2));
        // Worked out before at.y is limited. On a board 500 high with a text 40 high and cells of
        // 50, a miss at y = 450 rises min(150, 30) = 30; at y = 490 it rises 0 and is set to 480
        // below.
        float rise = std::max(0.0f, std::min(cell * 3, board.height - text.height / 2 - at.y));
        at.y = std::min(at.y, board.height - text.height / 2);
        label->setPosition(at);
        gridPanel_->addChild(label, kMissLabelDepth);
        auto* grow = gv::EaseSineOut::create(
            gv::Spawn::create(gv::FadeIn::create(0.2f), gv::ScaleTo::create(0.2f, 1.0f)));
        auto* shrink = gv::EaseSineIn::create(
            gv::Spawn::create(gv::FadeOut::create(1.4f), gv::ScaleTo::create(1.4f, 0.5f)));
        label->runAction(
            gv::Sequence::create(gv::Spawn::create(gv::MoveBy::create(kMissSeconds, gv::Point(0, rise)),
                                                   gv::Sequence::create(grow, shrink)),
                                 gv::RemoveSelf::create()));
    }
    // Left to the end, so the cover is laid over a board that already carries the mark and the
    // notice.
    if (over) showGameOver();
}

void GameplayScene::addDigitalToFill(int row, int column) {
    SceneGameBase::addDigitalToFill(row, column);
    // A digit entered shows that the player is getting on, so the wait for help begins again.
    resetHelp();
}

void GameplayScene::effectsDetect(int row, int column) {
    // A digit in flight can land after play has stopped. Its effects then wait in session_ until
    // playHeldLanding() runs them.
    if (game_.landingsPlayOn()) {
        SceneGameBase::effectsDetect(row, column);
        return;
    }
    session_.holdLanding(row, column);
    // The last digit landed under the pause menu: the game is won, whether the player plays on
    // (the result then shows it) or leaves from the menu.
    if (game_.isMenuOpen() && !game_.isGameOver() && session_.hasBoard() &&
        Sudoku::blankCount(session_.shownBoard()->getData()) == 0)
        completeSolve();
}

void GameplayScene::completeSolve() {
    // A solve under the pause menu is recorded there and showResult() asks again later; the flag
    // keeps the game from being recorded twice.
    if (solveRecorded_) return;
    solveRecorded_ = true;
    recordSolve();
}

void GameplayScene::recordSolve() {
    // Achievements are reported through the callback during recording, while stars, seconds and
    // prize stay in result_ for showResult().
    result_ = ClassicResult::record(game_, Profile::current(), [this](const AchievementReport& a) {
        recordAchievement(a.id, a.percent);
    });
}

void GameplayScene::onFinishMove(int, int, int) {
    // A landed digit may let the autofill place another, which lands here in turn, so fills can
    // run on as a chain.
    if (game_.landingsPlayOn()) autoFill();
}

void GameplayScene::playHeldLanding() {
    // Called after each restart of play; it leaves the held landings where they are if play is
    // still stopped for another reason.
    if (!game_.landingsPlayOn() || !session_.hasBoard()) return;
    // They are taken out as a batch first, so a landing held again during the loop goes into a
    // fresh list and is not played twice.
    std::vector<BoardSession::Cell> held = session_.takeHeldLandings();
    for (size_t i = 0; i < held.size(); ++i) {
        // Example with three held: if the second one ends the game, the third finds play stopped
        // and goes back into session_.
        if (!game_.landingsPlayOn()) {
            // What an earlier landing completed stopped play again: the rest wait once more.
            for (size_t k = i; k < held.size(); ++k) session_.holdLanding(held[k].row, held[k].column);
            return;
        }
        effectsDetect(held[i].row, held[i].column);
        onFinishMove(session_.played(held[i].row, held[i].column), held[i].row, held[i].column);
    }
}

void GameplayScene::onFillAlternative(int digit, int row, int column) {
    // Remembered for the achievement for solving without the pencil, and stored with the game so
    // that a resume does not clear it.
    game_.setUsedPencil();
    SceneGameBase::onFillAlternative(digit, row, column);
}

void GameplayScene::onBoardChanged() {
    // Not for the autofill that runs as the clock starts: that game is already kept.
    if (!session_.isPaused()) saveDue_ = true;
}

void GameplayScene::saveMove() {
    // Cleared before the tests, so a save that is refused is dropped and not tried again on the
    // next frame.
    saveDue_ = false;
    // The move whose digit fills the board is the one in flight: the game keeps its last save
    // until the result records it.
    if (!savesEveryMove() || session_.blanksOnPlay() == 0) return;
    saveGame();
}

void GameplayScene::onPlayMilestoneAudio() {
    // The opening flights land before play begins; they stay silent.
    if (game_.elapsed() > 0.001f) SceneGameBase::onPlayMilestoneAudio();
}

std::string GameplayScene::weiboText(int) {
    return gv::format("%d - %d %s", game_.chapter() + 1, game_.level() + 1,
                      TimeUtility::timeFormated(game_.wholeSeconds()).c_str());
}

// --- hints ---

void GameplayScene::refreshFindCount() {
    if (findCountLabel_) findCountLabel_->setString(gv::format("%d", game_.findCount()));
    if (game_.findCount() <= 0) hideFindButton();
}

void GameplayScene::hideFindButton() {
    if (!findItem_) return;
    // Disabled at once, since the button can still be seen for the 0.4 s of its slide.
    findItem_->setEnabled(false);
    float top = getContentLayer()->getContentSize().height;
    gv::Point out(findItem_->getPositionX(), top + findItem_->getContentSize().height);
    findItem_->runAction(
        gv::Sequence::create(gv::EaseSineIn::create(gv::MoveTo::create(0.4f, out)), gv::Hide::create()));
}

void GameplayScene::onFind(gv::Object*) {
    // Refused while play stands still (before the clock starts, under a menu, after the end), as
    // the pause menu is.
    if (session_.isPaused() || !session_.hasBoard() ||
        !game_.canHint(countBlanks(session_.playBoard()->getData())))
        return;
    // Works on a copy, so the search writes its digit there and the play board changes only
    // through addDigital().
    Sudoku* copy = Sudoku::createWithOnlyData(session_.playBoard()->getData(), 0);
    // When no cell can be found the hint ends here, before takeHint(), and so costs nothing.
    if (!copy->fillOne(162)) return;
    int row = copy->getLastFilledRow(), column = copy->getLastFilledColumn();
    // Shown before addDigital(), so the notice is given the board as it stood without the new
    // digit.
    HintNotice::show(this, session_.playBoard()->getData(), row, column, copy->getData()[row][column],
                     game_.hintPenalty());
    addDigital(copy->getData()[row][column], row, column);
    game_.takeHint();
    saveDue_ = true;
    refreshFindCount();
    // Brings the clock up to date at once, without waiting for the next frame.
    updateTime();
    if (timeLabel_) {
        float dip = timeLabel_->getContentSize().height / 2;
        // A second hint can come during the dip. Ending the old one and setting the clock back on
        // its place keeps the dips from adding up and leaving the clock off its spot.
        timeLabel_->stopActionByTag(kTimeDipTag);
        timeLabel_->setPosition(timePlace_);
        gv::Action* dipAction = gv::Sequence::create(gv::MoveTo::create(0.2f, timePlace_ - gv::Point(0, dip)),
                                                     gv::MoveTo::create(0.2f, timePlace_));
        dipAction->setTag(kTimeDipTag);
        timeLabel_->runAction(dipAction);
    }
}

// --- covers and menus ---

SimpleLayerCover* GameplayScene::openCover() {
    // Any earlier cover goes first, so there is one cover at most and the hidden clock, picker and
    // cursor are restored before being noted again.
    removeCover();
    cover_ = SimpleLayerCover::create(gv::Color4B(0, 0, 0, 128));
    setColverSizeAndPosition(cover_);
    addChild(cover_, kCoverDepth);
    // The keyboard cursor goes with the board and comes back on its cell when the cover goes.
    if (gridPanel_ && gridPanel_->isCursorShown()) {
        cursorUnderCover_ = true;
        gridPanel_->hideCursor();
    }
    // The menu's panels take the places of the clock and of the picker, which wait under it.
    clockUnderCover_ = timeLabel_ && timeLabel_->isVisible();
    if (clockUnderCover_) timeLabel_->setVisible(false);
    if (digitalsPanel_) digitalsPanel_->setVisible(false);
    buildTopMenusPanel(cover_);
    buildBottomMenusPanel(cover_);
    return cover_;
}

// Leaves the panel just above the cover's top edge and hands its goal back in place; the caller
// starts the move. When the picture is missing it returns nullptr with place untouched, but the
// cover is open all the same.
gv::Sprite* GameplayScene::openCoverWithPanel(const char* picture, gv::Point* place) {
    openCover();
    gv::Size size = cover_->getContentSize();
    gv::Sprite* panel = gv::Sprite::create(picture);
    if (!panel) return nullptr;
    *place = gv::Point(size.width / 2, size.height / 2);
    panel->setPosition(place->x, size.height + panel->getContentSize().height / 2);
    cover_->addChild(panel);
    return panel;
}

void GameplayScene::removeCover() {
    if (!cover_) return;
    // The clock comes back only if openCover() hid it, so one that had not yet been shown stays
    // hidden.
    if (clockUnderCover_ && timeLabel_) timeLabel_->setVisible(true);
    clockUnderCover_ = false;
    if (digitalsPanel_) digitalsPanel_->setVisible(true);
    if (cursorUnderCover_ && gridPanel_)
        gridPanel_->showCursor(gridPanel_->cursorRow(), gridPanel_->cursorColumn());
    cursorUnderCover_ = false;
    cover_->removeFromParent();
    cover_ = nullptr;
    // These nodes belong to the cover and go with it, so the pointers are cleared here; later
    // tests such as the one on continueItem_ depend on that.
    continueItem_ = nullptr;
    topPanel_ = nullptr;
    bottomPanel_ = nullptr;
    notEnoughDiamond_ = nullptr;
    diamondCount_ = nullptr;
    shopItem_ = nullptr;
}

// Needs an open cover, since the menu is added to cover_.
gv::Menu* GameplayScene::addCoverMenu(const std::vector<gv::MenuItem*>& items, const gv::Point& at) {
    auto* menu = gv::Menu::create(items);
    menu->alignItemsVertically(static_cast<float>(GameConfig::sharedConfig()->getPadding()));
    menu->setPosition(at);
    cover_->addChild(menu);
    cover_->validMenu(menu);
    MenuAction::startMenuAction(menu, 0);
    return menu;
}

void GameplayScene::buildTopMenusPanel(SimpleLayerCover* cover) {
    buildDefaultTopMenusPanel(cover);
    // Comes second because topPanel_ is made by the call before it.
    buildTopInfo(topPanel_);
}

void GameplayScene::buildBottomMenusPanel(SimpleLayerCover* cover) {
    buildDefaultBottomMenusPanel(cover);
    addBottomCornerButtons(
        cover, SimpleMenuItemSprite::create(gv::Sprite::create("home.png"), this, &GameplayScene::onMainMenu),
        SimpleMenuItemSprite::create(gv::Sprite::create("levels.png"), this, &GameplayScene::onLevels));
}

void GameplayScene::onMenu(gv::Object*) {
    // Refused at times when game_ does not allow a menu; nothing has been changed by then.
    if (!game_.menuMayOpen()) return;
    pauseGame();
    game_.setMenuOpen(true);
    // Stores the game straight away, whether or not a save was due, because update() no longer
    // runs once play is paused.
    saveMove();
    openCover();
    gv::Size size = cover_->getContentSize();
    auto* play =
        SimpleMenuItemSprite::create(gv::Sprite::create("play_big.png"), this, &GameplayScene::onContinue);
    auto* replay =
        SimpleMenuItemSprite::create(gv::Sprite::create("replay_big.png"), this, &GameplayScene::onReplay);
    addCoverMenu({play, replay}, gv::Point(size.width / 2, size.height / 2));
    cover_->setBackItem(play);
    showPauseCover();
}

void GameplayScene::showPauseCover() {
    showTopMenuPanel(0.3f);
    showBottomMenusPanel(0.3f);
    cover_->show(0.3f);
    if (gridPanel_) {
        // Digits and pencil marks are out of sight as long as the menu is open; onContinue() fades
        // both back in.
        gridPanel_->hideAllDigitals(0.3f);
        gridPanel_->hideAllAlternatives(0.3f);
    }
    clearAllShield();
}

void GameplayScene::onContinue(gv::Object*) {
    game_.setMenuOpen(false);
    removeCover();
    resumeGame();
    if (gridPanel_) {
        gridPanel_->showAllDigitals(0.3f);
        gridPanel_->showAllAlternatives(0.3f);
    }
    updateShield();
    // Has to be last: the held landings are played only once the menu flag is down and play is
    // running again.
    playHeldLanding();
}

void GameplayScene::onReplay(gv::Object*) {
    // Replaying opens the level anew as a fresh screen, so nothing in this one has to be reset.
    goToScene(game_.chapter(), game_.level());
}

void GameplayScene::onNextLevel(gv::Object*) {
    // After the last level of a chapter the way leads to the chapter pages, where the next chapter
    // is opened.
    if (ClassicGame::hasNextLevelInChapter(game_.chapter(), game_.level()))
        goToScene(game_.chapter(), game_.level() + 1);
    else
        ScreenRouter::go(ScreenRouter::chapters());
}

void GameplayScene::onLevels(gv::Object*) {
    ScreenRouter::go(ScreenRouter::levels(game_.chapter()));
}

void GameplayScene::onMainMenu(gv::Object*) {
    ScreenRouter::go(ScreenRouter::mainMenu());
}

// --- the end of a game ---

void GameplayScene::onAllFilled() {
    // Stops the clock as soon as the board is full; the result waits for the closing animation to
    // finish.
    pauseGame();
}

void GameplayScene::onAllFilledAnimationFinished() {
    showResult();
}

void GameplayScene::moveToPlace(float delay, gv::Node* node, float y, std::function<void()> then) {
    std::vector<gv::FiniteTimeAction*> steps;
    if (delay > 0) steps.push_back(gv::DelayTime::create(delay));
    // x is read when this is called, so the node must already stand in its column; only y changes.
    // The move ends at delay + 0.5 s.
    steps.push_back(gv::EaseSineOut::create(gv::MoveTo::create(0.5f, gv::Point(node->getPositionX(), y))));
    if (then) steps.push_back(gv::CallFunc::create(std::move(then)));
    node->runAction(gv::Sequence::create(steps));
}

void GameplayScene::showResult() {
    // Fills result_, unless the solve was already recorded under the pause menu.
    completeSolve();
    int t = result_.seconds;

    GameConfig* config = GameConfig::sharedConfig();
    gv::Point place;
    gv::Sprite* panel = openCoverWithPanel("center_panel.png", &place);
    if (!panel) return;
    gv::Size ps = panel->getContentSize();

    // Stars: grey places, and a gold star flying onto each one earned.
    float lastLanding = 0;
    for (int i = 0; i < 3; ++i) {
        gv::Sprite* grey = gv::Sprite::create("game_star_gray.png");
        if (!grey) break;
        gv::Size ss = grey->getContentSize();
        // The stars stand 1.1 widths apart around the panel's middle, with the middle one a sixth
        // of its height higher.
        gv::Point at(ps.width / 2 + (i - 1) * ss.width * 1.1f,
                     ps.height * 0.75f + (i == 1 ? ss.height / 6 : 0));
        grey->setPosition(at);
        panel->addChild(grey);
        // An unearned star keeps its grey place alone.
        if (i >= result_.stars) continue;
        gv::Sprite* gold = gv::Sprite::create("game_star.png");
        // The outer stars fly in from their own sides and the middle one from straight above,
        // shrinking from ten times their size.
        gold->setPosition(at + gv::Point((i - 1) * ss.width * 2, ss.height * 2));
        gold->setScale(10);
        gold->setOpacity(0);
        panel->addChild(gold, 1);
        // With two stars the flights start at 0.3 and 0.5 s, and lastLanding ends up at 1.0. With
        // none it stays 0 and the rows start at once.
        float delay = 0.3f + 0.2f * i;
        gold->runAction(gv::Sequence::create(
            gv::DelayTime::create(delay),
            gv::Spawn::create(gv::EaseSineOut::create(gv::MoveTo::create(0.5f, at)),
                              gv::ScaleTo::create(0.5f, 1.0f), gv::FadeIn::create(0.5f)),
            gv::CallFunc::create([] { AudioUtility::sharedAudio()->play(AUDIO_STAR); })));
        lastLanding = delay + 0.5f;
    }

    // Rows rise into a clipped area under the stars, one after another.
    auto* area = LayerClip::create();
    area->setContentSize(gv::Size(ps.width, ps.height / 2));
    area->setPosition(0, ps.height * 0.1f);
    panel->addChild(area);
    float fontSize = static_cast<float>(GameConfig::fontSize() * 2 / 3);
    float rowHeight = fontSize * 1.6f;
    float y = area->getContentSize().height - rowHeight / 2;
    float delay = lastLanding;
    // Holds y and delay by reference: each call takes the next line down and starts 0.5 s after
    // the one before. With two stars earned, the first row leaves at 1.0 s and the second at 1.5
    // s.
    auto addRow = [&](gv::Node* row) {
        // Starts below the clipped area, so a row is out of sight until its move begins.
        row->setPosition(ps.width / 2, -rowHeight);
        area->addChild(row);
        moveToPlace(delay, row, y);
        y -= rowHeight;
        delay += 0.5f;
    };
    auto* time = gv::LabelTTF::create(
        gv::format(localizedString("Label Value").c_str(), localizedString("Time").c_str(),
                   TimeUtility::timeFormated(t).c_str()),
        GameConfig::fontNameBold(), fontSize);
    time->setColor(COLOR_DARK_TEXT);
    addRow(time);
    // A result whose writes failed shows neither record nor prize as won, only that it is not kept.
    if (!result_.kept) {
        auto* lost =
            gv::LabelTTF::create(localizedString("Cannot Save"), GameConfig::fontNameBold(), fontSize);
        lost->setColor(COLOR_RED_TEXT);
        addRow(lost);
        SaveNotice::tellNotWritten();
    }
    if (result_.newRecord && result_.kept) {
        auto* record =
            gv::LabelTTF::create(localizedString("New Record"), GameConfig::fontNameBold(), fontSize);
        record->setColor(COLOR_RED_TEXT);
        record->runAction(HighlightAction::create(record, 1.1f, 1.0f, COLOR_RED_TEXT));
        addRow(record);
    }
    if (result_.prize > 0 && result_.kept) {
        auto* row = gv::Node::create();
        auto* title = gv::LabelTTF::create(
            gv::format(localizedString("Label Colon").c_str(), localizedString("Prize").c_str()),
            GameConfig::fontNameBold(), fontSize);
        title->setColor(COLOR_DARK_TEXT);
        // Anchored at its right edge on the row's x = 0, with the diamond and the number running
        // to the right from there, so the row meets in the middle of the panel.
        title->setAnchorPoint(gv::Point(1, 0.5f));
        row->addChild(title);
        if (gv::Sprite* diamond = gv::Sprite::create("star_diamond.png")) {
            diamond->setPosition(diamond->getContentSize().width / 2, 0);
            row->addChild(diamond);
            auto* count = gv::LabelTTF::create(gv::format(" x %d", result_.prize), GameConfig::fontNameBold(),
                                               fontSize);
            count->setColor(COLOR_HIGHLIGHT_ALTER);
            count->setAnchorPoint(gv::Point(0, 0.5f));
            count->setPosition(diamond->getContentSize().width, 0);
            row->addChild(count);
        }
        row->setTag(0x5e1);
        addRow(row);
        // addRow() has already moved delay on by 0.5 s, so the sound falls on the moment this row
        // reaches its line.
        row->runAction(gv::Sequence::create(gv::DelayTime::create(delay), gv::CallFunc::create([] {
                                                AudioUtility::sharedAudio()->play(AUDIO_DIAMOND);
                                            })));
    }

    // Buttons, then the panels.
    std::vector<gv::MenuItem*> buttons;
    buttons.push_back(
        SimpleMenuItemSprite::create(gv::Sprite::create("replay_rect.png"), this, &GameplayScene::onReplay));
    // The very last level has no next one, so replay stands alone.
    if (!ClassicGame::isLastLevel(game_.chapter(), game_.level()))
        buttons.push_back(SimpleMenuItemSprite::create(gv::Sprite::create("play_rect.png"), this,
                                                       &GameplayScene::onNextLevel));
    auto* menu = gv::Menu::create(buttons);
    menu->alignItemsHorizontally(static_cast<float>(config->getPadding()));
    float buttonsY = ps.height * 0.12f;
    // Waits a full panel height below the panel until moveToPlace() brings it up.
    menu->setPosition(ps.width / 2, -ps.height);
    panel->addChild(menu);
    cover_->validMenu(menu);
    delay += 0.5f;
    moveToPlace(delay, menu, buttonsY);
    // The 0.5 s is the length of the buttons' move, so the top and bottom panels come in when the
    // buttons have arrived.
    showTopMenuPanel(delay + 0.5f);
    showBottomMenusPanel(delay + 0.5f);
    cover_->show(0.3f);
    panel->runAction(gv::EaseSineOut::create(gv::MoveTo::create(0.5f, place)));
    AudioUtility::sharedAudio()->play(AUDIO_BOX_OPEN);
}

void GameplayScene::report(const std::optional<AchievementReport>& achievement) {
    // An empty result means the achievement was not touched by this game, and nothing is sent.
    if (achievement) recordAchievement(achievement->id, achievement->percent);
}

// This and the five detects after it each put one question to ClassicAchievements and pass the
// answer to report(); they differ only in which facts of the game they hand over.
void GameplayScene::chapterCompleteDetect() {
    report(ClassicAchievements::chapterComplete(game_.chapter(), game_.level()));
}

void GameplayScene::chapter3Diamonds40Detect() {
    report(ClassicAchievements::chapter3Diamonds40(Profile::current(), game_.chapter()));
}

void GameplayScene::chapterPerfectCompleteDetect() {
    report(ClassicAchievements::chapterPerfectComplete(Profile::current(), game_.chapter()));
}

void GameplayScene::twiceFullStarDetect() {
    report(ClassicAchievements::twiceFullStar(Profile::current(), game_.chapter(), game_.level()));
}

void GameplayScene::twiceNewRecordAwardDetect() {
    report(ClassicAchievements::twiceNewRecordAward(Profile::current()));
}

void GameplayScene::nonePencilDetect() {
    report(ClassicAchievements::nonePencil(game_.chapter(), game_.level(), game_.hasUsedPencil()));
}

std::string GameplayScene::tipString() {
    // Raised before use, so the first game over of a run shows the second text, the next the
    // third, then the first, and so on.
    ++gTipCounter;
    static const char* const keys[] = {"SudokuSolutionTips", "SudokuTipsTips", "SudokuDiamondTips"};
    return localizedString(keys[gTipCounter % 3]);
}

std::string GameplayScene::gameOverReason() const {
    if (game_.endReason() == ClassicGame::EndReason::TimeUp) return localizedString("Over Time Up");
    // A limit of one miss has a wording of its own.
    const char* key = game_.errorLimit() == 1 ? "Over Misses One" : "Over Misses";
    return gv::format(localizedString(key).c_str(), game_.errorCount(), game_.errorLimit());
}

void GameplayScene::showGameOver() {
    pauseGame();
    // Set before the cover is built. It also makes onExit() record a failure if the player leaves
    // from here.
    game_.setGameOver(true);
    AudioUtility::sharedAudio()->play(AUDIO_GAME_OVER);
    GameConfig* config = GameConfig::sharedConfig();
    float pad = static_cast<float>(config->getPadding());
    openCover();
    gv::Size size = cover_->getContentSize();

    auto* title =
        LabelShadow::create(localizedString("Game Over"), GameConfig::fontNameBold(), GameConfig::fontSize());
    title->setColor(COLOR_ALERT_ON_COVER);
    // Below the banner's buttons (in the cover's coordinates), whatever the frame.
    float bannerBottom = size.height - topPanelHeight_;
    // Takes the lowest bottom edge of the two buttons and the top panel, so the title clears all
    // of them.
    for (gv::Node* banner : {static_cast<gv::Node*>(pauseItem_), static_cast<gv::Node*>(findItem_)})
        if (banner && banner->getParent())
            bannerBottom =
                std::min(bannerBottom, cover_->convertToNodeSpace(banner->worldBoundingBox().origin).y);
    float y = bannerBottom - pad - title->getContentSize().height / 2;
    title->setPosition(size.width / 2, y);
    title->setOpacity(0);
    title->runAction(gv::FadeIn::create(0.3f));
    cover_->addChild(title, 1);
    auto* reason = LabelArea::create(
        gameOverReason(), GameConfig::fontNameBold(), static_cast<float>(GameConfig::fontSize() * 2 / 3),
        gv::Size(size.width - 2 * pad, 0), gv::TextAlignment::Center, gv::VerticalTextAlignment::Top);
    reason->setColor(COLOR_TITLE_ON_COVER);
    // Steps from centre to centre: a title 40 high at y = 700, padding 20 and a reason 60 high
    // give 700 - (20 + 10 + 30) = 640.
    y -= title->getContentSize().height / 2 + pad / 2 + reason->getContentSize().height / 2;
    reason->setPosition(size.width / 2, y);
    reason->setOpacity(0);
    reason->runAction(gv::FadeIn::create(0.3f));
    cover_->addChild(reason, 1);
    auto* tip = LabelArea::create(
        tipString(), GameConfig::fontName(), static_cast<float>(GameConfig::fontSize() * 2 / 3),
        gv::Size(size.width - 2 * pad, 0), gv::TextAlignment::Center, gv::VerticalTextAlignment::Top);
    tip->setColor(gv::Color3B(255, 255, 0));
    tip->setPosition(size.width / 2,
                     y - reason->getContentSize().height / 2 - pad - tip->getContentSize().height / 2);
    tip->setOpacity(0);
    tip->runAction(gv::FadeIn::create(0.3f));
    cover_->addChild(tip, 1);
    // The title and the tip lie on the board's first rows: a dark band under them reads over the
    // digits.
    float bandTop = title->getPositionY() + title->getContentSize().height / 2 + pad;
    float bandBottom = tip->getPositionY() - tip->getContentSize().height / 2 - pad;
    auto* band = gv::LayerColor::create(gv::Color4B(0, 0, 0, 255), size.width, bandTop - bandBottom);
    band->setPosition(0, bandBottom);
    band->setOpacity(0);
    band->runAction(gv::FadeTo::create(0.3f, kGameOverBandOpacity));
    // Added without a depth, so the band lies beneath the three texts, which are at depth 1.
    cover_->addChild(band);

    std::vector<gv::MenuItem*> items;
    items.push_back(
        SimpleMenuItemSprite::create(gv::Sprite::create("replay_big.png"), this, &GameplayScene::onReplay));
    if (game_.offersContinue()) {
        gv::Sprite* picture = gv::Sprite::create("play_big.png");
        auto* price = gv::LabelTTF::create(gv::format("%d ", kContinuePrice), GameConfig::fontNameBold(),
                                           GameConfig::fontSize());
        price->setColor(COLOR_MAIN);
        gv::Sprite* diamond = SceneShop::diamondSprite();
        gv::Size pic = picture->getContentSize();
        // Width of price and diamond together, centred as one. On a button 300 by 80, a width of
        // 120 gives min(240, 300 - 60 - 10) = 230: a wide price moves left to stay clear of the
        // edge.
        float w = price->getContentSize().width + (diamond ? diamond->getContentSize().width : 0);
        // The price stands right of the play triangle, in the button's last quarter.
        float centre = std::min(pic.width * 0.8f, pic.width - w / 2 - pic.height / 8);
        price->setAnchorPoint(gv::Point(0, 0.5f));
        price->setPosition(centre - w / 2, pic.height / 2);
        picture->addChild(price);
        if (diamond) {
            diamond->setAnchorPoint(gv::Point(0, 0.5f));
            diamond->setPosition(price->getPositionX() + price->getContentSize().width, pic.height / 2);
            picture->addChild(diamond);
        }
        auto* item = SimpleMenuItemSprite::create(picture, this, &GameplayScene::onContinuePlus);
        continueItem_ = item;
        items.push_back(item);
    }
    addCoverMenu(items, gv::Point(size.width / 2, size.height / 2));
    // openCover() has cleared continueItem_, so it is set here only if this game offers to
    // continue.
    if (continueItem_) updateNotEnoughDiamond(kContinuePrice);
    cover_->show(0.3f);
    showTopMenuPanel(0.3f);
    showBottomMenusPanel(0.3f);
}

void GameplayScene::onContinuePlus(gv::Object*) {
    // When the payment is refused the game over cover stays as it is and play does not resume.
    if (!game_.payContinue(Profile::current())) return;
    PellinUtility::flurryEventWithParameter("Continue", 1);
    resumeGame();
    // Makes the next update() store the game, so the bought continue is kept even if the player
    // makes no further move.
    saveDue_ = true;
    removeCover();
    // Digits that landed while the cover was up get their effects now.
    playHeldLanding();
}

// --- saving, resuming, leaving ---

void GameplayScene::saveGame() {
    if (!session_.hasBoard() || !session_.answerBoard() ||
        !game_.isWorthSaving(countBlanks(session_.playBoard()->getData()))) {
        // A game not worth keeping wipes the stored one, so an earlier save of it cannot be
        // resumed later.
        SavedClassicGame::clear(Profile::current());
        return;
    }
    SavedClassicGame::of(game_, session_).save(Profile::current(), session_.marks());
}

// Returns false both when nothing is stored and when the stored game has a problem; buildUI() then
// starts a fresh puzzle.
bool GameplayScene::loadGame() {
    std::optional<SavedClassicGame> saved = SavedClassicGame::load(Profile::current());
    if (!saved) return false;
    if (!saved->problem.empty()) {
        gv::log("*** loadGame: saved game dropped, %s", saved->problem.c_str());
        // The level still opens afresh where the saved game was, when that level exists.
        if (saved->chapter >= 0 && saved->chapter < PuzzlesDefine::chapterCount())
            game_.restore(saved->chapter, saved->levelExists() ? saved->level : game_.level(), 0,
                          ClassicGame::kHints, 0, false);
        // By now game_ may name the stored level, with no time, no misses and full hints, which is
        // what buildUI() then opens.
        return false;
    }
    // Comes before the rest, because the clock, the tool levels and the hint count below are all
    // read from game_.
    game_.restore(saved->chapter, saved->level, static_cast<float>(saved->elapsed), saved->findCount,
                  saved->errorCount, saved->usedPencil);
    updateTime();
    if (timeLabel_) timeLabel_->setVisible(true);
    if (pauseItem_) pauseItem_->setVisible(true);
    // The board as played stands in for the puzzle, and true puts its digits up without flights.
    resetGameWithSudoku(DataUtils::convertData(saved->play.data()),
                        DataUtils::convertData(saved->answer.data()), true);
    // The marks follow the board, since they belong to its open cells.
    showAlternatives(saved->marks);
    setToolsLevel();
    highlightDigital(saved->digit);
    if (game_.findCount() > 0 && findItem_) findItem_->setVisible(true);
    // Also slides the button away when the stored game has no hints left.
    refreshFindCount();
    return true;
}

void GameplayScene::onExitTransitionDidStart() {
    SceneGameBase::onExitTransitionDidStart();
    // Runs on leaving by whichever way; saveGame() decides whether the game is stored or the old
    // save is cleared.
    saveGame();
}

void GameplayScene::onExit() {
    SceneGameBase::onExit();
    // A lost game is counted on leaving and not in showGameOver(), because until then the player
    // may still pay to continue.
    if (game_.isGameOver()) recordGameOverOnLeaving();
}

void GameplayScene::recordGameOverOnLeaving() {
    game_.recordFailure(Profile::current());
    gv::log("reportTotalGameTime: %d", PuzzlesData::totalGameTime());
}
