/*
 * Swaps scenes behind a black layer. start queues one sequence on that layer, and its callbacks
 * drive the change: onFullBlack exchanges the scenes at opacity 255, and onFaded removes the layer
 * and finishes. replaceSceneWithFade is the way in, and wraps the new scene in this transition
 * unless it can be run directly.
 */
#include "base/controls/TransitionFadeDelayEnter.h"

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "core/Director.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "text/LocalizedString.h"

namespace {
constexpr float kFadeChangeSeconds = 0.8f;
}

void TransitionFadeDelayEnter::start() {
    // Hidden until onFullBlack, or the incoming scene could show while the black is still building
    // up.
    in_->setVisible(false);

    gv::Size win = gv::Director::sharedDirector()->getWinSize();
    black_ = gv::LayerColor::create(gv::Color4B(0, 0, 0, 0));
    addChild(black_, kBlackLayerDepth, kBlackLayerTag);

    auto* loading = gv::LabelTTF::create(localizedString("Loading..."), "FrutigerCE-Bold", 12);
    loading->setPosition(win.width / 2, win.height / 8);
    loading->setOpacity(0);
    black_->addChild(loading);
    // The label shows from 0.3 to 0.7 s, which in a 0.8 s change spans the moment of full black at
    // 0.4 s.
    loading->runAction(gv::Sequence::create(gv::DelayTime::create(0.3f), gv::FadeIn::create(0.2f),
                                            gv::FadeOut::create(0.2f)));

    float half = duration_ / 2;
    black_->runAction(gv::Sequence::create(
        gv::FadeTo::create(half, 255), gv::CallFunc::create(this, &TransitionFadeDelayEnter::onFullBlack),
        gv::FadeTo::create(half, 0), gv::CallFunc::create(this, &TransitionFadeDelayEnter::onFaded)));
}

void TransitionFadeDelayEnter::onFullBlack() {
    exitOutgoing();
    if (out_) out_->setVisible(false);
    enterIncoming();
    in_->setVisible(true);
}

void TransitionFadeDelayEnter::onFaded() {
    if (black_) {
        black_->removeFromParent();
        black_ = nullptr;
    }
    finish();
}

void replaceSceneWithFade(gv::Scene* scene) {
    if (!scene) return;
    gv::Director* d = gv::Director::sharedDirector();
    // A scene that is only queued counts too, so the direct run happens just when there is neither
    // a running nor a next scene.
    if (!d->getRunningScene() && !d->getNextScene()) {
        d->runWithScene(scene);
        return;
    }
    auto* change = TransitionFadeDelayEnter::create(kFadeChangeSeconds, scene);
    if (!change) {
        gv::log("*** replaceSceneWithFade: the scene is already running");
        return;
    }
    d->replaceScene(change);
}
