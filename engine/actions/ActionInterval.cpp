/*
 * Changes node properties over time from a progress value t that runs from 0 to 1. The simple
 * actions read the node's state in startWithTarget() and compute each frame from that start value,
 * so a run must be started before it is updated, and a restarted run picks up the node as it is
 * then. Sequence, Spawn and Repeat turn their own t into a t for their children and also start and
 * stop them. RepeatForever works from step() instead, since it has no end to measure progress
 * against. Composites retain their children in init() and release them in the destructor.
 */
#include "actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionInstant.h"
#include "nodes/Node.h"

namespace gv {

namespace {
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    // b - a is computed as int, so fading down works: from 200 to 100 at t = 0.25 gives 175. The
    // clamp keeps a t outside 0 to 1 from wrapping round in the byte. The limits are long because
    // lround returns long.
    return static_cast<uint8_t>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L));
}
}  // namespace

bool MoveBy::init(float duration, const Point& delta) {
    initWithDuration(duration);
    delta_ = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Computed from start_ rather than from the last frame, so rounding errors do not add up.
    // Position changes made by other code during the run are overwritten.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

bool MoveTo::init(float duration, const Point& end) {
    // The distance is not known until the start position is, so a zero delta stands in until
    // startWithTarget().
    MoveBy::init(duration, Point());
    end_ = end;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs start_, which the base call has just set. Under Repeat the second run starts at end_,
    // so its delta is zero unless something moved the node in between.
    delta_ = end_ - start_;
}

bool ScaleTo::init(float duration, float sx, float sy) {
    initWithDuration(duration);
    endX_ = sx;
    endY_ = sy;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // Here endX_ and endY_ are factors, not final scales. A node at scale 2 with factor 1.5 gets a
    // delta of 2 * 1.5 - 2 = 1 and ends at 3.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

bool RotateTo::init(float duration, float degrees) {
    initWithDuration(duration);
    dst_ = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // fmod keeps the sign and drops full turns, so 370 becomes 10 and start_ stays strictly
    // between -360 and 360.
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = dst_ - start_;
    // From 350 to 10 the difference is -340, which becomes +20, so the node turns forward and
    // finishes at 370, the same direction as 10. One correction is enough for targets from -180 to
    // 180.
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * t);
}

bool RotateBy::init(float duration, float degrees) {
    initWithDuration(duration);
    angle_ = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Full turns are kept here, unlike in RotateTo, so angles beyond 360 spin the node several
    // times.
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + angle_ * t);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    initWithDuration(duration);
    to_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

void FadeIn::update(float t) {
    if (target_) target_->setOpacity(lerpByte(0, 255, t));
}

void FadeOut::update(float t) {
    if (target_) target_->setOpacity(lerpByte(255, 0, t));
}

bool TintTo::init(float duration, uint8_t r, uint8_t g, uint8_t b) {
    initWithDuration(duration);
    to_ = Color3B(r, g, b);
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_)
        target_->setColor(Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
    initWithDuration(duration);
    dr_ = dr;
    dg_ = dg;
    db_ = db;
    return true;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    auto ch = [t](uint8_t from, int16_t d) {
        // from + d * t can leave the byte range, since d is signed and may be large. Red 200 with
        // a change of +100 reaches 250 at t = 0.5 and then stays at 255.
        return static_cast<uint8_t>(std::clamp(std::lround(from + d * t), 0L, 255L));
    };
    target_->setColor(Color3B(ch(from_.r, dr_), ch(from_.g, dg_), ch(from_.b, db_)));
}

bool Blink::init(float duration, unsigned times) {
    initWithDuration(duration);
    // At least one blink, because update() divides by times_.
    times_ = std::max(1u, times);
    return true;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_ || isDone()) return;
    float slice = 1.0f / times_;
    float m = std::fmod(t, slice);
    // Each slice is hidden in its first half and visible in its second. With two blinks a slice is
    // 0.5, so t = 0.1 hides the node, 0.3 shows it and 0.6 hides it again.
    target_->setVisible(m > slice / 2);
}

void Blink::stop() {
    // Puts back the visibility seen at the start, also when the action is stopped halfway through
    // a hidden phase.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

// --- Sequence ---

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& list) {
    std::vector<FiniteTimeAction*> actions;
    for (auto* a : list)
        if (a) actions.push_back(a);
    if (actions.empty()) return nullptr;
    if (actions.size() == 1) return createWithTwoActions(actions[0], ExtraAction::create());
    FiniteTimeAction* prev = actions[0];
    // Builds a chain nested to the left and leaves the last action for the return: A, B, C, D
    // becomes (((A, B), C), D).
    for (size_t i = 1; i + 1 < actions.size(); ++i) prev = createWithTwoActions(prev, actions[i]);
    return createWithTwoActions(prev, actions.back());
}

bool Sequence::init(FiniteTimeAction* one, FiniteTimeAction* two) {
    if (!one || !two) return false;
    initWithDuration(one->getDuration() + two->getDuration());
    one->retain();
    two->retain();
    actions_[0] = one;
    actions_[1] = two;
    return true;
}

Sequence::~Sequence() {
    releaseAndClear(actions_[0]);
    releaseAndClear(actions_[1]);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The share of the total time taken by the first action: 1 second followed by 3 gives 0.25. A
    // total of zero would divide by zero, so the split is 0 and the second action is chosen
    // straight away.
    split_ = duration_ > 0 ? actions_[0]->getDuration() / duration_ : 0;
    last_ = -1;
}

void Sequence::stop() {
    // Only the child that is current needs stopping; -1 means none was started.
    if (last_ != -1) actions_[last_]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    int found;
    float newT;
    if (t < split_) {
        found = 0;
        newT = split_ != 0 ? t / split_ : 1;
    } else {
        found = 1;
        // A split of 1 means the second action has no length, so it goes straight to its end
        // instead of dividing by zero.
        newT = split_ == 1 ? 1 : (t - split_) / (1 - split_);
    }
    // The first action must reach its end and stop before the second starts, as the second may
    // read the state it leaves. With a split of 0.25, a jump from t = 0.1 to 0.5 finishes the
    // first and gives the second (0.5 - 0.25) / 0.75, about 0.33.
    if (found == 1) {
        if (last_ == -1) {
            // The first action was skipped over within one step: run it whole.
            actions_[0]->startWithTarget(target_);
            actions_[0]->update(1);
            actions_[0]->stop();
        } else if (last_ == 0) {
            actions_[0]->update(1);
            actions_[0]->stop();
        }
    }
    // An instant that has already run is left alone, or a callback would fire again on each
    // further update.
    if (found == last_ && actions_[found]->isDone() && dynamic_cast<ActionInstant*>(actions_[found])) return;
    if (found != last_) actions_[found]->startWithTarget(target_);
    last_ = found;
    actions_[found]->update(newT);
}

// --- Spawn ---

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& list) {
    std::vector<FiniteTimeAction*> actions;
    for (auto* a : list)
        if (a) actions.push_back(a);
    if (actions.empty()) return nullptr;
    if (actions.size() == 1) return createWithTwoActions(actions[0], ExtraAction::create());
    FiniteTimeAction* prev = actions[0];
    for (size_t i = 1; i + 1 < actions.size(); ++i) prev = createWithTwoActions(prev, actions[i]);
    return createWithTwoActions(prev, actions.back());
}

bool Spawn::init(FiniteTimeAction* one, FiniteTimeAction* two) {
    if (!one || !two) return false;
    float d1 = one->getDuration(), d2 = two->getDuration();
    initWithDuration(std::max(d1, d2));
    // The shorter one is padded with a delay so both end together.
    if (d1 > d2) two = Sequence::createWithTwoActions(two, DelayTime::create(d1 - d2));
    // d1 and d2 still hold the original lengths, so at most one child is wrapped. For 3 and 1
    // seconds, the second becomes a sequence of 1 second plus a 2 second delay, and both children
    // can then share the same t.
    if (d2 > d1) one = Sequence::createWithTwoActions(one, DelayTime::create(d2 - d1));
    one->retain();
    two->retain();
    one_ = one;
    two_ = two;
    return true;
}

Spawn::~Spawn() {
    releaseAndClear(one_);
    releaseAndClear(two_);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    one_->startWithTarget(target);
    two_->startWithTarget(target);
}

void Spawn::stop() {
    one_->stop();
    two_->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    one_->update(t);
    two_->update(t);
}

// --- Repeat ---

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    initWithDuration(action->getDuration() * times);
    action->retain();
    inner_ = action;
    times_ = times;
    return true;
}

Repeat::~Repeat() { releaseAndClear(inner_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    total_ = 0;
    // With zero repeats the inner action is neither started nor stopped.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // Once all runs are complete, update() has already stopped the inner action, so it is not
    // stopped again.
    if (total_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (total_ >= times_) return;
    // The position counted in runs: the whole part is the number of runs finished, the fraction is
    // the progress of the current one. With 4 repeats, t = 0.6 gives 2.4, so two runs are
    // completed and the third is updated to 0.4.
    double pos = static_cast<double>(t) * times_;
    unsigned whole = static_cast<unsigned>(std::floor(pos));
    // Finish every run that ended within this step, restarting the next one.
    while (total_ < whole && total_ < times_) {
        inner_->update(1);
        inner_->stop();
        ++total_;
        if (total_ < times_) inner_->startWithTarget(target_);
    }
    if (total_ < times_) inner_->update(static_cast<float>(pos - whole));
}

// --- RepeatForever ---

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    action->retain();
    inner_ = action;
    return true;
}

RepeatForever::~RepeatForever() { releaseAndClear(inner_); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    elapsed_ += dt;
    inner_->step(dt);
    // Carry the overshoot into the next run; a zero-length inner action runs once per frame.
    int guard = 0;
    while (inner_->isDone() && guard++ < 1000) {
        // Time spent past the end of the run. An elapsed time of 1.25 on a 1 second action hands
        // 0.25 to the next run, so the loop keeps its rhythm at uneven frame rates.
        double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A restarted action without length could be done again at once, and the loop would then
        // spin until the guard stops it.
        if (inner_->getDuration() <= 0) break;
        inner_->step(static_cast<float>(over));
        if (over <= 0) break;
    }
}

}  // namespace gv
