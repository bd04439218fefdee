/*
 * Runs a marathon: one puzzle after another against a countdown, until the run or its mission
 * ends. A digit is registered when placed and counted when it lands in onFinishMove, which drives
 * the chain, the fill totals, the missions and the end of the puzzle. nextPuzzle then flies the
 * digits back to the panel and beginNextPuzzle deals the board of the next streak. run_ holds what
 * outlasts a puzzle, while puzzle_ tracks which fills of the current one have counted. saveGame
 * and loadGame carry both over a break, with fills still in flight settled first.
 */
#include "scene/marathon/SceneGameplayMarathon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/SettingsStore.h"
#include "base/controls/HighlightAction.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/LayerClip.h"
#include "base/controls/QuarterTimer.h"
#include "base/controls/SimpleLayerCover.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "base/controls/TinyTimer.h"
#include "data/PuzzlesDB10Converted.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "records/MarathonMissions.h"
#include "records/Profile.h"
#include "rules/MarathonFillTotals.h"
#include "scene/ScreenRouter.h"
#include "scene/marathon/MarathonScoreRows.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/panels/SmartDigital.h"
#include "scene/shop/SceneShop.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "services/HighScores.h"
#include "services/TimeUtility.h"
#include "text/LocalizedString.h"

namespace {
const char* const kSource = "jni/../../Classes/scene/marathon/SceneGameplayMarathon";
// The score's pulse during a chain, between its own dark colour and the accent: both read on the
// paper (white and pale yellow did not).
const gv::Color3B kPulse = COLOR_RED_TEXT;

float padding() {
    return static_cast<float>(GameConfig::sharedConfig()->getPadding());
}
}  // namespace

SceneGameplayMarathon* SceneGameplayMarathon::createNewRun() {
    SceneGameplayMarathon* scene = create();
    if (scene) scene->reset(1, 0);
    return scene;
}

void SceneGameplayMarathon::goToScene() {
    ScreenRouter::go(ScreenRouter::newMarathonRun());
}

void SceneGameplayMarathon::resumeScene() {
    ScreenRouter::go(ScreenRouter::marathonPlay());
}

SceneGameplayMarathon::~SceneGameplayMarathon() {
    // Pairs with the retain in getMissions.
    gv::releaseAndClear(missions_);
}

MarathonMissions* SceneGameplayMarathon::getMissions() {
    // Created on first use and retained, so the pointer stays valid between calls. If create
    // fails, missions_ stays null and the next call tries again.
    if (!missions_) {
        missions_ = MarathonMissions::create();
        if (missions_) missions_->retain();
    }
    return missions_;
}

// --- building ---

void SceneGameplayMarathon::loadBanner() {
    SceneGameplayBonus::loadBanner();
    gv::Node* content = getContentLayer();
    scoreLabel_ = LabelShadow::create("0", GameConfig::fontName(), GameConfig::fontSize());
    scoreLabel_->setColor(COLOR_DARK_TEXT);
    // Level with the pause button when there is one, otherwise one padding below the top edge.
    float y = pauseItem_ ? pauseItem_->getPositionY() : content->getContentSize().height - padding();
    scorePlace_ = gv::Point(content->getContentSize().width / 2, y);
    scoreLabel_->setPosition(scorePlace_);
    // Hidden until play starts: onShowTime brings the label in for a new run, loadGame for a
    // resumed one.
    scoreLabel_->setVisible(false);
    content->addChild(scoreLabel_);
    // When the chain window runs out, the timer calls finishClicks. saveGame and loadGame also ask
    // this timer for its storage keys, so it has to exist before either can carry the window over.
    chainTimer_ = TinyTimer::create(kChainTimerName, this, &SceneGameplayMarathon::finishClicks);
    addChild(chainTimer_);
    if (countdown_) {
        // A child of the countdown, so it moves and scales with it; updateProgress has to allow
        // for that scale. The text is a placeholder until the first updateProgress.
        progressLabel_ = gv::LabelTTF::create("( )", GameConfig::fontName(),
                                              static_cast<float>(GameConfig::minFontSize()));
        progressLabel_->setColor(COLOR_DARK_TEXT);
        countdown_->addChild(progressLabel_);
    }
    game_.setErrorLimit(MarathonRules::kErrorLimit);
    game_.setContinueLimit(MarathonRules::kContinueLimit);
}

SudokuData* SceneGameplayMarathon::takePuzzle(int chapter, int level, SudokuData** answer) {
    return PuzzlesDB10Converted::puzzleDataConvertedWithRandom(chapter, level, answer);
}

// Deals the puzzle for streak, which counts from 0. Streak 0 is a new run and clears the score and
// the fill counts; a later streak keeps them. Play does not begin here: the banner's action calls
// onStartStreak, which goes on to onPuzzleStart.
void SceneGameplayMarathon::resetGame(int streak) {
    run_.streak = streak;
    puzzleOver_ = false;
    puzzle_.start();
    if (streak == 0) {
        run_.score = 0;
        run_.chain.fillCount = run_.chain.longestFever = run_.chain.totalFever = 0;
        setToolsLevel();
        // Read after setToolsLevel, so that it sees the levels just set. One tool above level 0
        // marks the whole run, and the missions see the mark through facts().
        run_.toolsUsed = getAutoFillLevel() > 0 || getShieldLevel() > 0;
    }
    MarathonRules::Place place = MarathonRules::puzzlePlace(streak);
    SudokuData* answer = nullptr;
    SudokuData* puzzle = takePuzzle(place.chapter, place.level, &answer);
    if (!puzzle) {
        gv::assertBox(kSource, "resetGame", 396);
        return;
    }
    resetGameWithSudoku(puzzle, answer, false);

    // The streak banner.
    auto* cover = SimpleLayerCover::create(gv::Color4B(0, 0, 0, 128));
    setColverSizeAndPosition(cover);
    cover->setTag(kBannerTag);
    addChild(cover, kCoverDepth);
    gv::Size size = cover->getContentSize();
    auto* label =
        LabelShadow::create(gv::format(localizedString("Label Value").c_str(),
                                       localizedString("Streak").c_str(), std::to_string(streak + 1).c_str()),
                            GameConfig::fontNameBold(), GameConfig::fontSize());
    auto* strip = gv::LayerColor::create(gv::Color4B(0, 0, 0, 0), size.width,
                                         label->getContentSize().height + 4 * padding());
    strip->setPosition(0, size.height / 2 - strip->getContentSize().height / 2);
    cover->addChild(strip);
    label->setPosition(size.width / 2, size.height / 2);
    label->setOpacity(0);
    cover->addChild(label);
    // The label's action is what starts the puzzle: 0.5 s of fading in and 2 s of waiting put
    // onStartStreak at 2.5 s, and the fade out ends at 3 s. The label is a child of the cover, so
    // the cover must not be removed before that call; its own removal is set to 3 s.
    label->runAction(gv::Sequence::create(gv::FadeIn::create(0.5f), gv::DelayTime::create(2),
                                          gv::CallFunc::create([this] { onStartStreak(); }),
                                          gv::FadeOut::create(0.5f)));
    strip->runAction(gv::Sequence::create(gv::FadeTo::create(0.5f, 100), gv::DelayTime::create(2),
                                          gv::FadeTo::create(0.5f, 0)));
    cover->show(0.5f);
    cover->hide(0.5f, 2.5f);
    cover->runAction(gv::Sequence::create(gv::DelayTime::create(3), gv::RemoveSelf::create()));
}

// Runs while the banner is still fading. Missions are checked here because the streak number is
// one of the facts and has just changed. If that ends the run, the delayed onPuzzleStart finds
// missionCompleting_ set and does nothing.
void SceneGameplayMarathon::onStartStreak() {
    updateProgress();
    missionDetect();
    period_ = static_cast<float>(getMissions()->getCurSeconds());
    secondsPerDigit_ = MarathonRules::kSecondsPerFill;
    showDigitals();
    runAfter(1.2f, [this] { onPuzzleStart(); });
}

// The first puzzle goes through onShowTime, which also brings in the score. Later ones find the
// game paused by the end of the puzzle before and resume it instead.
void SceneGameplayMarathon::onPuzzleStart() {
    if (missionCompleting_ || game_.isGameOver()) return;
    if (run_.streak == 0) {
        onShowTime();
        return;
    }
    resumeGame();
    autoFill();
    if (digitalsPanel_) digitalsPanel_->randomDigtal();
}

void SceneGameplayMarathon::onShowTime() {
    SceneGameplayBonus::onShowTime();
    showAnimation(scoreLabel_);
}

void SceneGameplayMarathon::onEnterTransitionDidFinish() {
    // The screen's music and the children; the classic entry (rating tip, delayed start) is not used.
    SceneGameBase::onEnterTransitionDidFinish();
    // Called for its effect: the missions exist from here on, for new and resumed runs alike.
    getMissions();
    // A new run stops here, as its banner leads it into play; a restored one has no banner and
    // must be resumed by hand.
    if (!resumed_) return;
    resumeGame();
    autoFill();
    // A run can be saved after its puzzle's last fill but before the next board is dealt. It then
    // comes back on the finished board, where no further fill would end the puzzle, so the end is
    // checked once here. Without a board, 1 blank is assumed, so that a missing board is not taken
    // for a full one.
    if (MarathonRules::puzzleEnds(puzzle_.countedCount(),
                                  session_.hasBoard() ? countBlanks(session_.shownBoard()->getData()) : 1)) {
        pauseGame();
        nextPuzzle();
    }
}

void SceneGameplayMarathon::onExitTransitionDidStart() {
    // Raised before the base call, so that a saveGame made from there on already knows that digits
    // in flight will not land on this screen.
    leaving_ = true;
    SceneGameplayBonus::onExitTransitionDidStart();
    // The two ends excluded here, showGameOver and a completed mission, keep the records
    // themselves.
    if (!game_.isGameOver() && !missionCompleting_) saveHighscore();
}

// --- digits ---

bool SceneGameplayMarathon::addDigital(int digit, int row, int column) {
    // A digit the puzzle no longer takes is turned away before the base class sees it. An accepted
    // one is registered by notePlaced, which is how onFinishMove later tells a player's digit from
    // a given that flies in.
    if (!puzzle_.takesDigit()) return false;
    return notePlaced(SceneGameplayBonus::addDigital(digit, row, column), row, column);
}

bool SceneGameplayMarathon::addDigitalWithDelay(float delay, int digit, int row, int column) {
    if (!puzzle_.takesDigit()) return false;
    return notePlaced(SceneGameplayBonus::addDigitalWithDelay(delay, digit, row, column), row, column);
}

// Hands the base class's answer through unchanged and registers the cell just for an accepted
// digit, so a refused one is not waited for.
bool SceneGameplayMarathon::notePlaced(bool accepted, int row, int column) {
    if (!accepted) return false;
    puzzle_.placed(row, column);
    return true;
}

void SceneGameplayMarathon::onFinishMove(int digit, int row, int column) {
    // Only digits placed on this puzzle count (not the givens flying in); one that lands while
    // play is paused counts once play goes on, so a puzzle always reaches its tenth fill.
    if (!puzzle_.waitsToCount(row, column)) return;
    if (!countdown_ || !countdown_->isRunning()) {
        puzzle_.defer(digit, row, column);
        return;
    }
    // From here the fill is settled in a fixed order: the chain and the two totals are brought up
    // to date before missionDetect, because facts() reads them. Checked earlier, a task would be
    // seen as done one fill late.
    puzzle_.count(row, column);
    SceneGameplayBonus::onFinishMove(digit, row, column);
    addClick();
    MarathonFillTotals::addTotalFilled(Profile::current(), 1);
    MarathonFillTotals::addTotalFilledWithNoError(Profile::current(), 1);
    missionDetect();
    updateScore();
    int blanksLeft = session_.hasBoard() ? countBlanks(session_.shownBoard()->getData()) : 1;
    // While resumeGame replays waiting fills, replaysLeft_ is the number still to come, so with
    // three waiting it reads 2, 1, 0 and the end is looked for at the last. If this fill has just
    // completed the mission, the run is over and no new puzzle follows.
    if (replaysLeft_ == 0 && MarathonRules::puzzleEnds(puzzle_.countedCount(), blanksLeft) &&
        !missionCompleting_) {
        pauseGame();
        nextPuzzle();
    }
}

// A wrong digit shifts the countdown by kSecondsPerError over 0.1 s, breaks the chain, and starts
// the count of fills without an error again. The plain fill total is left alone.
void SceneGameplayMarathon::onError(int digit, int row, int column) {
    SceneGameplayBonus::onError(digit, row, column);
    if (countdown_) countdown_->offset(MarathonRules::kSecondsPerError, 0.1f);
    finishClicks();
    if (chainTimer_) chainTimer_->pause();
    MarathonFillTotals::resetTotalFilledWithNoError(Profile::current());
}

void SceneGameplayMarathon::pauseGame() {
    SceneGameplayBonus::pauseGame();
    // The chain window stands still with the game, so a pause does not cost the player the chain.
    if (chainTimer_) chainTimer_->pause();
}

void SceneGameplayMarathon::resumeGame() {
    SceneGameplayBonus::resumeGame();
    // Without a chain the timer stays paused; running, it would time out and call finishClicks
    // with nothing to finish.
    if (chainTimer_ && run_.chain.chainCount > 0) chainTimer_->resume();
    // Waiting fills are replayed only with the countdown running, since onFinishMove would
    // otherwise defer each of them straight back.
    if (!puzzle_.hasDeferred() || !countdown_ || !countdown_->isRunning()) return;
    // Each waiting fill counts in turn; the puzzle's end is looked for after the last of them, so
    // digits that filled the board under the menu all count. What stops play again leaves the rest
    // waiting.
    std::vector<MarathonPuzzle::Fill> waiting = puzzle_.takeDeferred();
    // The loop works on its own local list because the body may defer fills again. A replayed fill
    // can pause the game, for instance by completing the mission.
    for (size_t i = 0; i < waiting.size(); ++i) {
        const MarathonPuzzle::Fill& m = waiting[i];
        if (session_.isPaused()) {
            if (puzzle_.waitsToCount(m.row, m.column)) puzzle_.defer(m.digit, m.row, m.column);
            continue;
        }
        replaysLeft_ = static_cast<int>(waiting.size() - i - 1);
        onFinishMove(m.digit, m.row, m.column);
    }
    replaysLeft_ = 0;
}

// --- the chain ---

void SceneGameplayMarathon::addClick() {
    // countFill updates the chain and says what to show: Pulse starts the score pulsing,
    // EnterFever plays a sound and swells it, and another result changes nothing on the label.
    MarathonChain::Fill fill = run_.countFill();
    if (fill == MarathonChain::Fill::Pulse) {
        shakeClickForever();
    } else if (fill == MarathonChain::Fill::EnterFever) {
        AudioUtility::sharedAudio()->play(AUDIO_ENTER_SUPER);
        shakeScoreLabel();
    }
    // Started anew at each counted fill, so a chain lasts as long as the next fill lands within
    // kChainSeconds of the last, however long the chain already is.
    if (chainTimer_) chainTimer_->start(MarathonRules::kChainSeconds);
    updateProgress();
}

// Ends the chain, called by the chain timer when it runs out and by onError. The chain's count and
// fever are read first and resetClicks comes last, because it finishes the chain they belong to.
// Outside a chain the label is left as it is, and outside fever no sound plays.
void SceneGameplayMarathon::finishClicks() {
    if (run_.chain.chainCount > 0 && scoreLabel_) {
        scoreLabel_->stopAllActions();
        scoreLabel_->runAction(gv::Spawn::create(
            gv::TintTo::create(0.2f, COLOR_DARK_TEXT.r, COLOR_DARK_TEXT.g, COLOR_DARK_TEXT.b),
            gv::ScaleTo::create(0.2f, 1)));
    }
    if (run_.chain.fever) AudioUtility::sharedAudio()->play(AUDIO_LEAVE_SUPER);
    resetClicks();
}

void SceneGameplayMarathon::resetClicks() {
    run_.chain.finish();
    if (chainTimer_) chainTimer_->pause();
}

// Earlier actions are stopped first so that two pulses never fight over colour and scale. A cycle
// takes 1.2 s and swings the scale by 2 percent: between 1.53 and 1.5 in fever, between 1.02 and 1
// otherwise.
void SceneGameplayMarathon::shakeClickForever() {
    if (!scoreLabel_) return;
    scoreLabel_->stopAllActions();
    float s = run_.chain.fever ? 1.5f : 1.0f;
    auto* pulse = gv::Sequence::create(
        gv::Spawn::create(gv::TintTo::create(0.6f, COLOR_DARK_TEXT.r, COLOR_DARK_TEXT.g, COLOR_DARK_TEXT.b),
                          gv::ScaleTo::create(0.6f, s * 1.02f)),
        gv::Spawn::create(gv::TintTo::create(0.6f, kPulse.r, kPulse.g, kPulse.b),
                          gv::ScaleTo::create(0.6f, s)));
    scoreLabel_->runAction(gv::RepeatForever::create(pulse));
}

void SceneGameplayMarathon::shakeScoreLabel() {
    if (!scoreLabel_) return;
    scoreLabel_->stopAllActions();
    // The pulse takes over once the label has grown to the size it uses in fever. If the chain
    // breaks within those 0.2 s, finishClicks stops this sequence and the pulse does not start.
    scoreLabel_->runAction(gv::Sequence::create(gv::ScaleTo::create(0.2f, 1.5f),
                                                gv::CallFunc::create([this] { shakeClickForever(); })));
}

void SceneGameplayMarathon::updateScore() {
    if (scoreLabel_) scoreLabel_->setString(gv::format("%d", run_.score));
}

void SceneGameplayMarathon::updateProgress() {
    if (!progressLabel_ || !countdown_) return;
    // fillCount runs over the whole run, so the share of the earlier puzzles is taken off. With
    // ten digits per puzzle, 23 fills at streak 2 give 23 - 20 = 3, shown as "3 (3/10)".
    int done = run_.chain.fillCount - MarathonRules::kDigitsPerPuzzle * run_.streak;
    progressLabel_->setString(
        gv::format("%d (%d/%d)", run_.streak + 1, done, MarathonRules::kDigitsPerPuzzle));
    gv::Size cs = countdown_->getContentSize();
    gv::Size ls = progressLabel_->getContentSize();
    // The countdown's centre sits on the content layer's corner: its visible square is the
    // lower-right quarter. The label stands right of it, a padding below the top edge.
    float below = padding() / std::max(0.01f, countdown_->getScaleY());
    // The position is in the countdown's own scaled space, which is why the padding was divided by
    // its scale: 20 at scale 0.5 becomes 40 here and measures 20 outside. The floor of 0.01 keeps
    // that division from blowing up at scale 0.
    progressLabel_->setPosition(cs.width + ls.width / 2, cs.height / 2 - ls.height / 2 - below);
}

// --- time ---

void SceneGameplayMarathon::onTimeOverflow(float seconds) {
    // An overflow worth less than one point leaves no trace: it is not counted and shows no label.
    // One that pays raises both the count and the score before missionDetect, since overflowCount
    // is among the facts.
    int points = MarathonRules::overflowPoints(run_.chain.fever, seconds);
    if (points < 1) return;
    ++run_.overflowCount;
    run_.score += points;
    updateScore();
    if (scoreLabel_) {
        auto* label =
            LabelShadow::create(gv::format("%d", points), GameConfig::fontNameBold(), GameConfig::fontSize());
        label->setColor(COLOR_RED_TEXT);
        label->setPosition(scoreLabel_->getPosition());
        getContentLayer()->addChild(label, 1);
        // The points float up from the score by twice their own height while they fade for 3 s,
        // and then the label removes itself.
        float rise = 2 * label->getContentSize().height;
        label->runAction(gv::Sequence::create(
            gv::Spawn::create(gv::FadeOut::create(3), gv::MoveBy::create(3, gv::Point(0, rise))),
            gv::RemoveSelf::create()));
    }
    missionDetect();
}

int SceneGameplayMarathon::streakSeconds() const {
    // nextPuzzle gives this time and saveGame takes it back out, so both must get the same figure
    // for the same streak; run_.streak therefore changes only when the next board is dealt.
    return MarathonRules::streakSeconds(run_.streak);
}

// --- between puzzles ---

void SceneGameplayMarathon::nextPuzzle() {
    if (gridPanel_) {
        gridPanel_->highlightNone();
        gridPanel_->clearAllAlternatives();
        gridPanel_->clearAllMagnets();
    }
    missionDetect();
    clearAllShield();
    // Set from here until resetGame. In that span the streak's time has been given but the old
    // board is still the one that would be saved, and saveGame corrects for it.
    puzzleOver_ = true;
    // Negative because the offset acts on elapsed time: taking seconds off it gives them to the
    // player.
    if (countdown_) countdown_->offset(-static_cast<float>(streakSeconds()), 0.5f);

    float longest = 0;
    gv::Node* layer = digitalsPanel_ ? digitalsPanel_->digitsLayer() : nullptr;
    float width = getContentLayer()->getContentSize().width;
    // Without a grid or a digits layer the loop is skipped, longest stays 0 and the next puzzle
    // starts with no flight to wait for.
    for (int r = 0; r < 9 && gridPanel_ && layer; ++r) {
        for (int c = 0; c < 9; ++c) {
            gv::Node* item = gridPanel_->digitalItem(r, c);
            if (!item) continue;
            // The item's tag is its digit, which picks the place on the panel it flies to. A tag
            // below 1 has no such place, so the item stays on the grid.
            int digit = item->getTag();
            if (digit < 1) {
                gv::log("invalid tag: %d", digit);
                continue;
            }
            // Taken in world coordinates while the item is still on the grid, because the glyph is
            // about to change parents. Converted into the digits layer below, it starts its flight
            // where the player last saw it.
            gv::Point world = gridPanel_->convertToWorldSpace(item->getPosition());
            gv::Node* glyph = gridPanel_->takeItem(r, c);
            if (!glyph) continue;
            glyph->stopAllActions();
            // The grid's scale no longer applies under the new parent, so it is worked into the
            // glyph's own scale to avoid a jump in size.
            glyph->setScale(glyph->getScale() * gridPanel_->getScale());
            layer->addChild(glyph, 1);
            glyph->setPosition(layer->convertToNodeSpace(world));
            gv::Point target = digitalsPanel_->digialPosition(digit);
            gv::Point from = glyph->getPosition();
            float distance = std::hypot(target.x - from.x, target.y - from.y);
            // Flight time grows with the square root of the distance, so far digits move faster
            // than near ones. A full width takes about 0.76 s and a quarter of it about 0.40 s;
            // the added 0.05 keeps the time above zero for a digit already in place.
            float t = std::sqrt(distance * 0.5f / width) + 0.05f;
            longest = std::max(longest, t);
            glyph->runAction(gv::Sequence::create(
                gv::Spawn::create(gv::EaseSineIn::create(gv::MoveTo::create(t, target)),
                                  gv::ScaleTo::create(t, digitalsPanel_->getCellScale())),
                gv::CallFuncN::create([this, digit](gv::Node* n) { onMarathonAddDigital(n, digit); })));
        }
    }
    // The longest flight sets the wait, so that the new board is not dealt while digits are still
    // on their way.
    runAfter(longest, [this] { beginNextPuzzle(); });
}

void SceneGameplayMarathon::onMarathonAddDigital(gv::Node* glyph, int digit) {
    if (digitalsPanel_) digitalsPanel_->addDigitalWithAnimation(digit);
    // This runs inside the glyph's own action. Removing it could drop the last reference and
    // destroy the node under the running action, so an extra reference is held and given up later
    // through the autorelease pool.
    glyph->retain();
    glyph->removeFromParent();
    glyph->autorelease();
}

void SceneGameplayMarathon::beginNextPuzzle() {
    // The run may have ended while the digits were flying.
    if (missionCompleting_ || game_.isGameOver()) return;
    AudioUtility::sharedAudio()->play(AUDIO_NEXT_STREAK);
    resetGame(run_.streak + 1);
}

// --- missions ---

MarathonRules::Facts SceneGameplayMarathon::facts() {
    // A snapshot of what the mission rules judge, gathered from the totals, the game and the run.
    // streak is passed as kept, counting from 0, although the player sees it one higher.
    MarathonRules::Facts f;
    f.totalFilled = MarathonFillTotals::totalFilled(Profile::current());
    f.totalFilledWithNoError = MarathonFillTotals::totalFilledWithNoError(Profile::current());
    f.streak = run_.streak;
    f.errorCount = game_.errorCount();
    f.pencilUsed = game_.hasUsedPencil();
    f.toolsUsed = run_.toolsUsed;
    f.fever = run_.chain.fever;
    f.currentFever = run_.chain.currentFever;
    f.totalFever = run_.chain.totalFever;
    f.fillCount = run_.chain.fillCount;
    f.overflowCount = run_.overflowCount;
    return f;
}

void SceneGameplayMarathon::missionDetect() {
    MarathonMissions* missions = getMissions();
    // Nothing is left to detect once the run is ending on its mission or every mission has been
    // done.
    if (!missions || missionCompleting_ || missions->getCurrent() >= missions->getCount()) return;
    // Taken once before the loop, so that the tasks are judged on the same state.
    MarathonRules::Facts f = facts();
    for (int i = 0; i < MarathonMissions::kTaskCount; ++i) {
        MarathonTask task = missions->missionTask(i);
        // A mission may have fewer than kTaskCount tasks; a kind of 0 or less marks the end of its
        // list.
        if (task.kind <= 0) break;
        // Skipping finished tasks keeps them from being announced again at each later check.
        if (missions->isCompleted(i)) continue;
        if (MarathonRules::taskDone(task, f)) missionTaskComplete(i);
    }
}

void SceneGameplayMarathon::missionTaskComplete(int index) {
    MarathonMissions* missions = getMissions();
    // Asked before completeTask records the task, since the question is whether this one finishes
    // the mission. The flag also keeps the ending from being started twice.
    bool endsRun = !missionCompleting_ && MarathonRules::completesMission(*missions, index);
    if (endsRun) {
        // The run ends with its mission: it is never resumed, even when the game is closed or
        // killed before the start screen pays the mission, so the saved run goes first.
        missionCompleting_ = true;
        MarathonRun::setSavedRun(Profile::current(), false);
    }
    missions->completeTask(index);
    showInfo(missions->title(index), "task_complete_big.png");
    if (!endsRun) return;
    pauseGame();
    // The run is over: its records are kept now, as at any other end.
    saveHighscore();
    auto* cover = SimpleLayerCover::create(gv::Color4B(0, 0, 0, 100));
    setColverSizeAndPosition(cover);
    cover->setTag(kMissionCoverTag);
    addChild(cover, kCoverDepth + 1);
    gv::Size size = cover->getContentSize();
    auto* label = LabelShadow::create(localizedString("Mission Completed"), GameConfig::fontNameBold(),
                                      GameConfig::fontSize());
    auto* strip = gv::LayerColor::create(gv::Color4B(0, 0, 0, 0), size.width,
                                         label->getContentSize().height + 4 * padding());
    strip->setPosition(0, size.height / 2 - strip->getContentSize().height / 2);
    cover->addChild(strip);
    strip->runAction(gv::FadeTo::create(0.5f, 100));
    label->setPosition(size.width / 2, size.height / 2);
    label->setOpacity(0);
    cover->addChild(label);
    label->runAction(gv::FadeIn::create(0.5f));
    // Leaves the message up for 2 s. The game is marked over only after that, so in the meantime
    // missionCompleting_ is what holds back new puzzles and keeps saveGame from storing the run as
    // resumable.
    runAfter(2, [this] { onMarathonGameOver(); });
}

void SceneGameplayMarathon::onMarathonGameOver() {
    game_.setGameOver(true);
    ScreenRouter::go(ScreenRouter::marathon());
}

// --- menus and the end of a run ---

void SceneGameplayMarathon::buildResult(gv::Node* panel, float top) {
    // Has to run before saveHighscore. A value is marked when it is strictly above the stored
    // record: 120 against 100 flashes, but once 120 has been saved it would only equal its record.
    // The streak is shown one higher than the number that is compared and kept.
    float pad = padding();
    int seconds = static_cast<int>(game_.elapsed());
    auto beats = [](const char* name, int value) {
        return value > HighScores::intValue(kHighScoreMode, name);
    };
    MarathonScoreRows::add(
        panel,
        {
            {"Score", gv::format("%d", run_.score), beats("KeyScore", run_.score)},
            {"Streak", gv::format("%d", run_.streak + 1), beats("KeyStreak", run_.streak)},
            {"Total Fill", gv::format("%d", run_.chain.fillCount), beats("KeyClick", run_.chain.fillCount)},
            {"Super Fill", gv::format("%d", run_.chain.longestFever),
             beats("KeyLongestFever", run_.chain.longestFever)},
            {"Total Time", TimeUtility::timeFormated(seconds), beats("KeyTime", seconds)},
        },
        pad, top);
}

void SceneGameplayMarathon::saveHighscore() {
    // A record is written only when it rises, and each is judged by itself, so a run can improve
    // its time but not its score. Calling this again for the same values changes nothing.
    auto keep = [](const char* name, int value) {
        if (value > HighScores::intValue(kHighScoreMode, name))
            HighScores::setIntValue(kHighScoreMode, name, value);
    };
    keep("KeyScore", run_.score);
    keep("KeyStreak", run_.streak);
    keep("KeyClick", run_.chain.fillCount);
    keep("KeyLongestFever", run_.chain.longestFever);
    keep("KeyTime", static_cast<int>(game_.elapsed()));
}

void SceneGameplayMarathon::showGameOver() {
    pauseGame();
    game_.setGameOver(true);
    AudioUtility::sharedAudio()->play(AUDIO_GAME_OVER);
    gv::Point place;
    gv::Sprite* panel = openCoverWithPanel("marathon_page.png", &place);
    if (!panel) return;
    gv::Size ps = panel->getContentSize();
    // Above the run's rows: that the run is over, and why.
    float pad = padding();
    auto* title = gv::LabelTTF::create(localizedString("Game Over"), GameConfig::fontNameBold(),
                                       static_cast<float>(GameConfig::fontSize() * 2 / 3));
    title->setColor(COLOR_DEEP_RED);
    auto* reason = gv::LabelTTF::create(
        gameOverReason(), GameConfig::fontName(), static_cast<float>(GameConfig::minFontSize()),
        gv::Size(ps.width - 4 * pad, 0), gv::TextAlignment::Center, gv::VerticalTextAlignment::Top);
    reason->setColor(COLOR_DARK_TEXT);
    float th = title->getContentSize().height, rh = reason->getContentSize().height;
    float top = ps.height - 2 * pad;
    title->setPosition(ps.width / 2, top - th / 2);
    reason->setPosition(ps.width / 2, top - th - pad / 2 - rh / 2);
    // The rows start under the reason text, or at their usual height if that is lower. With a
    // panel 600 high, pad 20, a title of 40 and a reason of 30, the usual height is 500 and the
    // text leaves 450, so 450 is used; a reason that wraps pushes the rows further down.
    buildResult(panel, std::min(ps.height - 5 * pad, top - th - pad / 2 - rh - 1.5f * pad));
    // Kept after the rows are built, which compare with the old records.
    saveHighscore();
    panel->addChild(title);
    panel->addChild(reason);

    std::vector<gv::MenuItem*> items;
    items.push_back(SimpleMenuItemSprite::create(gv::Sprite::create("replay_rect.png"), this,
                                                 &SceneGameplayMarathon::onReplay));
    // Continuing is offered up to and including the limit: with a limit of 3, the third error
    // still allows it and the fourth leaves replay alone on the menu.
    if (game_.errorCount() <= game_.continueLimit()) {
        gv::Sprite* picture = gv::Sprite::create("play_rect.png");
        auto* price = gv::LabelTTF::create(gv::format("%d ", kContinuePrice), GameConfig::fontNameBold(),
                                           GameConfig::fontSize());
        price->setColor(COLOR_MAIN);
        gv::Sprite* diamond = SceneShop::diamondSprite();
        gv::Size pic = picture->getContentSize();
        float w = price->getContentSize().width + (diamond ? diamond->getContentSize().width : 0);
        // Right of the play triangle (the middle fifth of the narrow button), shrunk to the room.
        float left = pic.width * 0.62f, room = pic.width - left - pic.height / 8;
        // Shrinks the price and its diamond to fit but never enlarges them. On a picture 200 by
        // 80, left is 124 and room 66, so a pair 88 wide is scaled by 0.75.
        float scale = std::min(1.0f, room / w);
        price->setScale(scale);
        price->setAnchorPoint(gv::Point(0, 0.5f));
        price->setPosition(left, pic.height / 2);
        picture->addChild(price);
        if (diamond) {
            diamond->setScale(diamond->getScale() * scale);
            diamond->setAnchorPoint(gv::Point(0, 0.5f));
            // The content size does not include the scale, so the price's width is multiplied by
            // it to put the diamond right at its end.
            diamond->setPosition(left + price->getContentSize().width * scale, pic.height / 2);
            picture->addChild(diamond);
        }
        auto* item = SimpleMenuItemSprite::create(picture, static_cast<GameplayScene*>(this),
                                                  &GameplayScene::onContinuePlus);
        continueItem_ = item;
        items.push_back(item);
    }
    auto* menu = gv::Menu::create(items);
    menu->alignItemsHorizontally(padding());
    menu->setPosition(ps.width / 2, items[0]->getContentSize().height / 2 + 2 * padding());
    panel->addChild(menu);
    cover_->validMenu(menu);
    if (continueItem_) updateNotEnoughDiamond(kContinuePrice);
    // The panel moves to the place openCoverWithPanel gave for it, in the same 0.3 s in which the
    // cover and the menu panels appear.
    panel->runAction(gv::EaseSineOut::create(gv::MoveTo::create(0.3f, place)));
    AudioUtility::sharedAudio()->play(AUDIO_BOX_OPEN);
    cover_->show(0.3f);
    showTopMenuPanel(0.3f);
    showBottomMenusPanel(0.3f);
}

void SceneGameplayMarathon::onMenu(gv::Object*) {
    if (!game_.menuMayOpen()) return;
    pauseGame();
    // Saved after the pause and before the menu is built, so the run is already stored while the
    // player decides.
    saveMove();
    openCover();
    gv::Size size = cover_->getContentSize();
    gv::Sprite* panel = gv::Sprite::create("marathon_page.png");
    if (panel) {
        gv::Size ps = panel->getContentSize();
        panel->setPosition(size.width / 2, size.height / 2);
        cover_->addChild(panel);
        // The same rows as at the end of a run, at their default height. Values above a record are
        // marked here too, but opening the menu does not store them as records.
        buildResult(panel);
        // Replay asks first here, because the run is still alive and would be lost; on the game
        // over page it goes straight to a new run.
        auto* replay = SimpleMenuItemSprite::create(gv::Sprite::create("replay_rect.png"), this,
                                                    &SceneGameplayMarathon::onReplayAsked);
        auto* play =
            SimpleMenuItemSprite::create(gv::Sprite::create("play_rect.png"),
                                         static_cast<GameplayScene*>(this), &GameplayScene::onContinue);
        auto* menu = gv::Menu::create(replay, play);
        menu->alignItemsHorizontally(padding());
        menu->setPosition(ps.width / 2, replay->getContentSize().height / 2 + 2 * padding());
        panel->addChild(menu);
        cover_->validMenu(menu);
        cover_->setBackItem(play);
    }
    showPauseCover();
}

void SceneGameplayMarathon::onReplay(gv::Object*) {
    ScreenRouter::go(ScreenRouter::newMarathonRun());
}

void SceneGameplayMarathon::onReplayAsked(gv::Object*) {
    DlgModal::showModal(
        this, gv::format(localizedString("Replay Run Lost").c_str(), run_.streak + 1, run_.score), this, 0);
}

void SceneGameplayMarathon::onModalButton(int button, int) {
    // Any other button leaves the menu as it was. onReplay does not use its argument, so null will
    // do.
    if (button == DlgModal::kButtonOk) onReplay(nullptr);
}

void SceneGameplayMarathon::onLevels(gv::Object*) {
    ScreenRouter::go(ScreenRouter::marathon());
}

// --- saving and restoring ---

void SceneGameplayMarathon::fillRunFromGame() {
    // These values live in the game and the session during play. They are copied into run_ just
    // before saving, and loadGame hands them back in the other direction.
    run_.elapsed = game_.elapsed();
    run_.errorCount = game_.errorCount();
    run_.pencilUsed = game_.hasUsedPencil();
    run_.currentDigit = session_.selected();
}

void SceneGameplayMarathon::saveGame() {
    fillRunFromGame();
    // What is saved is the run once what is under way has happened: the digits on the saved board
    // that have not been counted (in flight, or landed under the pause menu) count, and the
    // countdown's time still to be given or taken is applied. A puzzle that has ended gives its
    // time again when the run comes back on its board, so that part is left out. The fill totals
    // are saved in the same write as the run they belong to.
    MarathonRun saved = run_;
    // settle changes the copy and not run_: if play goes on, the digits still land and
    // onFinishMove counts them in the usual way.
    int uncounted = puzzle_.uncounted();
    float pending = countdown_ ? countdown_->getPendingAmount() : 0;
    // Cancels the offset nextPuzzle made, however much of it has been applied. For a streak worth
    // 30 seconds with 18 already given, the pending -12 becomes 18, which puts those back on the
    // elapsed time.
    if (puzzleOver_) pending += static_cast<float>(streakSeconds());
    float countdownElapsed = saved.settle(uncounted, countdown_ ? countdown_->getElapsed() : 0, pending);
    bool over = game_.isGameOver() || missionCompleting_;
    // A run that is over, or has no board to come back to, is dropped, but the fill totals belong
    // to the profile and are still written.
    if (!saved.resumable(over, game_.continueLimit()) || !session_.hasBoard() || !session_.answerBoard()) {
        gv::SettingsStore::Batch batch(gv::SettingsStore::shared());
        MarathonFillTotals::saveTotalFilled(Profile::current());
        MarathonFillTotals::saveTotalFilledWithNoError(Profile::current());
        MarathonRun::setSavedRun(Profile::current(), false);
        return;
    }
    BoardFiles::Cells play{}, answer{};
    for (int i = 0; i < 81; ++i) {
        // Cells are stored row by row: index 17 is row 1, column 8.
        play[static_cast<size_t>(i)] = session_.played(i / 9, i % 9);
        answer[static_cast<size_t>(i)] = session_.answerAt(i / 9, i % 9);
    }
    saved.saveWithBoards(Profile::current(), play, answer, currentAlternatives(), [&] {
        gv::SettingsStore& store = gv::SettingsStore::shared();
        // The uncounted fills are added to the written figures alone; the totals in memory do not
        // change here.
        MarathonFillTotals::saveTotalFilled(Profile::current(), uncounted);
        MarathonFillTotals::saveTotalFilledWithNoError(Profile::current(), uncounted);
        if (countdown_) {
            // As it stands: saving never stops the countdown or the chain in play.
            countdown_->saveAsPaused();
            // Comes after saveAsPaused, so that the settled time is the one that remains stored.
            if (!countdown_->isClosed()) store.setDoubleForKey(QuarterTimer::kKeyTimepast, countdownElapsed);
        }
        if (chainTimer_) {
            chainTimer_->save();
            if (uncounted > 0) {
                // The last of those fills restarts the chain window.
                store.setDoubleForKey(chainTimer_->getKey("mTimepast"), 0);
                store.setDoubleForKey(chainTimer_->getKey("mPeriod"), MarathonRules::kChainSeconds);
            }
        }
        store.flush();
    });
    // While the player stays on the screen this must not happen, because the same digits would be
    // counted a second time as they land.
    if (leaving_) {
        // Those digits never land on this screen: the totals count them now, as the saved run does.
        MarathonFillTotals::addTotalFilled(Profile::current(), uncounted);
        MarathonFillTotals::addTotalFilledWithNoError(Profile::current(), uncounted);
    }
}

// Checks the boards and then the run before it touches the scene. The first problem found drops
// the saved run and returns false; past that point the method restores everything and returns
// true.
bool SceneGameplayMarathon::loadGame() {
    if (!MarathonRun::hasSavedRun(Profile::current())) return false;
    SavedBoardSet::Files files = MarathonRun::loadBoards(Profile::current());
    SudokuData* play = files.play ? DataUtils::convertData(files.play->data()) : nullptr;
    SudokuData* answer = files.answer ? DataUtils::convertData(files.answer->data()) : nullptr;
    const char* problem = nullptr;
    if (!play || !answer) {
        problem = "a board file is missing or unreadable";
    } else {
        Sudoku* check = Sudoku::createWithOnlyData(answer->getData(), 0);
        // The answer must be complete and free of conflicts before the played board is measured
        // against it.
        if (countBlanks(answer->getData()) != 0 || !check->isValid())
            problem = "the answer is not a solved grid";
        // Blanks pass, but a filled cell has to match the answer: a 5 where the answer has 7
        // rejects the whole set. The loops stop at the first mismatch.
        for (int r = 0; r < 9 && !problem; ++r)
            for (int c = 0; c < 9 && !problem; ++c)
                if (play->getData()[r][c] != 0 && play->getData()[r][c] != answer->getData()[r][c])
                    problem = "the board disagrees with its answer";
    }
    // Declared outside the block because problem may point into its text, which has to live until
    // the log line below.
    std::string runProblem;
    if (!problem) {
        // Named strings rather than temporaries, so that the pointers from c_str() stay valid
        // while load runs.
        std::string chainTime = chainTimer_ ? chainTimer_->getKey("mTimepast") : "";
        std::string chainPeriod = chainTimer_ ? chainTimer_->getKey("mPeriod") : "";
        runProblem = run_.load(Profile::current(), {QuarterTimer::kKeyTimepast, QuarterTimer::kKeyPeriod,
                                                    chainTime.c_str(), chainPeriod.c_str()});
        if (!runProblem.empty()) {
            // load may have filled part of run_ before it failed, so the run is put back to its
            // initial state.
            run_ = MarathonRun();
            problem = runProblem.c_str();
        }
    }
    if (problem) {
        // The files are written with the key: a damaged set is outside damage, and a new run starts.
        gv::log("*** loadGame: saved marathon run dropped, %s", problem);
        // Without this the same damaged set would be tried again at the next start.
        MarathonRun::setSavedRun(Profile::current(), false);
        return false;
    }
    game_.setChapter(1);
    game_.setElapsed(static_cast<float>(run_.elapsed));
    updateScore();
    // A run saved in fever comes back at the enlarged size at once, without the swelling that
    // shakeScoreLabel plays on entering it.
    if (run_.chain.fever && scoreLabel_) {
        scoreLabel_->setScale(1.5f);
        shakeClickForever();
    }
    // Starts from the fills this puzzle already has. saveGame settled the digits in flight first,
    // so they are part of that number.
    puzzle_.start(run_.digitsOfPuzzle());
    updateProgress();
    if (countdown_) countdown_->load();
    if (chainTimer_) chainTimer_->load();
    // A resumed run does not pass through onShowTime, so the countdown, score and pause button are
    // shown directly.
    if (countdown_) countdown_->setVisible(true);
    if (scoreLabel_) scoreLabel_->setVisible(true);
    if (pauseItem_) pauseItem_->setVisible(true);
    // Read after the countdown has loaded: a resumed run keeps the period it was saved with, where
    // onStartStreak takes one from the missions.
    period_ = countdown_ ? countdown_->getPeriod() : period_;
    secondsPerDigit_ = MarathonRules::kSecondsPerFill;
    resetGameWithSudoku(play, answer, true);
    if (files.marks) showAlternatives(*files.marks);
    setToolsLevel();
    highlightDigital(run_.currentDigit);
    // Set after resetGameWithSudoku, so that the saved error count and pencil mark are what
    // remains, whatever the board reset does to them.
    game_.setErrorCount(run_.errorCount);
    if (run_.pencilUsed) game_.setUsedPencil();
    // The mark is only ever raised here: tools gained since the save count against the run, and a
    // run already marked stays so.
    if (getAutoFillLevel() > 0 || getShieldLevel() > 0) run_.toolsUsed = true;
    return true;
}
