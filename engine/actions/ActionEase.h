/*
 * Wraps an interval action so that it runs along a curve. ActionEase owns the link to the inner
 * action and its life cycle, subclasses supply just ease, and EaseRateAction adds one number for
 * curves that need it. The macros stamp out the concrete classes.
 */
#pragma once

#include "actions/ActionInterval.h"

namespace gv {

// Runs an interval action along an easing curve f(t) (Penner's formulas).
class ActionEase : public ActionInterval {
public:
    // False for a null inner action. The duration is read once, so changing the inner one later
    // has no effect on the wrapper.
    bool init(ActionInterval* inner);
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // step clamps t to 0..1, but the result of ease goes on unclamped, so an elastic curve can
    // hand the inner action values outside that range.
    void update(float t) override { inner_->update(ease(t)); }
    // The curve: 0 -> 0, 1 -> 1.
    virtual float ease(float t) const = 0;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    // Retained by init and released by the destructor; start, stop and update use it unchecked, so
    // init must have succeeded.
    ActionInterval* inner_ = nullptr;
};

// A class added with this macro also needs its ease defined, or it will not link.
#define GV_EASE_CLASS(Name)                                                                   \
    class Name : public ActionEase {                                                          \
    public:                                                                                   \
        static Name* create(ActionInterval* inner) { return createObject<Name>(inner); }      \
        float ease(float t) const override;                                                   \
    };

GV_EASE_CLASS(EaseSineIn)
GV_EASE_CLASS(EaseSineOut)
GV_EASE_CLASS(EaseSineInOut)
GV_EASE_CLASS(EaseExponentialIn)
GV_EASE_CLASS(EaseExponentialOut)
GV_EASE_CLASS(EaseExponentialInOut)
#undef GV_EASE_CLASS

// Curves with a parameter: a rate (EaseIn/Out: t^rate) or a period (elastic, default 0.3).
class EaseRateAction : public ActionEase {
public:
    // EaseOut, EaseElasticIn and EaseElasticOut divide by the rate, so it must not be zero for
    // them.
    bool init(ActionInterval* inner, float rate) {
        rate_ = rate;
        return ActionEase::init(inner);
    }
    float getRate() const { return rate_; }

protected:
    float rate_ = 2;
};

#define GV_EASE_RATE_CLASS(Name, Default)                                                                       \
    class Name : public EaseRateAction {                                                                        \
    public:                                                                                                     \
        static Name* create(ActionInterval* inner, float param = Default) { return createObject<Name>(inner, param); } \
        float ease(float t) const override;                                                                     \
    };

GV_EASE_RATE_CLASS(EaseIn, 2.0f)
GV_EASE_RATE_CLASS(EaseOut, 2.0f)
GV_EASE_RATE_CLASS(EaseInOut, 2.0f)
GV_EASE_RATE_CLASS(EaseElasticIn, 0.3f)
GV_EASE_RATE_CLASS(EaseElasticOut, 0.3f)
GV_EASE_RATE_CLASS(EaseElasticInOut, 0.3f)
#undef GV_EASE_RATE_CLASS

}  // namespace gv
