/*
 * Declares the actions that last for a time and the composites that combine them. Simple actions
 * keep the target value from init() and add the start value in startWithTarget(), which leaves
 * update() a plain interpolation. Some variants inherit that interpolation and replace only the
 * start: MoveTo derives its delta from MoveBy's start_, and ScaleBy turns its factors into
 * ScaleTo's deltas. Composites hold counted references to their children. An action keeps the
 * state of one run, so a single object should not run on two nodes at once.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "actions/Action.h"
#include "math/Geometry.h"

namespace gv {

// Moves by an offset from wherever the node is when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta) { return createObject<MoveBy>(duration, delta); }
    bool init(float duration, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Point delta_;
    Point start_;
};

// Reuses MoveBy::update(); only the way delta_ is found differs.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Point& end) { return createObject<MoveTo>(duration, end); }
    bool init(float duration, const Point& end);
    void startWithTarget(Node* target) override;

private:
    Point end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float s) { return createObject<ScaleTo>(duration, s, s); }
    static ScaleTo* create(float duration, float sx, float sy) { return createObject<ScaleTo>(duration, sx, sy); }
    bool init(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The deltas are worked out at start, since they depend on the node's scale at that moment. In
    // ScaleBy the end values hold factors instead of scales.
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float s) { return createObject<ScaleBy>(duration, s, s); }
    static ScaleBy* create(float duration, float sx, float sy) { return createObject<ScaleBy>(duration, sx, sy); }
    void startWithTarget(Node* target) override;
};

// Turns to an angle by the shorter way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees) { return createObject<RotateTo>(duration, degrees); }
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // start_ has full turns removed and diff_ is the signed turn still to make, so start_ + diff_
    // may differ from dst_ by a full turn.
    float dst_ = 0, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees) { return createObject<RotateBy>(duration, degrees); }
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float angle_ = 0, start_ = 0;
};

// Opacity from its current value to a target value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity) { return createObject<FadeTo>(duration, opacity); }
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // from_ is overwritten with the node's opacity each time the action starts.
    uint8_t to_ = 255, from_ = 255;
};

// Opacity 0 to 255.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration) { return createObject<FadeIn>(duration); }
    bool init(float duration) { return initWithDuration(duration); }
    // Does not read the node's opacity, so a half transparent node jumps to 0 before fading in.
    void update(float t) override;
};

// Opacity 255 to 0.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration) { return createObject<FadeOut>(duration); }
    bool init(float duration) { return initWithDuration(duration); }
    // Begins from 255 whatever the node's opacity was, so a half transparent node first jumps to
    // opaque.
    void update(float t) override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return createObject<TintTo>(duration, r, g, b);
    }
    bool init(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B to_, from_;
};

// Shifts each colour channel by a signed amount relative to the colour at the start. Results are
// held within 0 to 255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db) {
        return createObject<TintBy>(duration, dr, dg, db);
    }
    bool init(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // Wider than a byte and signed, so that a channel can be lowered or moved across its full
    // range.
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B from_;
};

// Toggles visibility `times` times over the duration; restores it at the end.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times) { return createObject<Blink>(duration, times); }
    bool init(float duration, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    // init() raises 0 to 1, which keeps the slice length finite.
    unsigned times_ = 1;
    bool originalVisible_ = true;
};

// Only lets time pass. Used for pauses in a sequence, and by Spawn to pad its shorter child.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration) { return createObject<DelayTime>(duration); }
    bool init(float duration) { return initWithDuration(duration); }
    void update(float) override {}
};

// Actions one after the other.
class Sequence : public ActionInterval {
public:
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
        return createObject<Sequence>(one, two);
    }
    // The actions in order (null entries are skipped); nullptr when none.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Takes any mix of action types without casts. A bare nullptr does not match A*, so the list
    // needs no end marker; a typed null pointer is accepted and skipped.
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    // Returns false when either action is null, before anything is retained.
    bool init(FiniteTimeAction* one, FiniteTimeAction* two);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    FiniteTimeAction* actions_[2] = {nullptr, nullptr};
    // Point in the progress, from 0 to 1, where the second action takes over.
    float split_ = 0;
    // Index of the child started last, or -1 before the first update. Comparing it with the child
    // now due shows when to start and stop.
    int last_ = -1;
};

// Actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
        return createObject<Spawn>(one, two);
    }
    // Skips null entries and returns nullptr when none are left. Longer lists become nested pairs,
    // as in Sequence.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(FiniteTimeAction* one, FiniteTimeAction* two);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    // Either pointer may be a padding Sequence around the action that was passed in, not that
    // action itself.
    FiniteTimeAction* one_ = nullptr;
    FiniteTimeAction* two_ = nullptr;
};

// An action run `times` times back to back.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times) { return createObject<Repeat>(action, times); }
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The count is tested first so that the action ends as soon as the last run does, even if the
    // elapsed time falls just short through rounding. With times_ at 0 it is done at once.
    bool isDone() const override { return total_ >= times_ || ActionInterval::isDone(); }

private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1;
    // Runs completed since the start. While it is below times_, a run of the inner action is open
    // and must be stopped if this action stops.
    unsigned total_ = 0;
};

// An interval action restarted for ever.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action) { return createObject<RepeatForever>(action); }
    bool init(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Empty because step() drives the inner action directly. Progress reaches it only through
    // step(), not through a parent's update().
    void update(float) override {}
    bool isDone() const override { return false; }
    // The pointer is borrowed; this action keeps its own reference.
    ActionInterval* getInnerAction() const { return inner_; }

private:
    ActionInterval* inner_ = nullptr;
};

}  // namespace gv
