#pragma once

#include <string>

class Profile;

// What the solver screen decides without graphics: the price of a solve by Solver level, whether a
// solve may start, what each outcome of the solve shows and costs, the result texts, and the
// settings the screen keeps in the profile (the typed puzzle's file, the selected digit, the
// "entered" flag).
class SolverRules {
  public:
    static constexpr const char* kDataFile = "SupercomputeData";
    static constexpr const char* kDigitKey = "SuperComputerCurrentDigital";
    static constexpr const char* kEnteredKey = "SupercomputerEntered";
    static constexpr int kSolverItem = 4;
    static constexpr int kSolvePrice = 5;
    static constexpr float kSolveSeconds = 120;
    // Delay between showing a message and starting the blocking work it announces.
    static constexpr float kWorkDelay = 0.001f;

    // What follows the message of an outcome.
    enum class Next { Nothing, Rate, ShowTwoSolutions, Assert };
    struct Outcome {
        const char* messageKey;
        bool error;  // shown in the error colour (else the success colour)
        Next next;
        bool analytics;  // the "Puzzle Solver Result" event is raised
        bool charged;    // the solve is paid for (at the price of the Solver level)
    };

    // The row of the outcome table for a result of Sudoku::fillAll.
    static Outcome outcomeFor(int result);
    // "No Solution", "Valid Puzzle", "Multi Solutions", "Timeout" or "Unknow Error".
    static const char* resultString(int result);
    // Diamonds a solve costs at a Solver level: 5 below level 2, nothing from level 2 on.
    static int solvePrice(int solverLevel);
    // False when a solve would cost diamonds the balance does not hold.
    static bool canStartSolve(int solverLevel, int balance);

    // How long the check before play may look for a solution (a search that runs out lets the
    // puzzle be played).
    static constexpr float kPlayCheckSeconds = 2;
    // Why the typed board cannot be played, as a text key ("Play Repeated Digit", "Play Board
    // Full", "Play No Solution"), or nullptr when it can: a digit repeated in a row, column or box,
    // no blank left, or no solution found.
    static const char* playRefusal(int** grid);

    // The selected digit kept between visits: at least 1.
    static int savedDigit(Profile& profile);
    static void saveDigit(Profile& profile, int digit);
    // Whether the solver screen has ever been built.
    static bool hasEntered(Profile& profile);
    // Marks it built (written once).
    static void confirmEntered(Profile& profile);
};
