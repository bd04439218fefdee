#pragma once

#include "base/controls/ITimerListener.h"
#include "scene/gameplay/GameplayScene.h"

class QuarterTimer;

// One level of a bonus chapter against a countdown: the puzzle from the level's fixed catalogue
// place, time given back for every correct digit, the screen darkening as the time runs out, the
// time-out ending the game, one diamond the first time the level is solved, and a result that
// offers only the next level. Never saved for resuming.
class SceneGameplayBonus : public GameplayScene, public ITimerListener {
  public:
    static constexpr const char* kClockImage = "circle.png";
    static constexpr const char* kClockBackImage = "circle_bg.png";
    static constexpr int kNextButtonTag = 0x6b1;
    // On the result panel, in the diamond's place, when the level's diamond was won before.
    static constexpr int kAlreadyWonTag = 0x6b2;

    static SceneGameplayBonus* create() { return gv::createObject<SceneGameplayBonus>(); }
    // A new game of the bonus level (the error limit raised for the chapter).
    static SceneGameplayBonus* createForLevel(int chapter, int level);
    // The same, replacing the running screen with a fade (ScreenRouter::bonus).
    static void goToScene(int chapter, int level);

    // --- replaced operations ---
    void loadBanner() override;
    void resetGame(int level) override;
    SudokuData* takePuzzle(int chapter, int level, SudokuData** answer) override;
    void onShowTime() override;
    void onTimeBegin() override;
    void onFinishMove(int digit, int row, int column) override;
    void pauseGame() override;
    void resumeGame() override;
    void showResult() override;
    // The bonus record's pass: time and prize.
    void recordSolve() override;
    void onNextLevel(gv::Object* item) override;
    void onReplay(gv::Object* item) override;
    void onLevels(gv::Object* item) override;
    std::string ratingInfo() override;
    std::string weiboText(int kind) override;
    std::string tipString() override;
    void refreshFindCount() override;
    bool isUseHelp() override { return false; }
    bool loadGame() override;
    void saveGame() override {}
    void recordGameOverOnLeaving() override;

    // --- the countdown ---
    void onTimerAlert(float remainingFraction, int remainingSeconds) override;
    void onTimeout() override;
    void onTimeOverflow(float) override {}
    // The screen starts to darken; plays "clock.mp3".
    virtual void onBeingDarker();

    QuarterTimer* getCountdown() const { return countdown_; }
    float getPeriod() const { return period_; }
    float getSecondsPerDigit() const { return secondsPerDigit_; }
    // The diamond of the result panel, or nullptr before it opens.
    gv::Node* getResultDiamond() const { return resultDiamond_; }

  protected:
    QuarterTimer* countdown_ = nullptr;  // child of the content layer
    float period_ = 0;
    float secondsPerDigit_ = 0;
    gv::Node* resultDiamond_ = nullptr;
};
