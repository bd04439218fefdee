/*
 * Turns solver results and typed boards into what the solver screen shows, charges and stores. A
 * Sudoku result code goes through outcomeFor or resultString, while a board about to be played
 * goes through playRefusal, which builds a Sudoku and runs its own short search. The remaining
 * functions work out the price from the Solver level or read and write the profile's settings;
 * nothing is kept here between calls.
 */
#include "rules/SolverRules.h"

#include <algorithm>

#include "base/SettingsStore.h"
#include "model/Sudoku.h"
#include "records/Profile.h"

SolverRules::Outcome SolverRules::outcomeFor(int result) {
    switch (result) {
        case Sudoku::RESULT_NONE:
            return {"No Solution", true, Next::Nothing, true, true};
        case Sudoku::RESULT_UNIQUE:
            return {"Rating...", false, Next::Rate, true, true};
        case Sudoku::RESULT_MULTI:
            return {"Multi Solutions", true, Next::ShowTwoSolutions, true, true};
        case Sudoku::RESULT_TIMEOUT:
            return {"Timeout", true, Next::Nothing, false, false};
        default:
            return {"Unknow Error", true, Next::Assert, false, false};
    }
}

const char* SolverRules::resultString(int result) {
    switch (result) {
        case Sudoku::RESULT_NONE:
            return "No Solution";
        case Sudoku::RESULT_UNIQUE:
            return "Valid Puzzle";
        case Sudoku::RESULT_MULTI:
            return "Multi Solutions";
        case Sudoku::RESULT_TIMEOUT:
            return "Timeout";
        default:
            return "Unknow Error";
    }
}

// Cheap checks come first and the search last, since it may block for kPlayCheckSeconds. Only
// RESULT_NONE refuses, so a board with several solutions or a timed-out search can be played.
const char* SolverRules::playRefusal(int** grid) {
    if (!grid) return "Play No Solution";
    Sudoku* board = Sudoku::createWithOnlyData(grid, 0);
    if (!board || !board->givensConsistent()) return "Play Repeated Digit";
    if (Sudoku::blankCount(grid) == 0) return "Play Board Full";
    if (board->fillAll(kPlayCheckSeconds) == Sudoku::RESULT_NONE) return "Play No Solution";
    return nullptr;
}

int SolverRules::solvePrice(int solverLevel) {
    return solverLevel <= 1 ? kSolvePrice : 0;
}

// From level 2 the price is 0, so an empty balance passes; at level 1 a balance of 4 fails and 5
// passes.
bool SolverRules::canStartSolve(int solverLevel, int balance) {
    return balance >= solvePrice(solverLevel);
}

// Clamped on reading because saveDigit stores what it is given: a stored 0 gives 1, a stored 12
// gives 9.
int SolverRules::savedDigit(Profile& profile) {
    return std::clamp(profile.settings().getIntegerForKey(kDigitKey, 1), 1, 9);
}

void SolverRules::saveDigit(Profile& profile, int digit) {
    profile.settings().setIntegerForKey(kDigitKey, digit);
}

bool SolverRules::hasEntered(Profile& profile) {
    return profile.settings().getBoolForKey(kEnteredKey, false);
}

void SolverRules::confirmEntered(Profile& profile) {
    if (hasEntered(profile)) return;
    profile.settings().setBoolForKey(kEnteredKey, true);
    profile.settings().flush();
}
