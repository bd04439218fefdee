#pragma once

#include "rules/ClassicGame.h"
#include "rules/ClassicResult.h"
#include "rules/SavedClassicGame.h"
#include "rules/ToolLevels.h"
#include "scene/gameplay/SceneGameBase.h"

class DlgKeyHelp;
class LabelShadow;
class SimpleLayerCover;
class TinyTimer;
namespace gv {
class MenuItem;
}

// The classic play screen: one level of one chapter, timed from when play begins, with three
// hints, a small allowance of misses, a result that turns the time into stars and diamonds, and
// a game saved on leaving that can be resumed later. The rules are the ClassicGame it holds;
// the screen shows them and forwards touches to them.
class GameplayScene : public SceneGameBase {
  public:
    static constexpr int kCoverDepth = 1000;
    static constexpr int kMissLabelDepth = 10;
    // The red mark on a missed cell, over its digit and under the "Miss" notice, while the
    // notice shows.
    static constexpr int kMissMarkDepth = 9;
    static constexpr int kMissMarkTag = 0x4d15;
    static constexpr float kMissSeconds = 1.6f;
    // The dark band under the game over's title and tip, on the menu's cover.
    static constexpr uint8_t kGameOverBandOpacity = 210;
    static constexpr float kHelpSeconds = 20;
    // How long the banner's buttons and the clock take to drop in.
    static constexpr float kDropSeconds = 0.4f;
    // The clock's dip after a hint, the one action on it a hint stops.
    static constexpr int kTimeDipTag = 0x71d;
    static constexpr int kContinuePrice = ClassicGame::kContinuePrice;

    // The saved game's key and files.
    static constexpr const char* kOldGameKey = SavedClassicGame::kOldGameKey;
    static constexpr const char* kDataFile = SavedClassicGame::kDataFile;
    static constexpr const char* kAnswerFile = SavedClassicGame::kAnswerFile;
    static constexpr const char* kAlterFile = SavedClassicGame::kAlterFile;

    // A screen for a new game.
    static GameplayScene* create() { return gv::createObject<GameplayScene>(false); }
    // A screen that resumes the saved game.
    static GameplayScene* createResumed() { return gv::createObject<GameplayScene>(true); }
    // A new game of the level, replacing the running screen with a fade (ScreenRouter::classic).
    static void goToScene(int chapter, int level);
    // The saved game, replacing the running screen with a fade (ScreenRouter::resumeClassic).
    static void resumeScene();
    static bool hasOldGameScene();
    static int oldGameChapter();
    // Error limit of a chapter: max(1, 3 - chapter).
    static int errorLimitForChapter(int chapter);
    bool init() override { return initWithOldGame(false); }
    bool init(bool resumed) { return initWithOldGame(resumed); }
    // Sets the state of a new or resumed screen.
    bool initWithOldGame(bool resumed);
    ~GameplayScene() override;

    // --- operations added to the board screen core ---
    virtual void reset(int chapter, int level);
    virtual void resetGame(int level);
    virtual bool isUseHelp();
    virtual void loadBanner();
    virtual void buildTopInfo(gv::Node* node);
    // Restores the saved game. False means nothing was restored (no saved game, or one dropped as
    // damaged): buildUI then starts afresh through resetGame(level), which each mode defines, so
    // a mode never falls back to another mode's puzzle.
    virtual bool loadGame();
    virtual void saveGame();
    virtual void onContinue(gv::Object* item);
    virtual void onNextLevel(gv::Object* item);
    virtual void onReplay(gv::Object* item);
    virtual void onFind(gv::Object* item);
    virtual void onLevels(gv::Object* item);
    virtual void onMenu(gv::Object* item);
    virtual void pauseGame();
    virtual void resumeGame();
    virtual void showGameOver();
    virtual void onShowTime();
    virtual void onTimeBegin();
    virtual std::string tipString();
    // Why the game is over, in the player's words: the countdown ran out, or the misses and how
    // many the game allows.
    std::string gameOverReason() const;
    virtual void showResult();
    virtual std::string ratingInfo();
    virtual void refreshFindCount();
    // What a lost game records when the screen is left: classic records a failed attempt of its
    // level; modes with records of their own replace it.
    virtual void recordGameOverOnLeaving();
    // Records the solve and pays for it: classic scores the level (ClassicResult) and reports its
    // achievements; modes with records of their own replace it.
    virtual void recordSolve();
    // The puzzle and answer of a new game (the catalogue's random pick); tests give fixed ones.
    virtual SudokuData* takePuzzle(int chapter, int level, SudokuData** answer);

    // --- replaced operations ---
    void buildUI() override;
    void onSaveBeforeSleep() override { saveGame(); }
    void onFillAlternative(int digit, int row, int column) override;
    // A move is kept at the end of its frame (saveMove), so a kill loses at most the move in flight.
    void onBoardChanged() override;
    // Saves the game in progress after a move, when the mode keeps every move and a blank is left.
    void saveMove();
    // The game is saved after every move (a placement, a miss, marks, a hint, a continue) and when
    // the pause menu opens; a mode that saves only when it is left says no.
    virtual bool savesEveryMove() const { return true; }
    void onFinishMove(int digit, int row, int column) override;
    // After a game over or under the pause menu the landing's effects wait for play to resume.
    void effectsDetect(int row, int column) override;
    bool isBoardHidden() const override { return game_.isMenuOpen(); }
    void onAllFilled() override;
    void onAllFilledAnimationFinished() override;
    void onPlayMilestoneAudio() override;
    bool canBeAdded(int digit, int row, int column) override;
    void onError(int digit, int row, int column) override;
    void addDigitalToFill(int row, int column) override;
    void onEmail(gv::Object*) override {}
    std::string weiboText(int kind) override;
    void buildTopMenusPanel(SimpleLayerCover* cover) override;
    void buildBottomMenusPanel(SimpleLayerCover* cover) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void update(float dt) override;
    gv::MenuItem* pauseButton() const override { return pauseItem_; }
    gv::MenuItem* findButton() const override { return findItem_; }

    // --- the rest ---
    // Puzzle and answer (solved when absent) become the boards; shown at once when alreadyShown.
    void resetGameWithSudoku(SudokuData* puzzle, SudokuData* answer, bool alreadyShown);
    void setToolsLevel();
    void showDigitals();
    void updateTime();
    void onUseHelp();
    void resetHelp();
    void hideFindButton();
    // Drops node in from above the top edge over 0.4 s; then runs then, on the screen's timer.
    void showAnimation(gv::Node* node, std::function<void()> then = nullptr);
    // Raises node from below to y over 0.5 s after delay; then runs then.
    void moveToPlace(float delay, gv::Node* node, float y, std::function<void()> then = nullptr);
    void onMainMenu(gv::Object* item);
    void onContinuePlus(gv::Object* item);
    void chapterCompleteDetect();
    void chapterPerfectCompleteDetect();
    void twiceFullStarDetect();
    void twiceNewRecordAwardDetect();
    void chapter3Diamonds40Detect();
    void nonePencilDetect();

    int getChapter() const { return game_.chapter(); }
    int getLevel() const { return game_.level(); }
    // The session's answer board (nullptr before the first puzzle, and in custom play).
    Sudoku* getAnswerSudoku() const { return session_.answerBoard(); }
    float getElapsed() const { return game_.elapsed(); }
    void setElapsed(float seconds) { game_.setElapsed(seconds); }
    int getFindCount() const { return game_.findCount(); }
    int getErrorCount() const { return game_.errorCount(); }
    int getErrorLimit() const { return game_.errorLimit(); }
    bool isGameOver() const { return game_.isGameOver(); }
    // The clock is stopped (the session's phase).
    bool isPaused() const { return session_.isPaused(); }
    bool isResumed() const { return resumed_; }
    bool hasUsedPencil() const { return game_.hasUsedPencil(); }
    int getBlankCount() const { return game_.blankCount(); }
    int getStars() const { return result_.stars; }
    int getPrize() const { return result_.prize; }
    bool wasNewRecord() const { return newRecord(); }
    // The rules of the game in progress.
    ClassicGame& getGame() { return game_; }
    const ClassicGame& getGame() const { return game_; }
    // What the last solve earned (empty before the result).
    const ClassicResult& getResult() const { return result_; }
    SimpleLayerCover* getCover() const { return cover_; }
    gv::MenuItem* getPauseItem() const { return pauseItem_; }
    gv::MenuItem* getFindItem() const { return findItem_; }
    LabelShadow* getTimeLabel() const { return timeLabel_; }
    TinyTimer* getHelpTimer() const { return helpTimer_; }
    // The continue button of the game over, or nullptr.
    gv::MenuItem* getContinueItem() const { return continueItem_; }

  protected:
    // A black cover at alpha 128 over the screen with both menu panels.
    SimpleLayerCover* openCover();
    void removeCover();
    // openCover(), then picture on the cover just above its top edge, ready to drop to place (the
    // cover's centre); nullptr when the picture is missing.
    gv::Sprite* openCoverWithPanel(const char* picture, gv::Point* place);
    // The open cover and both menu panels slide in; the board's digits and marks fade out and the
    // shields go, as the pause menu shows them.
    void showPauseCover();
    gv::Menu* addCoverMenu(const std::vector<gv::MenuItem*>& items, const gv::Point& at);
    int countBlanks(int** grid) const;
    bool newRecord() const { return result_.newRecord; }
    // The key list covers the board: play stops until it is closed.
    void pauseUnderKeyHelp(DlgKeyHelp* help);
    // Runs what the landings held back (effects, completion, autofill) once play goes on.
    void playHeldLanding();
    // recordSolve, once a game: a solve whose last digit landed under the pause menu is recorded
    // then, and its result later shows what was recorded.
    void completeSolve();
    // Reports an achievement's progress when the check gave one.
    void report(const std::optional<AchievementReport>& achievement);
    // The tool levels the screen holds now.
    ToolLevels currentToolLevels() const;

    ClassicGame game_{session_.phase()};  // its phase is the session's
    ClassicResult result_;
    ToolSwitches switches_;
    bool clockUnderCover_ = false;  // the clock was hidden when the cover opened
    int shownSeconds_ = -1;
    bool cursorUnderCover_ = false;  // the keyboard cursor was shown when the cover opened
    bool saveDue_ = false;           // a move waits to be saved at the end of its frame
    bool keyHelpPaused_ = false;     // play stopped for the key list, to go on when it closes
    bool resumed_ = false;
    bool helpOn_ = false;
    bool solveRecorded_ = false;
    TinyTimer* helpTimer_ = nullptr;  // child of the screen
    gv::MenuItem* pauseItem_ = nullptr;
    gv::MenuItem* findItem_ = nullptr;
    gv::LabelTTF* findCountLabel_ = nullptr;
    LabelShadow* timeLabel_ = nullptr;
    gv::Point timePlace_;
    SimpleLayerCover* cover_ = nullptr;  // child of the screen while shown
    gv::MenuItem* continueItem_ = nullptr;
};
