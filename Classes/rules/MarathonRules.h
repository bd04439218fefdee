#pragma once

#include "records/MarathonMissions.h"

// The arithmetic of a marathon run: which puzzle each streak plays, the time a finished puzzle
// gives back, the score of a fill and of time beyond a full countdown, and what completes a task.
class MarathonRules {
  public:
    static constexpr int kDigitsPerPuzzle = 10;
    static constexpr int kFillScore = 10;
    static constexpr int kFeverFillScore = 20;
    static constexpr float kChainSeconds = 15;
    static constexpr int kFeverChain = 3;  // the fill of a chain that starts the fever
    static constexpr float kSecondsPerFill = 2.5f;
    static constexpr float kSecondsPerError = 10;
    static constexpr int kErrorLimit = 3;
    static constexpr int kContinueLimit = 6;
    static constexpr int kFactorTableSize = 8;

    struct Place {
        int chapter;
        int level;
        bool operator==(const Place&) const = default;
    };
    // Catalogue chapter and level of puzzle number streak + 1.
    static Place puzzlePlace(int streak);
    // The streak factor of block streak / 5, in tenths (10 = 1.0).
    static int streakFactorTenths(int block);
    // Seconds given back for finishing puzzle streak + 1.
    static int streakSeconds(int streak);
    static int fillScore(bool fever) { return fever ? kFeverFillScore : kFillScore; }
    // Whether the puzzle takes one more digit, digitsPlaced being accepted on it so far (every
    // path that places a digit asks: a tap, a key, autofill).
    static bool takesDigit(int digitsPlaced) { return digitsPlaced < kDigitsPerPuzzle; }
    // A puzzle ends at its tenth counted fill or when its board has no blank left (also when a
    // saved run comes back so).
    static bool puzzleEnds(int fillsCounted, int blanksLeft) {
        return fillsCounted >= kDigitsPerPuzzle || blanksLeft == 0;
    }
    // Points for seconds gained beyond a full countdown (0 when less than one point).
    static int overflowPoints(bool fever, float seconds);

    // What the tests of the tasks look at.
    struct Facts {
        int totalFilled = 0;
        int totalFilledWithNoError = 0;
        int streak = 0;
        int errorCount = 0;
        bool pencilUsed = false;
        bool toolsUsed = false;
        bool fever = false;
        int currentFever = 0;
        int totalFever = 0;
        int fillCount = 0;
        int overflowCount = 0;
    };
    // Whether the task is complete; a kind outside 1..12 raises the assertion and is not.
    static bool taskDone(const MarathonTask& task, const Facts& facts);
    // Whether completing task index leaves no task of the current mission open.
    static bool completesMission(const MarathonMissions& missions, int index);
};
