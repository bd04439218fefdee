#pragma once

#include <string>

#include "base/controls/ITimerListener.h"
#include "nodes/Sprite.h"

namespace gv {
class LabelTTF;
class LayerColor;
}  // namespace gv

// A countdown on screen, drawn as the part of a quarter of its round picture that is left of the
// period (a wedge from the quarter's top edge that narrows as time runs) with the whole seconds
// left written on it. It counts a period through the per-frame update, reports alerts, the timeout
// and time given back beyond zero to its listener, and takes offsets spread over a duration
// (positive takes time away, negative gives it back).
class QuarterTimer : public gv::Sprite {
  public:
    enum State { kClosed = 0, kRunning = 1, kPaused = 2 };
    static constexpr float kAlertInterval = 0.5f;

    static QuarterTimer* create(const char* image) { return gv::createObject<QuarterTimer>(image); }
    bool init(const char* image) { return initWithFile(image); }
    virtual bool initWithFile(const char* image);

    void setListener(ITimerListener* listener) { listener_ = listener; }
    // Counts a fresh period (above 0) from nothing, dropping pending offsets.
    void start(float period);
    // (Re)starts the per-frame update; the state becomes running.
    void startTiming();
    // Stops the per-frame update; only while running.
    void stopTiming();
    // Only while running: stops counting, paused.
    void pause();
    // Only while paused: counts on.
    void resume();
    // Adds amount to the pending offset, spread over at least duration seconds of running.
    void offset(float amount, float duration);
    // Stops and clears the timer.
    void close();
    bool isClosed() const { return state_ == kClosed; }
    // True while counting (replaces the node's own query).
    bool isRunning() const override { return state_ == kRunning; }
    virtual float getPercent() const { return percent_; }
    int getState() const { return state_; }
    float getElapsed() const { return elapsed_; }
    float getPeriod() const { return period_; }
    float getPendingAmount() const { return pendingAmount_; }

    // Writes the state (and, unless closed, elapsed time and period; then it must be paused) to the
    // settings store; pending offsets are not kept.
    void save();
    // Writes the state as it stands without stopping: a running timer is written as paused, with
    // its elapsed time and period, as load reads it; pending offsets are not kept.
    void saveAsPaused();
    // Reads what save wrote; a loaded paused timer continues with resume().
    void load();

    void update(float dt) override;
    void draw(gv::Renderer& r) override;
    // The quarter turn drawn for percent: percent to the nearest step at which the rim of the
    // picture's circle has moved by one output pixel, so the countdown is drawn again only when
    // its picture moves visibly, not at every frame.
    static float shownQuarter(float percent, float radius, const gv::Renderer& r);
    // The seconds left as written on the countdown (whole seconds, rounded up; "" while closed).
    const std::string& shownSeconds() const;

    // Keys in the settings store.
    static constexpr const char* kKeyState = "QuarterTimer:mState";
    static constexpr const char* kKeyTimepast = "QuarterTimer:mTimepast";
    static constexpr const char* kKeyPeriod = "QuarterTimer:mPeriod";

  private:
    float period_ = 0;
    float elapsed_ = 0;
    int state_ = kClosed;
    float pendingAmount_ = 0;
    float pendingDuration_ = 0;
    float percent_ = 0;
    ITimerListener* listener_ = nullptr;
    gv::LabelTTF* secondsLabel_ = nullptr;    // a child
    gv::LayerColor* secondsPlate_ = nullptr;  // the label's child, behind its text
    int shownSeconds_ = -1;

    // Writes the seconds left when their whole number changes.
    void refreshSeconds();
};
