/*
 * Bends the progress of a wrapped interval action. The wrapper keeps the time itself: it takes
 * over the inner action's duration, passes start and stop on, and drives the inner action through
 * update alone, never through its step. The curves below are plain functions of progress and the
 * rate.
 */
#include "actions/ActionEase.h"

#include <cmath>

namespace gv {

namespace {
constexpr float kPi = 3.14159265358979f;
}

bool ActionEase::init(ActionInterval* inner) {
    if (!inner) return false;
    initWithDuration(inner->getDuration());
    inner->retain();
    inner_ = inner;
    return true;
}

ActionEase::~ActionEase() { releaseAndClear(inner_); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

float EaseSineIn::ease(float t) const { return 1 - std::cos(t * kPi / 2); }
float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2); }
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1); }

// The formula gives 2^-10, about 0.001, at 0, so the start is set by hand; the out curve does the
// same for its end.
float EaseExponentialIn::ease(float t) const { return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
float EaseExponentialOut::ease(float t) const { return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float EaseExponentialInOut::ease(float t) const {
    if (t == 0 || t == 1) return t;
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }
float EaseOut::ease(float t) const { return std::pow(t, 1 / rate_); }
// Two mirrored halves: with rate 2, 0.25 gives 0.125 and 0.75 gives 0.875.
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1 - 0.5f * std::pow(2 - t, rate_);
}

float EaseElasticIn::ease(float t) const {
    if (t == 0 || t == 1) return t;
    float p = rate_, s = p / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / p);
}

// Swings past the end before settling: with period 0.3, progress 0.15 gives about 1.35.
float EaseElasticOut::ease(float t) const {
    if (t == 0 || t == 1) return t;
    float p = rate_, s = p / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

float EaseElasticInOut::ease(float t) const {
    if (t == 0 || t == 1) return t;
    // A zero period is replaced by 0.45.
    float p = rate_ != 0 ? rate_ : 0.3f * 1.5f, s = p / 4;
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / p);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / p) * 0.5f + 1;
}

}  // namespace gv
