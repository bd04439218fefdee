#pragma once

// Told by the digit picker about the player's choices.
class IDigitalListener {
  public:
    // The selected digit (0 when none) after a change or a finished touch.
    virtual void onDigitalChange(int digit) = 0;
    // The picker changed mode: true for digit mode, false for pencil mode.
    virtual void onSwichBase(bool digitalMode) = 0;
    // The picker's mode is now digitalMode, however it changed (the thumb, a key, a new board).
    virtual void onModeShown(bool digitalMode) { (void)digitalMode; }
    virtual ~IDigitalListener() = default;
};
