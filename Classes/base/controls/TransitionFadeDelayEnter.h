#pragma once

#include "nodes/TransitionScene.h"

namespace gv {
class LayerColor;
}

// The screen change: the screen fades to black over half the duration, the old screen leaves
// and the new one enters (and builds itself) while all is black, then the black fades away.
// The new screen is told its entry finished only at the end, when it starts its music.
class TransitionFadeDelayEnter : public gv::TransitionScene {
  public:
    static constexpr int kBlackLayerTag = 0x7fade;
    static constexpr int kBlackLayerDepth = 2;

    static TransitionFadeDelayEnter* create(float duration, gv::Scene* in) {
        return gv::createObject<TransitionFadeDelayEnter>(duration, in);
    }
    void start() override;

  private:
    void onFullBlack();
    void onFaded();
    gv::LayerColor* black_ = nullptr;
};

// Replaces the running screen with scene through the 0.8 s fade change (runs it directly when no
// screen runs yet).
void replaceSceneWithFade(gv::Scene* scene);
