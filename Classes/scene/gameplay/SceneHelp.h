#pragma once

#include <vector>

#include "base/Color.h"
#include "core/Touch.h"
#include "scene/gameplay/SceneGameBase.h"

class LabelArea;

// The guided first game: a fixed board on which one row, one column and one box twinkle in turn
// while short explanations pile up under the board. Nothing can be played on it; every tap moves
// to the next stage, and the stage after the last opens the first classic level.
class SceneHelp : public SceneGameBase, public gv::TouchDelegate {
  public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kLastStage = 4;
    static constexpr float kTwinkleSeconds = 1.5f;
    static constexpr float kEndTipSeconds = 10;
    // The demonstration board, row-major; row 1, column 3 and the box of rows 0..2, columns 3..5
    // each hold 1 to 9 once.
    static const int kBoard[81];

    static SceneHelp* create() { return gv::createObject<SceneHelp>(); }

    // The panels with the demonstration board, the board at the top, nothing touchable.
    void buildUI() override;
    // Music, then the screen takes every touch and stage 0 begins.
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    // Cancels the running stage's timer and twinkles, runs the stage and counts it.
    void nextStage();
    // nextStage after seconds (an action on the screen).
    void startNextStageTimer(int seconds);
    void startNextStageTimer() { startNextStageTimer(4); }
    // A new tip under the previous one (its pulse ended), in text colour pulsing to flash.
    LabelArea* showTip(int stage, const gv::Color3B& text, const gv::Color3B& flash);
    // Stops the label's pulse: scale 1, main colour.
    void finishTipAction(gv::Node* label);
    // Each cell of row 1 / column 3 / the upper middle box twinkles; returns the duration.
    virtual float twinkRow();
    virtual float twinkColumn();
    virtual float twinkGrid();

    bool onTouchBegan(gv::Touch*) override { return true; }
    void onTouchMoved(gv::Touch*) override {}
    void onTouchEnded(gv::Touch*) override { nextStage(); }
    void onTouchCancelled(gv::Touch*) override {}

    // The stage that runs next (0 before the first).
    int getStage() const { return stage_; }
    LabelArea* getTipLabel() const { return tipLabel_; }
    const std::vector<LabelArea*>& getTips() const { return tips_; }

  private:
    // twink now, after 1.5 s and after 3 s.
    void twinkleThrice(float (SceneHelp::*twink)());
    void twinkCells(const int (&cells)[9][2]);
    void registerTouches();
    void unregisterTouches();

    int stage_ = 0;
    bool leaving_ = false;
    bool touchRegistered_ = false;
    LabelArea* tipLabel_ = nullptr;  // child of the content layer
    std::vector<LabelArea*> tips_;   // every tip shown, in order (children of the content layer)
};
