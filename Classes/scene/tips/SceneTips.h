#pragma once

#include <string>

#include "core/Touch.h"
#include "scene/gameplay/SceneGameBase.h"
#include "tips/TipsBoard.h"

class TipsData;
namespace gv {
class LabelTTF;
}

// One tips stage played as a looping animation on a board screen: the stage's board, then its
// operations one after another with their pauses, then the stage again from its board. Its
// TipsBoard carries out each operation; the screen shows the step it hands back. The board and
// the picker take no input; the prior and next buttons, or a tap anywhere, change the stage.
class SceneTips : public SceneGameBase, public gv::TouchDelegate {
  public:
    static constexpr int kTouchPriority = -127;
    static constexpr int kStepActionTag = 0x7195;
    static constexpr float kLastStepExtraSeconds = 2;

    static SceneTips* create() { return gv::createObject<SceneTips>(); }
    ~SceneTips() override;

    // A new screen playing the stage of the level, replacing the running one with a fade
    // (ScreenRouter::tipsStage).
    static void goToLevel(int level, int stage);
    // The screen the router's "tips-stage" makes (autoreleased), not yet running.
    static SceneTips* makeForLevel(int level, int stage);
    // Binds the level and stage; a level outside 0..6 or a negative stage raises the assertion
    // and changes nothing, a stage beyond the last raises it and plays the last.
    void setLevel(int level, int stage);

    // Plays stage instead of the bound level's (before the screen is entered); it must outlive
    // the screen. Lets a script be tried on the board before it joins the table.
    void setScript(const tagTipsStage* stage);

    // Whether the level was ever opened ("TipEntered%d").
    static bool hasEntered(int level);
    static void confirmEntered(int level);
    static std::string enteredKey(int level);

    // The panels with the stage's board, the top bar, nothing touchable; shield 0, pencil 3.
    void buildUI() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    // Carries out operation index on the tips board, shows what it changed and schedules the next
    // one after its pause. Operations run in order, each once: any other index is ignored.
    void executeStep(int index);
    // The next operation, or the same stage from its board after the last.
    void nextStage();
    void onPriorStage(gv::Object* sender = nullptr);
    void onNextStage(gv::Object* sender = nullptr);
    // "back.mp3", then the list of tips levels.
    void onBack() override;

    // Selects the digit in the picker, highlights its digits and candidates, clears the shields.
    void highlightDigital(int digit) override;
    // Puts the play board's digit straight into the cell (no flight); the picker takes the tips
    // board's selection.
    void addDigitalToFill(int row, int column) override;

    bool onTouchBegan(gv::Touch*) override { return true; }
    void onTouchMoved(gv::Touch*) override {}
    void onTouchEnded(gv::Touch*) override { onNextStage(); }
    void onTouchCancelled(gv::Touch*) override {}

    int getLevel() const { return level_; }
    int getStage() const { return stage_; }
    int getCurrentStep() const { return current_; }
    int getOperationCount() const { return operationCount_; }
    const tagTipsStage* getTipsStage() const { return tipsStage_; }
    // The stage as the operations run so far left it, and what the last one changed.
    const TipsBoard& getTipsBoard() const { return board_; }
    const TipsStep& getLastStep() const { return step_; }
    gv::LabelTTF* getStageLabel() const { return stageLabel_; }
    gv::Node* getNameLabel() const { return nameLabel_; }
    gv::Node* getPriorItem() const { return priorItem_; }
    gv::Node* getNextItem() const { return nextItem_; }

  private:
    void buildTopBar();
    // Starts the stage's board over: nothing run yet.
    void resetBoard();
    // Shows on the board view and the picker what the operation of code changed.
    void showStep(int code, const TipsStep& step);
    void blinkCandidate(int digit, int row, int column);
    void changeStage(int stage);
    void registerTouches();
    void unregisterTouches();

    int level_ = 0;
    int stage_ = 0;
    TipsData* data_ = nullptr;  // retained
    const tagTipsStage* tipsStage_ = nullptr;
    int operationCount_ = 0;
    int current_ = 0;
    TipsBoard board_;
    TipsStep step_;
    int applied_ = 0;  // operations the board has run
    bool leaving_ = false;
    bool touchRegistered_ = false;
    gv::LabelTTF* stageLabel_ = nullptr;
    gv::Node* nameLabel_ = nullptr;
    gv::Node* priorItem_ = nullptr;
    gv::Node* nextItem_ = nullptr;
};
