/*
 * Runs one timed bonus level on top of the shared gameplay scene. resetGame sets the level,
 * fetches its puzzle through takePuzzle and derives the length of the countdown and the seconds a
 * digit is worth. The clock built in loadBanner stays hidden until onShowTime, starts in
 * onTimeBegin and then reports back through onTimerAlert, which fades the background and board,
 * and onTimeout, which ends the game. A solve is written to the bonus record by recordSolve, whose
 * prize decides what showResult puts on the panel. Leaving the screen in either direction goes
 * through ScreenRouter.
 */
#include "scene/bonus/SceneGameplayBonus.h"

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/controls/LayerClip.h"
#include "base/controls/QuarterTimer.h"
#include "base/controls/SimpleLayerCover.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "data/PuzzlesDefine.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "nodes/Sprite.h"
#include "records/Profile.h"
#include "records/PuzzlesBonusData.h"
#include "records/PuzzlesData.h"
#include "rules/BonusRules.h"
#include "scene/ScreenRouter.h"
#include "scene/panels/GridPanel.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "services/PellinUtility.h"
#include "services/TimeUtility.h"
#include "text/LocalizedString.h"

namespace {
const char* const kSource = "jni/../../Classes/scene/bonus/SceneGameplayBonus";
// Kept for the program's life: which tip the next game over shows.
int gBonusTipCounter = 0;
}  // namespace

// A null scene from create is passed on to the caller without reset being called on it.
SceneGameplayBonus* SceneGameplayBonus::createForLevel(int chapter, int level) {
    SceneGameplayBonus* scene = create();
    if (scene) scene->reset(chapter, level);
    return scene;
}

void SceneGameplayBonus::goToScene(int chapter, int level) {
    ScreenRouter::go(ScreenRouter::bonus(chapter, level));
}

// --- building ---

void SceneGameplayBonus::loadBanner() {
    GameplayScene::loadBanner();
    // If the clock cannot be created, countdown_ stays null and the rest of the banner setup is
    // skipped, which is why the later handlers that start, shift, pause or resume it test the
    // pointer first.
    countdown_ = QuarterTimer::create(kClockImage);
    if (!countdown_) return;
    gv::Node* content = getContentLayer();
    countdown_->setPosition(0, content->getContentSize().height);
    // Registering this scene as listener is what brings onTimerAlert and onTimeout here.
    countdown_->setListener(this);
    content->addChild(countdown_);
    countdown_->close();
    // The backing image is a child of the clock and sits at its centre, so it moves, shows and
    // hides together with it.
    if (gv::Sprite* back = gv::Sprite::create(kClockBackImage)) {
        gv::Size size = countdown_->getContentSize();
        back->setPosition(size.width / 2, size.height / 2);
        countdown_->addChild(back);
    }
    countdown_->setVisible(false);
}

// Bonus play offers no find tool, so instead of refreshing a count this hides the item.
void SceneGameplayBonus::refreshFindCount() {
    if (findItem_) findItem_->setVisible(false);
}

// Chapter and level are first mapped to a catalogue place, and that place's own chapter, level and
// index select the puzzle. Returns null if the catalogue has none. Puzzle and answer then go
// through transitionData in one call, both by address, so use the returned pointer and the updated
// answer rather than the catalogue's values.
SudokuData* SceneGameplayBonus::takePuzzle(int chapter, int level, SudokuData** answer) {
    BonusRules::CataloguePlace place = BonusRules::cataloguePlace(chapter, level);
    SudokuData* puzzle = PuzzlesDefine::puzzleData(place.chapter, place.level, place.index, answer);
    if (!puzzle) return nullptr;
    return DataUtils::transitionData(&puzzle, answer);
}

void SceneGameplayBonus::resetGame(int level) {
    // The level has to be set first, because the calls below read chapter and level back from
    // game_.
    game_.setLevel(level);
    SudokuData* answer = nullptr;
    SudokuData* puzzle = takePuzzle(game_.chapter(), game_.level(), &answer);
    if (!puzzle) {
        // Without a puzzle the period, the seconds per digit and the remembered level page keep
        // their former values.
        gv::assertBox(kSource, "resetGame", 78);
        return;
    }
    resetGameWithSudoku(puzzle, answer, false);
    BonusRules::CataloguePlace place = BonusRules::cataloguePlace(game_.chapter(), game_.level());
    // Computed after the board is set up, since blankCount belongs to the new puzzle. The star
    // time is looked up with the catalogue place's level, not with the bonus level number.
    period_ = BonusRules::countdownPeriod(
        PuzzlesData::fullStarTime(game_.chapter(), place.level, game_.blankCount()));
    secondsPerDigit_ = BonusRules::secondsPerDigit(period_, game_.blankCount());
    BonusRules::rememberLevelPage(Profile::current(), game_.chapter(), game_.level());
}

bool SceneGameplayBonus::loadGame() {
    // A bonus puzzle is never saved: a resumed screen starts its level afresh.
    if (pauseItem_) pauseItem_->setVisible(true);
    setToolsLevel();
    return false;
}

// --- play ---

void SceneGameplayBonus::onShowTime() {
    showAnimation(countdown_);
    // Play begins from the callback given to the pause item's animation, so the clock does not run
    // while the controls are still appearing.
    showAnimation(pauseItem_, [this] { onTimeBegin(); });
}

void SceneGameplayBonus::onTimeBegin() {
    GameplayScene::onTimeBegin();
    // A period of zero, as before a successful resetGame, leaves the clock unstarted.
    if (countdown_ && period_ > 0) countdown_->start(period_);
}

void SceneGameplayBonus::onFinishMove(int digit, int row, int column) {
    GameplayScene::onFinishMove(digit, row, column);
    // The negative offset takes elapsed time off the clock, which gives the player
    // secondsPerDigit_ back.
    if (countdown_) countdown_->offset(-secondsPerDigit_, 0.1f);
}

void SceneGameplayBonus::pauseGame() {
    GameplayScene::pauseGame();
    if (countdown_) countdown_->pause();
}

void SceneGameplayBonus::resumeGame() {
    GameplayScene::resumeGame();
    // A clock that is not in the paused state, for example one not started yet, is left as it is,
    // so resuming the game cannot start it early.
    if (countdown_ && countdown_->getState() == QuarterTimer::kPaused) countdown_->resume();
}

// Turns the seconds left into a target opacity for background and board. Nothing happens if the
// rules give no darkness for that time or the background is already at the target. The fade can go
// both ways, because a digit that gives time back may raise the target again.
void SceneGameplayBonus::onTimerAlert(float, int remainingSeconds) {
    std::optional<BonusRules::Darkness> dark = BonusRules::darknessFor(remainingSeconds);
    gv::Sprite* background = getBackground();
    if (!dark || !background) return;
    int current = background->getOpacity();
    if (current == dark->background) return;
    // The sound belongs to darkening, so a fade back to a lighter screen is silent.
    if (dark->background < current) onBeingDarker();
    float seconds = BonusRules::fadeSeconds(current, dark->background);
    // The running fade is stopped first, otherwise two fades would set the opacity against each
    // other. The new one starts from the opacity reached so far.
    background->stopAllActions();
    background->runAction(gv::FadeTo::create(seconds, static_cast<uint8_t>(dark->background)));
    if (gridPanel_) {
        gridPanel_->stopAllActions();
        gridPanel_->runAction(gv::FadeTo::create(seconds, static_cast<uint8_t>(dark->board)));
    }
}

void SceneGameplayBonus::onBeingDarker() {
    AudioUtility::sharedAudio()->play(AUDIO_CLOCK);
}

void SceneGameplayBonus::onTimeout() {
    // The game state is marked as timed out before the game over screen is built from it.
    game_.runOutOfTime();
    showGameOver();
}

// --- the end of a game ---

void SceneGameplayBonus::recordSolve() {
    // passPuzzle stores the time in whole seconds, fractions cut off, and returns the prize.
    // showResult reads that value to choose between the diamond and the label.
    result_.prize = PuzzlesBonusData::create(game_.chapter())
                        ->passPuzzle(game_.level(), static_cast<int>(game_.elapsed()));
}

void SceneGameplayBonus::showResult() {
    // Read before completeSolve, so the time shown is the one at the moment of solving.
    int seconds = static_cast<int>(game_.elapsed());
    completeSolve();

    GameConfig* config = GameConfig::sharedConfig();
    float pad = static_cast<float>(config->getPadding());
    gv::Point place;
    gv::Sprite* panel = openCoverWithPanel("center_panel.png", &place);
    // Without a panel nothing is shown, but completeSolve has already run.
    if (!panel) return;
    gv::Size ps = panel->getContentSize();

    // Running start time for the parts of the panel. With a diamond the time row gets 1.0, the
    // next button 1.5 and the menus 2.0; without one they get 0.5, 1.0 and 1.5.
    float delay = 0.5f;
    // The diamond falls in when this solve paid one; a level whose diamond was won before says so
    // in its place.
    gv::Sprite* diamond = result_.prize > 0 ? gv::Sprite::create("game_diamond.png") : nullptr;
    if (result_.prize <= 0) {
        // The probe is not added to the panel. It is created for its height, so that the label is
        // centred where the diamond would be.
        gv::Sprite* probe = gv::Sprite::create("game_diamond.png");
        float h = probe ? probe->getContentSize().height : 0;
        auto* won = gv::LabelTTF::create(localizedString("Prize Already Won"), GameConfig::fontName(),
                                         static_cast<float>(GameConfig::minFontSize()));
        won->setColor(COLOR_DARK_TEXT);
        won->setPosition(ps.width / 2, ps.height - h / 2 - 4 * pad);
        won->setTag(kAlreadyWonTag);
        panel->addChild(won, 1);
    }
    if (diamond) {
        gv::Size ds = diamond->getContentSize();
        gv::Point at(ps.width / 2, ps.height - ds.height / 2 - 4 * pad);
        diamond->setPosition(at);
        panel->addChild(diamond, 1);
        resultDiamond_ = diamond;
        {
            // Starts one panel height above its place, ten times too large and invisible. After
            // half a second it falls, shrinks and fades in together for another half second, so it
            // lands at 1.0, when the time row starts.
            diamond->setPosition(at.x, at.y + ps.height);
            diamond->setScale(10);
            diamond->setOpacity(0);
            diamond->runAction(gv::Sequence::create(
                gv::DelayTime::create(0.5f),
                gv::EaseSineOut::create(gv::Spawn::create(
                    gv::MoveTo::create(0.5f, at), gv::ScaleTo::create(0.5f, 1), gv::FadeIn::create(0.5f))),
                gv::CallFunc::create([] { AudioUtility::sharedAudio()->play(AUDIO_DIAMOND); })));
            delay = 1.0f;
        }
    }

    auto* area = LayerClip::create();
    area->setContentSize(gv::Size(ps.width, ps.height - 4 * pad));
    area->setPosition(0, 2 * pad);
    panel->addChild(area);
    gv::Size as = area->getContentSize();
    float fontSize = static_cast<float>(GameConfig::fontSize() * 2 / 3);
    auto* title = gv::LabelTTF::create(
        gv::format(localizedString("Label Colon").c_str(), localizedString("Time").c_str()),
        GameConfig::fontNameBold(), fontSize);
    auto* value =
        gv::LabelTTF::create(TimeUtility::timeFormated(seconds), GameConfig::fontNameBold(), fontSize);
    // The row rests just above the middle of the area. Its labels start at the negative of this
    // height, below the lower edge, and rise into place.
    float rowY = as.height / 2 + title->getContentSize().height / 2;
    for (gv::LabelTTF* label : {title, value}) {
        label->setColor(COLOR_DARK_TEXT);
        // The title is anchored at its right end and the value at its left, so they meet around
        // the middle whatever their lengths. In an area 400 wide with padding 10, the title ends
        // at 195 and the value starts at 205.
        label->setAnchorPoint(gv::Point(label == title ? 1.0f : 0.0f, 0.5f));
        label->setPosition(as.width / 2 + (label == title ? -pad / 2 : pad / 2), -rowY);
        area->addChild(label);
        moveToPlace(delay, label, rowY);
    }
    delay += 0.5f;

    auto* next = SimpleMenuItemSprite::create(gv::Sprite::create("play_rect.png"), this,
                                              &SceneGameplayBonus::onNextLevel);
    next->setTag(kNextButtonTag);
    auto* menu = gv::Menu::create(next);
    float menuY = next->getContentSize().height / 2 + 2 * pad;
    menu->setPosition(as.width / 2, -next->getContentSize().height);
    area->addChild(menu);
    cover_->validMenu(menu);
    moveToPlace(delay, menu, menuY);
    delay += 0.5f;

    showTopMenuPanel(delay);
    showBottomMenusPanel(delay);
    cover_->show(0.5f);
    panel->runAction(gv::EaseSineOut::create(gv::MoveTo::create(0.5f, place)));
    AudioUtility::sharedAudio()->play(AUDIO_BOX_OPEN);
}

void SceneGameplayBonus::onNextLevel(gv::Object*) {
    // Levels count from 0, so in a chapter of 32 levels, level 31 is the last and leads to the
    // chapter screen.
    if (game_.level() + 1 >= BonusRules::levelCount(game_.chapter()))
        ScreenRouter::go(ScreenRouter::bonusChapters());
    else
        ScreenRouter::go(ScreenRouter::bonus(game_.chapter(), game_.level() + 1));
}

void SceneGameplayBonus::onReplay(gv::Object*) {
    ScreenRouter::go(ScreenRouter::bonus(game_.chapter(), game_.level()));
}

void SceneGameplayBonus::onLevels(gv::Object*) {
    ScreenRouter::go(ScreenRouter::bonusLevels(game_.chapter()));
}

void SceneGameplayBonus::recordGameOverOnLeaving() {
    PuzzlesBonusData::create(game_.chapter())->failPuzzle(game_.level(), static_cast<int>(game_.elapsed()));
}

// --- texts ---

std::string SceneGameplayBonus::ratingInfo() {
    return PellinUtility::levelRatingString(
        PuzzlesBonusData::ratingFromLevel(game_.chapter(), game_.level()));
}

std::string SceneGameplayBonus::weiboText(int) {
    // While blanks remain the general text is used, since there is no finished game to report.
    // hasBoard is tested first because playBoard is dereferenced right after it.
    if (session_.hasBoard() && countBlanks(session_.playBoard()->getData()) > 0)
        return localizedString("Weibo Default");
    // The digit after the chapter is cut out of the rating, not rounded: chapter 3 with rating 3.5
    // gives (3.5 - 3) * 10 = 5.
    float rating = PuzzlesBonusData::ratingFromLevel(game_.chapter(), game_.level());
    return gv::format(localizedString("Weibo For Game").c_str(), game_.chapter(),
                      static_cast<int>((rating - static_cast<float>(game_.chapter())) * 10),
                      static_cast<int>(game_.elapsed()));
}

std::string SceneGameplayBonus::tipString() {
    // Counted before the test, so calls 1 and 2 give the general tips and call 3 the solution
    // tips, then the cycle repeats.
    ++gBonusTipCounter;
    return localizedString(gBonusTipCounter % 3 == 0 ? "SudokuSolutionTips" : "SudokuTipsTips");
}
