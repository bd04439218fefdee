#pragma once

#include <initializer_list>
#include <string>

#include "rules/MarathonChain.h"

// The counters of one marathon run and the settings keys it is saved under, so that a run left
// unfinished comes back exactly as it stood (the board, its answer and pencil marks go to the
// board files named here; the countdown and chain timer save themselves).
class MarathonRun {
  public:
    static constexpr const char* kOldGameKey = "MarathonOldGameKey";
    static constexpr const char* kDataFile = "MarathonOldGameDataKey";
    static constexpr const char* kAnswerFile = "MarathonOldGameAnswerKey";
    static constexpr const char* kAlterFile = "MarathonOldGameAlterKey";

    // Whether a run left now can be resumed: not over, at least one fill, within the continues.
    bool resumable(bool gameOver, int continueLimit) const;
    // Writes every counter (not the resumable flag).
    void save() const;
    // Reads what save wrote. Why the saved run cannot be resumed, or empty when it can: its time,
    // or one of the times stored under timeKeys (the caller's timers), outside 0 to a day, or a
    // counter outside its range.
    std::string load(std::initializer_list<const char*> timeKeys = {});
    // Correct digits of the current puzzle already counted in the fill count.
    int digitsOfPuzzle() const;

    static bool hasSavedRun();
    static void setSavedRun(bool saved);

    int streak = 0;
    double elapsed = 0;
    int score = 0;
    MarathonChain chain;
    int currentDigit = 0;
    int errorCount = 0;
    bool pencilUsed = false;
    bool toolsUsed = false;
    int overflowCount = 0;
};
