#pragma once

#include <array>
#include <vector>

#include "rules/BoardFiles.h"
#include "rules/ForcedAnswerSearch.h"
#include "rules/GamePhase.h"
#include "rules/Shield.h"

class Sudoku;

// The one owner of a board in play: the givens, the play board (every committed digit, landed or
// still in flight), the shown board (landed digits only), the answer when the mode has one, the
// pencil marks, the picker's selected digit and mode, the glyphs left per digit, the shield's
// cover, the digits in flight, and whether the game is paused, under its menu, over or complete.
// A move goes in, an outcome comes back; the board screens animate outcomes and keep no copy of
// any of this. Row 0 is the lowest row, as on the board view.
class BoardSession {
  public:
    using Cells = BoardFiles::Cells;
    using Marks = BoardFiles::Marks;

    // What a tap on a cell asks for.
    enum class Tap {
        Nothing,       // a placed digit none of whose glyphs are left, or a move refused now
        SelectPlaced,  // a placed digit that still has glyphs: the mode decides (select, take back)
        Shielded,      // the shield stops the tap
        PlaceDigit,    // digit mode: place the selected digit
        ToggleMark,    // pencil mode: toggle the selected digit's mark
    };
    struct TapDecision {
        Tap kind = Tap::Nothing;
        int digit = 0;  // the placed digit (SelectPlaced) or the selected one
    };

    // What a landing completed on the shown board.
    struct Landing {
        int digit = 0;
        bool rowFull = false;
        bool columnFull = false;
        bool boxFull = false;
        bool digitComplete = false;  // no glyph of the digit left and nine of it shown (its marks
                                     // go when the completion effects run)
        bool boardFull = false;
        bool marksCleared = false;  // the digit's marks around the cell went (pencil level 3)
    };

    BoardSession() = default;
    ~BoardSession();
    BoardSession(const BoardSession&) = delete;
    BoardSession& operator=(const BoardSession&) = delete;

    // --- starting ---
    // A new board from givens (int[9][9]); shownAtOnce lands the givens at once, otherwise they
    // are committed and come in by flights. Marks, shield and held landings start afresh, the selection and
    // the phase stay (the mode says when a game is over); the picker holds a glyph for every instance not yet
    // shown.
    void start(int** givens, bool shownAtOnce);
    // The mode's answer (a copy is kept); nullptr forgets it.
    void setAnswer(int** answer);
    bool hasBoard() const { return play_ != nullptr; }

    // --- boards (owned here; valid until the next start) ---
    Sudoku* playBoard() const { return play_; }
    Sudoku* shownBoard() const { return shown_; }
    Sudoku* answerBoard() const { return answer_; }
    int played(int row, int column) const;
    int shownAt(int row, int column) const;
    int answerAt(int row, int column) const;
    bool isGiven(int row, int column) const;
    Cells playCells() const;
    int blanksOnPlay() const;
    int blanksOnShown() const;
    // Committed digits whose glyph has not landed yet.
    int inFlight() const { return inFlight_; }

    // --- picker ---
    int selected() const { return selected_; }
    // Selects digit (0 for none); true when the selection changed.
    bool select(int digit);
    bool digitMode() const { return digitMode_; }
    void setDigitMode(bool digitMode) { digitMode_ = digitMode; }
    // Glyphs of digit still in the picker (0 outside 1..9).
    int remaining(int digit) const;
    // The digit after the selected one (9 wraps to 1) with glyphs left, or 0.
    int nextWithGlyphs() const;

    // --- moves ---
    // Whether the board takes moves: not paused, no menu, not over, not complete.
    bool takesMoves() const {
        return !phase_.paused && !phase_.menuOpen && !phase_.gameOver && !phase_.completed;
    }
    // What a tap on the cell means now, from the shown board, the picker and the shield.
    TapDecision decideTap(int row, int column) const;
    // The digit may be committed there: a digit, a blank cell on the play board, moves taken.
    bool canCommit(int digit, int row, int column) const;
    // Commits the digit to the play board; it waits for its flight. False when canCommit fails.
    bool commit(int digit, int row, int column);
    // A flight of digit leaves the picker: one glyph fewer. False when none is left.
    bool takeGlyph(int digit);
    // A glyph goes back to the picker.
    void returnGlyph(int digit);
    // The committed digit of the cell lands: shown, the cell's marks gone, the digit's marks
    // around it gone when clearMarks, and what it completed. Nothing lands (digit 0) where the
    // play board is blank or the digit is already shown.
    Landing land(int row, int column, bool clearMarks);
    // What the digit shown in the cell completes on the shown board now.
    Landing completionAt(int row, int column) const;
    // Takes a placed digit back off both boards (solver and custom play); its glyph returns.
    // False for a blank cell, and for a given unless givensToo (the solver's typed digits).
    bool takeBack(int row, int column, bool givensToo = false);

    // --- landings held back (their effects wait while play stands still) ---
    struct Cell {
        int row = 0;
        int column = 0;
    };
    // The landing in the cell waits for play to go on; each cell once, oldest first.
    void holdLanding(int row, int column);
    bool hasHeldLandings() const { return !held_.empty(); }
    // The landings held back, oldest first; none are held afterwards.
    std::vector<Cell> takeHeldLandings();

    // --- pencil marks ---
    bool hasMark(int digit, int row, int column) const;
    // Toggles the mark; true when it is now there.
    bool toggleMark(int digit, int row, int column);
    void setMark(int digit, int row, int column, bool on);
    void clearMarksOfDigit(int digit);
    void clearAllMarks();
    // The digit's marks in the row, column and box of the cell go.
    void clearMarksAround(int row, int column, int digit);
    const Marks& marks() const { return marks_; }
    // The marks that stand on blank cells of the play board (what a saved game keeps).
    Marks marksOnBlanks() const;

    // --- shield ---
    // The cover for the selected digit at level, from the shown board; unchanged when the
    // shield does not act (level 0 or no digit selected).
    void updateShield(int level);
    void clearShield() { cover_.fill(false); }
    void setShielded(int row, int column, bool on);
    bool shielded(int row, int column) const;
    const Shield::Cover& shieldCover() const { return cover_; }

    // --- forced answers (shown board, skipping cells in flight) ---
    bool forcedAnswer(int autofillLevel, ForcedAnswerSearch::Answer& out) const;
    bool forcedInBox(ForcedAnswerSearch::Answer& out) const;
    bool forcedInRow(ForcedAnswerSearch::Answer& out) const;
    bool forcedInColumn(ForcedAnswerSearch::Answer& out) const;
    bool forcedLastDigit(ForcedAnswerSearch::Answer& out) const;

    // --- phase (a mode's rules share it: ClassicGame(session.phase())) ---
    GamePhase& phase() { return phase_; }
    const GamePhase& phase() const { return phase_; }
    bool isPaused() const { return phase_.paused; }
    void setPaused(bool paused) { phase_.paused = paused; }
    bool isMenuOpen() const { return phase_.menuOpen; }
    void setMenuOpen(bool open) { phase_.menuOpen = open; }
    bool isGameOver() const { return phase_.gameOver; }
    void setGameOver(bool over) { phase_.gameOver = over; }
    bool isCompleted() const { return phase_.completed; }
    void setCompleted(bool completed) { phase_.completed = completed; }

    // The shown board is within the play board and the glyph counts add up.
    bool validate() const;

  private:
    void release();
    static bool blank(int** grid, int row, int column);

    Sudoku* play_ = nullptr;    // retained
    Sudoku* shown_ = nullptr;   // retained
    Sudoku* answer_ = nullptr;  // retained, or none
    std::vector<Cell> held_;
    Marks marks_{};
    Shield::Cover cover_{};
    std::array<int, 10> remaining_{};
    int selected_ = 0;
    bool digitMode_ = true;
    int inFlight_ = 0;
    GamePhase phase_;
};
