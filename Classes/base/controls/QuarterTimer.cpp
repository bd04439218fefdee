#include "base/controls/QuarterTimer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/SettingsStore.h"
#include "base/controls/DrawingPrimitives.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "render/Renderer.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"

namespace {
constexpr const char* kSourcePath = "jni/../../Classes/base/controls/QuarterTimer";
// Elapsed time of the last alert, shared by every quarter timer and kept across starts.
float gLastAlertElapsed = 0;
constexpr float kHalfPi = 1.57079632679f;
// Where the seconds stand, from the centre towards the quarter's middle, in radii along each axis.
constexpr float kSecondsPlace = 0.42f;
}  // namespace

bool QuarterTimer::initWithFile(const char* image) {
    if (!image || !Sprite::initWithFile(image)) return false;
    state_ = kClosed;
    // In the middle of the quarter below and right of the centre, the part shown in a corner.
    float radius = getContentSize().width / 2;
    secondsLabel_ =
        gv::LabelTTF::create("", GameConfig::fontNameBold(), static_cast<float>(GameConfig::fontSize()));
    secondsLabel_->setColor(COLOR_MAIN);
    // On a paper plate: the number reads on the disc, on the part drained and on a darkened screen.
    secondsPlate_ = gv::LayerColor::create(gv::Color4B(255, 249, 240, 235));
    secondsLabel_->addChild(secondsPlate_, -1);
    secondsLabel_->setPosition(radius * (1 + kSecondsPlace), radius * (1 - kSecondsPlace));
    addChild(secondsLabel_, 1);
    return true;
}

const std::string& QuarterTimer::shownSeconds() const {
    return secondsLabel_->getString();
}

void QuarterTimer::refreshSeconds() {
    int seconds = state_ == kClosed ? -1 : static_cast<int>(std::ceil(std::max(0.0f, period_ - elapsed_)));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    secondsLabel_->setString(seconds < 0 ? std::string() : std::to_string(seconds));
    gv::Size text = secondsLabel_->getContentSize();
    float margin = text.height / 8;
    secondsPlate_->setVisible(seconds >= 0);
    secondsPlate_->setContentSize(gv::Size(text.width + 4 * margin, text.height + 2 * margin));
    secondsPlate_->setPosition(-2 * margin, -margin);
}

void QuarterTimer::start(float period) {
    if (!(period > 0)) gv::assertBox(kSourcePath, "start", __LINE__);
    period_ = period;
    elapsed_ = 0;
    pendingAmount_ = 0;
    pendingDuration_ = 0;
    startTiming();
    refreshSeconds();
}

void QuarterTimer::startTiming() {
    scheduleUpdate();
    state_ = kRunning;
}

// Leaves state_ at running; the callers set the new state right afterwards.
void QuarterTimer::stopTiming() {
    if (state_ != kRunning) gv::assertBox(kSourcePath, "stopTiming", __LINE__);
    unscheduleUpdate();
}

void QuarterTimer::pause() {
    if (state_ != kRunning) return;
    stopTiming();
    state_ = kPaused;
}

void QuarterTimer::resume() {
    if (state_ != kPaused) {
        gv::log("*** resume Timer must in pause state");
        return;
    }
    startTiming();
}

// Amounts add up while the longest duration wins: 4 over 2 s and then -1 over 1 s become 3 over 2
// s.
void QuarterTimer::offset(float amount, float duration) {
    pendingAmount_ += amount;
    if (duration > pendingDuration_) pendingDuration_ = duration;
}

void QuarterTimer::close() {
    pause();
    percent_ = 0;
    state_ = kClosed;
    refreshSeconds();
}

void QuarterTimer::update(float dt) {
    elapsed_ += dt;
    if (pendingDuration_ > FLT_EPSILON) {
        float step = dt < pendingDuration_ ? dt : pendingDuration_;
        float d = pendingAmount_ * step / pendingDuration_;
        elapsed_ += d;
        pendingAmount_ -= d;
        pendingDuration_ -= step;
        if (elapsed_ < 0) {
            float overflow = -pendingAmount_ - elapsed_;
            elapsed_ = pendingAmount_ = pendingDuration_ = 0;
            if (listener_) listener_->onTimeOverflow(overflow);
        }
    }
    percent_ = period_ > 0 ? elapsed_ / period_ : 1;
    if (percent_ >= 1) {
        percent_ = 1;
        stopTiming();
        state_ = kClosed;
        refreshSeconds();
        if (listener_) listener_->onTimeout();
        return;
    }
    refreshSeconds();
    if (listener_ &&
        (elapsed_ - gLastAlertElapsed >= kAlertInterval || gLastAlertElapsed - elapsed_ >= kAlertInterval)) {
        gLastAlertElapsed = elapsed_;
        listener_->onTimerAlert(1 - percent_, static_cast<int>(period_ - elapsed_));
    }
}

void QuarterTimer::save() {
    gv::SettingsStore& store = gv::SettingsStore::shared();
    store.setIntegerForKey(kKeyState, state_);
    // A closed timer writes only its state; older times may remain in the store, but load does not
    // read them then.
    if (state_ != kClosed) {
        if (state_ != kPaused) gv::assertBox(kSourcePath, "save", __LINE__);
        store.setDoubleForKey(kKeyTimepast, elapsed_);
        store.setDoubleForKey(kKeyPeriod, period_);
    }
    store.flush();
}

void QuarterTimer::saveAsPaused() {
    gv::SettingsStore& store = gv::SettingsStore::shared();
    store.setIntegerForKey(kKeyState, state_ == kClosed ? kClosed : kPaused);
    if (state_ != kClosed) {
        store.setDoubleForKey(kKeyTimepast, elapsed_);
        store.setDoubleForKey(kKeyPeriod, period_);
    }
    store.flush();
}

void QuarterTimer::load() {
    gv::SettingsStore& store = gv::SettingsStore::shared();
    state_ = store.getIntegerForKey(kKeyState, kClosed);
    if (state_ != kClosed && state_ != kRunning && state_ != kPaused) state_ = kClosed;
    // Saved while running (a faulty save): nothing counts after loading, so it is paused and
    // resume() carries on as for a proper save.
    if (state_ == kRunning) state_ = kPaused;
    if (state_ == kClosed) {
        refreshSeconds();
        return;
    }
    elapsed_ = static_cast<float>(store.getDoubleForKey(kKeyTimepast));
    period_ = static_cast<float>(store.getDoubleForKey(kKeyPeriod));
    percent_ = period_ > 0 ? elapsed_ / period_ : 1;
    refreshSeconds();
}

void QuarterTimer::draw(gv::Renderer& r) {
    if (!texture_) {
        gv::assertBox(kSourcePath, "draw", __LINE__);
        return;
    }
    gv::Color4B colour(getDisplayedColor(), getDisplayedOpacity());
    float radius = getContentSize().width / 2;
    // What is left of the period: a wedge from the quarter's top edge, clockwise, that narrows as
    // the period runs, so a full and a nearly spent countdown look plainly different.
    float left = 1 - shownQuarter(percent_, radius, r);
    if (left > 0)
        DrawingPrimitives::drawCirclePercent(r, getAnchorPointInPoints(), radius, 0, left / 4, texture_,
                                             colour);
}

float QuarterTimer::shownQuarter(float percent, float radius, const gv::Renderer& r) {
    // The rim of the round picture moves one output pixel per step (its square's corners, were
    // they not transparent, 1.4).
    const gv::AffineTransform& t = r.getTransform();
    float pixels = radius * std::hypot(t.a, t.b) * r.getPixelScale();
    float steps = std::ceil(kHalfPi * pixels);
    if (!(steps >= 1)) return percent;
    return std::round(percent * steps) / steps;
}
