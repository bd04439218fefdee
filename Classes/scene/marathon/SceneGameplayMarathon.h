#pragma once

#include <array>
#include <vector>

#include "base/controls/DlgModal.h"
#include "records/Profile.h"
#include "rules/MarathonPuzzle.h"
#include "rules/MarathonRules.h"
#include "rules/MarathonRun.h"
#include "scene/bonus/SceneGameplayBonus.h"

class LabelShadow;
class MarathonMissions;
class TinyTimer;

// The marathon: an endless run of puzzles of ten correct digits each against one shared
// countdown that gains time for every digit and finished puzzle and loses time for every error.
// Quick fills build chains and the fever (double score); time beyond a full countdown scores.
// The run completes mission tasks, keeps high scores and fill totals, and is saved after every
// move, when the pause menu opens and on leaving.
class SceneGameplayMarathon : public SceneGameplayBonus, public ModalCallback {
  public:
    static constexpr const char* kChainTimerName = "MarathonClickTimePie";
    static constexpr int kHighScoreMode = 2;
    static constexpr int kBannerTag = 0x3a7;
    static constexpr int kMissionCoverTag = 0x3a8;

    static SceneGameplayMarathon* create() { return gv::createObject<SceneGameplayMarathon>(); }
    // A screen that starts a new run when built.
    static SceneGameplayMarathon* createNewRun();
    // A screen that restores the saved run (a new run when there is none).
    static SceneGameplayMarathon* createResumed() { return gv::createObject<SceneGameplayMarathon>(true); }
    // A new run, replacing the running screen with a fade (ScreenRouter::newMarathonRun).
    static void goToScene();
    // The saved run, else a new one, replacing the running screen with a fade
    // (ScreenRouter::marathonPlay).
    static void resumeScene();
    static bool hasOldGameScene() { return MarathonRun::hasSavedRun(Profile::current()); }

    ~SceneGameplayMarathon() override;

    // --- replaced operations ---
    void loadBanner() override;
    void buildTopInfo(gv::Node*) override {}
    void resetGame(int streak) override;
    SudokuData* takePuzzle(int chapter, int level, SudokuData** answer) override;
    bool addDigital(int digit, int row, int column) override;
    bool addDigitalWithDelay(float delay, int digit, int row, int column) override;
    void onFinishMove(int digit, int row, int column) override;
    void onAllFilled() override {}
    void onAllFilledAnimationFinished() override {}
    void onError(int digit, int row, int column) override;
    void pauseGame() override;
    void resumeGame() override;
    void onShowTime() override;
    void onTimeOverflow(float seconds) override;
    void onBeingDarker() override {}
    void onLevels(gv::Object* item) override;
    void onReplay(gv::Object* item) override;
    // Replay in the pause menu: the run under way would be lost, so a dialog asks first.
    void onReplayAsked(gv::Object* item);
    // OK in that dialog starts a new run.
    void onModalButton(int button, int value) override;
    void onMenu(gv::Object* item) override;
    void showGameOver() override;
    void showResult() override {}
    void recordSolve() override {}  // a run's puzzles are scored as they fill
    bool loadGame() override;
    void saveGame() override;
    void recordGameOverOnLeaving() override {}
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // --- the run ---
    void addClick();
    void finishClicks();
    void resetClicks();
    void shakeClickForever();
    void shakeScoreLabel();
    void updateProgress();
    void updateScore();
    void onStartStreak();
    void onPuzzleStart();
    int streakSeconds() const;
    void nextPuzzle();
    void onMarathonAddDigital(gv::Node* glyph, int digit);
    void beginNextPuzzle();
    void missionDetect();
    void missionTaskComplete(int index);
    void onMarathonGameOver();
    // The run's rows on panel, from five paddings below its top or from below the height top.
    void buildResult(gv::Node* panel, float top = -1);
    void saveHighscore();

    const MarathonRun& getRun() const { return run_; }
    int getDigitsPlaced() const { return puzzle_.placedCount(); }
    int getMovesFinished() const { return puzzle_.countedCount(); }
    LabelShadow* getScoreLabel() const { return scoreLabel_; }
    gv::LabelTTF* getProgressLabel() const { return progressLabel_; }
    TinyTimer* getChainTimer() const { return chainTimer_; }
    MarathonMissions* getMissions();
    int getContinueLimit() const { return game_.continueLimit(); }

  private:
    MarathonRules::Facts facts();
    void fillRunFromGame();
    // Counts a digit the puzzle accepted (accepted is passed through).
    bool notePlaced(bool accepted, int row, int column);

    MarathonRun run_;
    MarathonPuzzle puzzle_;  // the fills of the puzzle on the board
    int replaysLeft_ = 0;    // waiting fills still to count after the one counting now
    bool missionCompleting_ = false;
    bool puzzleOver_ = false;               // from the puzzle's end until the next puzzle is installed
    bool leaving_ = false;                  // the screen has started to leave
    MarathonMissions* missions_ = nullptr;  // retained
    LabelShadow* scoreLabel_ = nullptr;     // child of the content layer
    gv::Point scorePlace_;
    gv::LabelTTF* progressLabel_ = nullptr;  // child of the countdown
    TinyTimer* chainTimer_ = nullptr;        // child of the screen
};
