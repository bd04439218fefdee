#pragma once

#include "rules/GamePhase.h"

class Profile;

// A classic game in progress and the rules it is played by: one level of one chapter, the
// playing time (penalties included), three hints, an allowance of misses that depends on the
// chapter, paid continues after a game over, and what leaving records or keeps.
class ClassicGame {
  public:
    // A game whose phase is its own (rules on their own, as in tests).
    ClassicGame() = default;
    // A game whose phase is the board session's: one place says whether it is over or paused.
    // Copies and assignments carry the phase's values, not where it lives.
    explicit ClassicGame(GamePhase& phase) : phase_(phase) {}

    static constexpr int kHints = 3;
    static constexpr int kContinueLimit = 3;
    static constexpr int kContinuePrice = 1;

    // Why the game is over: too many misses, or the countdown of a timed mode ran out.
    enum class EndReason { None, Misses, TimeUp };

    // Misses a chapter allows before the game is over: max(1, 3 - chapter).
    static int errorLimitForChapter(int chapter);
    // The level of the last chapter's last level: its result offers no next level.
    static bool isLastLevel(int chapter, int level);
    // The chapter has a level after this one (otherwise "next" leads to chapter selection).
    static bool hasNextLevelInChapter(int chapter, int level);

    // Sets the level; the error limit rises to the chapter's when that is larger (a mode with a
    // limit of its own keeps it).
    void reset(int chapter, int level);
    // A game restored from its saved state (the limit comes from the chapter).
    void restore(int chapter, int level, float elapsed, int findCount, int errorCount, bool usedPencil);
    void setLevel(int level) { level_ = level; }
    // The blank cells of the puzzle as it was given, for star times and hint penalties.
    void setBlankCount(int blanks) { blankCount_ = blanks; }

    // Counts a miss; true when it ends the game (the count now exceeds the limit).
    bool miss();
    // The countdown ran out: the game ends for that reason and offers no continue (the misses
    // are set past the continue limit).
    void runOutOfTime();
    // What ended the game last (None before any end).
    EndReason endReason() const { return endReason_; }
    // A game over offers a paid continue while the misses are at most the continue limit.
    bool offersContinue() const { return errorCount_ <= continueLimit_; }
    // Pays a continue from the profile's diamonds and lifts the game over; false (nothing spent)
    // when the balance is below the price or the payment cannot be written. The misses are kept.
    bool payContinue(Profile& profile);

    // The fill help (a blinking unit with a single blank after a while without a move) is given
    // in the first chapter only.
    bool offersFillHelp() const { return chapter_ == 0; }
    // The pause menu may open: the clock runs and has counted a tenth of a second (before that the
    // banner and the opening flights are still under way).
    bool menuMayOpen() const { return !phase_->paused && elapsed_ >= 0.1f; }

    // A hint can be given: hints left and a blank cell on the board.
    bool canHint(int blanksOnBoard) const { return findCount_ > 0 && blanksOnBoard > 0; }
    // Seconds a hint adds to the clock: a third of the level's full-star time, in whole seconds.
    int hintPenalty() const;
    // Takes one hint and adds its penalty to the clock (which stops at a day).
    void takeHint();

    // Adds playing time. The clock stops at a day (SavedTime::kMaxSeconds), the longest time a
    // saved game keeps, so a game played that long is still saved and resumed.
    void addTime(float seconds);
    // The playing time in whole seconds, as the result and the records count it.
    int wholeSeconds() const { return static_cast<int>(elapsed_); }
    // Leaving keeps a saved game: not over, a blank cell left, at least 0.01 s played.
    bool isWorthSaving(int blanksOnBoard) const;
    // Records the time of a lost game against its level in the profile (and the lifetime total).
    void recordFailure(Profile& profile) const;

    // The pause menu is open over the board (which is hidden meanwhile).
    void setMenuOpen(bool open) { phase_->menuOpen = open; }
    bool isMenuOpen() const { return phase_->menuOpen; }
    // A landing digit may go on to autofill, completion effects and the result: not after a game
    // over, not under the pause menu. What a landing holds back runs when play resumes.
    bool landingsPlayOn() const { return !phase_->gameOver && !phase_->menuOpen; }

    void setGameOver(bool over) { phase_->gameOver = over; }
    // Modes with limits of their own (the marathon allows more misses and continues).
    void setErrorLimit(int limit) { errorLimit_ = limit; }
    void setContinueLimit(int limit) { continueLimit_ = limit; }
    void setErrorCount(int count) { errorCount_ = count; }
    void setChapter(int chapter) { chapter_ = chapter; }
    void setElapsed(float seconds) { elapsed_ = seconds; }
    void setUsedPencil() { usedPencil_ = true; }

    int chapter() const { return chapter_; }
    int level() const { return level_; }
    float elapsed() const { return elapsed_; }
    int findCount() const { return findCount_; }
    int errorCount() const { return errorCount_; }
    int errorLimit() const { return errorLimit_; }
    int continueLimit() const { return continueLimit_; }
    bool isGameOver() const { return phase_->gameOver; }
    bool hasUsedPencil() const { return usedPencil_; }
    int blankCount() const { return blankCount_; }

  private:
    int chapter_ = 0;
    int level_ = 0;
    float elapsed_ = 0;
    int findCount_ = kHints;
    int errorCount_ = 0;
    int errorLimit_ = 1;
    int continueLimit_ = kContinueLimit;
    GamePhaseLink phase_;
    bool usedPencil_ = false;
    int blankCount_ = 0;
    EndReason endReason_ = EndReason::None;
};
