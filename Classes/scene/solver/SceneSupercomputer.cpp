/*
 * Lets the player type or paste a puzzle, then solves and rates it or hands it on to be played.
 * Digits go through the session and its boards until onSolver freezes them as givens in solver_
 * and sets solved_, which locks the board. Scheduled steps follow: onFillAll runs the search and
 * settles the charge, then onRating shows the single solution or showResultMulti shows two. The
 * found digits land one by one, and effectsDetect colours the board after the last. Saving prefers
 * solver_ over the play board, so code that replaces the puzzle must release solver_ before it
 * saves.
 */
#include "scene/solver/SceneSupercomputer.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/SettingsStore.h"
#include "base/controls/DlgTip.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/LayerClip.h"
#include "base/controls/MenuAction.h"
#include "base/controls/SimpleLayerCover.h"
#include "base/controls/SimpleMenuItemSprite.h"
#include "model/DataUtils.h"
#include "model/PuzzleText.h"
#include "model/RatingSudoku.h"
#include "model/Solution.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "nodes/Sprite.h"
#include "platform/Clipboard.h"
#include "records/Ledger.h"
#include "records/Profile.h"
#include "rules/SolverRules.h"
#include "scene/ScreenRouter.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/panels/SmartDigital.h"
#include "scene/shop/SceneShop.h"
#include "scene/solver/DigitFlyBack.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "services/PellinUtility.h"
#include "text/LocalizedString.h"

namespace {
const char* const kSource = "jni/../../Classes/scene/gameplay/SceneSupercomputer";
// A deep green: the pure one reads at 1.5:1 on the light paper and the dimmed board screen.
const gv::Color3B kSuccessGreen(0, 80, 25);
constexpr float kNoticeSeconds = 2.5f;
// A given after a solve: its glyph's opacity, reached over this time.
constexpr uint8_t kGivenOpacity = 110;
constexpr float kGivenFadeSeconds = 0.2f;

// An empty Grid that frees itself.
struct TempGrid {
    // Must not be copied: both copies would free the same grid.
    int** g = DataUtils::createData();
    ~TempGrid() { DataUtils::destroyData(g); }
};

// Values outside 1 to 9 all count as blank, whichever of them a grid uses for an empty cell.
bool isBlank(int** grid, int row, int column) {
    return grid[row][column] < 1 || grid[row][column] > 9;
}

// Text runs top row first; the board's row 0 is its lowest row.
int boardRowOfTextRow(int textRow) {
    // Text row 0 is board row 8 and text row 8 is board row 0. The mapping is its own inverse, so
    // it serves both for reading text in and for writing it out.
    return 8 - textRow;
}
}  // namespace

bool SceneSupercomputer::hasEntered() {
    return SolverRules::hasEntered(Profile::current());
}

void SceneSupercomputer::confirmEntered() {
    SolverRules::confirmEntered(Profile::current());
}

SceneSupercomputer::~SceneSupercomputer() {
    gv::releaseAndClear(solver_);
}

bool SceneSupercomputer::init() {
    if (!SceneGameBase::init()) return false;
    solved_ = false;
    return true;
}

// --- building ---

void SceneSupercomputer::buildUI() {
    // The base build goes first, since the title, the tool levels and the loaded puzzle are put on
    // what it sets up. Loading comes last.
    SceneGameBase::buildUI();
    buildBackItem(-1);
    confirmEntered();
    LayerClip* content = getContentLayer();
    gv::Size size = content->getContentSize();
    gv::MenuItem* pause = addPauseButton(
        SimpleMenuItemSprite::create(gv::Sprite::create("pause.png"), this, &SceneSupercomputer::onMenu));
    pauseItem_ = pause;

    message_ = LabelShadow::create(localizedString("Puzzle Solver"), GameConfig::fontNameBold(),
                                   static_cast<float>(GameConfig::fontSize()));
    message_->setColor(COLOR_DARK_TEXT);
    message_->setPosition(size.width / 2, pause->getPositionY());
    content->addChild(message_);
    setMsg("Puzzle Solver");

    setAutoFillLevel(0);
    setPencilLevel(0);
    setShieldLevel(3);
    loadData();
}

void SceneSupercomputer::loadData() {
    SudokuData* data = loadDataForKey(SolverRules::kDataFile);
    // Without saved data the screen starts on an empty board, so a session board is set up either
    // way.
    if (!data) {
        TempGrid empty;
        data = SudokuData::create(empty.g);
    }
    setSudoku(data);
    // Follows setSudoku, so the saved digit is highlighted on the board just loaded.
    highlightDigital(SolverRules::savedDigit(Profile::current()));
}

void SceneSupercomputer::onEnterTransitionDidFinish() {
    SceneGameBase::onEnterTransitionDidFinish();
    DlgTip::create(this, localizedString("The Master Start Show"));
}

void SceneSupercomputer::onExitTransitionDidStart() {
    SceneGameBase::onExitTransitionDidStart();
    // Saving as the exit begins covers the ways out that do not save for themselves, such as the
    // home button.
    saveData();
}

void SceneSupercomputer::saveData() {
    if (!session_.hasBoard()) return;
    // After a solve the play board also holds the found digits. Taking the solver's source data
    // stores the puzzle as typed, which is also what Replay opens again.
    int** grid = solver_ ? solver_->getSourceData() : session_.playBoard()->getData();
    saveDataForKey(grid, SolverRules::kDataFile);
    if (digitalsPanel_) SolverRules::saveDigit(Profile::current(), session_.selected());
    gv::SettingsStore::shared().flush();
}

// --- messages ---

void SceneSupercomputer::setMsg(const std::string& key) {
    if (!message_) return;
    message_->setString(localizedString(key));
    // A message wider than 60% of the content is scaled to fit: with a content width of 600 the
    // limit is 360, so a text 450 wide gets scale 0.8.
    float limit = getContentLayer()->getContentSize().width * 0.6f;
    float width = message_->getContentSize().width;
    if (width > limit) message_->setScale(limit / width);
}

// Sets the text and its colour together. setMsg alone leaves the colour as it was, so an error
// shown through it could keep the green of an earlier success.
void SceneSupercomputer::showErrorMsg(const std::string& key) {
    setMsg(key);
    if (message_) message_->setColor(COLOR_DEEP_RED);
}

void SceneSupercomputer::showSuccessMsg(const std::string& key) {
    setMsg(key);
    if (message_) message_->setColor(kSuccessGreen);
}

const char* SceneSupercomputer::resultString() const {
    return SolverRules::resultString(outcome_);
}

std::string SceneSupercomputer::weiboText(int) {
    bool blanks = session_.hasBoard() && Sudoku::blankCount(session_.playBoard()->getData()) > 0;
    return localizedString(blanks ? "Weibo Solver Default" : "Weibo For Solver");
}

// --- typing ---

void SceneSupercomputer::onClick(int row, int col) {
    if (!session_.hasBoard() || !digitalsPanel_) return;
    int placed = session_.shownAt(row, col);
    // Taps are judged by what the cell shows, so a digit still flying in does not count as placed
    // yet. A shown digit is taken back, and a blank cell receives the selected one.
    if (!isBlank(session_.shownBoard()->getData(), row, col)) {
        onSelectDigital(row, col, placed);
        return;
    }
    if (shieldWorking(row, col)) return;
    int d = session_.selected();
    // A digit with no copies left in the session is not placed, and the tap does nothing.
    if (session_.remaining(d) > 0) addDigital(d, row, col);
}

// Counts digits on their way back to the picker, as the gap between the session's stock and the
// picker's. If the session has four 5s left and the picker shows three, one is returning. The
// floor at 0 keeps a digit of which the picker shows more from cancelling out the returns of
// another.
int SceneSupercomputer::getPendingMoves() const {
    // A digit taken back is the session's glyph again at once; the picker shows it on arrival.
    if (!digitalsPanel_) return 0;
    int returning = 0;
    for (int d = 1; d <= 9; ++d)
        returning += std::max(0, session_.remaining(d) - digitalsPanel_->digitalCount(d));
    return returning;
}

void SceneSupercomputer::onSelectDigital(int row, int col, int digit) {
    // The solved check stands before takeBack, because takeBack changes the session; a solved
    // board must keep its digits.
    if (!session_.hasBoard() || solved_ || !session_.takeBack(row, col, true)) return;
    AudioUtility::sharedAudio()->playIfExpired(AUDIO_FILL_OK, 0.1f);
    bool flying = flyDigitBack(gridPanel_, digitalsPanel_, row, col, digit,
                               getContentLayer()->getContentSize().width, nullptr);
    // No glyph to fly (the cell showed none): the picker takes the digit back at once.
    if (!flying && digitalsPanel_) digitalsPanel_->addDigitalWithAnimation(digit);
    // The digit just taken back becomes the highlighted one, so it can be put straight into
    // another cell.
    highlightDigital(digit);
}

// Before a solve the base effects run. Afterwards the call does nothing until the shown board has
// no blanks left, so the colouring waits for the last found digit to land.
void SceneSupercomputer::effectsDetect(int row, int col) {
    if (!solved_) {
        SceneGameBase::effectsDetect(row, col);
        return;
    }
    if (!session_.hasBoard() || !solver_ || Sudoku::blankCount(session_.shownBoard()->getData()) > 0) return;
    if (secondView_) {
        // Both solutions must be there before the boards are compared; if one is missing, nothing
        // is coloured or moved.
        int*** slots = solver_->getSolution() ? solver_->getSolution()->solutions() : nullptr;
        if (!slots || !slots[0] || !slots[1]) return;
        changeDigitalsColorForDiff(gridPanel_, slots[0], slots[1]);
        changeDigitalsColorForDiff(secondView_, slots[0], slots[1]);
        arrangeTwoSolutions();
    } else {
        // With one solution the grid is compared with itself, so the found digits all count as
        // equal and get the same state.
        changeDigitalsColorForDiff(gridPanel_, solver_->getData(), solver_->getData());
    }
}

// Greys the givens and sets the other glyphs by whether both grids agree there. If a cell holds 4
// in one solution and 7 in the other, setNormalState gets false on both boards, which marks where
// the solutions part.
void SceneSupercomputer::changeDigitalsColorForDiff(GridPanel* view, int** a, int** b) {
    if (!view || !solver_) return;
    int** givens = solver_->getSourceData();
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            SmartDigital* glyph = view->digitalAt(r, c);
            // A cell without a glyph is passed over.
            if (!glyph) continue;
            if (!isBlank(givens, r, c)) {
                glyph->setGrayState();
                // The glyphs are dark ink, which a tint cannot lighten: a given also fades to part
                // of its strength, so it reads grey beside the digits the solve found.
                if (gv::Node* ink = glyph->normalGlyph())
                    ink->runAction(
                        gv::Sequence::create(gv::DelayTime::create(SmartDigital::kStateSeconds),
                                             gv::FadeTo::create(kGivenFadeSeconds, kGivenOpacity)));
            } else
                glyph->setNormalState(a[r][c] == b[r][c]);
        }
    }
}

void SceneSupercomputer::arrangeTwoSolutions() {
    // The flag lets the move happen once. A repeated call would measure from the shrunken board's
    // new position and shift the picker down again.
    if (twoSolutionsArranged_ || !gridPanel_ || !secondView_) return;
    twoSolutionsArranged_ = true;
    float mainHeight = gridPanel_->getContentSize().height;
    // The space from the bottom up to the main board's top edge is split into two equal halves of
    // height y1. With a height of 600 and a centre at 500, the top edge is at 800, y1 is 400 and
    // the scale is 400 / 600, about 0.67. The centres go to 1.5 * 400 = 600 and 0.5 * 400 = 200,
    // so the boards meet at 400 without overlapping.
    float y1 = (gridPanel_->getPositionY() + mainHeight / 2) / 2;
    float s = y1 / mainHeight;
    float x = gridPanel_->getPositionX();
    gridPanel_->runAction(gv::EaseSineInOut::create(
        gv::Spawn::create(gv::ScaleTo::create(0.5f, s), gv::MoveTo::create(0.5f, gv::Point(x, 1.5f * y1)))));
    secondView_->runAction(gv::EaseSineOut::create(
        gv::Spawn::create(gv::ScaleTo::create(0.5f, s),
                          gv::MoveTo::create(0.5f, gv::Point(secondView_->getPositionX(), 0.5f * y1)))));
    // The picker slides down by its own height to make room for the second board.
    if (digitalsPanel_)
        digitalsPanel_->runAction(gv::EaseSineIn::create(
            gv::MoveBy::create(0.5f, gv::Point(0, -digitalsPanel_->getContentSize().height))));
}

// --- pause menu ---

void SceneSupercomputer::buildBottomMenusPanel(SimpleLayerCover* cover) {
    buildDefaultBottomMenusPanel(cover);
    addBottomCornerButtons(
        cover,
        SimpleMenuItemSprite::create(gv::Sprite::create("home.png"), [this](gv::Object*) { onBack(); }),
        SimpleMenuItemSprite::create(gv::Sprite::create("delete.png"), this, &SceneSupercomputer::onClear));
}

void SceneSupercomputer::onMenu(gv::Object*) {
    // One menu at a time: a second press while the cover is up is ignored.
    if (menuCover_) return;
    menuCover_ = SimpleLayerCover::create(gv::Color4B(0, 0, 0, 128));
    setColverSizeAndPosition(menuCover_);
    addChild(menuCover_, kCoverDepth);
    buildTopMenusPanel(menuCover_);
    buildBottomMenusPanel(menuCover_);

    std::vector<gv::MenuItem*> items;
    // Stays null in the solved menu, which has no solve button.
    solveItem_ = nullptr;
    if (solved_) {
        items.push_back(SimpleMenuItemSprite::create(gv::Sprite::create("replay_big.png"), this,
                                                     &SceneSupercomputer::onRestart));
    } else {
        gv::Sprite* picture = gv::Sprite::create("solve_big.png");
        int level = SceneShop::itemLevel(SolverRules::kSolverItem);
        int price = SolverRules::solvePrice(level);
        // When the solve costs nothing, the button carries no price and no diamond.
        if (picture && price > 0) {
            gv::Size pic = picture->getContentSize();
            auto* label = gv::LabelTTF::create(gv::format("%d ", price), GameConfig::fontNameBold(),
                                               static_cast<float>(GameConfig::fontSize()));
            label->setColor(COLOR_MAIN);  // dark ink on the orange button
            gv::Sprite* diamond = SceneShop::diamondSprite();
            // Price and diamond are centred as one group: on a picture 200 wide, a label of 40 and
            // a diamond of 20 make 60, so the label starts at 70 and the diamond at 110. Both are
            // anchored at their left edge for this sum to hold.
            float w = label->getContentSize().width + (diamond ? diamond->getContentSize().width : 0);
            label->setAnchorPoint(gv::Point(0, 0.5f));
            label->setPosition(pic.width / 2 - w / 2, pic.height / 4);
            picture->addChild(label);
            if (diamond) {
                diamond->setAnchorPoint(gv::Point(0, 0.5f));
                diamond->setPosition(label->getPositionX() + label->getContentSize().width, pic.height / 4);
                picture->addChild(diamond);
            }
        }
        solveItem_ = SimpleMenuItemSprite::create(picture, this, &SceneSupercomputer::onSolver);
        items.push_back(solveItem_);
        items.push_back(SimpleMenuItemSprite::create(gv::Sprite::create("play_big.png"), this,
                                                     &SceneSupercomputer::onPlay));
    }
    items.push_back(SimpleMenuItemSprite::create(gv::Sprite::create("close_big.png"), this,
                                                 &SceneSupercomputer::onCancel));
    auto* menu = gv::Menu::create(items);
    menu->alignItemsVertically(0);
    gv::Size size = menuCover_->getContentSize();
    menu->setPosition(size.width / 2, size.height / 2);
    menuCover_->addChild(menu);
    menuCover_->validMenu(menu);
    MenuAction::startMenuAction(menu, 0);
    // Comes after the solve button and the panels have been built, and is skipped on a solved
    // board, where there is nothing left to pay for.
    if (!solved_)
        updateNotEnoughDiamond(SolverRules::solvePrice(SceneShop::itemLevel(SolverRules::kSolverItem)));
    menuCover_->show(0.3f);
    showTopMenuPanel(0.3f);
    showBottomMenusPanel(0.3f);
    // The menu's bottom panel takes the picker's place on a tall screen: the picker steps aside.
    if (digitalsPanel_) digitalsPanel_->setVisible(false);
}

void SceneSupercomputer::removeMenuCover() {
    if (!menuCover_) return;
    if (digitalsPanel_) digitalsPanel_->setVisible(true);
    menuCover_->removeFromParent();
    // These pointers lead to the cover and to items built for it, so they are cleared together
    // once the cover is gone. A null menuCover_ is also what lets onMenu open again and
    // pasteFromClipboard run.
    menuCover_ = nullptr;
    solveItem_ = nullptr;
    topPanel_ = nullptr;
    bottomPanel_ = nullptr;
    notEnoughDiamond_ = nullptr;
    diamondCount_ = nullptr;
    shopItem_ = nullptr;
}

void SceneSupercomputer::onCancel(gv::Object*) {
    removeMenuCover();
}

void SceneSupercomputer::onRestart(gv::Object*) {
    refreshScene();
}

void SceneSupercomputer::refreshScene() {
    // Saved before the switch, because the new solver screen fills its board from the stored data.
    saveData();
    ScreenRouter::go(ScreenRouter::solver());
}

void SceneSupercomputer::onClear(gv::Object*) {
    TempGrid empty;
    SudokuData* data = SudokuData::create(empty.g);
    setSudoku(data);
    // Must come before refreshScene: while solver_ is set, saveData would store its givens and the
    // cleared puzzle would come back.
    gv::releaseAndClear(solver_);
    refreshScene();
}

void SceneSupercomputer::onPlay(gv::Object*) {
    if (!session_.hasBoard()) return;
    // A board with nothing to solve is not played: a digit repeated in a unit, no blank left, or
    // no solution found. The notice says which.
    if (const char* refusal = SolverRules::playRefusal(session_.playBoard()->getData())) {
        removeMenuCover();
        showCentreTip(localizedString(refusal), COLOR_DEEP_RED, kNoticeSeconds);
        return;
    }
    // The typed puzzle is stored first, so the solver finds it again when the player returns from
    // the game.
    saveData();
    ScreenRouter::go(ScreenRouter::customPlay(session_.playBoard()->getData()));
}

// --- solving ---

void SceneSupercomputer::onSolver(gv::Object*) {
    // Waits until digits flying back have reached the picker, and refuses a second solve on the
    // same board.
    if (solved_ || getPendingMoves() > 0 || !session_.hasBoard()) return;
    if (!SolverRules::canStartSolve(SceneShop::itemLevel(SolverRules::kSolverItem),
                                    SceneShop::diamondCount()))
        return;
    // Set before the later steps, so digits can no longer be taken back while the search is
    // waiting to start.
    solved_ = true;
    if (gridPanel_) {
        gridPanel_->setIsTouchEnabled(false);
        gridPanel_->highlightNone();
        gridPanel_->hideCursor();
        gridPanel_->clearHighlightCover();
    }
    if (digitalsPanel_) digitalsPanel_->setIsTouchEnabled(false);
    clearAllShield();
    // Built from the play board's current digits, so all that was typed becomes a given. The later
    // steps tell givens from found digits by this source data.
    Sudoku* board = Sudoku::createWithOnlyData(session_.playBoard()->getData(), 0);
    gv::assignRetained(solver_, board);
    removeMenuCover();
    showSuccessMsg("Processing...");
    // fillAll gives its outcome in the same call that runs the search, so the delay leaves time
    // for the message to appear and the menu to go first.
    scheduleOnce([this](float) { onFillAll(); }, "solverFillAll", SolverRules::kWorkDelay);
}

void SceneSupercomputer::onFillAll() {
    if (!solver_) return;
    outcome_ = solver_->fillAll(SolverRules::kSolveSeconds);
    SolverRules::Outcome o = SolverRules::outcomeFor(outcome_);
    if (o.error)
        showErrorMsg(o.messageKey);
    else
        showSuccessMsg(o.messageKey);
    if (o.analytics)
        PellinUtility::flurryEventWithParameter("Puzzle Solver Result", std::string(resultString()));
    // Payment comes after the search and depends on its outcome, so an outcome that is not charged
    // costs nothing. The price is worked out from the item level again here.
    if (o.charged) {
        int amount = SolverRules::solvePrice(SceneShop::itemLevel(SolverRules::kSolverItem));
        if (amount > 0) Ledger::pay(-amount);
        PellinUtility::flurryEventWithParameter("Puzzle Solver", amount);
    }
    // A single solution is rated in a later step, after the message has changed; two solutions go
    // on the boards right away.
    switch (o.next) {
        case SolverRules::Next::Rate:
            scheduleOnce([this](float) { onRating(); }, "solverRating", SolverRules::kWorkDelay);
            break;
        case SolverRules::Next::ShowTwoSolutions:
            showResultMulti();
            break;
        case SolverRules::Next::Assert:
            gv::assertBox(kSource, "onFillAll", 295);
            break;
        case SolverRules::Next::Nothing:
            break;
    }
}

void SceneSupercomputer::onRating() {
    if (!solver_) return;
    // Rated as the puzzle reads, top row first: the text it is pasted as, typed in or copied out.
    TempGrid asRead;
    int** givens = solver_->getSourceData();
    // Turns the rows over: row 0 of the rated grid is board row 8, and row 8 is board row 0.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) asRead.g[r][c] = givens[boardRowOfTextRow(r)][c];
    RatingSudoku* rating = RatingSudoku::createWithOnlyData(asRead.g, 0);
    // A negative rating stands for failure, including the case where no rating object was made.
    // The solution is shown either way; the rating affects the message alone.
    rating_ = rating ? rating->rateIt() : -1;
    if (rating_ < 0)
        showErrorMsg("Rating Error");
    else
        showSuccessMsg(PellinUtility::ratingString(rating_));
    showResultSingle();
}

// Sends the digits for the puzzle's blanks to the board through addDigital, as a tap does, and
// leaves the givens alone. The landings later lead to the colouring in effectsDetect.
void SceneSupercomputer::showResultForData(int** grid) {
    if (!solver_ || !grid) return;
    int** givens = solver_->getSourceData();
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (isBlank(givens, r, c)) addDigital(grid[r][c], r, c);
}

void SceneSupercomputer::showResultSingle() {
    if (solver_) showResultForData(solver_->getData());
}

void SceneSupercomputer::showResultMulti() {
    Solution* solution = solver_ ? solver_->getSolution() : nullptr;
    // Both solutions are checked before the first goes on the board, so a half-finished pair is
    // not shown.
    if (!solution || !solution->solutions()[0] || !solution->solutions()[1]) return;
    showResultForData(solution->solutions()[0]);
    secondView_ = GridPanel::create("grid.png");
    if (!secondView_ || !gridPanel_) return;
    LayerClip* content = getContentLayer();
    // Starts half a board height below the bottom edge, so with its position at its centre the
    // board is just out of sight until arrangeTwoSolutions moves it up.
    secondView_->setPosition(content->getContentSize().width / 2, -gridPanel_->getContentSize().height / 2);
    content->addChild(secondView_);
    secondView_->setSudokuData(solution->solutions()[1]);
    secondView_->setIsTouchEnabled(false);
}

// --- text in and out ---

bool SceneSupercomputer::boardsAtRest() const {
    // True when no digit is flying in either direction: inFlight covers those the session still
    // has on the way, getPendingMoves those returning to the picker.
    return session_.hasBoard() && session_.inFlight() == 0 && getPendingMoves() == 0;
}

std::string SceneSupercomputer::boardText() const {
    int cells[81] = {};
    if (session_.hasBoard()) {
        int** grid = session_.playBoard()->getData();
        // Cell 10 of the text is text row 1, column 1, and so comes from board row 7, column 1.
        // Without a board all 81 cells stay 0.
        for (int i = 0; i < 81; ++i) cells[i] = grid[boardRowOfTextRow(i / 9)][i % 9];
    }
    return PuzzleText::format(cells);
}

void SceneSupercomputer::copyToClipboard() {
    gv::Clipboard::shared().setText(boardText());
    showCentreTip(localizedString("Puzzle Copied"), COLOR_DARK_TEXT, kNoticeSeconds);
}

bool SceneSupercomputer::pasteFromClipboard() {
    // An unsolved board with digits in flight refuses the paste silently. A solved one goes on, so
    // that a valid text can be answered with the notice further down.
    if (menuCover_ || (!solved_ && !boardsAtRest())) return false;
    std::string text = gv::Clipboard::shared().getText();
    int cells[81];
    PuzzleText::Reading reading = PuzzleText::parse(text, cells);
    if (!reading.ok) {
        std::string why;
        // Nothing read and no bad character means there was no puzzle text. A bad character is
        // reported before a wrong count, since reading that went wrong at a character also leaves
        // the count short.
        if (reading.cells == 0 && reading.badPosition < 0)
            why = localizedString("Paste Empty");
        else if (reading.badPosition >= 0)
            why = gv::format(localizedCountString("Paste Bad Character", reading.cells).c_str(),
                             PuzzleText::describe(reading.badCharacter).c_str(), reading.cells);
        else
            why = gv::format(localizedCountString("Paste Wrong Count", reading.cells).c_str(), reading.cells);
        showCentreTip(why, COLOR_DEEP_RED, kNoticeSeconds);
        return false;
    }
    TempGrid grid;
    for (int i = 0; i < 81; ++i) grid.g[boardRowOfTextRow(i / 9)][i % 9] = cells[i];
    if (solved_) {
        if (!boardsAtRest()) {
            showCentreTip(localizedString("Paste After Landing"), COLOR_DEEP_RED, kNoticeSeconds);
            return false;
        }
        // The solved board gives way: the puzzle is kept as the typed one and a fresh screen opens
        // on it, as Replay opens one on the solved puzzle.
        setSudoku(SudokuData::create(grid.g));
        // Released before refreshScene, so that saveData stores the pasted puzzle from the play
        // board and not the old givens.
        gv::releaseAndClear(solver_);
        refreshScene();
        return true;
    }
    // The play board takes the puzzle at once; the view starts blank and every given flies in.
    setSudokuWithoutFill(SudokuData::create(grid.g));
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            int d = grid.g[r][c];
            if (d == 0) continue;
            // The session's stock is asked anew for each cell, so copies sent off earlier in the
            // loop are already counted.
            if (session_.remaining(d) > 0) {
                addDigitalToFill(r, c);
            } else {
                // More copies of a digit than the picker holds: the extra ones stand at once.
                gridPanel_->addDigital(r, c, d);
                // The glyph was put on the view directly, so the session has to be told that the
                // cell's digit has landed.
                session_.land(r, c, false);
            }
        }
    }
    // Falls back to 1 when the session has no digit selected.
    highlightDigital(session_.selected() > 0 ? session_.selected() : 1);
    return true;
}

// --- keys ---

int SceneSupercomputer::cursorRow() const {
    // Without a panel the cursor is taken to be at row 8, column 0, the top left cell, where the
    // puzzle's text begins.
    return gridPanel_ ? gridPanel_->cursorRow() : 8;
}

int SceneSupercomputer::cursorColumn() const {
    return gridPanel_ ? gridPanel_->cursorColumn() : 0;
}

void SceneSupercomputer::onDigitKey(int digit) {
    if (!boardTakesKeys() || !session_.hasBoard()) return;
    moveCursor(0, 0);
    int r = cursorRow(), c = cursorColumn();
    int placed = session_.played(r, c);
    if (placed != 0 && session_.shownAt(r, c) == 0) return;  // a digit on its way there
    if (placed != digit) {
        // Checked before the old digit is taken back: if no copy of the new one is left, the cell
        // keeps what it has.
        if (session_.remaining(digit) == 0) return;
        if (placed != 0) onClick(r, c);  // taken back, as a tap on it does
        SceneGameBase::onDigitKey(digit);
        if (session_.played(r, c) != digit) return;  // refused (the shield stands there)
    }
    // Typing the digit the cell already holds changes nothing and just moves on, so a row can be
    // typed over without a break.
    cursorToNextCell();
}

void SceneSupercomputer::onBlankKey() {
    if (!boardTakesKeys() || !session_.hasBoard()) return;
    moveCursor(0, 0);
    int r = cursorRow(), c = cursorColumn();
    if (session_.played(r, c) != 0) {
        if (session_.shownAt(r, c) == 0) return;  // a digit on its way there
        onClick(r, c);                            // taken back, as a tap on it does
        // If the digit could not be taken back, the cursor stays on the cell.
        if (session_.played(r, c) != 0) return;
    }
    cursorToNextCell();
}

void SceneSupercomputer::cursorToNextCell() {
    // Moves in reading order, and down the board means a lower row number: from row 8, column 8 it
    // goes to row 7, column 0. After the last cell, row 0, column 8, it starts over at row 8,
    // column 0.
    int column = cursorColumn() + 1, row = cursorRow();
    if (column > 8) {
        column = 0;
        row = row == 0 ? 8 : row - 1;
    }
    gridPanel_->showCursor(row, column);
}

void SceneSupercomputer::onKey(const gv::KeyPress& key) {
    // While a dialog is open the keys go straight to the base class, so typing does not change the
    // board behind it.
    if (!modalDialog()) {
        bool blank = key.code == gv::KeyCode::Period || key.code == gv::KeyCode::Space ||
                     (key.code == gv::KeyCode::Digit && key.digit == 0);
        if (blank) {
            onBlankKey();
            return;
        }
        // Right in the last column goes on to the next row, as typing does; in other columns the
        // base class handles the key. boardTakesKeys is asked before the panel is used.
        if (key.code == gv::KeyCode::Right && boardTakesKeys() && gridPanel_->isCursorShown() &&
            cursorColumn() == 8) {
            cursorToNextCell();
            return;
        }
    }
    SceneGameBase::onKey(key);
}
