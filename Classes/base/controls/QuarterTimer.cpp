#include "base/controls/QuarterTimer.h"

#include <cfloat>
#include <cmath>

#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/SettingsStore.h"
#include "base/controls/DrawingPrimitives.h"
#include "render/Renderer.h"

namespace {
constexpr const char* kSourcePath = "jni/../../Classes/base/controls/QuarterTimer";
// Elapsed time of the last alert, shared by every quarter timer and kept across starts.
float gLastAlertElapsed = 0;
constexpr float kHalfPi = 1.57079632679f;
}  // namespace

bool QuarterTimer::initWithFile(const char* image) {
    if (!image || !Sprite::initWithFile(image)) return false;
    state_ = kClosed;
    return true;
}

void QuarterTimer::start(float period) {
    if (!(period > 0)) gv::assertBox(kSourcePath, "start", __LINE__);
    period_ = period;
    elapsed_ = 0;
    pendingAmount_ = 0;
    pendingDuration_ = 0;
    startTiming();
}

void QuarterTimer::startTiming() {
    scheduleUpdate();
    state_ = kRunning;
}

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

void QuarterTimer::offset(float amount, float duration) {
    pendingAmount_ += amount;
    if (duration > pendingDuration_) pendingDuration_ = duration;
}

void QuarterTimer::close() {
    pause();
    percent_ = 0;
    state_ = kClosed;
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
        if (listener_) listener_->onTimeout();
        return;
    }
    if (listener_ &&
        (elapsed_ - gLastAlertElapsed >= kAlertInterval || gLastAlertElapsed - elapsed_ >= kAlertInterval)) {
        gLastAlertElapsed = elapsed_;
        listener_->onTimerAlert(1 - percent_, static_cast<int>(period_ - elapsed_));
    }
}

void QuarterTimer::save() {
    gv::SettingsStore& store = gv::SettingsStore::shared();
    store.setIntegerForKey(kKeyState, state_);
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
    if (state_ == kClosed) return;
    elapsed_ = static_cast<float>(store.getDoubleForKey(kKeyTimepast));
    period_ = static_cast<float>(store.getDoubleForKey(kKeyPeriod));
    percent_ = period_ > 0 ? elapsed_ / period_ : 1;
}

void QuarterTimer::draw(gv::Renderer& r) {
    if (!texture_) {
        gv::assertBox(kSourcePath, "draw", __LINE__);
        return;
    }
    gv::Color4B colour(getDisplayedColor(), getDisplayedOpacity());
    float radius = getContentSize().width / 2;
    DrawingPrimitives::drawQuarterCircle(r, getAnchorPointInPoints(), radius, 0,
                                         shownQuarter(percent_, radius, r), texture_, colour);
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
