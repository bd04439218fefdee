#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "rules/MarathonChain.h"
#include "rules/SavedBoardSet.h"

class Profile;

// The counters of one marathon run and the settings keys it is saved under in a profile, so that a run left
// unfinished comes back exactly as it stood (the board, its answer and pencil marks go to the
// board files named here; the countdown and chain timer save themselves).
class MarathonRun {
  public:
    static constexpr const char* kOldGameKey = "MarathonOldGameKey";
    static constexpr const char* kDataFile = "MarathonOldGameDataKey";
    static constexpr const char* kAnswerFile = "MarathonOldGameAnswerKey";
    static constexpr const char* kAlterFile = "MarathonOldGameAlterKey";
    static constexpr const char* kGenerationKey = "mMarathonSavedGeneration";
    // The largest score a saved run may hold (an overflow pays at most as much at once), and the
    // largest of its other counters: a day of play stays far below either, and the streak times
    // the digits of a puzzle, or the score plus one more payout, still fit an int.
    static constexpr int kMaxScore = 1000000000;
    static constexpr int kMaxCount = 10000000;

    // Whether a run left now can be resumed: not over (nor ending with its mission), at least one
    // fill, within the continues.
    bool resumable(bool gameOver, int continueLimit) const;
    // Counts a finished fill: the chain, the fill count and its score.
    MarathonChain::Fill countFill();
    // Brings the run to where it stands once what is under way has happened: fills placed whose
    // digits have not been counted yet, and countdown time given or taken that the countdown has
    // not applied yet (countdownPending, positive takes time away). Returns the countdown's
    // elapsed time after both; time given back beyond a full countdown scores as overflow.
    float settle(int fills, float countdownElapsed, float countdownPending);
    // Writes every counter (not the resumable flag).
    void save(Profile& profile) const;
    // Saves the run whole: the board files as a new set (SavedBoardSet), then the counters, what
    // saveTimers writes and the resumable flag in one flush, then the previous set is removed.
    void saveWithBoards(Profile& profile, const BoardFiles::Cells& play, const BoardFiles::Cells& answer,
                        const BoardFiles::Marks& marks, const std::function<void()>& saveTimers) const;
    // The board files of the saved run.
    static SavedBoardSet::Files loadBoards(Profile& profile);
    // Reads what save wrote. Why the saved run cannot be resumed, or empty when it can: its time,
    // or one of the times stored under timeKeys (the caller's timers), outside 0 to a day, or a
    // counter outside its range.
    std::string load(Profile& profile, std::initializer_list<const char*> timeKeys = {});
    // Correct digits of the current puzzle already counted in the fill count.
    int digitsOfPuzzle() const;

    static bool hasSavedRun(Profile& profile);
    static void setSavedRun(Profile& profile, bool saved);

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
