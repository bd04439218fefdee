#pragma once

// Receives what a quarter timer reports.
class ITimerListener {
  public:
    virtual ~ITimerListener() = default;
    // About twice a second while running: the remaining fraction and the remaining whole seconds.
    virtual void onTimerAlert(float remainingFraction, int remainingSeconds) = 0;
    // The period has fully passed.
    virtual void onTimeout() = 0;
    // Time given back went beyond zero by this many seconds.
    virtual void onTimeOverflow(float seconds) = 0;
};
